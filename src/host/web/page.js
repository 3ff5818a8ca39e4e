// The page around the game: the picture on the canvas, the keys, the gamepad and the touch
// controls (touch.js), the sound worklet and its volume, the saves in IndexedDB, the start
// overlay, the bars (layout.js), the freeze while the page is hidden, and the test mode that
// runs a runner script on virtual time.
//
//   index.html                        the game; a click or a key starts it (and its sound)
//   index.html?autostart=1            starts at once, without sound
//   index.html?script=FILE&time=T     runs zumbrak-headless --script FILE --time T (and
//                                     --until S for until=S) on the runner script FILE of
//                                     the site, and puts its status, its standard output
//                                     and error and its captures in window.zumbrak
'use strict';

const GameFolder = '/zumbrak';
const DataFiles = ['zumbrak.bin', 'sound.bin'];

// What the page shows to its tests: the state, the sound's figures and a test run's files.
const zumbrak = (window.zumbrak = {
  state: 'loading', // loading, overlay, playing, finished, running and done (a test run), failed
  status: null,     // the program's exit status
  firstPicture: null, // performance.now() when the program's first screen was drawn
  frames: 0,
  audio: null,      // { context, worklet, sent, played, underruns }
  files: null,      // a test run's captures: name -> Uint8Array
  stdout: null,     // a test run's standard output and error, as text
  stderr: null,
  noSaves: null,    // why the browser keeps no saves, when it keeps none
  keys: [],         // every key the page sent, '+Code' down and '-Code' up
  frozen: false,    // the game stands still while the page is hidden
});

// The game's virtual time in milliseconds, 0 when no game runs.
zumbrak.clock = () => (module ? module._web_clock_ms() : 0);

// A file of the game's folder as the program sees it, or null.
zumbrak.gameFile = (name) => {
  try {
    return module.FS.readFile(GameFolder + '/' + name);
  } catch (error) {
    return null;
  }
};

const params = new URLSearchParams(location.search);
const canvas = document.getElementById('screen');
// Where the browser can, the canvas hands its drawing to an offscreen canvas on this same
// thread: each frame then goes from there straight to the browser's compositor, with no
// update of the page and no new frame of the page's own around it.
const picture = canvas.transferControlToOffscreen ? canvas.transferControlToOffscreen() : canvas;
const context2d = picture.getContext('2d');
zumbrak.picture = picture;

// ---- The picture: the game's own pixels, enlarged by the browser as it puts the page
// together, each pixel a sharp block (image-rendering: pixelated), to the page's 4:3
// rectangle, with the bars and the touch controls around it (layout.js). The canvas holds
// the picture at its own size: the smallest texture to hand on at each frame, and the
// cheapest enlargement, which is what a phone's battery pays for.

const coarsePointer = window.matchMedia('(pointer: coarse)');
// The touch controls, where the pointer is a finger; never in a test run.
const touchScreen = () => coarsePointer.matches && !params.has('script');
const tools = document.getElementById('tools');
const finishBar = document.getElementById('finish');
let arranged = null;

function placeBar(bar, place) {
  bar.classList.toggle('column', !!place.column);
  bar.classList.toggle('tucked', !!place.tucked && !barsShown);
  bar.dataset.tucked = place.tucked ? '1' : '';
  const px = (value) => (value === undefined ? '' : Math.round(value) + 'px');
  bar.style.left = px(place.left);
  bar.style.right = px(place.right);
  bar.style.top = px(place.top);
  bar.style.bottom = px(place.bottom);
  bar.style.width = place.column ? Layout.ColumnWidth + 'px' : '';
  if (place.centre !== undefined) {
    bar.style.left = px(place.centre);
    bar.style.transform = 'translateX(-50%)';
  } else {
    bar.style.transform = '';
  }
}

function placeBox(element, x, y, w, h) {
  element.style.left = x + 'px';
  element.style.top = y + 'px';
  element.style.width = w + 'px';
  element.style.height = h + 'px';
}

function arrange() {
  // The tools bar's height as a column, then as a row.
  tools.classList.add('column');
  tools.style.width = Layout.ColumnWidth + 'px';
  const column = tools.offsetHeight;
  tools.classList.remove('column');
  tools.style.width = '';
  const row = { h: tools.offsetHeight || 34, column };
  const touch = touchScreen();
  arranged = arrangePage(window.innerWidth, window.innerHeight, touch, row, { w: 360, h: row.h },
    safeInsets());
  const { picture: box, hint } = arranged;
  placeBox(canvas, box.x, box.y, box.w, box.h);
  placeBar(tools, arranged.tools);
  placeBar(finishBar, arranged.finish);
  document.getElementById('touch').hidden = !touch;
  const turn = document.getElementById('turn');
  turn.hidden = !hint;
  if (hint) placeBox(turn, hint.x, hint.y, hint.w, hint.h);
  if (touch) {
    const dpad = document.getElementById('dpad'), keys = document.getElementById('keys');
    const { dpad: d, keys: k } = arranged;
    placeBox(dpad, d.x, d.y, d.size, d.size);
    dpad.style.gridTemplate = 'repeat(3, 1fr) / repeat(3, 1fr)';
    placeBox(keys, k.x, k.y, k.w, k.h);
    keys.style.gridTemplate = 'repeat(3, ' + k.button + 'px) / repeat(2, ' + k.button + 'px)';
    showPads(zumbrak.state !== 'finished');
  }
}

// The program's picture as RGBA bytes, still in its memory; the box that changed is put on
// the canvas.
function showPicture(rgba, width, height, x, y, boxWidth, boxHeight) {
  if (picture.width !== width || picture.height !== height) {
    picture.width = width;
    picture.height = height;
  }
  const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
  context2d.putImageData(new ImageData(pixels, width, height), 0, 0, x, y, boxWidth, boxHeight);
  if (!arranged) arrange();
  if (zumbrak.firstPicture === null) zumbrak.firstPicture = performance.now();
  zumbrak.frames++;
}

window.addEventListener('resize', arrange);
coarsePointer.addEventListener('change', arrange);

// Bars tucked away where the picture needs the space come out while the mouse moves, and
// go again 2.5 s after it stopped, unless the pointer is on them.
let barsShown = false, barsTimer = null;
function showBars(shown) {
  barsShown = shown;
  for (const bar of [tools, finishBar])
    bar.classList.toggle('tucked', !shown && bar.dataset.tucked === '1');
}
window.addEventListener('mousemove', (event) => {
  showBars(true);
  clearTimeout(barsTimer);
  barsTimer = setTimeout(() => {
    if (!tools.matches(':hover, :focus-within') && !finishBar.matches(':hover, :focus-within'))
      showBars(false);
  }, 2500);
});

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => {});
}
document.getElementById('fullscreen').addEventListener('click', (event) => {
  toggleFullscreen();
  event.currentTarget.blur();
});

// ---- The page's own settings, kept in this browser for the page (never in the game's
// files): the volume, and whether the game plays on while the page is hidden.

const settings = {
  read(name, fallback) {
    try {
      const value = window.localStorage.getItem('zumbrak.' + name);
      return value === null ? fallback : JSON.parse(value);
    } catch (error) {
      return fallback;
    }
  },
  write(name, value) {
    try {
      window.localStorage.setItem('zumbrak.' + name, JSON.stringify(value));
    } catch (error) {} // a browser that keeps nothing for the page keeps the setting for now
  },
};

const volumeInput = document.getElementById('volume');
const keepRunning = document.getElementById('keep-running');
{
  const volume = Number(settings.read('volume', 80));
  volumeInput.value = Number.isFinite(volume) ? Math.min(100, Math.max(0, volume)) : 80;
  keepRunning.checked = settings.read('keepRunning', false) === true;
}
zumbrak.volume = () => Number(volumeInput.value);
volumeInput.addEventListener('input', () => {
  settings.write('volume', Number(volumeInput.value));
  setVolume();
});
volumeInput.addEventListener('change', () => volumeInput.blur());
keepRunning.addEventListener('change', () => {
  settings.write('keepRunning', keepRunning.checked);
  keepRunning.blur();
  updateFrozen();
});

const help = document.getElementById('help');
document.getElementById('help-button').addEventListener('click', (event) => {
  help.hidden = !help.hidden;
  event.currentTarget.blur();
});
document.getElementById('help-close').addEventListener('click', () => (help.hidden = true));

// ---- Saves: every file the game puts in place is kept in the browser (saves.js).

// The player is told, once, that the browser keeps no saves, and why.
function tellNoSaves(error) {
  if (zumbrak.noSaves) return;
  zumbrak.noSaves = savesProblem(error);
  console.warn('zumbrak: no saves:', error);
  document.getElementById('notice-text').textContent =
    'This browser keeps no saves for the game: ' + zumbrak.noSaves + '. The high scores ' +
    'and the game speed last only until the page is closed.';
  document.getElementById('notice').hidden = false;
}

document.getElementById('notice-close').addEventListener('click', (event) => {
  document.getElementById('notice').hidden = true;
  event.currentTarget.blur();
});

// A file of the game's folder made what is stored: put in place as the game puts its
// own, written beside it and renamed over it, so that a read of it under way goes on in
// the old one.
function putGameFile(rename, name, bytes) {
  const path = GameFolder + '/' + name;
  const shown = zumbrak.gameFile(name);
  if (shown && shown.length === bytes.length && shown.every((byte, i) => byte === bytes[i]))
    return;
  module.FS.writeFile(path + '.page', bytes);
  rename(path + '.page', path);
}

// Each file the game renames into place is stored; a page that stored one tells the
// others, which read it into their own game's folder.
function keepSaves(db) {
  const FS = module.FS;
  const rename = FS.rename;
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('zumbrak') : null;
  FS.rename = (from, to) => {
    rename(from, to);
    const name = to.split('/').pop();
    if (!db || !SaveFiles.includes(name)) return;
    const bytes = FS.readFile(to);
    // A stored table may have gained lines another page saved; and a file that another
    // page saved, read while this one was being stored, is put back as it is now.
    storeSave(db, name, bytes).then((kept) => {
      putGameFile(rename, name, kept);
      if (channel) channel.postMessage(name);
    }, tellNoSaves);
  };
  if (db && channel) {
    channel.onmessage = async (event) => {
      if (!SaveFiles.includes(event.data)) return;
      const files = await readSaves(db, [event.data]);
      if (files[event.data]) putGameFile(rename, event.data, files[event.data]);
    };
  }
}

// ---- Keys and the gamepad.

let module = null;
const down = new Set(); // the codes held, as the page sent them

// Calls a function of the program with a key's code as its first argument. The page's
// calls come while the program sleeps, so they go straight to the function: emscripten's
// ccall would take them for the sleeping call's own end.
function withCode(call, code, ...rest) {
  const stack = module.stackSave();
  const size = code.length * 3 + 1;
  const text = module.stackAlloc(size);
  module.stringToUTF8(code, text, size);
  const result = call(text, ...rest);
  module.stackRestore(stack);
  return result;
}

function sendKey(code, pressed) {
  if (pressed === down.has(code)) return;
  if (pressed) down.add(code);
  else down.delete(code);
  zumbrak.keys.push((pressed ? '+' : '-') + code);
  withCode(module._web_key, code, pressed ? 1 : 0);
}

function releaseAll() {
  down.clear();
  if (touch) touch.releaseAll();
  if (module) module._web_focus_lost();
}

// The Pause key's make codes, for a keyboard that has no Pause key; it has no break codes.
function tapPause() {
  sendKey('Pause', true);
  setTimeout(() => sendKey('Pause', false), 60);
}

function onKey(event) {
  if (zumbrak.state !== 'playing') return;
  const pressed = event.type === 'keydown';
  // Alt+Enter and Alt+P are the page's: the PC sees neither Enter nor P.
  if (event.altKey && !event.ctrlKey && ['Enter', 'NumpadEnter', 'KeyP'].includes(event.code)) {
    event.preventDefault();
    if (!pressed || event.repeat) return;
    if (event.code === 'KeyP') tapPause();
    else toggleFullscreen();
    return;
  }
  if (!withCode(module._web_has_key, event.code)) return;
  // The arrows, Space and the rest are the game's: the page neither scrolls nor
  // finds nor goes back.
  event.preventDefault();
  if (!event.repeat) sendKey(event.code, pressed);
}

window.addEventListener('keydown', onKey);
window.addEventListener('keyup', onKey);
window.addEventListener('blur', releaseAll);

const whilePlaying = (send) => (code, pressed) => {
  if (zumbrak.state === 'playing') send(code, pressed);
};
const touch = touchControls(whilePlaying(sendKey));
const typing = softKeyboard(whilePlaying(sendKey), () => zumbrak.state === 'playing');
document.getElementById('keyboard').addEventListener('click', () => typing.open());

// ---- Put aside: while the page is hidden the whole PC stands still (no virtual time
// passes) and the sound fades out, unless the player asked the game to play on.

let frozen = false;
function updateFrozen() {
  const freeze = document.hidden && !keepRunning.checked && zumbrak.state === 'playing';
  if (freeze === frozen) return;
  frozen = freeze;
  zumbrak.frozen = freeze;
  if (module) module._web_set_frozen(freeze ? 1 : 0);
  setVolume();
}

document.addEventListener('visibilitychange', () => {
  if (document.hidden) releaseAll();
  updateFrozen();
  if (!document.hidden) keepAwake();
});

// The screen stays on during play on a phone; the browser lets go of the lock when the
// page is hidden, and it is taken again when the page comes back.
let wakeLock = null;
async function keepAwake() {
  if (!touchScreen() || !navigator.wakeLock || wakeLock || zumbrak.state !== 'playing') return;
  try {
    wakeLock = await navigator.wakeLock.request('screen');
    zumbrak.wakeLock = true;
    wakeLock.addEventListener('release', () => {
      wakeLock = null;
      zumbrak.wakeLock = false;
    });
  } catch (error) {
    console.warn('zumbrak: the screen may go dark:', error);
  }
}

// While a gamepad is connected it is looked at 60 times a second: the buttons of the
// standard layout that the game uses (A, B, X, Y, the shoulders, Start, the D-pad) and the
// left stick, each passed on when it changes. With none, nothing polls: the page idles.
const PadButtons = [0, 1, 2, 3, 4, 5, 9, 12, 13, 14, 15];
const pads = new Map(); // index -> { buttons, x, y } as last passed on
let padTimer = null;

function pollPads() {
  const connected = [...navigator.getGamepads()].filter((pad) => pad && pad.connected);
  if (connected.length === 0) {
    clearInterval(padTimer);
    padTimer = null;
  }
  if (zumbrak.state === 'playing') {
    for (const pad of connected) {
      let seen = pads.get(pad.index);
      if (!seen) pads.set(pad.index, (seen = { buttons: {}, x: 0, y: 0 }));
      for (const number of PadButtons) {
        const pressed = !!(pad.buttons[number] && pad.buttons[number].pressed);
        if (pressed !== !!seen.buttons[number]) {
          seen.buttons[number] = pressed;
          module._web_pad_button(pad.index, number, pressed ? 1 : 0);
        }
      }
      const x = pad.axes[0] || 0, y = pad.axes[1] || 0;
      if (x !== seen.x || y !== seen.y) {
        seen.x = x;
        seen.y = y;
        module._web_pad_stick(pad.index, x, y);
      }
    }
  }
}

window.addEventListener('gamepadconnected', () => {
  if (padTimer === null) padTimer = setInterval(pollPads, 1000 / 60);
});
window.addEventListener('gamepaddisconnected', (event) => {
  pads.delete(event.gamepad.index);
  if (module) module._web_pad_removed(event.gamepad.index);
});

// ---- Sound: the worklet plays what the game's synthesiser rendered, each sample once.

async function startSound() {
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  if (!AudioContextClass) return;
  const context = new AudioContextClass({ sampleRate: 48000, latencyHint: 'interactive' });
  // sent: samples given to the worklet; played and frame: what it last said it had played,
  // and the context's frame when it said so.
  const audio = { context, worklet: null, sent: 0, played: 0, frame: 0, underruns: 0 };
  zumbrak.audio = audio;
  try {
    await context.audioWorklet.addModule('speaker.js');
    const worklet = new AudioWorkletNode(context, 'speaker', { outputChannelCount: [1] });
    worklet.port.onmessage = (event) => Object.assign(audio, event.data);
    // The volume is a gain of the page's own: the worklet plays what it was sent, and a
    // gain can fade what it has still queued when the page is put aside.
    audio.gain = new GainNode(context, { gain: loudness() });
    worklet.connect(audio.gain).connect(context.destination);
    await context.resume();
    audio.worklet = worklet;
  } catch (error) {
    console.warn('zumbrak: no sound:', error);
  }
}

// The gain of the volume control, squared as the ear hears it; none while frozen.
const loudness = () => (frozen ? 0 : (Number(volumeInput.value) / 100) ** 2);

// The gain goes to its new value over 30 ms, so a change never clicks.
function setVolume() {
  const audio = zumbrak.audio;
  if (!audio || !audio.gain) return;
  const now = audio.context.currentTime, gain = audio.gain.gain;
  gain.cancelScheduledValues(now);
  gain.setValueAtTime(gain.value, now);
  gain.linearRampToValueAtTime(loudness(), now + 0.03);
}

// The samples the worklet has still to play: what it was sent, less what it has played
// by now, reckoned from its last word and the context's clock since; below 0 while the
// page has no sound.
function soundQueued() {
  const audio = zumbrak.audio;
  if (!audio || !audio.worklet || audio.context.state !== 'running') return -1;
  const now = audio.context.currentTime * audio.context.sampleRate;
  const played = Math.min(audio.sent, audio.played + Math.max(0, now - audio.frame));
  return audio.sent - played;
}

// The rate control's ratio and the queue it saw, at every look: the sound's figures.
function soundSteered(ratio, queued) {
  const audio = zumbrak.audio;
  audio.ratio = ratio;
  audio.ratioLow = Math.min(audio.ratioLow || ratio, ratio);
  audio.ratioHigh = Math.max(audio.ratioHigh || ratio, ratio);
  audio.queued = queued;
}

function playSamples(samples) {
  const audio = zumbrak.audio;
  if (!audio || !audio.worklet) return;
  const block = new Float32Array(samples);
  audio.sent += block.length;
  audio.worklet.port.postMessage(block, [block.buffer]); // the block goes with it
}

// ---- The game.

// A test run's standard output and standard error, byte by byte, as a runner's are.
const runOutput = { stdout: [], stderr: [] };
const decodeOutput = (bytes) => new TextDecoder().decode(Uint8Array.from(bytes));

async function loadModule() {
  const settings = {
    showPicture,
    soundQueued,
    soundSteered,
    playSamples,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  if (params.has('script')) {
    for (const stream of ['stdout', 'stderr']) {
      settings[stream] = (byte) => {
        if (typeof byte === 'number') runOutput[stream].push(byte);
      };
    }
  }
  return createZumbrak(settings);
}

async function fetchFile(name) {
  const response = await fetch(name);
  if (!response.ok) throw new Error('cannot load ' + name + ': ' + response.status);
  return new Uint8Array(await response.arrayBuffer());
}

async function prepareFolder(folder) {
  const FS = module.FS;
  FS.mkdir(folder);
  for (const name of DataFiles) FS.writeFile(folder + '/' + name, await fetchFile(name));
  FS.chdir(folder);
}

function showFinish() {
  const link = document.getElementById('ending');
  const ending = zumbrak.gameFile('zumbrak.end');
  if (link.href) URL.revokeObjectURL(link.href);
  if (ending) link.href = URL.createObjectURL(new Blob([ending]));
  link.hidden = !ending;
  finishBar.hidden = false;
  showPads(false);
}

async function play() {
  releaseAll();
  pads.clear();
  finishBar.hidden = true;
  showPads(true);
  frozen = false;
  zumbrak.state = 'playing';
  // The program runs up to its first wait before the call returns: the host is there to
  // hear whether the page is hidden.
  const running = module.ccall('web_play', 'number', [], [], { async: true });
  updateFrozen();
  keepAwake();
  zumbrak.status = await running;
  zumbrak.state = 'finished';
  frozen = false;
  releaseAll();
  showFinish();
  if (wakeLock) wakeLock.release().catch(() => {});
}

document.getElementById('again').addEventListener('click', (event) => {
  event.currentTarget.blur();
  play();
});

async function startGame() {
  const { db, error } = await openSaves(tellNoSaves);
  if (error) tellNoSaves(error); // the game plays on, with its files in the page alone
  await prepareFolder(GameFolder);
  const saves = db ? await readSaves(db, SaveFiles) : {};
  for (const name in saves) module.FS.writeFile(GameFolder + '/' + name, saves[name]);
  // The game writes a new file and renames it over the old one at every close.
  keepSaves(db);
  if (params.get('autostart') === '1') return play();
  const overlay = document.getElementById('overlay');
  if (touchScreen()) document.getElementById('start-word').textContent = 'Tap to play';
  overlay.hidden = false;
  zumbrak.state = 'overlay';
  const begin = (event) => {
    // The key that starts the page is the page's, not the game's.
    if (event.type === 'keydown') {
      event.preventDefault();
      event.stopImmediatePropagation();
    }
    overlay.hidden = true;
    window.removeEventListener('keydown', begin, true);
    overlay.removeEventListener('click', begin);
    // Within the gesture, as the browser asks: the sound, and on a phone the whole screen.
    startSound();
    if (touchScreen() && event.type === 'click' && !document.fullscreenElement)
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    play();
  };
  window.addEventListener('keydown', begin, true);
  overlay.addEventListener('click', begin);
}

// A test run is zumbrak-headless on the page's query: the script, the site's file FILE,
// is a file of the run's folder under that name, so that the runner reads it, refuses it
// and names it as it does any script; the options go to the runner's own command line.
const RunFolder = '/run', OutFolder = '/out';

// Strings as the C program takes them, each zero-terminated in the heap, and a vector of
// their addresses ended by a null one; free() takes back each of them.
function heapStrings(strings) {
  const encoder = new TextEncoder();
  const addresses = strings.map((text) => {
    const bytes = encoder.encode(text);
    const address = module._malloc(bytes.length + 1);
    module.HEAPU8.set(bytes, address);
    module.HEAPU8[address + bytes.length] = 0;
    return address;
  });
  const vector = module._malloc(4 * addresses.length + 4);
  module.HEAPU32.set([...addresses, 0], vector >> 2);
  return { vector, free: () => [...addresses, vector].forEach((address) => module._free(address)) };
}

async function runScript(file) {
  if (!/^[A-Za-z0-9_-]+(\/[A-Za-z0-9_-]+)*\.[A-Za-z0-9]+$/.test(file))
    throw new Error('not a file of the site: ' + file);
  const options = ['--script', file, '--out', OutFolder];
  for (const [key, option] of [['time', '--time'], ['until', '--until']]) {
    if (!params.has(key)) continue;
    // A command line's arguments end at their first zero byte.
    if (params.get(key).includes('\0')) throw new Error(key + ' holds a zero byte');
    options.push(option, params.get(key));
  }
  const script = await fetchFile(file);
  await prepareFolder(RunFolder);
  const FS = module.FS;
  FS.mkdirTree(RunFolder + '/' + file.replace(/\/?[^/]*$/, ''));
  FS.writeFile(RunFolder + '/' + file, script);
  zumbrak.state = 'running';
  const argv = heapStrings(options);
  zumbrak.status = module._web_run_script(options.length, argv.vector);
  argv.free();
  zumbrak.stdout = decodeOutput(runOutput.stdout);
  zumbrak.stderr = decodeOutput(runOutput.stderr);
  const files = {};
  if (FS.analyzePath(OutFolder).exists) {
    for (const name of FS.readdir(OutFolder)) {
      if (name !== '.' && name !== '..') files[name] = FS.readFile(OutFolder + '/' + name);
    }
  }
  zumbrak.files = files;
  zumbrak.state = 'done';
}

// Offline: the service worker keeps every file of the site for the page (sw.js).
if ('serviceWorker' in navigator && !params.has('script') && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch((error) =>
    console.warn('zumbrak: the page will not play offline:', error));
}

(async () => {
  try {
    arrange();
    module = await loadModule();
    if (params.has('script')) {
      await runScript(params.get('script'));
    } else {
      await startGame();
    }
  } catch (error) {
    zumbrak.state = 'failed';
    zumbrak.error = String(error);
    console.error(error);
  }
})();
