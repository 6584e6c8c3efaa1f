// A WebKit session for the browser tests: Debian's WebKitGTK MiniBrowser through WebKitWebDriver,
// on an Xvfb display of its own behind a fresh auth cookie, with the reason when it cannot start.
import { spawn, execFile } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { exists, freePort, onPath, serveSite, within } from './support.mjs';

const run = promisify(execFile);
const MINIBROWSER = process.env.MINIBROWSER_PATH ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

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

/**
 * The built site served and a MiniBrowser session on it: { site, driver, why, close }. `driver` is
 * null and `why` says what is missing when WebKit cannot run here; throws when the site is not built.
 */
export async function startWebKit() {
  const session = { site: await serveSite(), driver: null, why: null };
  let work = null;
  let xvfb = null;
  let webdriver = null;
  session.close = async () => {
    await session.driver?.quit().catch(() => undefined);
    webdriver?.kill();
    xvfb?.kill();
    if (work) await rm(work, { recursive: true, force: true });
    await new Promise((done) => (session.site.server.listening ? session.site.server.close(done) : done()));
  };
  const driverPath = await onPath('WebKitWebDriver');
  const missing = [
    driverPath ? null : 'WebKitWebDriver (Debian package webkit2gtk-driver)',
    (await exists(MINIBROWSER)) ? null : `${MINIBROWSER} (Debian package libwebkit2gtk-4.1-0)`,
    (await onPath('Xvfb')) ? null : 'Xvfb (Debian package xvfb)',
    (await onPath('xauth')) ? null : 'xauth (Debian package xauth)',
  ].filter(Boolean);
  if (missing.length) {
    session.why = `not installed: ${missing.join(', ')}`;
    return session;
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
    session.driver = await within(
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
    await session.driver.manage().setTimeouts({ script: 30_000, pageLoad: 30_000 });
  } catch (error) {
    session.why = `WebKit did not start: ${String(error).split('\n')[0]}`;
  }
  return session;
}
