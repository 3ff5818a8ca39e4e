// The page on a phone, in Chromium's phone emulation (a touch screen, device scale 3): the
// layout in portrait and landscape, a game played by touch alone, a name typed on the
// phone's keyboard; and the page offline and installable.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('./browser');

const Portrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const Landscape = { ...Portrait, width: 844, height: 390, isLandscape: true };
const Controls = ['Numpad8', 'Numpad2', 'Numpad4', 'Numpad6', 'Space', 'Escape', 'Pause', 'KeyM'];

module.exports = ({ test, sleep, picture, differing, waitForPlaytime, siteDir }) => {
  async function phone(browser, url, viewport) {
    const page = await browser.newPage();
    page.on('pageerror', (error) => console.log('  page error:', error.message));
    await page.setViewport(viewport);
    await page.goto(url);
    await page.waitForFunction(() => zumbrak.state === 'overlay' || zumbrak.state === 'playing',
      { timeout: 30000 });
    return page;
  }

  const boxes = (page) => page.evaluate((codes) => {
    const box = (element) => element.getBoundingClientRect().toJSON();
    const controls = {};
    for (const code of codes) controls[code] = box(document.querySelector('[data-code="' + code + '"]'));
    controls.Name = box(document.getElementById('keyboard'));
    return { screen: box(document.getElementById('screen')), controls,
      hint: !document.getElementById('turn').hidden, word: document.getElementById('start-word').textContent };
  }, Controls);
  const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
  const centre = (box) => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });

  test('on a phone the picture fills the width or the height at 4:3, with the controls beside it',
    async ({ browser, url }) => {
      for (const [viewport, expected] of [[Portrait, [390, 293]], [Landscape, [520, 390]]]) {
        const page = await phone(browser, url + 'index.html', viewport);
        const shown = await boxes(page);
        const what = viewport.width + 'x' + viewport.height + ': ' + JSON.stringify(shown);
        assert.deepStrictEqual([shown.screen.width, shown.screen.height], expected, what);
        assert.strictEqual(shown.word, 'Tap to play');
        assert.ok(!shown.hint, what);
        for (const [name, box] of Object.entries(shown.controls)) {
          assert.ok(box.width >= 44 && box.height >= 44, name + ' is large enough for a thumb: ' + what);
          assert.ok(apart(box, shown.screen), name + ' is off the picture: ' + what);
          assert.ok(box.left >= 0 && box.top >= 0 && box.right <= viewport.width &&
            box.bottom <= viewport.height, name + ' is on the screen: ' + what);
        }
        await page.close();
      }
    });

  // Every control shown, each with its box: the picture, the hint, the bars' buttons, the
  // volume with its label, the touch controls.
  const shownControls = (page) => page.evaluate(() => {
    const controls = [];
    for (const element of document.querySelectorAll(
      '#screen, #turn, #volume-box, #volume, button, a.button')) {
      if (element.getClientRects().length === 0) continue;
      const target = element.matches('button, a.button, #volume');
      controls.push({ name: element.id || element.dataset.code || element.textContent.trim(),
        target, box: element.getBoundingClientRect().toJSON(),
        inside: element.id === 'volume' ? 'volume-box' : null });
    }
    return controls;
  });
  const assertWellPlaced = (controls, viewport, insets, what) => {
    const text = what + ': ' + JSON.stringify(controls.map(({ name, box }) =>
      [name, box.x, box.y, box.width, box.height]));
    for (const { name, box, target } of controls) {
      assert.ok(box.left >= insets.left && box.top >= insets.top &&
        box.right <= viewport.width - insets.right && box.bottom <= viewport.height - insets.bottom,
      name + ' is inside the safe area: ' + text);
      if (target) assert.ok(box.width >= 44 && box.height >= 44, name + ' is 44 px at least: ' + text);
    }
    for (const [i, a] of controls.entries()) {
      for (const b of controls.slice(i + 1)) {
        if (a.inside === b.name || b.inside === a.name) continue;
        assert.ok(apart(a.box, b.box), a.name + ' and ' + b.name + ' are apart: ' + text);
      }
    }
  };

  test('at every phone size the controls are inside the safe area, apart and 44 px; the finish screen too',
    async ({ browser, url }) => {
      const none = { left: 0, top: 0, right: 0, bottom: 0 };
      const Small = { ...Portrait, width: 320, height: 568 };
      const SmallLandscape = { ...Landscape, width: 568, height: 320 };
      const cases = [[Portrait, none], [Landscape, none], [Small, none], [SmallLandscape, none],
        // A notch on the left, rounded corners and a home bar.
        [Landscape, { left: 47, top: 0, right: 47, bottom: 21 }],
        [Portrait, { left: 0, top: 47, right: 0, bottom: 34 }]];
      for (const [viewport, insets] of cases) {
        const what = viewport.width + 'x' + viewport.height + ' inside ' + JSON.stringify(insets);
        const page = await browser.newPage();
        const session = await page.createCDPSession();
        await session.send('Emulation.setSafeAreaInsetsOverride', { insets });
        await page.setViewport(viewport);
        await page.goto(url + 'index.html');
        await page.waitForFunction(() => zumbrak.state === 'overlay', { timeout: 30000 });
        await page.touchscreen.tap(viewport.width / 2, viewport.height / 2);
        await page.waitForFunction(() => zumbrak.state === 'playing', { timeout: 5000 });
        const controls = await shownControls(page);
        assert.ok(controls.some(({ name }) => name === 'Numpad8'), what);
        assert.strictEqual(controls.some(({ name }) => name === 'turn'), viewport === SmallLandscape,
          'a hint only where the game fits better the other way round: ' + what);
        assertWellPlaced(controls, viewport, insets, what);
        if (viewport === Small) {
          // Exit from the menu: the finish screen has its bar, and neither the D-pad nor
          // the buttons, which do nothing there.
          await waitForPlaytime(page, 8000);
          const { controls: at } = await boxes(page);
          for (const code of ['Numpad8', 'Space']) {
            await page.touchscreen.tap(centre(at[code]).x, centre(at[code]).y);
            await sleep(800);
          }
          await page.waitForFunction(() => zumbrak.state === 'finished', { timeout: 10000 });
          const finish = await shownControls(page);
          assert.deepStrictEqual(finish.filter(({ name }) => /^(Numpad|Name$|Space$)/.test(name)),
            [], 'no touch control on the finish screen');
          assert.ok(finish.some(({ name }) => name === 'again'), 'Play again is there');
          assertWellPlaced(finish, viewport, insets, what + ', finished');
        }
        await page.close();
      }
    });

  test('a finger is followed wherever it lands on the D-pad: the middle presses nothing, a corner its nearer arrow',
    async ({ browser, url }) => {
      // Points on the pad as fractions of its side, and the keys the slide gives.
      const Middle = [0.5, 0.5], Up = [0.5, 0.15], Right = [0.85, 0.5];
      const cases = [
        [[Middle, Up], ['+Numpad8', '-Numpad8']],
        [[Middle], []],
        // Up, then round the top right corner on its Right side, to Right, and back.
        [[Middle, Up, [0.9, 0.3], Right, Middle],
          ['+Numpad8', '+Numpad6', '-Numpad8', '-Numpad6']],
        // Landing in a corner: the top left corner's lower half is Left's, its upper Up's.
        [[[0.1, 0.3], [0.3, 0.1]], ['+Numpad4', '+Numpad8', '-Numpad4', '-Numpad8']],
        [[[0.9, 0.97], Middle], ['+Numpad2', '-Numpad2']],
      ];
      for (const viewport of [Portrait, Landscape]) {
        const page = await phone(browser, url + 'index.html', viewport);
        await page.touchscreen.tap(viewport.width / 2, viewport.height / 2);
        await page.waitForFunction(() => zumbrak.state === 'playing', { timeout: 5000 });
        const pad = await page.evaluate(() => document.getElementById('dpad').getBoundingClientRect().toJSON());
        const session = await page.createCDPSession();
        const touch = (type, [x, y]) => session.send('Input.dispatchTouchEvent', { type,
          touchPoints: [{ id: 1, x: pad.x + x * pad.width, y: pad.y + y * pad.height }] });
        for (const [points, expected] of cases) {
          const count = (await page.evaluate(() => zumbrak.keys)).length;
          await touch('touchStart', points[0]);
          for (const point of points.slice(1)) await touch('touchMove', point);
          await touch('touchEnd', points[points.length - 1]);
          await sleep(100);
          assert.deepStrictEqual((await page.evaluate(() => zumbrak.keys)).slice(count), expected,
            viewport.width + 'x' + viewport.height + ': ' + JSON.stringify(points));
        }
        await page.close();
      }
    });

  test('a game played by touch alone: D-pad, buttons, a slide, two fingers, a lost finger, a name',
    async ({ browser, url }) => {
      const page = await phone(browser, url + 'index.html', Portrait);
      // A table that any score beats, read by the game after the reload.
      await page.evaluate(() => new Promise((resolve, reject) => {
        const request = indexedDB.open('zumbrak', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('files');
        request.onsuccess = () => {
          const transaction = request.result.transaction('files', 'readwrite');
          transaction.objectStore('files').put(
            new TextEncoder().encode('0000 nobody\r\n'.repeat(10)), 'top10.hs');
          transaction.oncomplete = () => request.result.close() || resolve();
          transaction.onerror = reject;
        };
        request.onerror = reject;
      }));
      await page.reload();
      await page.waitForFunction(() => zumbrak.state === 'overlay', { timeout: 30000 });
      const { controls } = await boxes(page);
      const at = (code) => centre(controls[code]);
      const session = await page.createCDPSession();
      const touches = new Map(); // finger -> point
      const send = (type) => session.send('Input.dispatchTouchEvent', { type,
        touchPoints: [...touches].map(([id, point]) => ({ id, ...point })) });
      const start = async (finger, code) => {
        touches.set(finger, at(code));
        await send('touchStart');
      };
      const move = async (finger, code) => {
        touches.set(finger, at(code));
        await send('touchMove');
      };
      // Chromium lifts the fingers a touchEnd names, and keeps the others down.
      const end = async (finger) => {
        const point = touches.get(finger);
        touches.delete(finger);
        await session.send('Input.dispatchTouchEvent', { type: 'touchEnd',
          touchPoints: [{ id: finger, ...point }] });
      };
      const tap = async (code) => {
        await start(1, code);
        await sleep(100);
        await end(1);
        await sleep(600);
      };
      const keysSince = async (count) => (await page.evaluate(() => zumbrak.keys)).slice(count);

      await page.touchscreen.tap(195, 400);
      await page.waitForFunction(() => zumbrak.state === 'playing', { timeout: 5000 });
      await waitForPlaytime(page, 8000);
      const menu = await picture(page);
      await tap('Numpad2');
      assert.ok(differing(menu, await picture(page)) > 100, 'the D-pad moves the menu\'s bar');
      await tap('Numpad8');
      assert.strictEqual(differing(menu, await picture(page)), 0, 'and back');
      await tap('Space');
      await sleep(2000);
      const play = await picture(page);
      assert.ok(differing(menu, play) > 320 * 200 / 2, 'Space starts a game');
      const score = { x: 40, y: 182, width: 100, height: 16 };
      await start(1, 'Numpad6');
      await sleep(600);
      await end(1);
      await sleep(800);
      assert.ok(differing(play, await picture(page), score) > 0, 'Right steers to the disks');

      // A thumb slid from Right to Up without lifting; then Right held while another finger
      // taps Space; then a finger the browser takes away.
      let count = (await page.evaluate(() => zumbrak.keys)).length;
      await start(1, 'Numpad6');
      await move(1, 'Numpad8');
      await sleep(200);
      await end(1);
      assert.deepStrictEqual(await keysSince(count), ['+Numpad6', '+Numpad8', '-Numpad6', '-Numpad8']);
      count += 4;
      await start(1, 'Numpad6');
      await start(2, 'Space');
      await sleep(100);
      await end(2);
      await sleep(100);
      await end(1);
      assert.deepStrictEqual(await keysSince(count), ['+Numpad6', '+Space', '-Space', '-Numpad6']);
      count += 4;
      await start(1, 'Numpad4');
      await sleep(100);
      touches.clear();
      await send('touchCancel');
      assert.deepStrictEqual(await keysSince(count), ['+Numpad4', '-Numpad4']);

      // Esc ends the game; the name is typed on the phone's keyboard.
      await tap('Escape');
      await sleep(2500);
      await tap('Name');
      assert.ok(await page.evaluate(() => document.activeElement.id === 'typing'), 'the field has the focus');
      for (const text of ['Ann', ' 7x']) {
        await session.send('Input.insertText', { text });
        await sleep(500);
      }
      await page.keyboard.press('Backspace'); // the phone keyboard's own, through the field
      await sleep(300);
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => {
        const table = zumbrak.gameFile('top10.hs');
        return table && / Ann 7\r\n/.test(new TextDecoder().decode(table));
      }, { timeout: 10000 }).catch(async () => assert.fail('the name is kept: ' +
        await page.evaluate(() => new TextDecoder().decode(zumbrak.gameFile('top10.hs')))));
      await sleep(1000);
      await page.reload();
      await page.waitForFunction(() => zumbrak.state === 'overlay', { timeout: 30000 });
      assert.match(await page.evaluate(() => new TextDecoder().decode(zumbrak.gameFile('top10.hs'))),
        / Ann 7\r\n/, 'and survives a reload');
      await page.close();
    });

  // ---- Offline and installable. The site is served from a copy of its own, on a server
  // the test stops.

  test('after one visit the page starts, plays and saves with the server stopped; a new build takes over once no page of the old one is open',
    async ({ browser }) => {
      const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbrak-site-'));
      fs.cpSync(siteDir, copy, { recursive: true, filter: (source) => !source.includes('/test') });
      let { server, url } = await serve(copy);
      // The servers and the copy go whatever the test finds.
      try {
        // Another origin than the other tests': a port of its own.
        const page = await browser.newPage();
        await page.goto(url + 'index.html?autostart=1');
        await page.waitForFunction(async () => (await navigator.serviceWorker.ready) &&
          !!navigator.serviceWorker.controller || (await caches.keys()).length > 0, { timeout: 30000 });
        const session = await page.createCDPSession();
        const { errors } = await session.send('Page.getAppManifest');
        assert.deepStrictEqual(errors, [], 'the manifest');
        const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
        assert.deepStrictEqual(installabilityErrors, [], 'installable');
        const first = await page.evaluate(() => caches.keys());
        assert.strictEqual(first.length, 1);
        assert.match(fs.readFileSync(path.join(copy, 'sw.js'), 'utf8'), new RegExp("'" + first[0] + "'"));

        server.kill();
        await sleep(300);
        await page.evaluate(() => indexedDB.deleteDatabase('zumbrak'));
        await page.reload();
        await page.waitForFunction(() => zumbrak.state === 'playing' && zumbrak.firstPicture !== null ||
          zumbrak.state === 'failed', { timeout: 30000 });
        assert.strictEqual(await page.evaluate(() => zumbrak.state), 'playing', 'it starts offline');
        // The game makes its settings at its start, and the page keeps them.
        await page.waitForFunction(() => new Promise((resolve) => {
          const request = indexedDB.open('zumbrak', 1);
          request.onsuccess = () => {
            const get = request.result.transaction('files').objectStore('files').get('zumbrak.cfg');
            get.onsuccess = () => request.result.close() || resolve(get.result instanceof Uint8Array);
            get.onerror = () => resolve(false);
          };
          request.onerror = () => resolve(false);
        }), { timeout: 10000, polling: 500 });
        await waitForPlaytime(page, 7500);
        const menu = await picture(page);
        await page.keyboard.press('Space');
        await sleep(2000);
        assert.ok(differing(menu, await picture(page)) > 320 * 200 / 2, 'and plays');

        // A rebuilt site: a page of its own and so a worker of its own, served on the same port.
        const port = new URL(url).port;
        fs.appendFileSync(path.join(copy, 'index.html'), '<!-- rebuilt -->\n');
        const files = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8').match(/const Files = \[(.*)\]/)[1]
          .split(', ').map((name) => name.slice(1, -1)).filter((name) => name !== './');
        childProcess.execFileSync('cmake', ['-DSITE_DIR=' + copy, '-DFILES=' + files.join(','),
          '-DTEMPLATE=' + path.join(__dirname, '../../src/host/web/sw.js.in'), '-P',
          path.join(__dirname, '../../src/host/web/worker.cmake')]);
        server = childProcess.spawn('python3', ['-m', 'http.server', port, '--bind', '127.0.0.1',
          '--directory', copy], { stdio: 'ignore' });
        await sleep(1000);
        // While a page of the old build is open, the new build's worker is made ready and
        // waits: what that page asks for still comes from its own build.
        await page.goto(url + 'index.html?autostart=1');
        await page.waitForFunction(() => navigator.serviceWorker.getRegistration()
          .then((registration) => !!(registration && registration.waiting)),
        { timeout: 30000, polling: 500 });
        assert.strictEqual((await page.evaluate(() => caches.keys())).length, 2);
        assert.doesNotMatch(await page.content(), /<!-- rebuilt -->/, 'the open page keeps its build');
        assert.doesNotMatch(await page.evaluate(() => fetch('index.html').then((reply) => reply.text())),
          /<!-- rebuilt -->/, 'and so do the files it fetches later');
        // Once it is closed, the next page is the new build's, and the old cache is gone. The
        // new worker takes over as the browser lets the old page go: a page opened before
        // that is the old build's again, and is closed and opened once more.
        await page.close();
        let next = null;
        for (let tries = 0; tries < 20; tries++) {
          next = await browser.newPage();
          await next.goto(url + 'index.html?autostart=1');
          if (/<!-- rebuilt -->/.test(await next.content())) break;
          await next.close();
          next = null;
          await sleep(500);
        }
        assert.ok(next, 'the new build is served');
        await next.waitForFunction((old) => caches.keys().then((names) => names.length === 1 &&
          names[0] !== old), { timeout: 30000, polling: 500 }, first[0]);
        await next.close();
      } finally {
        server.kill();
        fs.rmSync(copy, { recursive: true, force: true });
      }
    });
};
