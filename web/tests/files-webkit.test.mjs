// Form1's files in WebKit (Debian's WebKitGTK MiniBrowser through WebKitWebDriver on a private
// Xvfb): a CSV dropped on Form1, データ保存 twice and データ読み込み with the desktop's bytes
// (IndexedDB where OPFS cannot write), and a spreadsheet paste with its undo.
import assert from 'node:assert/strict';
import { spawn, execFile } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { after, before, describe, test } from 'node:test';
import { SHOTS, exists, freePort, onPath, serveSite, skipBecause, within } from './support.mjs';
import { CSV_FILE, CSV_GRID, PASTED, PASTED_SHORT_ROW, SAVED_ONCE, gridValues, missingFor } from './files-support.mjs';

const run = promisify(execFile);
const TIMEOUT = 110_000;
const MINIBROWSER = process.env.MINIBROWSER_PATH ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

let why = null;
let work = null;
let xvfb = null;
let webdriver = null;
let driver = null;
let site = null;

function sleep(ms) {
  return new Promise((done) => setTimeout(done, ms));
}

/** Starts Xvfb on the first free display number from 120, readable only with our cookie. */
async function startXvfb(authority) {
  const cookie = randomBytes(16).toString('hex');
  for (let number = 120; number < 160; number++) {
    if ((await exists(`/tmp/.X11-unix/X${number}`)) || (await exists(`/tmp/.X${number}-lock`))) continue;
    await writeFile(authority, '', { mode: 0o600 });
    await run('xauth', ['-q', '-f', authority, 'add', `:${number}`, 'MIT-MAGIC-COOKIE-1', cookie]);
    const server = spawn('Xvfb', [`:${number}`, '-auth', authority, '-screen', '0', '1366x768x24', '-nolisten', 'tcp'], {
      stdio: 'ignore',
    });
    for (let i = 0; i < 100 && server.exitCode === null; i++) {
      if (await exists(`/tmp/.X11-unix/X${number}`)) return { server, display: `:${number}` };
      await sleep(100);
    }
    server.kill();
  }
  throw new Error('Xvfb did not start on any display from :120 to :159');
}

/** Waits until the driver answers its status request. */
async function driverReady(url) {
  for (let i = 0; i < 100; i++) {
    try {
      const response = await fetch(`${url}/status`);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await sleep(100);
  }
  throw new Error('WebKitWebDriver did not answer');
}

before(async () => {
  site = await serveSite();
  const driverPath = await onPath('WebKitWebDriver');
  const missing = [
    driverPath ? null : 'WebKitWebDriver (Debian package webkit2gtk-driver)',
    (await exists(MINIBROWSER)) ? null : `${MINIBROWSER} (Debian package libwebkit2gtk-4.1-0)`,
    (await onPath('Xvfb')) ? null : 'Xvfb (Debian package xvfb)',
    (await onPath('xauth')) ? null : 'xauth (Debian package xauth)',
  ].filter(Boolean);
  if (missing.length) {
    why = `not installed: ${missing.join(', ')}`;
    return;
  }
  try {
    work = await mkdtemp(join(tmpdir(), 'soukan-webkit-'));
    const authority = join(work, 'Xauthority');
    const x = await startXvfb(authority);
    xvfb = x.server;
    const port = await freePort();
    const env = { ...process.env, DISPLAY: x.display, XAUTHORITY: authority, XDG_RUNTIME_DIR: work, HOME: work };
    delete env.WAYLAND_DISPLAY;
    webdriver = spawn(driverPath, [`--port=${port}`, '--host=127.0.0.1'], { env, stdio: 'ignore' });
    const url = `http://127.0.0.1:${port}`;
    await within(15_000, 'WebKitWebDriver', driverReady(url));
    const { Builder } = await import('selenium-webdriver');
    driver = await within(
      60_000,
      'a MiniBrowser session',
      new Builder()
        .usingServer(url)
        .withCapabilities({
          browserName: 'MiniBrowser',
          'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
        })
        .build(),
    );
    await driver.manage().setTimeouts({ script: 30_000, pageLoad: 30_000 });
  } catch (error) {
    why = `WebKit did not start: ${String(error).split('\n')[0]}`;
  }
});

after(async () => {
  await driver?.quit().catch(() => undefined);
  webdriver?.kill();
  xvfb?.kill();
  if (work) await rm(work, { recursive: true, force: true });
  await new Promise((done) => (site?.server.listening ? site.server.close(done) : done()));
});

async function ready() {
  const state = await driver.wait(
    async () => driver.executeScript('return document.documentElement.dataset.ready || null;'),
    30_000,
    'the page did not start',
  );
  assert.equal(state, 'true');
}

const inPage = (fn, ...args) => driver.executeScript(`return (${fn})(...arguments);`, ...args);

/** The text of the message box on top, dismissed; null when there is none. */
async function dismiss() {
  return inPage(() => {
    const box = document.querySelector('.message');
    if (!box) return null;
    const text = box.querySelector('p').textContent;
    box.querySelector('[data-name="OK"]').click();
    return text;
  });
}

const click = (name) => inPage((n) => document.querySelector(`[data-form="Form1"] [data-name="${n}"]`).click(), name);
const type = (name, text) =>
  inPage((n, t) => {
    const box = document.querySelector(`[data-form="Form1"] [data-name="${n}"]`);
    box.value = t;
    box.dispatchEvent(new Event('input', { bubbles: true }));
  }, name, text);
const until = (fn, what, ...args) => driver.wait(async () => inPage(fn, ...args), 10_000, what);

function paste(box, text) {
  return inPage(
    (b, t) => {
      const target = document.querySelector(`[data-name="Text1(${b})"]`);
      target.focus();
      const data = new DataTransfer();
      data.setData('text/plain', t);
      target.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    },
    box,
    text,
  );
}

describe('WebKit: files and paste', { timeout: TIMEOUT }, () => {
  test('a CSV dropped, saved twice and loaded back with the desktop bytes, pasted and taken back', async (t) => {
    if (!driver) return skipBecause(t, why);
    await driver.get(site.url);
    await ready();
    const missing = await inPage(missingFor);
    if (missing) return skipBecause(t, missing);
    await inPage((bytes) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], 'data.csv', { type: 'text/csv' }));
      document.querySelector('[data-form="Form1"] [data-name="Label1"]')
        .dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, [...CSV_FILE]);
    await until(() => document.querySelector('[data-name="Text1(0)"]').value !== '', 'the drop loads');
    assert.deepEqual(await inPage(gridValues, 6), CSV_GRID);

    await type('txtTargetFile', '組1.txt');
    for (let i = 0; i < 2; i++) {
      await click('Command6');
      await until(
        () => [...document.querySelectorAll('[data-name="File1"] option')].some((o) => o.textContent === '組1.txt'),
        'File1 lists the saved file',
      );
      assert.equal(await dismiss(), null, 'データ保存 says nothing when it worked');
    }
    await click('Command4');
    await type('txtTargetFile', '組1.txt');
    await click('Command5');
    await until(() => document.querySelector('[data-name="Text1(4)"]').value !== '', 'データ読み込み fills the grid');
    assert.deepEqual(await inPage(gridValues, 10), [...CSV_GRID.slice(0, 4), ...CSV_GRID.slice(0, 4), '', '']);
    const stored = await driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      (async () => {
        try {
          const folder = await (await navigator.storage.getDirectory()).getDirectoryHandle('data');
          const writable = 'createWritable' in FileSystemFileHandle.prototype;
          if (writable) {
            const file = await (await folder.getFileHandle('組1.txt')).getFile();
            return [...new Uint8Array(await file.arrayBuffer())];
          }
        } catch {}
        const db = await new Promise((ok, no) => { const r = indexedDB.open('soukan-folder', 1); r.onsuccess = () => ok(r.result); r.onerror = no; });
        const buffer = await new Promise((ok, no) => { const r = db.transaction('files').objectStore('files').get('組1.txt'); r.onsuccess = () => ok(r.result); r.onerror = no; });
        return [...new Uint8Array(buffer)];
      })().then(done, (e) => done(String(e)));`);
    assert.deepEqual(Buffer.from(stored), Buffer.concat([SAVED_ONCE, SAVED_ONCE]), 'CP932, CR LF, the data set twice');

    await click('Command4');
    await paste(0, PASTED.text);
    assert.deepEqual(await inPage(gridValues, 6), PASTED.grid);
    await inPage(() =>
      document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', code: 'KeyZ', ctrlKey: true, bubbles: true, cancelable: true })),
    );
    assert.deepEqual(await inPage(gridValues, 6), ['', '', '', '', '', '']);
    await writeFile(join(SHOTS, 'webkit-files.png'), await driver.takeScreenshot(), 'base64');

    await paste(0, PASTED_SHORT_ROW.text);
    assert.match(await dismiss(), PASTED_SHORT_ROW.message, 'an empty cell inside the block is said at once');
    assert.deepEqual(await inPage(gridValues, 6), PASTED_SHORT_ROW.grid);
  });
});
