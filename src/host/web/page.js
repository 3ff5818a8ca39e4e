// The page around the game: the picture on the canvas, the keys and the gamepad, the
// sound worklet, the saves in IndexedDB, the start overlay and the finish bar, and the
// test mode that runs a runner script on virtual time.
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
});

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
const context2d = canvas.getContext('2d');
const picture = document.createElement('canvas'); // the picture at its own size
const pictureContext = picture.getContext('2d', { willReadFrequently: true });
zumbrak.picture = picture;

// ---- The picture: whole-pixel enlargement, then smoothly to the page's 4:3 rectangle.

function layout() {
  const ratio = window.devicePixelRatio || 1;
  let width = window.innerWidth, height = Math.round((width * 3) / 4);
  if (height > window.innerHeight) {
    height = window.innerHeight;
    width = Math.round((height * 4) / 3);
  }
  canvas.style.width = width + 'px';
  canvas.style.height = height + 'px';
  // The first whole multiple of the picture at or past the rectangle's device pixels:
  // the browser's smooth scaling then only shrinks it a little.
  const factor = (source, destination) =>
    Math.min(16, Math.max(1, Math.ceil(destination / source)));
  const w = picture.width * factor(picture.width, width * ratio);
  const h = picture.height * factor(picture.height, height * ratio);
  if (canvas.width !== w || canvas.height !== h) {
    canvas.width = w;
    canvas.height = h;
  }
  context2d.imageSmoothingEnabled = false;
  context2d.drawImage(picture, 0, 0, w, h);
}

function showPicture(rgba, width, height) {
  if (picture.width !== width || picture.height !== height) {
    picture.width = width;
    picture.height = height;
  }
  pictureContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
  layout();
  if (zumbrak.firstPicture === null) zumbrak.firstPicture = performance.now();
  zumbrak.frames++;
}

window.addEventListener('resize', layout);

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen().catch(() => {});
}
document.getElementById('fullscreen').addEventListener('click', (event) => {
  toggleFullscreen();
  event.currentTarget.blur();
});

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
  withCode(module._web_key, code, pressed ? 1 : 0);
}

function releaseAll() {
  down.clear();
  if (module) module._web_focus_lost();
}

function onKey(event) {
  if (zumbrak.state !== 'playing') return;
  const pressed = event.type === 'keydown';
  if (pressed && event.altKey && (event.code === 'Enter' || event.code === 'NumpadEnter')) {
    event.preventDefault();
    if (!event.repeat) toggleFullscreen();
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
document.addEventListener('visibilitychange', () => {
  if (document.hidden) releaseAll();
});

// While a gamepad is connected it is looked at 60 times a second: the buttons of the
// standard layout that the game uses (A, B, Y, Start, the D-pad) and the left stick, each
// passed on when it changes. With none, nothing polls: the page idles.
const PadButtons = [0, 1, 3, 9, 12, 13, 14, 15];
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
    worklet.connect(context.destination);
    await context.resume();
    audio.worklet = worklet;
  } catch (error) {
    console.warn('zumbrak: no sound:', error);
  }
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
  document.getElementById('finish').hidden = false;
}

async function play() {
  releaseAll();
  pads.clear();
  document.getElementById('finish').hidden = true;
  zumbrak.state = 'playing';
  zumbrak.status = await module.ccall('web_play', 'number', [], [], { async: true });
  zumbrak.state = 'finished';
  showFinish();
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
    startSound(); // within the gesture, so the browser lets it sound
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

(async () => {
  try {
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
