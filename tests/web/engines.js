// The three browser engines as the page's tests drive them, each headless with a fresh
// profile: Debian's Chromium and Firefox ESR through puppeteer-core (Chromium by the
// DevTools protocol, Firefox by WebDriver BiDi), and WebKit's MiniBrowser through plain W3C
// WebDriver (Debian's WebKitWebDriver), which needs an X display (the caller's Xvfb).
// Each gives pages with the same few calls: goto, reload, evaluate, key, screenshot (the
// viewport as a PNG, in base64) and close.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { launch: launchChromium } = require('./browser');

const which = (command) =>
  childProcess.execFileSync('sh', ['-c', 'command -v ' + command]).toString().trim();

// Key names as KeyboardEvent.key, for every engine's input: 'ArrowDown', 'Enter', ' ', 'a'.
function puppeteerPage(page, keyName) {
  return {
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    key: async (key, down) => (down ? page.keyboard.down(keyName(key)) : page.keyboard.up(keyName(key))),
    screenshot: () => page.screenshot({ encoding: 'base64' }),
    close: () => page.close(),
  };
}

async function chromium() {
  const { browser, profile } = await launchChromium();
  return {
    newPage: async () => {
      const page = await browser.newPage();
      await page.setViewport({ width: 960, height: 720 });
      return puppeteerPage(page, (key) => (key === ' ' ? 'Space' : key));
    },
    close: async () => {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

async function firefox() {
  // Headless Firefox with no sound server finds no device to play on and keeps every
  // AudioContext suspended; its mock sound device plays on a clock of its own instead.
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: which('firefox-esr'),
    headless: true, args: ['--width=960', '--height=720'],
    extraPrefsFirefox: { 'media.cubeb.force_mock_context': true } });
  return {
    newPage: async () => puppeteerPage(await browser.newPage(), (key) => key),
    close: () => browser.close(),
  };
}

// ---- WebKit through W3C WebDriver.

const freePort = () => new Promise((resolve) => {
  const server = net.createServer().listen(0, '127.0.0.1', () => {
    const { port } = server.address();
    server.close(() => resolve(port));
  });
});

// WebDriver's codes for the keys that have no character of their own.
const WebDriverKeys = { Enter: '\uE007', Escape: '\uE00C', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015', Backspace: '\uE003' };

async function webkit() {
  const port = await freePort();
  const driver = childProcess.spawn(which('WebKitWebDriver'), ['--port=' + port],
    { stdio: 'ignore', env: { ...process.env, WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1' } });
  const base = 'http://127.0.0.1:' + port;
  const call = async (method, route, body) => {
    const response = await fetch(base + route, { method, headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body) });
    const answer = await response.json();
    if (!response.ok) throw new Error(route + ': ' + JSON.stringify(answer.value));
    return answer.value;
  };
  for (let tries = 0; ; tries++) {
    try {
      await call('GET', '/status');
      break;
    } catch (error) {
      if (tries > 50) throw error;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  const miniBrowser = ['4.1', '4.0', '6.0'].map((version) =>
    '/usr/lib/' + os.arch().replace('x64', 'x86_64') + '-linux-gnu/webkit2gtk-' + version + '/MiniBrowser')
    .find((file) => fs.existsSync(file));
  const pages = [];
  const newPage = async () => {
    const { sessionId } = await call('POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation', '--geometry=960x720'] } } } });
    const session = '/session/' + sessionId;
    const page = {
      goto: (url) => call('POST', session + '/url', { url }),
      // WebDriver's own refresh waits for the page to load, and a busy WebKit can give up on
      // that with an "unknown error"; so the page is reloaded from inside, and the new page is
      // told from the old by a mark the old one has. A reload that does not come is made by
      // going to the page's address again.
      reload: async () => {
        const address = await call('GET', session + '/url');
        await call('POST', session + '/execute/sync', { args: [],
          script: 'window.zumbrakOld = true; setTimeout(() => location.reload(), 0);' });
        let end = Date.now() + 30000, again = false;
        for (;;) {
          const loaded = await call('POST', session + '/execute/sync', { args: [],
            script: 'return !window.zumbrakOld && document.readyState === "complete";' })
            .catch(() => false);
          if (loaded) return;
          if (Date.now() > end) {
            if (again) throw new Error('the page did not load again');
            again = true;
            end = Date.now() + 30000;
            await call('POST', session + '/url', { url: address }).catch(() => {});
          }
          await new Promise((resolve) => setTimeout(resolve, 200));
        }
      },
      // The function runs in the page with its arguments; its promise is waited for.
      evaluate: async (fn, ...args) => {
        const script = 'const done = arguments[arguments.length - 1];' +
          'Promise.resolve().then(() => (' + fn.toString() + ')(...Array.from(arguments).slice(0, -1)))' +
          '.then((value) => done({ value }), (error) => done({ error: String(error) }));';
        const result = await call('POST', session + '/execute/async', { script, args });
        if (result.error) throw new Error(result.error);
        return result.value;
      },
      key: (key, down) => call('POST', session + '/actions', { actions: [{ type: 'key', id: 'keys',
        actions: [{ type: down ? 'keyDown' : 'keyUp', value: WebDriverKeys[key] || key }] }] }),
      screenshot: () => call('GET', session + '/screenshot'),
      close: async () => {
        await call('DELETE', session);
        pages.splice(pages.indexOf(page), 1);
      },
    };
    pages.push(page);
    await call('POST', session + '/timeouts', { script: 120000 });
    return page;
  };
  return {
    newPage,
    close: async () => {
      for (const page of [...pages]) await page.close().catch(() => {});
      driver.kill();
    },
  };
}

module.exports = { chromium, firefox, webkit };
