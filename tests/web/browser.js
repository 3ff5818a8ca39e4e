// What the page's tests and figures share: the site served on 127.0.0.1 by Python's web
// server on a free port, and Debian's Chromium, headless, with a fresh profile.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// The server and the address of the site folder's top.
function serve(siteDir) {
  return new Promise((resolve, reject) => {
    const server = childProcess.spawn(
      'python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', siteDir],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    server.stdout.on('data', (data) => {
      const found = /port (\d+)/.exec(String(data));
      if (found) resolve({ server, url: 'http://127.0.0.1:' + found[1] + '/' });
    });
    server.on('exit', (code) => reject(new Error('the web server ended with ' + code)));
  });
}

// The browser and its profile folder, which the caller removes once it is closed. Chromium
// needs --no-sandbox only when it runs as root.
async function launch() {
  const chromium = childProcess.execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbrak-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--user-data-dir=' + profile];
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, args, headless: true });
  return { browser, profile };
}

module.exports = { serve, launch };
