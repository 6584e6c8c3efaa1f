// What the browser tests share: the built site on a local server (or a copy of it to build again),
// the shots folder, a browser found on PATH, Chromium launched, and a skip that says why.
import { access, constants, cp, mkdtemp, mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../tools/server.mjs';
import { writeServiceWorker } from '../tools/worker.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE = process.env.SOUKAN_WEB_SITE ?? join(repo, 'build/web');
export const SHOTS = process.env.SOUKAN_WEB_SHOTS ?? join(repo, 'build/web-shots');
export const FORM1_CAPTION = '相関図と相関表を作図して相関関係を検定する';

/** The first executable of these names on PATH, or null. */
export async function onPath(...names) {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of names) {
      const file = join(dir, name);
      try {
        await access(file, constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  return null;
}

export async function exists(file) {
  try {
    await access(file);
    return true;
  } catch {
    return false;
  }
}

/** The site on a free port of 127.0.0.1; throws when it has not been built. */
export async function serveSite() {
  if (!(await exists(join(SITE, 'index.html')))) throw new Error(`${SITE} is not built: run make web`);
  await mkdir(SHOTS, { recursive: true });
  return startServer(SITE, 0);
}

/**
 * A copy of the built site in a folder of its own, served on a port of its own (an origin with
 * storage of its own): { root, url, server, close }. The copy may be changed while it is served.
 */
export async function serveSiteCopy() {
  if (!(await exists(join(SITE, 'index.html')))) throw new Error(`${SITE} is not built: run make web`);
  const root = await mkdtemp(join(tmpdir(), 'soukan-site-'));
  await cp(SITE, root, { recursive: true });
  const { server, url } = await startServer(root, 0);
  // What the copy was asked for, in order (a test's message when a worker does not come).
  const requests = [];
  server.on('request', (request) => requests.push(request.url));
  const close = async () => {
    server.closeAllConnections?.();
    await new Promise((done) => (server.listening ? server.close(done) : done()));
    await rm(root, { recursive: true, force: true });
  };
  return { root, url, server, close, requests };
}

/** The build's stamp in a built site's main.js (what About shows as the page's build). */
export async function buildStampOf(root) {
  const stamp = /"(\d{8}-\d{6})"/u.exec(await readFile(join(root, 'main.js'), 'utf8'))?.[1];
  if (!stamp) throw new Error(`${root}/main.js holds no build stamp`);
  return stamp;
}

/** Makes the site at `root` another build: main.js stamped `stamp`, its service worker written again. */
export async function restampBuild(root, stamp) {
  const file = join(root, 'main.js');
  const before = await buildStampOf(root);
  await writeFile(file, (await readFile(file, 'utf8')).replaceAll(`"${before}"`, `"${stamp}"`));
  await writeServiceWorker(root);
}

/** A free TCP port on 127.0.0.1 (for a driver that wants one named). */
export function freePort() {
  return new Promise((resolvePort, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolvePort(port));
    });
  });
}

/** Skips the test with its reason printed where a person reading the log sees it. */
export function skipBecause(t, reason) {
  console.log(`# SKIP ${t.name}: ${reason}`);
  t.skip(reason);
}

/** Resolves `promise` or rejects after `ms`, so that no step hangs past the test's limit. */
export function within(ms, what, promise) {
  let timer;
  return Promise.race([
    promise,
    new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms} ms`)), ms);
    }),
  ]).finally(() => clearTimeout(timer));
}

/** Debian's Chromium launched headless: { browser, why }, with `why` saying what kept it from starting. */
export async function launchChromium() {
  const executablePath = process.env.CHROMIUM_PATH ?? (await onPath('chromium', 'chromium-browser'));
  if (!executablePath) return { browser: null, why: 'no chromium on PATH (Debian package chromium)' };
  try {
    const { chromium } = await import('playwright-core');
    const browser = await chromium.launch({
      executablePath,
      headless: true,
      timeout: 60_000,
      // The closed network refuses Chromium's own calls home; none of them is wanted anyway.
      args: ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    return { browser, why: null };
  } catch (error) {
    return { browser: null, why: `chromium did not start: ${String(error).split('\n')[0]}` };
  }
}
