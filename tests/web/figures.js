// The page's figures, measured in Debian's Chromium, headless: the site's size, the time
// from loading the page to the program's first screen, and the CPU that Chromium's
// processes (the browser's, the renderer, the GPU process, the utilities such as the
// sound's) take over 20 s in the menu and in play (from /proc), beside the window's and its
// X server's over the same 20 s (bench/cpu.sh, under an X server of its own, run at the
// same time). Play is the same in both: a game whose figure cannot die and whose clock
// stands. The GPU process puts the page's pixels on the screen as the X server does the
// window's, so the two are set side by side whole; the renderer and GPU process against the
// window alone follow, and beside them what the renderer and the GPU process take, over
// the same 20 s, for a page that does no more than change one small box of a canvas of the
// game's size at every frame: the cost of a picture that changes 60 times a second in this
// browser, whatever the page does.
//
//   node figures.js SITE_DIR
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve, launch } = require('./browser');

const siteDir = path.resolve(process.argv[2]);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const Seconds = 20;

// Chromium's browser process and those below it, by their --type ('browser' for the
// browser's own).
function children(root) {
  const parents = new Map();
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = fs.readFileSync('/proc/' + pid + '/stat', 'utf8');
      parents.set(pid, stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    } catch (error) {}
  }
  const below = (pid) => {
    for (let up = parents.get(pid); up; up = parents.get(up)) if (up === String(root)) return true;
    return false;
  };
  return [...parents.keys()].filter(below).map((pid) => {
    // Chromium rewrites its processes' command lines into one string.
    const command = fs.readFileSync('/proc/' + pid + '/cmdline', 'utf8').split(/[\0 ]/);
    const type = (command.find((arg) => arg.startsWith('--type=')) || '').slice(7);
    return { pid, type };
  }).concat([{ pid: String(root), type: 'browser' }]);
}

// User and system clock ticks of a process so far.
function ticks(pid) {
  const stat = fs.readFileSync('/proc/' + pid + '/stat', 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return Number(fields[11]) + Number(fields[12]);
}

async function cpu(browser) {
  const watched = children(browser.process().pid);
  const before = watched.map((child) => ticks(child.pid));
  await sleep(Seconds * 1000);
  const hertz = Number(childProcess.execFileSync('getconf', ['CLK_TCK']).toString());
  const share = {};
  watched.forEach((child, i) => {
    const percent = ((ticks(child.pid) - before[i]) / hertz / Seconds) * 100;
    share[child.type] = (share[child.type] || 0) + percent;
  });
  return share;
}

async function open() {
  const { browser, profile } = await launch();
  const page = await browser.newPage();
  await page.setViewport({ width: 960, height: 720 });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, page, close };
}

// A canvas of the game's size, enlarged as the page enlarges it, whose one 10x10 box
// changes at every frame, 60 times a second; nothing else runs on the page.
const CanvasAlone = `<!doctype html>
<style>
  html, body { margin: 0; background: #000; overflow: hidden; }
  canvas { position: absolute; left: 0; top: 0; width: 960px; height: 720px;
           image-rendering: pixelated; }
</style>
<canvas width="320" height="200"></canvas>
<script>
  const canvas = document.querySelector('canvas');
  const context = canvas.transferControlToOffscreen().getContext('2d');
  const box = new ImageData(10, 10);
  window.shown = 0;
  const start = performance.now();
  const frame = () => {
    window.shown++;
    box.data.fill(window.shown % 2 ? 255 : 0);
    context.putImageData(box, 155, 95);
    setTimeout(frame, Math.max(0, start + (window.shown * 1000) / 60 - performance.now()));
  };
  frame();
</script>`;

// From the menu into a game that lasts, as bench/cpu.sh plays the window: the figure cannot
// die and the clock stands.
async function startPlay(page) {
  await page.keyboard.press('Space');
  await sleep(3000);
  for (const cheat of ['qxvoz', 'qxtiker']) {
    for (const letter of cheat) {
      await page.keyboard.press('Key' + letter.toUpperCase());
      await sleep(250);
    }
    await sleep(500);
  }
  await sleep(2500);
}

const format = (share) => Object.entries(share)
  .map(([type, percent]) => type + ' ' + percent.toFixed(1) + '%').join(', ');

(async () => {
  let total = 0;
  for (const name of fs.readdirSync(siteDir)) {
    const file = path.join(siteDir, name);
    if (fs.statSync(file).isFile()) total += fs.statSync(file).size;
  }
  const wasm = fs.readFileSync(path.join(siteDir, 'zumbrak.wasm'));
  console.log('site: ' + total + ' bytes; zumbrak.wasm ' + wasm.length + ' bytes, ' +
    zlib.gzipSync(wasm, { level: 9 }).length + ' gzip-compressed');
  const { server, url } = await serve(siteDir);

  // The window runs beside the page (bench/cpu.sh --meet), and each measure of the two
  // starts at the same moment, so that whatever else the machine does weighs on both.
  const meeting = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbrak-figures-'));
  const windowRun = childProcess.spawn(path.join(__dirname, '../../bench/cpu.sh'),
    ['--seconds', String(Seconds), '--server', '--meet', meeting], { stdio: ['ignore', 'pipe', 'pipe'] });
  let windowOutput = '', windowErrors = '';
  windowRun.stdout.on('data', (data) => { windowOutput += data; });
  windowRun.stderr.on('data', (data) => { windowErrors += data; });
  const windowEnded = new Promise((resolve) => windowRun.on('exit', resolve));
  const windowFailed = (status) => new Error('bench/cpu.sh ended with ' + status + ': ' + windowErrors);
  const meet = async (name) => {
    fs.writeFileSync(path.join(meeting, 'page-' + name), '');
    while (!fs.existsSync(path.join(meeting, 'window-' + name))) {
      if (windowRun.exitCode !== null) throw windowFailed(windowRun.exitCode);
      await sleep(100);
    }
  };

  // Without sound: the load, the menu and play; in play, a canvas alone in a browser of its
  // own at the same time.
  let { browser, page, close } = await open();
  await page.goto(url + 'index.html?autostart=1');
  await page.waitForFunction(() => zumbrak.firstPicture !== null, { timeout: 30000 });
  const load = await page.evaluate(() => zumbrak.firstPicture);
  console.log('from loading to the first screen: ' + Math.round(load) + ' ms');
  await page.waitForFunction(() => performance.now() - zumbrak.firstPicture > 8000,
    { timeout: 30000, polling: 100 });
  await meet('menu');
  console.log('menu, ' + Seconds + ' s: ' + format(await cpu(browser)));
  await startPlay(page);
  const other = await open();
  await other.page.setContent(CanvasAlone);
  await sleep(3000);
  await meet('play');
  const framesBefore = await page.evaluate(() => zumbrak.frames);
  const aloneBefore = await other.page.evaluate(() => window.shown);
  const [play, alone] = await Promise.all([cpu(browser), cpu(other.browser)]);
  const frames = (await page.evaluate(() => zumbrak.frames)) - framesBefore;
  const aloneFrames = (await other.page.evaluate(() => window.shown)) - aloneBefore;
  console.log('play, ' + Seconds + ' s: ' + format(play) + '; ' + (frames / Seconds).toFixed(1) +
    ' new pictures shown a second');
  console.log('a canvas alone, one box changed at every frame, ' + Seconds + ' s: ' + format(alone) +
    '; ' + (aloneFrames / Seconds).toFixed(1) + ' pictures a second');
  await close();
  await other.close();
  const status = await windowEnded;
  fs.rmSync(meeting, { recursive: true, force: true });
  if (status !== 0) throw windowFailed(status);
  const [, windowPlay, serverPlay] =
    /^play: ([\d.]+) % of a core; its X server: ([\d.]+)/m.exec(windowOutput).map(Number);
  const pagePlay = Object.values(play).reduce((sum, percent) => sum + percent, 0);
  const drawing = play.renderer + play['gpu-process'];
  console.log('window: ' + windowOutput.trim().replace(/\n/g, ', '));
  console.log('play, the page against the window: Chromium ' + pagePlay.toFixed(1) + '% / ' +
    'the window and its X server ' + (windowPlay + serverPlay).toFixed(1) + '% = ' +
    (pagePlay / (windowPlay + serverPlay)).toFixed(1) + ' times; the renderer and GPU process ' +
    drawing.toFixed(1) + '% / the window alone ' + windowPlay.toFixed(1) + '% = ' +
    (drawing / windowPlay).toFixed(1) + ' times');
  const aloneDrawing = alone.renderer + alone['gpu-process'];
  console.log('a canvas alone: the renderer and GPU process ' + aloneDrawing.toFixed(1) + '% / ' +
    'the window alone ' + windowPlay.toFixed(1) + '% = ' + (aloneDrawing / windowPlay).toFixed(1) +
    ' times; the game\'s page ' + (drawing - aloneDrawing).toFixed(1) + '% above it');

  // With sound, started by a key: play, and what the rate control did.
  ({ browser, page, close } = await open());
  await page.goto(url + 'index.html');
  await page.waitForFunction(() => zumbrak.state === 'overlay', { timeout: 30000 });
  await page.keyboard.press('Enter');
  await sleep(7500);
  await startPlay(page);
  await page.evaluate(() => {
    zumbrak.audio.ratioLow = zumbrak.audio.ratioHigh = zumbrak.audio.ratio;
    zumbrak.audio.underrunsBefore = zumbrak.audio.underruns;
  });
  console.log('play with sound, ' + Seconds + ' s: ' + format(await cpu(browser)));
  const audio = await page.evaluate(() => zumbrak.audio);
  console.log('sound: ratio ' + audio.ratioLow.toFixed(5) + ' to ' + audio.ratioHigh.toFixed(5) +
    ', queued at the end ' + (audio.queued / 48).toFixed(1) + ' ms, silence filled in ' +
    (audio.underruns - audio.underrunsBefore) + ' samples, samples sent ' + audio.sent +
    ', played ' + audio.played);
  await close();
  server.kill();
})();
