// The browser edition's speed as ratios to bare pages, one run side by side in headless
// Chromium: first paint of Form1 (and, as a figure, the time until it is ready), a drawing of 60
// points, 計算開始 to the report; the transfer size of the whole site compressed, and the page's
// memory after the three roads.
//
// usage: node bench/web/bench-web.mjs SITE [RUNS]   (SITE: build/web; RUNS: 9)
import { cp, mkdtemp, readdir, readFile, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { createRequire } from 'node:module';

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, '../..');
const require = createRequire(join(repo, 'web/package.json'));
const { chromium } = require('playwright-core');
const { startServer } = await import(join(repo, 'web/tools/server.mjs'));

const site = resolve(process.argv[2] ?? join(repo, 'build/web'));
const RUNS = Number(process.argv[3] ?? 9);
const GOALS = { firstPaint: 1.5, drawing: 1.2, report: 1.2, transferMB: 1.5, memoryMB: 32 };

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The bare pages beside a copy of the font and the core module, served as the site is.
const bareRoot = await mkdtemp(join(tmpdir(), 'soukan-bench-web-'));
await cp(join(here, 'bare'), bareRoot, { recursive: true });
await cp(join(site, 'fonts'), join(bareRoot, 'fonts'), { recursive: true });
await cp(join(site, 'pictures'), join(bareRoot, 'pictures'), { recursive: true });
for (const name of ['soukan-core.js', 'soukan-core.wasm']) await cp(join(site, name), join(bareRoot, name));
// The bare pages carry the application's Content-Security-Policy in the same <meta>: Chromium's
// preload scanner holds a page's requests until its parser has read such a meta (some 7 ms of
// the bare first paint), a cost of the policy the application must carry for servers that send
// no header, not of its own work.
const policyOf = async (file) => (await readFile(file, 'utf8')).match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/u)?.[1];
const sitePolicy = await policyOf(join(site, 'index.html'));
if (!sitePolicy) throw new Error(`${join(site, 'index.html')} carries no Content-Security-Policy`);
for (const page of ['form1.html', 'core.html'])
  if ((await policyOf(join(bareRoot, page))) !== sitePolicy) throw new Error(`the bare ${page} does not carry the site's policy`);
const app = await startServer(site, 0);
const bare = await startServer(bareRoot, 0);
// The commands take a few milliseconds: their pages come cross-origin isolated, where
// performance.now() keeps microseconds instead of the 0.1 ms of an ordinary page.
const appIsolated = await startServer(site, 0, { isolated: true });
const bareIsolated = await startServer(bareRoot, 0, { isolated: true });

const executablePath = process.env.CHROMIUM_PATH ?? '/usr/bin/chromium';
const browser = await chromium.launch({ executablePath, headless: true, args: ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--enable-precise-memory-info'] });

/**
 * A fresh page; answers the times of the frames after its html element first gets `data-painted`
 * (the application's Form1 on screen) and `data-ready` (everything wired); the bare page sets
 * data-ready alone, at its one paint.
 */
async function firstPaint(url) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.addInitScript(() => {
    const at = {};
    new MutationObserver(() => {
      for (const mark of ['painted', 'ready']) {
        if (at[mark] !== undefined || document.documentElement.dataset[mark] !== 'true') continue;
        at[mark] = null;
        requestAnimationFrame(() =>
          setTimeout(() => {
            at[mark] = performance.now();
            if (mark === 'ready') {
              globalThis.paintedAt = at;
              console.debug('soukan-bench-painted');
            }
          }, 0),
        );
      }
    }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-painted', 'data-ready'] });
  });
  // Waited for through the console: a waitForFunction would evaluate playwright's own script in
  // the page (some 10 ms) while whichever side is still starting runs.
  const painted = page.waitForEvent('console', { predicate: (message) => message.text() === 'soukan-bench-painted', timeout: 30_000 });
  await page.goto(url);
  await painted;
  const at = await page.evaluate(() => globalThis.paintedAt);
  await context.close();
  // The bare page paints once: its one mark is both.
  return { painted: at.painted ?? at.ready, ready: at.ready };
}

// The 60 pairs of the drawing and the report: a rising cloud with a little scatter.
const PAIRS = Array.from({ length: 60 }, (_, i) => [140 + ((i * 37) % 50), 30 + ((i * 23) % 50)]);
const WORK_FILE = Buffer.from(PAIRS.flat().map((v) => `${v}\r\n`).join(''), 'latin1');

/**
 * Waits for the page's ready mark with a plain evaluation. Playwright's selector waits put its own
 * script in the page, whose listeners on the window then take every click: the application's
 * commands paid for them (some 0.05 ms a drawing) and the bare side, which has no click, did not.
 */
function untilReady(page) {
  return page.evaluate(async () => {
    for (let i = 0; i < 1200 && document.documentElement.dataset.ready !== 'true'; i++) await new Promise((done) => setTimeout(done, 25));
    if (document.documentElement.dataset.ready !== 'true') throw new Error('the page did not start within 30 s');
  });
}

/** The application with the 60 pairs in Form1 and Form3 open with its ranges. */
async function appWithPairs() {
  const context = await browser.newContext({ viewport: { width: 802, height: 621 }, deviceScaleFactor: 1, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(appIsolated.url);
  await untilReady(page);
  if (!(await page.evaluate(() => crossOriginIsolated))) throw new Error('the application is not cross-origin isolated');
  await page.evaluate(async (pairs) => {
    const { application } = await import('./main.js');
    application.onOpen((w) => {
      if (w.form === 'Form3') globalThis.benchForm3 = w;
    });
    const control = (f, n) => document.querySelector(`[data-form="${f}"]:not([inert]) [data-name="${n}"]`);
    pairs.flat().forEach((v, i) => (control('Form1', `Text1(${i})`).value = String(v)));
    control('Form1', 'Command1').click();
    for (let i = 0; i < 200 && !control('Form3', 'xxmin'); i++) await new Promise((d) => setTimeout(d, 25));
    for (const [n, v] of [['xxmax', '190'], ['xxmin', '140'], ['yymax', '80'], ['yymin', '30']]) control('Form3', n).value = v;
  }, PAIRS);
  return { context, page };
}

/** One click of a command, its synchronous work and the canvas flushed (getImageData). */
function timedClick(page, form, name) {
  return page.evaluate(
    ([f, n]) => {
      const button = document.querySelector(`[data-form="${f}"]:not([inert]) [data-name="${n}"]`);
      const canvas = document.querySelector(`[data-form="${f}"] [data-name="Picture1"] canvas.drawing`);
      const t0 = performance.now();
      button.click();
      canvas.getContext('2d').getImageData(0, 0, 1, 1);
      return performance.now() - t0;
    },
    [form, name],
  );
}

const figures = Object.fromEntries(['firstPaint', 'untilReady', 'drawingFirst', 'drawing', 'reportFirst', 'report', 'reportAgain'].map((what) => [what, { app: [], bare: [] }]));

// First paint: fresh contexts, the two sides in turn. The application's Form1 shows before its
// core is there; the time until it is ready (the core started, Form1 filled and wired) is taken
// from the same loads, against the same bare paint.
for (let run = 0; run < RUNS; run++) {
  const sides = run % 2 ? ['bare', 'app'] : ['app', 'bare'];
  for (const side of sides) {
    const times = await firstPaint(side === 'app' ? app.url : `${bare.url}form1.html`);
    figures.firstPaint[side].push(times.painted);
    figures.untilReady[side].push(times.ready);
  }
}

// The drawing and the report: one application page and one bare page, the commands in turn.
const { context: appContext, page: appPage } = await appWithPairs();
const bareContext = await browser.newContext({ viewport: { width: 802, height: 621 }, deviceScaleFactor: 1 });
const barePage = await bareContext.newPage();
await barePage.goto(`${bareIsolated.url}core.html`);
await untilReady(barePage);
if (!(await barePage.evaluate(() => crossOriginIsolated))) throw new Error('the bare page is not cross-origin isolated');
// The list the application paints at each drawing (the second look from the second on), handed
// to the bare canvas as it is.
await timedClick(appPage, 'Form3', 'Command1');
await timedClick(appPage, 'Form3', 'Command1');
const items = await appPage.evaluate(() => globalThis.benchForm3.boxes.get('Picture1').painter.items);
// A drawing takes about a millisecond and the same every time, so it gets many rounds: with 27 a
// stray collection or a slower core in a few rounds moved the median by 0.3 from run to run. The
// report keeps 27: each one lies below the last and makes the list (both sides' alike) longer.
// Each command's first rounds warm both sides up: V8 compiles the page's code and the module's
// in better tiers as they run, and the application's work (module and page) takes longer to
// get there than the bare side's few calls, so a median taken from the first click on moved
// with the number of rounds. As many rounds again come first, timed as a figure of their own.
for (let run = 0; run < 2 * RUNS * 15; run++) {
  const sides = run % 2 ? ['bare', 'app'] : ['app', 'bare'];
  const into = run < RUNS * 15 ? figures.drawingFirst : figures.drawing;
  for (const side of sides)
    into[side].push(side === 'app' ? await timedClick(appPage, 'Form3', 'Command1') : await barePage.evaluate((list) => globalThis.bare.paint(list), items));
}
// The report in a fresh 検定 window each round, on both sides: the road a pupil takes (open the
// window, 計算開始). Kept in one window, every report lies below the last and the whole list
// crosses again, so the figure drifted with the round and moved by 0.5 from run to run.
// As many rounds as the drawing: with 45, a single run's median moved by 0.1 to 0.3 around
// the same build (0.99 to 1.35 in twelve runs).
async function freshForm4() {
  await appPage.evaluate(async () => {
    const form4 = () => document.querySelector('[data-form="Form4"]');
    form4()?.querySelector('.title .close')?.click();
    for (let i = 0; i < 200 && form4(); i++) await new Promise((d) => setTimeout(d, 5));
    document.querySelector('[data-form="Form3"]:not([inert]) [data-name="Command2"]').click();
    for (let i = 0; i < 200 && !form4(); i++) await new Promise((d) => setTimeout(d, 5));
  });
}
for (let run = 0; run < 2 * RUNS * 15; run++) {
  const sides = run % 2 ? ['bare', 'app'] : ['app', 'bare'];
  const into = run < RUNS * 15 ? figures.reportFirst : figures.report;
  for (const side of sides) {
    if (side === 'app') {
      await freshForm4();
      into.app.push(await timedClick(appPage, 'Form4', 'Command1'));
    } else into.bare.push((await barePage.evaluate((bytes) => globalThis.bare.report(new Uint8Array(bytes)), [...WORK_FILE])).ms);
  }
}
// As a figure beside it: the later reports of one window, each below the last (past the box's
// bottom, so nothing new is painted) against one kept box on the bare side.
await freshForm4();
for (let run = 0; run < RUNS * 3; run++) {
  const sides = run % 2 ? ['bare', 'app'] : ['app', 'bare'];
  for (const side of sides)
    figures.reportAgain[side].push(
      side === 'app' ? await timedClick(appPage, 'Form4', 'Command1') : (await barePage.evaluate((bytes) => globalThis.bare.reportAgain(new Uint8Array(bytes)), [...WORK_FILE])).ms,
    );
}

// Memory after the three roads (Form1 filled, the diagram, the report): the JS heap and the
// module's memory.
const session = await appContext.newCDPSession(appPage);
await session.send('HeapProfiler.collectGarbage');
const heap = await session.send('Runtime.getHeapUsage');
const wasmBytes = await appPage.evaluate(async () => {
  const { application } = await import('./main.js');
  const core = application.core;
  return core.HEAP8?.buffer.byteLength ?? core.wasmMemory?.buffer.byteLength ?? 0;
});
const memoryMB = (heap.usedSize + wasmBytes) / (1024 * 1024);
await appContext.close();
await bareContext.close();

// Transfer size: every file of the site as a server sends it compressed (brotli, and gzip).
async function filesOf(dir) {
  const out = [];
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) out.push(...(await filesOf(path)));
    else if (!entry.name.endsWith('.map')) out.push(path);
  }
  return out;
}
let raw = 0;
let brotli = 0;
let gzip = 0;
for (const file of await filesOf(site)) {
  const bytes = await readFile(file);
  raw += (await stat(file)).size;
  // woff2 and PNG are compressed already; a server sends them as they are.
  const packed = /\.(woff2|png)$/u.test(file);
  brotli += packed ? bytes.length : brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  gzip += packed ? bytes.length : gzipSync(bytes, { level: 9 }).length;
}

const version = browser.version();
await browser.close();
for (const { server } of [app, bare, appIsolated, bareIsolated]) server.close();
await rm(bareRoot, { recursive: true, force: true });

const row = (name, what, goal) => {
  const a = median(figures[what].app);
  const b = median(figures[what].bare);
  const ratio = a / b;
  // A figure without a goal is shown, never met or missed.
  return { name, app: a.toFixed(2), bare: b.toFixed(2), ratio: ratio.toFixed(2), goal: goal === undefined ? 'none' : `≤ ${goal}`, met: goal === undefined || ratio <= goal, figure: goal === undefined };
};
const results = [
  row('first paint of Form1 (ms)', 'firstPaint', GOALS.firstPaint),
  row('until ready, no goal (ms)', 'untilReady'),
  row('warm-up drawings, no goal (ms)', 'drawingFirst'),
  row('drawing of 60 points (ms)', 'drawing', GOALS.drawing),
  row('warm-up reports, no goal (ms)', 'reportFirst'),
  row('計算開始 to the report (ms)', 'report', GOALS.report),
  row('a later report, no goal (ms)', 'reportAgain'),
  { name: 'transfer size, brotli (MB)', app: (brotli / 1e6).toFixed(3), bare: `raw ${(raw / 1e6).toFixed(3)}, gzip ${(gzip / 1e6).toFixed(3)}`, ratio: '', goal: `≤ ${GOALS.transferMB}`, met: brotli / 1e6 <= GOALS.transferMB },
  { name: 'memory after the roads (MiB)', app: memoryMB.toFixed(1), bare: `heap ${(heap.usedSize / 1048576).toFixed(1)}, wasm ${(wasmBytes / 1048576).toFixed(1)}`, ratio: '', goal: `≤ ${GOALS.memoryMB}`, met: memoryMB <= GOALS.memoryMB },
];
console.log(`soukan web benchmark: Chromium ${version}, ${RUNS} runs (×15 for the drawing and the first report, ×3 for the later one; the first two after as many warm-up rounds), medians, sides alternated`);
for (const r of results) console.log(`${r.figure ? '    ' : r.met ? 'met ' : 'MISS'}  ${r.name.padEnd(30)} app ${String(r.app).padStart(9)}  bare ${String(r.bare).padStart(9)}  ratio ${r.ratio.padStart(5)}  goal ${r.goal}`);
process.exitCode = results.every((r) => r.met) ? 0 : 1;
