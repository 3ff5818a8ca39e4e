// The page in Debian's Chromium, headless, against the site served on 127.0.0.1:
//   - a runner script run in the page gives the status, the messages and byte for byte
//     the captures, final.txt and speaker.log that zumbrak-headless gives for the same
//     script and options, refused ones too;
//   - real key events move the menu, start a game and steer; the canvas is 4:3, not black,
//     the screen shows it in sharp blocks, and the page never scrolls or acts on the
//     game's keys; so does a gamepad;
//   - a key held when the page loses the focus goes up;
//   - a high score typed in the page survives a reload;
//   - a won game's finish screen stays, offers zumbrak.end and a new game;
//   - after the first key the audio context runs and the worklet receives samples;
//   - a stored value that is no file counts as missing, the other saves stay and the
//     page starts; a browser that keeps no saves says so on the page; two pages that
//     enter high scores at once keep both;
//   - a hidden page stands still, unless the player asked it to play on; the volume is
//     the page's own gain, kept over a reload; Alt+P is Pause; the bars never cover the
//     picture;
//   - on a phone (phone_test.js): the layout, a game by touch alone, a name typed on the
//     phone's keyboard; offline after one visit, installable, a new build's cache.
//
//   node page_test.js SITE_DIR GAME_DIR [NAME]   (GAME_DIR holds the native zumbrak-headless;
//                                                 NAME: only the tests whose names match it)
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { serve, launch } = require('./browser');
const { nativeFolder: nativeIn, runNative: runIn, assertSameRun } = require('./runs');

const [siteDir, gameDir] = process.argv.slice(2, 4).map((folder) => path.resolve(folder));
const only = new RegExp(process.argv[4] || ''); // runs only the tests whose names match it
const Epoch = 900000000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function open(browser, url) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log('  page error:', error.message));
  await page.setViewport({ width: 960, height: 720 });
  await page.goto(url);
  return page;
}

// The picture at its own size, as RGBA bytes.
async function picture(page) {
  const { width, height, data } = await page.evaluate(() => {
    const canvas = zumbrak.picture;
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, data: Array.from(pixels) };
  });
  return { width, height, data: Uint8Array.from(data) };
}

// What the screen shows where the picture is, as RGBA bytes: the page's screenshot, read
// back by the page itself.
async function shownPicture(page) {
  const box = await page.evaluate(() => {
    const { x, y, width, height } = document.getElementById('screen').getBoundingClientRect();
    return { x, y, width, height };
  });
  const png = await page.screenshot({ clip: box, encoding: 'base64' });
  const { width, height, data } = await page.evaluate(async (png) => {
    const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return { width: bitmap.width, height: bitmap.height, data: Array.from(pixels) };
  }, png);
  return { width, height, data: Uint8Array.from(data) };
}

// The picture enlarged to a size in sharp blocks: each pixel of the larger one is the
// pixel under its centre.
function enlarged(small, width, height) {
  const data = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++) {
    const from = Math.floor(((y + 0.5) * small.height) / height);
    for (let x = 0; x < width; x++) {
      const i = (from * small.width + Math.floor(((x + 0.5) * small.width) / width)) * 4;
      data.set(small.data.subarray(i, i + 4), (y * width + x) * 4);
    }
  }
  return { width, height, data };
}

// Pixels that differ between two pictures of the same size, in a box or the whole.
function differing(a, b, box = { x: 0, y: 0, width: a.width, height: a.height }) {
  assert.deepStrictEqual([a.width, a.height], [b.width, b.height]);
  let count = 0;
  for (let y = box.y; y < box.y + box.height; y++) {
    for (let x = box.x; x < box.x + box.width; x++) {
      const i = (y * a.width + x) * 4;
      if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] ||
          a.data[i + 2] !== b.data[i + 2]) count++;
    }
  }
  return count;
}

// The page's clock since the program's first picture: the menu is up 7 s after the start.
async function waitForPlaytime(page, milliseconds) {
  await page.waitForFunction((ms) => zumbrak.firstPicture !== null &&
    performance.now() - zumbrak.firstPicture >= ms, { timeout: 60000, polling: 100 }, milliseconds);
}

// From the start to the name entry of the high-score table: a game, a few disks to the
// right, then Esc.
async function toNameEntry(page) {
  await waitForPlaytime(page, 7500);
  await page.keyboard.press('Space');
  await sleep(2500);
  await page.keyboard.down('ArrowRight');
  await sleep(600);
  await page.keyboard.up('ArrowRight');
  await sleep(600);
  await page.keyboard.press('Escape');
  await sleep(2500);
}

const tests = [];
const test = (name, body) => tests.push({ name, body });
const nativeFolder = () => nativeIn(siteDir, gameDir);
const runNative = (...args) => runIn(gameDir, ...args);

// The same run in the page: index.html?script=SCRIPT&time=...&until=...
async function runInPage(browser, url, script, query) {
  const search = new URLSearchParams([['script', script], ...query]);
  const page = await open(browser, url + 'index.html?' + search);
  await page.waitForFunction(() => zumbrak.state === 'done' || zumbrak.state === 'failed',
    { timeout: 120000 });
  const run = await page.evaluate(() => {
    const files = {};
    for (const name in zumbrak.files) files[name] = Array.from(zumbrak.files[name]);
    return { state: zumbrak.state, error: zumbrak.error, status: zumbrak.status,
      stdout: zumbrak.stdout, stderr: zumbrak.stderr, files };
  });
  await page.close();
  for (const name in run.files) run.files[name] = Buffer.from(run.files[name]);
  return run;
}

test('a script in the page runs as zumbrak-headless runs it', async ({ browser, url }) => {
  const folder = nativeFolder();
  const cases = [
    ['test/tour.script', [['time', Epoch], ['until', 60]]],
    ['test/zero.script', [['time', Epoch], ['until', 1]]],
    ['test/zero_line.script', [['time', Epoch], ['until', 1]]],
    ['test/unknown.script', [['time', Epoch]]],
    ['test/largest.script', [['time', Epoch], ['until', 1]]],
    ['test/too_large.script', [['time', Epoch]]],
    // Options the runner refuses, or takes, as it does.
    ...['NaN', '', 'abc', '-5', '1e300', 'Infinity', '0x10', ' 1', '0.5'].map((until) =>
      ['test/short.script', [['time', Epoch], ['until', until]]]),
    ...['4294967296', '-1', ' 5', '2147483648', 'x'].map((time) =>
      ['test/short.script', [['time', time], ['until', 0.5]]]),
  ];
  const ran = {}, differences = [];
  for (const [script, query] of cases) {
    const what = script + ' ' + JSON.stringify(query);
    const native = runNative(folder, script, query.map(([key, value]) => [key, String(value)]));
    try {
      assertSameRun(await runInPage(browser, url, script, query), native, what);
    } catch (error) {
      differences.push(error.message);
    }
    ran[script] = ran[script] || native;
  }
  assert.deepStrictEqual(differences, []);
  // The tour goes through the whole program; a script of the runner's largest size runs
  // to its end.
  const names = Object.keys(ran['test/tour.script'].files);
  assert.ok(names.includes('speaker.log') && names.includes('final.txt') &&
    names.filter((name) => name.endsWith('.png')).length >= 5, names.join(' '));
  assert.ok('two.png' in ran['test/largest.script'].files);
  fs.rmSync(folder, { recursive: true });
});

test('keys move the menu, start a game and steer; the picture fills 4:3', async ({ browser, url }) => {
  const page = await open(browser, url + 'index.html?autostart=1');
  // Every key event the page lets through to the browser, after the page has seen it.
  await page.evaluate(() => {
    window.passed = [];
    for (const type of ['keydown', 'keyup'])
      window.addEventListener(type, (event) => {
        if (!event.defaultPrevented) window.passed.push(event.code);
      });
  });
  await waitForPlaytime(page, 8000);
  const menu = await picture(page);
  assert.deepStrictEqual([menu.width, menu.height], [320, 200]);
  await page.keyboard.press('ArrowDown');
  await sleep(600);
  const down = await picture(page);
  assert.ok(differing(menu, down) > 100, 'Down moves the menu\'s bar');
  await page.keyboard.press('ArrowUp');
  await sleep(600);
  assert.strictEqual(differing(menu, await picture(page)), 0, 'Up moves it back');
  // The screen shows what the canvas holds, in sharp blocks.
  const screen = await shownPicture(page);
  assert.strictEqual(differing(menu, await picture(page)), 0, 'the menu stood still');
  const wrong = differing(enlarged(menu, screen.width, screen.height), screen);
  assert.ok(wrong <= (screen.width * screen.height) / 100,
    wrong + ' of the ' + screen.width + 'x' + screen.height + ' pixels on the screen are not the canvas\'s');

  await page.keyboard.press('Space');
  await sleep(2500);
  const play = await picture(page);
  assert.ok(differing(menu, play) > 320 * 200 / 2, 'Space starts a game');
  // Held right, the figure runs along the corridor and picks up disks: the score changes.
  const score = { x: 40, y: 182, width: 100, height: 16 };
  await page.keyboard.down('ArrowRight');
  await sleep(600);
  await page.keyboard.up('ArrowRight');
  await sleep(800);
  assert.ok(differing(play, await picture(page), score) > 0, 'Right steers to the disks');

  const shown = await page.evaluate(() => {
    const screen = document.getElementById('screen'), canvas = zumbrak.picture;
    const box = screen.getBoundingClientRect();
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let lit = 0;
    for (let i = 0; i < pixels.length; i += 4) lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 60;
    return { width: box.width, height: box.height, lit: lit / (pixels.length / 4),
      backing: [canvas.width, canvas.height], rendering: getComputedStyle(screen).imageRendering,
      scrolled: window.scrollX + window.scrollY,
      passed: window.passed };
  });
  assert.ok(Math.abs(shown.width / shown.height - 4 / 3) < 0.01, JSON.stringify(shown));
  assert.strictEqual(shown.height, 720);
  assert.ok(shown.lit > 0.2, 'the canvas is not black: ' + shown.lit);
  assert.deepStrictEqual([...shown.backing, shown.rendering], [320, 200, 'pixelated'],
    'the picture at its own size, enlarged in sharp blocks');
  assert.strictEqual(shown.scrolled, 0);
  assert.deepStrictEqual(shown.passed, [], 'keys the browser acted on');
  await page.close();
});

test('a gamepad\'s D-pad and stick move the menu and A starts a game', async ({ browser, url }) => {
  const page = await browser.newPage();
  // A gamepad of the standard layout that the test moves by hand.
  await page.evaluateOnNewDocument(() => {
    window.pad = { index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    navigator.getGamepads = () => [window.pad];
  });
  await page.setViewport({ width: 960, height: 720 });
  await page.goto(url + 'index.html?autostart=1');
  await waitForPlaytime(page, 8000);
  await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
  const button = async (number, pressed) => {
    await page.evaluate((n, p) => (window.pad.buttons[n].pressed = p), number, pressed);
    await sleep(300);
  };
  const menu = await picture(page);
  await button(13, true); // the D-pad's down
  await button(13, false);
  const down = await picture(page);
  assert.ok(differing(menu, down) > 100, 'the D-pad moves the menu\'s bar');
  await page.evaluate(() => (window.pad.axes[1] = -1)); // the stick up
  await sleep(300);
  await page.evaluate(() => (window.pad.axes[1] = 0));
  await sleep(300);
  assert.strictEqual(differing(menu, await picture(page)), 0, 'the stick moves it back');
  await button(0, true); // A is Space
  await button(0, false);
  await sleep(2000);
  assert.ok(differing(menu, await picture(page)) > 320 * 200 / 2, 'A starts a game');
  await page.close();
});

test('a gamepad types a name and enters it, a shoulder held', async ({ browser, url }) => {
  await setSaves(browser, url, { 'top10.hs': ['bytes', LowTable] });
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    window.pad = { index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    navigator.getGamepads = () => [window.pad];
  });
  await page.setViewport({ width: 960, height: 720 });
  await page.goto(url + 'index.html?autostart=1');
  await toNameEntry(page);
  await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
  const button = async (number, pressed) => {
    await page.evaluate((n, p) => (window.pad.buttons[n].pressed = p), number, pressed);
    await sleep(300);
  };
  const tap = async (number) => {
    await button(number, true);
    await button(number, false);
  };
  // The left shoulder held: Up shows A, Up again B, Right keeps it; Up shows A at the next
  // place, Down steps back to the blank before A, Up to A again; X ends the name.
  await button(4, true);
  for (const number of [12, 12, 15, 12, 13, 12]) await tap(number);
  await tap(2);
  await button(4, false);
  await page.waitForFunction(() => / BA\r\n/.test(new TextDecoder().decode(
    zumbrak.gameFile('top10.hs') || new Uint8Array())), { timeout: 10000 }).catch(async () =>
    assert.fail('the name in the table: ' + await page.evaluate(() =>
      new TextDecoder().decode(zumbrak.gameFile('top10.hs')).split('\r')[0])));
  await page.close();
  await setSaves(browser, url, {});
});

test('a high score typed in the page survives a reload', async ({ browser, url }) => {
  const page = await open(browser, url + 'index.html?autostart=1');
  // A table that any score beats, put where the page keeps its saves; the game reads it
  // after the reload.
  await page.waitForFunction(() => zumbrak.state === 'playing', { timeout: 30000 });
  await page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('zumbrak', 1);
    request.onsuccess = () => {
      const transaction = request.result.transaction('files', 'readwrite');
      transaction.objectStore('files').put(
        new TextEncoder().encode('0000 nobody\r\n'.repeat(10)), 'top10.hs');
      transaction.oncomplete = resolve;
      transaction.onerror = reject;
    };
    request.onerror = reject;
  }));
  await page.reload();
  await toNameEntry(page);
  // A held key repeats in the name (after 500 ms, 30 a second); when the page loses the
  // focus it goes up and the repeats stop: some 7 of them, not the 37 that a key held on
  // for the whole wait would give.
  await page.keyboard.down('KeyA');
  await sleep(700);
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await sleep(1000);
  await page.keyboard.up('KeyA');
  for (const key of ['KeyH', 'KeyI', 'Space', 'KeyW', 'KeyE', 'KeyB']) {
    await page.keyboard.press(key);
    await sleep(150);
  }
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => {
    const table = zumbrak.gameFile('top10.hs');
    return table && new TextDecoder().decode(table).includes('hi web');
  }, { timeout: 10000 });
  const saved = await page.evaluate(() => new TextDecoder().decode(zumbrak.gameFile('top10.hs')));
  const name = /^\d{4} (a*)hi web\r/.exec(saved);
  assert.ok(name && name[1].length >= 2 && name[1].length <= 20,
    'the name, with the repeats of a held key up to the blur: ' + saved.split('\r')[0]);
  await page.reload();
  await page.waitForFunction(() => zumbrak.state === 'playing', { timeout: 30000 });
  const loaded = await page.evaluate(() => new TextDecoder().decode(zumbrak.gameFile('top10.hs')));
  assert.strictEqual(loaded, saved);
  await page.close();
});

test('after the first key the sound runs and the worklet receives samples', async ({ browser, url }) => {
  const page = await open(browser, url + 'index.html');
  await page.waitForFunction(() => zumbrak.state === 'overlay', { timeout: 30000 });
  assert.strictEqual(await page.evaluate(() => zumbrak.audio), null, 'no sound before a gesture');
  await page.keyboard.press('Enter');
  // The start screens' tune begins at once.
  await page.waitForFunction(() => zumbrak.audio && zumbrak.audio.played > 48000,
    { timeout: 30000 });
  const audio = await page.evaluate(() => ({ state: zumbrak.audio.context.state,
    rate: zumbrak.audio.context.sampleRate, sent: zumbrak.audio.sent,
    played: zumbrak.audio.played, peak: zumbrak.audio.peak,
    overlay: document.getElementById('overlay').hidden, game: zumbrak.state }));
  assert.deepStrictEqual([audio.state, audio.rate, audio.overlay, audio.game],
    ['running', 48000, true, 'playing'], JSON.stringify(audio));
  assert.ok(audio.sent >= audio.played, JSON.stringify(audio));
  assert.ok(audio.peak > 0.05 && audio.peak <= 1, 'the tune sounds: ' + audio.peak);
  await page.close();
});

test('a won game ends on the finish screen, with the ending to download and a new game',
  async ({ browser, url }) => {
    const page = await open(browser, url + 'index.html?autostart=1');
    await waitForPlaytime(page, 7500);
    await page.keyboard.press('Space');
    // The monsters no longer bite (the real clock leaves them their chance), then the code
    // that skips to the next sector, in each of the five, typed again until the picture
    // shows the next sector (or, after the fifth, the ending): a code counts only while the
    // sector is being played, after its opening.
    const type = async (keys) => {
      for (const key of keys) {
        await page.keyboard.press(key);
        await sleep(150);
      }
    };
    await sleep(1500);
    await type(['KeyQ', 'KeyX', 'KeyV', 'KeyO', 'KeyZ']);
    for (let sector = 0; sector < 5; sector++) {
      const before = await picture(page);
      let next = false;
      for (let attempt = 0; attempt < 4 && !next; attempt++) {
        await type(['KeyQ', 'KeyX', 'KeyN', 'KeyE', 'KeyK', 'KeyT']);
        for (let look = 0; look < 12 && !next; look++) {
          await sleep(250);
          next = differing(before, await picture(page)) > 320 * 200 / 3;
        }
      }
      assert.ok(next, 'the code takes the game past sector ' + (sector + 1));
      await sleep(sector < 4 ? 3000 : 0);
    }
    // The ending waits for a key, the table takes an empty name, then Exit.
    await sleep(4000);
    await page.keyboard.press('Space');
    await sleep(3000);
    await page.keyboard.press('Enter');
    await sleep(2500);
    await page.keyboard.press('ArrowUp');
    await sleep(800);
    await page.keyboard.press('Space');
    await page.waitForFunction(() => zumbrak.state === 'finished', { timeout: 20000 });
    const finish = await page.evaluate(async () => {
      const link = document.getElementById('ending');
      const ending = link.hidden ? '' : await (await fetch(link.href)).text();
      return { status: zumbrak.status, ending, name: link.download,
        bar: !document.getElementById('finish').hidden };
    });
    assert.strictEqual(finish.status, 0);
    assert.ok(finish.bar, 'the finish bar shows');
    assert.strictEqual(finish.name, 'zumbrak.end');
    assert.ok(finish.ending.includes('QXNEKT'), 'the ending text: ' + finish.ending.slice(0, 80));
    const last = await picture(page);
    assert.deepStrictEqual([last.width, last.height], [720, 400], 'the finish screen stays');
    await sleep(1500);
    assert.strictEqual(differing(last, await picture(page)), 0, 'and stays as it was');
    await page.click('#again');
    await page.waitForFunction(() => zumbrak.state === 'playing', { timeout: 5000 });
    await sleep(1000);
    assert.ok(await page.evaluate(() => document.getElementById('finish').hidden));
    const again = await picture(page);
    assert.ok(again.width !== last.width || differing(last, again) > 1000, 'a new run starts');
    await page.close();
  });

// ---- Put aside, the volume, the pause keys, the bars.

test('a hidden page stands still and goes on from the same clock; playing on is a setting',
  async ({ browser, url }) => {
    const page = await open(browser, url + 'index.html?autostart=1');
    await waitForPlaytime(page, 2000);
    const hide = async (page) => {
      const other = await browser.newPage();
      await other.bringToFront();
      await page.waitForFunction(() => document.hidden, { timeout: 5000 });
      return other;
    };
    // How far the game's clock and the wall clock went while the page was hidden for 5 s.
    const away = async (page) => {
      const before = await page.evaluate(() => [zumbrak.clock(), Date.now()]);
      const other = await hide(page);
      const frozen = await page.evaluate(() => zumbrak.frozen);
      await sleep(5000);
      await page.bringToFront();
      await other.close();
      await page.waitForFunction(() => !document.hidden && !zumbrak.frozen, { timeout: 5000 });
      const after = await page.evaluate(() => [zumbrak.clock(), Date.now()]);
      return { frozen, game: after[0] - before[0], wall: after[1] - before[1] };
    };
    const still = await away(page);
    assert.ok(still.frozen && still.wall >= 5000 && still.game < 400, JSON.stringify(still));
    await sleep(1000);
    const clock = await page.evaluate(() => zumbrak.clock());
    assert.ok(clock > 0, 'the game goes on');
    // The setting is kept for the page: after a reload the game plays on while hidden.
    await page.evaluate(() => document.getElementById('keep-running').click());
    await page.reload();
    await waitForPlaytime(page, 1000);
    const playing = await away(page);
    assert.ok(!playing.frozen && playing.game > 4000, JSON.stringify(playing));
    await page.evaluate(() => localStorage.clear());
    await page.close();
  });

test('the volume is a ramped gain of the page, kept over a reload, never in the game\'s files',
  async ({ browser, url }) => {
    const page = await open(browser, url + 'index.html');
    await page.waitForFunction(() => zumbrak.state === 'overlay', { timeout: 30000 });
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => zumbrak.audio && zumbrak.audio.gain, { timeout: 10000 });
    const setTo = (value) => page.evaluate((value) => {
      const input = document.getElementById('volume');
      input.value = value;
      input.dispatchEvent(new Event('input'));
      // The gain's value a moment after the change, while it ramps, and after the ramp.
      const gain = zumbrak.audio.gain.gain;
      return new Promise((resolve) => setTimeout(() => {
        const ramping = gain.value;
        setTimeout(() => resolve([ramping, gain.value]), 200);
      }, 10));
    }, value);
    const [ramping, reached] = await setTo(50);
    assert.ok(Math.abs(reached - 0.25) < 1e-6, 'the gain follows the square: ' + reached);
    assert.ok(ramping > 0.25, 'it ramps down from 0.64 over 30 ms: ' + ramping);
    await page.reload();
    await page.waitForFunction(() => zumbrak.state === 'overlay', { timeout: 30000 });
    assert.strictEqual(await page.evaluate(() => document.getElementById('volume').value), '50');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => zumbrak.audio && zumbrak.audio.gain, { timeout: 10000 });
    await sleep(300);
    assert.ok(Math.abs(await page.evaluate(() => zumbrak.audio.gain.gain.value) - 0.25) < 1e-6);
    assert.ok(!(await gameFiles(page))['zumbrak.cfg'] ||
      (await gameFiles(page))['zumbrak.cfg'].length === 2, 'zumbrak.cfg stays the game\'s');
    await page.evaluate(() => localStorage.clear());
    await page.close();
  });

test('Alt+P pauses the game and goes on, and the PC sees no P', async ({ browser, url }) => {
  const page = await open(browser, url + 'index.html?autostart=1');
  await waitForPlaytime(page, 7500);
  await page.keyboard.press('Space');
  await sleep(2500);
  const altP = async () => {
    await page.keyboard.down('AltLeft');
    await page.keyboard.press('KeyP');
    await page.keyboard.up('AltLeft');
    await sleep(800);
  };
  await altP();
  const paused = await picture(page);
  await sleep(1200);
  assert.strictEqual(differing(paused, await picture(page)), 0, 'the monsters stand still');
  await altP();
  await sleep(1200);
  assert.ok(differing(paused, await picture(page)) > 0, 'and move again');
  const keys = await page.evaluate(() => zumbrak.keys);
  assert.deepStrictEqual(keys.filter((key) => /Pause|KeyP/.test(key)),
    ['+Pause', '-Pause', '+Pause', '-Pause'], keys.join(' '));
  await page.close();
});

test('the page\'s bars never cover the picture', async ({ browser, url }) => {
  const page = await browser.newPage();
  const boxes = () => page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    const tools = document.getElementById('tools');
    return { screen: box('screen'), tools: box('tools'), shown: getComputedStyle(tools).opacity !== '0',
      touch: !document.getElementById('touch').hidden };
  });
  const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
  for (const [width, height] of [[1280, 720], [960, 900]]) {
    await page.setViewport({ width, height });
    await page.goto(url + 'index.html?autostart=1');
    await page.waitForFunction(() => zumbrak.firstPicture !== null, { timeout: 30000 });
    const shown = await boxes();
    assert.ok(apart(shown.screen, shown.tools) && shown.shown, width + 'x' + height + ': ' + JSON.stringify(shown));
    assert.ok(!shown.touch, 'no touch controls with a mouse');
  }
  // At 4:3 there is no margin: the bar shows while the mouse moves, and goes.
  await page.setViewport({ width: 960, height: 720 });
  await page.goto(url + 'index.html?autostart=1');
  await page.waitForFunction(() => zumbrak.firstPicture !== null, { timeout: 30000 });
  await sleep(3000);
  assert.ok(!(await boxes()).shown, 'tucked away');
  await page.mouse.move(500, 300);
  await page.mouse.move(510, 310);
  await sleep(400);
  assert.ok((await boxes()).shown, 'out while the mouse moves');
  await sleep(3000);
  assert.ok(!(await boxes()).shown, 'and away again');
  await page.close();
});

// ---- The saves, which every page of the site shares.

const SaveFiles = ['zumbrak.cfg', 'top10.hs', 'zumbrak.end'];
const LowTable = '0000 nobody\r\n'.repeat(10); // any score beats it

// A page of the site's origin that runs no game, from which a test reaches the saves.
async function blank(browser, url) {
  const page = await browser.newPage();
  await page.goto(url + 'no-game-here');
  return page;
}

// The saves as a test sets them, before the game's pages open: `values` by name, each
// [kind, bytes] made in the page (bytes a Uint8Array, the kinds no file is made of);
// `version` and `store` make a database of another version or without its store.
async function setSaves(browser, url, values, { version = 1, store = true } = {}) {
  const page = await blank(browser, url);
  await page.evaluate((values, version, store) => new Promise((resolve, reject) => {
    const make = {
      bytes: (text) => new TextEncoder().encode(text), number: () => 5,
      object: () => ({ bytes: [1, 2] }), array: () => [0, 0], ArrayBuffer: () => new ArrayBuffer(2),
      Blob: () => new Blob(['0000 x\r\n']), string: () => '0000 x\r\n',
      Int16Array: () => new Int16Array([5]),
    };
    const deleting = indexedDB.deleteDatabase('zumbrak');
    deleting.onblocked = () => reject(new Error('a page still holds the saves'));
    deleting.onsuccess = () => {
      const request = indexedDB.open('zumbrak', version);
      request.onupgradeneeded = () => {
        if (store) request.result.createObjectStore('files');
      };
      request.onsuccess = () => {
        const db = request.result;
        if (!store || Object.keys(values).length === 0) return db.close(), resolve();
        const transaction = db.transaction('files', 'readwrite');
        for (const [name, [kind, text]] of Object.entries(values))
          transaction.objectStore('files').put(make[kind](text), name);
        transaction.oncomplete = () => db.close() || resolve();
        transaction.onerror = () => reject(transaction.error);
      };
      request.onerror = () => reject(request.error);
    };
  }), values, version, store);
  await page.close();
}

// What is stored under each save name: a file's bytes, or the kind of what is there.
async function storedSaves(page) {
  return page.evaluate((names) => new Promise((resolve, reject) => {
    const request = indexedDB.open('zumbrak', 1);
    request.onsuccess = () => {
      const stored = {};
      const transaction = request.result.transaction('files');
      for (const name of names) {
        const get = transaction.objectStore('files').get(name);
        get.onsuccess = () => {
          const value = get.result;
          stored[name] = value instanceof Uint8Array ? Array.from(value) :
            value === undefined ? null : Object.prototype.toString.call(value);
        };
      }
      transaction.oncomplete = () => request.result.close() || resolve(stored);
    };
    request.onerror = () => reject(request.error);
  }), SaveFiles);
}

const gameFiles = (page) => page.evaluate((names) => Object.fromEntries(names.map((name) => {
  const bytes = zumbrak.gameFile(name);
  return [name, bytes && Array.from(bytes)];
})), SaveFiles);
const bytesOf = (text) => Array.from(Buffer.from(text, 'latin1'));

async function startedGame(browser, url) {
  const page = await open(browser, url + 'index.html?autostart=1');
  await page.waitForFunction(() => zumbrak.state === 'playing' && zumbrak.firstPicture !== null ||
    zumbrak.state === 'failed', { timeout: 30000 });
  assert.strictEqual(await page.evaluate(() => zumbrak.state), 'playing',
    await page.evaluate(() => zumbrak.error));
  return page;
}

test('a stored value that is no file counts as a missing file; the rest stay, the page starts',
  async ({ browser, url }) => {
    const good = { 'zumbrak.cfg': '\x05\x00', 'top10.hs': LowTable, 'zumbrak.end': 'the end\n' };
    const kinds = ['number', 'object', 'array', 'ArrayBuffer', 'Blob', 'string', 'Int16Array'];
    for (const [index, kind] of kinds.entries()) {
      const bad = SaveFiles[index % 3], what = kind + ' as ' + bad;
      const values = {};
      for (const name of SaveFiles) values[name] = name === bad ? [kind] : ['bytes', good[name]];
      await setSaves(browser, url, values);
      const page = await startedGame(browser, url);
      // The game makes the settings anew at its start, as when the file is missing, and so
      // puts a file in the bad value's place; the other two it leaves for later.
      const expected = {};
      for (const name of SaveFiles) expected[name] = name === bad ? null : bytesOf(good[name]);
      if (bad === 'zumbrak.cfg') {
        expected[bad] = [0, 0];
        await page.waitForFunction(() => !!zumbrak.gameFile('zumbrak.cfg'), { timeout: 10000 });
        await sleep(500);
      }
      assert.deepStrictEqual(await gameFiles(page), expected, what);
      if (bad === 'zumbrak.cfg')
        assert.deepStrictEqual((await storedSaves(page))[bad], [0, 0], what + ': stored anew');
      assert.strictEqual(await page.evaluate(() => zumbrak.noSaves), null, what);
      await page.close();
    }
  });

test('a browser that keeps no saves says so on the page, and the game plays on',
  async ({ browser, url }) => {
    const notice = async (page, what) => {
      await page.waitForFunction(() => !document.getElementById('notice').hidden,
        { timeout: 10000 }).catch(() => assert.fail('no word of it on the page: ' + what));
      return page.evaluate(() => ({ text: document.getElementById('notice').textContent,
        reason: zumbrak.noSaves, state: zumbrak.state }));
    };
    // The browser holds to the quota it found when an origin's storage was first opened:
    // the quota is set for the site under a name of its own that no test has used.
    const fresh = url.replace('127.0.0.1', 'localhost'), origin = fresh.replace(/\/$/, '');
    const cases = [
      ['the storage quota is spent', fresh, /storage it gives this page is full/, async () => {
        // The quota holds while the page that set it is open.
        const page = await blank(browser, fresh);
        const session = await page.createCDPSession();
        await session.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
        const { overrideActive } = await session.send('Storage.getUsageAndQuota', { origin });
        assert.ok(overrideActive, 'the quota is set');
        return async () => {
          await session.send('Storage.overrideQuotaForOrigin', { origin });
          await page.close();
        };
      }],
      ['a newer version keeps the saves', url, /newer version of this page/, async () => {
        await setSaves(browser, url, { 'top10.hs': ['bytes', LowTable] }, { version: 2 });
      }],
      ['the database has no store', url, /no place for the game's files/, async () => {
        await setSaves(browser, url, {}, { store: false });
      }],
    ];
    for (const [what, site, reason, prepare] of cases) {
      const restore = await prepare();
      try {
        const page = await startedGame(browser, site);
        const shown = await notice(page, what);
        assert.match(shown.text, /^This browser keeps no saves for the game: /, what);
        assert.match(shown.text, reason, what);
        assert.match(shown.text, /last only until the page is closed/, what);
        await sleep(1000);
        assert.strictEqual(await page.evaluate(() => zumbrak.state), 'playing', what);
        await page.close();
      } finally {
        if (restore) await restore();
      }
    }
    // A newer page opened in another tab takes the saves over: this one lets go and says so.
    await setSaves(browser, url, {});
    const page = await startedGame(browser, url);
    const newer = await blank(browser, url);
    await newer.evaluate(() => new Promise((resolve, reject) => {
      const request = indexedDB.open('zumbrak', 2);
      request.onsuccess = () => request.result.close() || resolve();
      request.onerror = () => reject(request.error);
    }));
    assert.match((await notice(page, 'a newer page')).text,
      /newer version of this page, open in another tab/);
    await Promise.all([page.close(), newer.close()]);
    await setSaves(browser, url, {});
  });

test('a saved table keeps the stored lines it lacks, where the game puts them', async ({ browser, url }) => {
  const page = await blank(browser, url);
  await page.addScriptTag({ url: url + 'saves.js' });
  const table = (...lines) => lines.map((line) => line + '\r\n').join('');
  const base = ['0103 a', '0061 b', '0060 c', '0052 d', '0050 e', '0020 f', '0011 g', '0010 h',
    '0007 i', '0005 j'];
  const low = Array(10).fill('0000 nobody');
  const cases = [
    // The stored table is the one the game read: the game's is kept as it wrote it.
    [table(...base), table(...base.slice(0, 9), '0006 new'), table(...base.slice(0, 9), '0006 new')],
    [table(...low), table('0002 me', ...low.slice(1)), table('0002 me', ...low.slice(1))],
    // Another page saved meanwhile: its line goes in, the lowest go out; an equal score
    // goes below the lines that are greater or equal.
    [table('0070 them', ...base.slice(0, 9)), table(...base.slice(0, 4), '0051 me', ...base.slice(4, 9)),
      table('0103 a', '0070 them', ...base.slice(1, 4), '0051 me', ...base.slice(4, 8))],
    [table('0002 amy', ...low.slice(1)), table('0002 bob', ...low.slice(1)),
      table('0002 bob', '0002 amy', ...low.slice(2))],
    // What is no table gives way to the game's.
    [table(...base.slice(0, 9)), table(...low), table(...low)],
    [null, table(...low), table(...low)],
  ];
  const merged = await page.evaluate((cases) => cases.map(([stored, written]) => {
    const bytes = (text) => text === null ? undefined : Uint8Array.from(text, (c) => c.charCodeAt(0));
    return String.fromCharCode(...mergeScores(bytes(stored), bytes(written)));
  }), cases);
  assert.deepStrictEqual(merged, cases.map((row) => row[2]));
  await page.close();
});

test('two pages that enter high scores at once keep both', async ({ browser, url }) => {
  await setSaves(browser, url, { 'top10.hs': ['bytes', LowTable] });
  // Both games play on while the other page is in front, as they did on DOS.
  const setting = await blank(browser, url);
  await setting.evaluate(() => localStorage.setItem('zumbrak.keepRunning', 'true'));
  await setting.close();
  const pages = [await startedGame(browser, url), await startedGame(browser, url)];
  // Both read the table before either has written it.
  for (const page of pages) {
    await page.bringToFront();
    await toNameEntry(page);
  }
  for (const [index, page] of pages.entries()) {
    const name = ['first', 'second'][index];
    await page.bringToFront();
    for (const character of name) {
      await page.keyboard.press('Key' + character.toUpperCase());
      await sleep(150);
    }
    await page.keyboard.press('Enter');
    await page.waitForFunction((name) => new TextDecoder().decode(zumbrak.gameFile('top10.hs'))
      .includes(' ' + name + '\r'), { timeout: 10000 }, name);
  }
  await sleep(1000);
  // Each table holds both names, the first page's too, through the other's save.
  const text = (bytes) => Buffer.from(bytes).toString('latin1');
  const stored = text((await storedSaves(pages[0]))['top10.hs']);
  for (const page of pages)
    assert.strictEqual(text((await gameFiles(page))['top10.hs']), stored);
  const lines = stored.split('\r\n');
  assert.deepStrictEqual([lines.length, lines.filter((line) => / (first|second)$/.test(line)).length,
    lines.filter((line) => line === '0000 nobody').length], [11, 2, 8], stored);
  await pages[0].evaluate(() => localStorage.clear());
  await Promise.all(pages.map((page) => page.close()));
  await setSaves(browser, url, {});
});

require('./phone_test')({ test, sleep, picture, differing, waitForPlaytime, siteDir });

(async () => {
  const { server, url } = await serve(siteDir);
  const { browser, profile } = await launch();
  let failed = 0;
  const chosen = tests.filter((test) => only.test(test.name));
  // The tests play in real time: one that a loaded machine keeps from answering is tried once
  // more, and a test that fails twice fails the run.
  for (const { name, body } of chosen) {
    for (let tries = 1; ; tries++) {
      const start = Date.now();
      try {
        await body({ browser, url });
        console.log('ok   ' + name + ' (' + (Date.now() - start) + ' ms)' + (tries > 1 ? ', on its second try' : ''));
        break;
      } catch (error) {
        if (tries < 2) {
          console.log('try  ' + name + ' once more:\n  ' + (error.stack || error));
          continue;
        }
        failed++;
        console.log('FAIL ' + name + '\n  ' + (error.stack || error));
        break;
      }
    }
  }
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
  console.log('web: ' + (chosen.length - failed) + ' passed, ' + failed + ' failed');
  process.exit(failed ? 1 : 0);
})();
