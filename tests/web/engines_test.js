// The page in each browser engine: Chromium, Firefox ESR and WebKit, headless.
//   - a runner script run in the page gives byte for byte the runner's captures;
//   - keys move the menu and start a game; the screen shows the canvas in sharp blocks;
//   - a high score typed in the page survives a reload;
//   - after the first key the worklet plays the game's sound.
// What an engine cannot do in its headless form is said where the test meets it.
//
//   node engines_test.js SITE_DIR GAME_DIR ENGINE...   (chromium, firefox, webkit)
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const { serve } = require('./browser');
const engines = require('./engines');
const { nativeFolder, runNative, assertSameRun } = require('./runs');

const [siteDir, gameDir] = process.argv.slice(2, 4).map((folder) => path.resolve(folder));
const chosen = process.argv.slice(4);
const Epoch = 900000000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits in the test until the function, run in the page, gives something true.
async function until(page, fn, what, timeout = 30000, ...args) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(fn, ...args).catch(() => undefined);
    if (value) return value;
    if (Date.now() > end) assert.fail('waited in vain: ' + what);
    await sleep(200);
  }
}

const press = async (page, key) => {
  await page.key(key, true);
  await sleep(80);
  await page.key(key, false);
};

// The page keeps snapshots of its own picture and counts the pixels that differ from one.
const snap = (page, name) => page.evaluate((name) => {
  const canvas = zumbrak.picture;
  window.snaps = window.snaps || {};
  window.snaps[name] = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
}, name);
const differing = (page, name) => page.evaluate((name) => {
  const canvas = zumbrak.picture, old = window.snaps[name];
  if (canvas.width !== old.width || canvas.height !== old.height) return canvas.width * canvas.height;
  const now = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let count = 0;
  for (let i = 0; i < now.length; i += 4)
    count += now[i] !== old.data[i] || now[i + 1] !== old.data[i + 1] || now[i + 2] !== old.data[i + 2];
  return count;
}, name);
// The pixels where the picture is on the screen that are not the canvas's enlarged in sharp
// blocks, counted by the page from a screenshot. Each is the canvas's pixel under its
// centre; a centre on the line between two, either of them, as engines differ there.
const wrongOnScreen = async (page) => page.evaluate(async (png) => {
  const shot = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
  const scale = shot.width / window.innerWidth;
  const box = document.getElementById('screen').getBoundingClientRect();
  const [x, y, width, height] = [box.x, box.y, box.width, box.height].map((v) => Math.round(v * scale));
  const screen = new OffscreenCanvas(width, height).getContext('2d');
  screen.drawImage(shot, x, y, width, height, 0, 0, width, height);
  const shown = screen.getImageData(0, 0, width, height).data;
  const canvas = zumbrak.picture;
  const held = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const under = (at, size, large) => {
    const centre = ((at + 0.5) * size) / large;
    return Number.isInteger(centre) && centre > 0 ? [centre - 1, centre] : [Math.floor(centre)];
  };
  let count = 0;
  for (let row = 0; row < height; row++) {
    const rows = under(row, canvas.height, height);
    for (let column = 0; column < width; column++) {
      const i = (row * width + column) * 4;
      const same = rows.some((from) => under(column, canvas.width, width).some((to) => {
        const j = (from * canvas.width + to) * 4;
        return shown[i] === held[j] && shown[i + 1] === held[j + 1] && shown[i + 2] === held[j + 2];
      }));
      count += !same;
    }
  }
  return { count, of: width * height };
}, await page.screenshot());
const playtime = (page, ms) => until(page, (ms) => zumbrak.firstPicture !== null &&
  performance.now() - zumbrak.firstPicture >= ms, 'the menu', 60000, ms);

const tests = [];
const test = (name, body) => tests.push({ name, body });

test('a script in the page gives the runner\'s captures byte for byte', async (browser, url) => {
  const folder = nativeFolder(siteDir, gameDir);
  const query = [['time', String(Epoch)], ['until', '60']];
  const native = runNative(gameDir, folder, 'test/tour.script', query);
  const page = await browser.newPage();
  await page.goto(url + 'index.html?' + new URLSearchParams([['script', 'test/tour.script'], ...query]));
  await until(page, () => zumbrak.state === 'done' || zumbrak.state === 'failed', 'the run', 120000);
  const run = await page.evaluate(() => {
    const files = {};
    for (const name in zumbrak.files) files[name] = Array.from(zumbrak.files[name]);
    return { state: zumbrak.state, error: zumbrak.error, status: zumbrak.status,
      stdout: zumbrak.stdout, stderr: zumbrak.stderr, files };
  });
  for (const name in run.files) run.files[name] = Buffer.from(run.files[name]);
  assertSameRun(run, native, 'the tour');
  await page.close();
  fs.rmSync(folder, { recursive: true });
});

test('keys move the menu and start a game', async (browser, url) => {
  const page = await browser.newPage();
  await page.goto(url + 'index.html?autostart=1');
  await playtime(page, 8000);
  await snap(page, 'menu');
  await press(page, 'ArrowDown');
  await sleep(600);
  assert.ok(await differing(page, 'menu') > 100, 'Down moves the menu\'s bar');
  await press(page, 'ArrowUp');
  await sleep(600);
  assert.strictEqual(await differing(page, 'menu'), 0, 'Up moves it back');
  const wrong = await wrongOnScreen(page);
  assert.strictEqual(await differing(page, 'menu'), 0, 'the menu stood still');
  assert.ok(wrong.count <= wrong.of / 100, 'the screen shows the canvas in sharp blocks: ' +
    wrong.count + ' of ' + wrong.of + ' pixels differ');
  await press(page, ' ');
  await sleep(2500);
  assert.ok(await differing(page, 'menu') > 320 * 200 / 2, 'Space starts a game');
  await page.close();
});

test('a high score typed in the page survives a reload', async (browser, url) => {
  const page = await browser.newPage();
  await page.goto(url + 'index.html?autostart=1');
  await until(page, () => zumbrak.state === 'playing', 'the game');
  await page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('zumbrak', 1);
    request.onsuccess = () => {
      const transaction = request.result.transaction('files', 'readwrite');
      transaction.objectStore('files').put(
        new TextEncoder().encode('0000 nobody\r\n'.repeat(10)), 'top10.hs');
      transaction.oncomplete = () => resolve(true);
      transaction.onerror = () => reject(transaction.error);
    };
    request.onerror = () => reject(request.error);
  }));
  await page.reload();
  await playtime(page, 7500);
  await press(page, ' ');
  await sleep(2500);
  await page.key('ArrowRight', true);
  await sleep(600);
  await page.key('ArrowRight', false);
  await sleep(600);
  await press(page, 'Escape');
  await sleep(2500);
  for (const key of ['e', 'n', 'g']) {
    await press(page, key);
    await sleep(150);
  }
  await press(page, 'Enter');
  const table = () => new TextDecoder().decode(zumbrak.gameFile('top10.hs') || new Uint8Array());
  await until(page, (table) => (0, eval)(table)().includes(' eng\r'), 'the name in the table', 10000,
    table.toString());
  await sleep(1000);
  await page.reload();
  await until(page, () => zumbrak.state === 'playing', 'the game again');
  assert.match(await page.evaluate((table) => (0, eval)(table)(), table.toString()), / eng\r\n/);
  await page.close();
});

test('after the first key the worklet plays the game\'s sound', async (browser, url) => {
  const page = await browser.newPage();
  await page.goto(url + 'index.html');
  await until(page, () => zumbrak.state === 'overlay', 'the overlay');
  await press(page, 'Enter');
  await until(page, () => zumbrak.audio && zumbrak.audio.played > 48000, 'a second of sound played');
  const audio = await page.evaluate(() => ({ state: zumbrak.audio.context.state,
    sent: zumbrak.audio.sent, played: zumbrak.audio.played, peak: zumbrak.audio.peak }));
  assert.strictEqual(audio.state, 'running');
  assert.ok(audio.sent >= audio.played && audio.peak > 0.05, JSON.stringify(audio));
  await page.close();
});

(async () => {
  const { server, url } = await serve(siteDir);
  let failed = 0, passed = 0;
  for (const engine of chosen) {
    const started = Date.now();
    const engineBrowser = await engines[engine]();
    // The pages a test opened, so that those a failed test leaves open can be closed: WebKit's
    // driver keeps one session at a time.
    let opened = [];
    const browser = { ...engineBrowser, newPage: async () => {
      const page = await engineBrowser.newPage();
      const close = page.close;
      page.close = async () => {
        opened = opened.filter((other) => other !== page);
        await close();
      };
      opened.push(page);
      return page;
    } };
    // A test that a loaded machine keeps from answering is tried once more; one that fails
    // twice fails the run.
    for (const { name, body } of tests) {
      for (let tries = 1; ; tries++) {
        const start = Date.now();
        try {
          for (const page of opened) await page.close().catch(() => {});
          await body(browser, url);
          passed++;
          console.log('ok   ' + engine + ': ' + name + ' (' + (Date.now() - start) + ' ms)' +
            (tries > 1 ? ', on its second try' : ''));
          break;
        } catch (error) {
          if (tries < 2) {
            console.log('try  ' + engine + ': ' + name + ' once more:\n  ' + (error.stack || error));
            continue;
          }
          failed++;
          console.log('FAIL ' + engine + ': ' + name + '\n  ' + (error.stack || error));
          break;
        }
      }
    }
    await engineBrowser.close();
    console.log(engine + ': ' + Math.round((Date.now() - started) / 1000) + ' s');
  }
  server.kill();
  console.log('engines: ' + passed + ' passed, ' + failed + ' failed');
  process.exit(failed ? 1 : 0);
})();
