// The page in WebKit (Debian's WebKitGTK MiniBrowser), driven through WebKitWebDriver by
// selenium-webdriver on an Xvfb display of its own behind a fresh auth cookie: Form1 from the
// core's table, Alt+letter, no resource from another origin, and the page from the service worker
// once the server is gone.
import assert from 'node:assert/strict';
import { spawn, execFile } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { after, before, describe, test } from 'node:test';
import { FORM1_CAPTION, SHOTS, exists, freePort, onPath, serveSite, skipBecause, within } from './support.mjs';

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

/** Every resource the page loaded from another origin, as its resource timing lists them. */
function foreignResources() {
  return driver.executeScript(`
    return performance.getEntriesByType('resource').map((e) => e.name)
      .filter((u) => /^https?:/.test(u) && new URL(u).origin !== location.origin);`);
}

describe('WebKit', { timeout: TIMEOUT }, () => {
  test('Form1 is built from the core table and takes Alt+letter', async (t) => {
    if (!driver) return skipBecause(t, why);
    await driver.get(site.url);
    await ready();
    const caption = await driver.executeScript(
      `return document.querySelector('[data-form="Form1"] .title')?.textContent ?? null;`,
    );
    assert.equal(caption, FORM1_CAPTION);
    const exit = await driver.executeScript(`
      const e = document.querySelector('[data-form="Form1"] [data-name="Command2"]');
      return e && { text: e.textContent, key: e.querySelector('u')?.textContent ?? null };`);
    assert.deepEqual(exit, { text: '終了(E)', key: 'E' });
    const { Key } = await import('selenium-webdriver');
    await driver.executeScript('document.activeElement?.blur();');
    await driver.actions().keyDown(Key.ALT).sendKeys('e').keyUp(Key.ALT).perform();
    assert.equal(await driver.executeScript(`return document.activeElement?.dataset.name ?? null;`), 'Command2');
    await writeFile(join(SHOTS, 'webkit-form1.png'), await driver.takeScreenshot(), 'base64');
    assert.deepEqual(await foreignResources(), []);
  });

  test('after the first visit the service worker serves the page without the server', async (t) => {
    if (!driver) return skipBecause(t, why);
    await driver.get(site.url);
    await ready();
    const controlled = await driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      if (!('serviceWorker' in navigator)) return done('no service worker');
      navigator.serviceWorker.ready.then(() => {
        if (navigator.serviceWorker.controller) return done('controlled');
        navigator.serviceWorker.addEventListener('controllerchange', () => done('controlled'), { once: true });
      });`);
    assert.equal(controlled, 'controlled');
    // The network gone: nothing answers at the site's address any more.
    site.server.closeAllConnections?.();
    await new Promise((done) => site.server.close(done));
    await driver.navigate().refresh();
    await ready();
    assert.equal(
      await driver.executeScript(`return document.querySelector('[data-form="Form1"] .title')?.textContent ?? null;`),
      FORM1_CAPTION,
    );
    await writeFile(join(SHOTS, 'webkit-offline.png'), await driver.takeScreenshot(), 'base64');
    assert.deepEqual(await foreignResources(), []);
  });
});
