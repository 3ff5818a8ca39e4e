// What the page's test runs are held to: zumbrak-headless on the same script and options,
// in a folder of the game's data and the scripts at their names in the site.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

// The runner's script limit, and scripts the runner and the page are both given. Their
// captures come after the first text screen, which shows when the program was built.
const MaxScriptBytes = 8 << 20;
const Short = 'at 300 shot one\n';
const padded = (head, size) => Buffer.concat([Buffer.from(head),
  Buffer.alloc(size - head.length, '#\n')]);
const Scripts = {
  'test/tour.script': fs.readFileSync(path.join(__dirname, 'tour.script')),
  'test/short.script': Buffer.from(Short),
  // A capture behind a zero byte in a comment, and a zero byte in a line.
  'test/zero.script': Buffer.from(Short + '# a \0 b\nat 400 shot two\n'),
  'test/zero_line.script': Buffer.from(Short + 'at 400 tap Sp\0ace\n'),
  'test/unknown.script': Buffer.from(Short + 'at 400 frobnicate Spåce\n'),
  // As large as the runner takes, and one byte more.
  'test/largest.script': padded(Short + 'at 900 shot two\n', MaxScriptBytes),
  'test/too_large.script': padded(Short, MaxScriptBytes + 1),
};

// A folder holding the game's data and the scripts at their names in the site, where the
// native runner starts, as the page's runs start in a folder of the same files.
function nativeFolder(siteDir, gameDir) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbrak-runner-'));
  for (const name of ['zumbrak.bin', 'sound.bin'])
    fs.copyFileSync(path.join(gameDir, name), path.join(folder, name));
  for (const [name, bytes] of Object.entries(Scripts)) {
    for (const root of [folder, siteDir]) {
      fs.mkdirSync(path.dirname(path.join(root, name)), { recursive: true });
      fs.writeFileSync(path.join(root, name), bytes);
    }
  }
  return folder;
}

// zumbrak-headless on the script and query, named zumbrak as in the page: its status,
// standard output and error, and the files of its --out folder.
function runNative(gameDir, folder, script, query) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbrak-out-'));
  const options = ['--script', script, '--out', out];
  for (const [key, value] of query) options.push('--' + key, value);
  const run = childProcess.spawnSync(path.join(gameDir, 'zumbrak-headless'), options,
    { cwd: folder, argv0: 'zumbrak', maxBuffer: 1 << 26 });
  const files = {};
  for (const name of fs.readdirSync(out)) files[name] = fs.readFileSync(path.join(out, name));
  fs.rmSync(out, { recursive: true });
  const text = (bytes) => new TextDecoder().decode(bytes);
  return { status: run.status, stdout: text(run.stdout), stderr: text(run.stderr), files };
}

// The page and the runner: the same status, messages and files.
function assertSameRun(run, native, what) {
  assert.strictEqual(run.state, 'done', what + ': ' + run.error);
  assert.deepStrictEqual([run.status, run.stderr, run.stdout],
    [native.status, native.stderr, native.stdout], what);
  assert.deepStrictEqual(Object.keys(run.files).sort(), Object.keys(native.files).sort(), what);
  for (const name in native.files)
    assert.ok(native.files[name].equals(run.files[name]), what + ': ' + name + ' differs');
}

module.exports = { Scripts, nativeFolder, runNative, assertSameRun };
