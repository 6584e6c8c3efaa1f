// The page in Debian's Chromium, driven by playwright-core: Form1 from the core's table, the keys,
// no request to another origin, the page again from the service worker with the network off, a
// rebuilt site at the next start with About naming it, and the storage's and clipboard's refusals.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { CONTENT_SECURITY_POLICY, startServer } from '../tools/server.mjs';
import { FORM1_CAPTION, SHOTS, SITE, buildStampOf, launchChromium, restampBuild, serveSite, serveSiteCopy, skipBecause } from './support.mjs';
import { aboutVersion, takesOver, workerControls, workerStates } from './worker-support.mjs';
import { STORAGE_FAULTS, STORAGE_FAULT_AT_START, blockClipboard } from './faults.mjs';
import {
  PAIRS,
  RANGES,
  boxPixel,
  boxPixels,
  closeWindow,
  deskLooks,
  nextFrame,
  accessKeyOf,
  boxText,
  clickOn,
  coreTexts,
  desktopWorkFile,
  endingPage,
  focused,
  gridOf,
  gridTexts,
  looksOfTwoPasses,
  menuAccessKeys,
  menuEntries,
  openWindows,
  pointCentre,
  shownCaption,
  storedWorkFile,
  typeInto,
} from './roads.mjs';
import { decodePng } from './png.mjs';
import { comparePictures, compareWrappedLabels, copiedResults, exactWindowRows, readReference, referenceMissing } from './pictures.mjs';

const TIMEOUT = 110_000;
let browser = null;
let why = null;
let site = null;

before(async () => {
  site = await serveSite();
  ({ browser, why } = await launchChromium());
});

after(async () => {
  await browser?.close();
  await new Promise((done) => (site ? site.server.close(done) : done()));
});

/** A fresh context and page that record every request to another origin and every CSP report. */
async function openPage(options = {}, url = site.url) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1, ...options });
  const page = await context.newPage();
  const origin = new URL(url).origin;
  const foreign = [];
  const problems = [];
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (url.protocol.startsWith('http') && url.origin !== origin) foreign.push(request.url());
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  await page.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      console.error(`CSP: ${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  return { context, page, foreign, problems };
}

/** Waits until the focus is on `name` of `form` (a command may open its window a moment later). */
async function focusReaches(page, name, form) {
  await page
    .waitForFunction(
      ([n, f]) => document.activeElement?.dataset?.name === n && document.activeElement.closest('[data-form]')?.dataset.form === f,
      [name, form],
      { timeout: 10_000 },
    )
    .catch(() => undefined);
  assert.deepEqual(await page.evaluate(`(${focused})()`), { name, form });
}

/** How many pixels of two PNG shots of the same size differ. */
function differingPixels(first, second) {
  const [a, b] = [decodePng(first), decodePng(second)];
  assert.deepEqual([a.width, a.height], [b.width, b.height]);
  let differing = 0;
  for (let i = 0; i < a.rgba.length; i += 4) if (a.rgba.readUInt32BE(i) !== b.rgba.readUInt32BE(i)) differing++;
  return differing;
}

/**
 * A shot of `locator` once two in a row are the same: the first frames of the scaled desk are
 * rastered again a moment later, a few edge pixels apart, whatever the page does.
 */
async function settledShot(locator, path) {
  let last = await locator.screenshot();
  for (let i = 0; i < 20; i++) {
    await new Promise((done) => setTimeout(done, 150));
    const next = await locator.screenshot({ path });
    if (differingPixels(last, next) === 0) return next;
    last = next;
  }
  throw new Error(`${path}: no two shots alike`);
}

/** Runs a page function with its arguments in a fresh page of the site, once it is ready. */
function inFreshPage(options = {}) {
  return async (fn, ...args) => {
    const { context, page, problems } = await openPage(options);
    try {
      await page.goto(site.url);
      await ready(page);
      const answer = await page.evaluate(`(${fn})(...${JSON.stringify(args)})`);
      assert.deepEqual(problems, []);
      return answer;
    } finally {
      await context.close();
    }
  };
}

async function ready(page) {
  await page.waitForSelector('html[data-ready]', { timeout: 30_000 });
  assert.equal(await page.getAttribute('html', 'data-ready'), 'true');
}

describe('Chromium', { timeout: TIMEOUT }, () => {
  test('Form1 is built from the core table, takes its keys and asks nothing of another origin', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, foreign, problems } = await openPage();
    try {
      await page.goto(site.url);
      await ready(page);
      const form1 = page.locator('[data-form="Form1"]');
      assert.equal(await form1.locator('.title').textContent(), FORM1_CAPTION);
      assert.equal(await form1.getAttribute('aria-label'), FORM1_CAPTION);
      // The access key shown underlined, the "&" gone.
      const exit = form1.locator('[data-name="Command2"]');
      assert.equal(await exit.textContent(), '終了(E)');
      assert.equal(await exit.locator('u').textContent(), 'E');
      assert.equal(await exit.getAttribute('aria-label'), '終了(E)');
      // Designed twips at 15 to the CSS pixel.
      const box = await exit.evaluate((e) => ({ left: e.style.left, top: e.style.top, width: e.style.width }));
      assert.deepEqual(box, { left: '16px', top: '512px', width: '81px' });
      const focused = () => page.evaluate(() => document.activeElement?.getAttribute('data-name'));
      assert.equal(await focused(), 'Command1', 'Form1 opens with Command1 focused');
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'Command2', 'Tab follows the designed order');
      await page.screenshot({ path: join(SHOTS, 'chromium-form1.png') });
      await page.locator('body').evaluate(() => document.body.focus());
      await page.keyboard.press('Alt+KeyE');
      // Alt+E presses 終了(&E): the ending page, its button focused.
      await page.waitForSelector('[data-name="ended"]', { timeout: 10_000 });
      assert.equal(await focused(), 'startAgain');
      assert.match(await page.getAttribute('#desk', 'data-core-version'), /^\d+\.\d+/);
      await page.screenshot({ path: join(SHOTS, 'chromium-ended-by-alt-e.png') });
      assert.deepEqual(foreign, []);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('from a plain static server the page keeps its own policy: no inline script, no string run as code, no cookie', async (t) => {
    if (!browser) return skipBecause(t, why);
    // As a school's server may send it: no policy header.
    const plain = await startServer(SITE, 0, { policyHeader: false });
    const { context, page, foreign, problems } = await openPage({}, plain.url);
    try {
      const response = await page.goto(plain.url);
      assert.equal(response.headers()['content-security-policy'], undefined);
      await ready(page);
      assert.equal(await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content'), CONTENT_SECURITY_POLICY);
      const ran = await page.evaluate(async () => {
        const script = document.createElement('script');
        script.textContent = 'globalThis.inlineRan = true;';
        document.head.append(script);
        setTimeout('globalThis.stringRan = true;', 0);
        await new Promise((done) => setTimeout(done, 200));
        return { inline: globalThis.inlineRan ?? false, string: globalThis.stringRan ?? false, cookie: document.cookie };
      });
      assert.deepEqual(ran, { inline: false, string: false, cookie: '' });
      // Both refused by the page's policy, and nothing else went wrong.
      const refusals = problems.map((p) => /Content Security Policy|^console: CSP: /u.test(p));
      assert.ok(refusals.every(Boolean), problems.join('\n'));
      for (const what of ['inline script', 'a string as JavaScript'])
        assert.ok(problems.some((p) => p.includes(what)), `${what} refused: ${problems.join('\n')}`);
      assert.deepEqual(await context.cookies(), []);
      assert.deepEqual(foreign, []);
    } finally {
      await context.close();
      await new Promise((done) => plain.server.close(done));
    }
  });

  test('Form1 paints before the core, takes no typing until it is there, then looks the same; the bundled answer is the core\'s', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage();
    try {
      // The .wasm held back: the page shows what it has before the core.
      let release = () => undefined;
      const held = new Promise((done) => (release = done));
      await page.route('**/soukan-core.wasm', async (route) => {
        await held;
        await route.continue();
      });
      await page.goto(site.url);
      await page.waitForSelector('html[data-painted="true"]', { timeout: 30_000 });
      const form1 = page.locator('[data-form="Form1"]');
      // Its lists are filled meanwhile (the core's texts and the folder are all they need).
      await page.waitForSelector('[data-form="Form1"] [data-name="Dir1"] option', { state: 'attached', timeout: 10_000 });
      assert.equal(await page.getAttribute('html', 'data-ready'), null);
      assert.equal(await form1.getAttribute('aria-busy'), 'true');
      assert.deepEqual(await page.evaluate(`(${focused})()`), { name: 'Command1', form: 'Form1' });
      const early = await settledShot(form1, join(SHOTS, 'chromium-form1-before-core.png'));
      // What the grid would take now would skip the core's box rules: it takes nothing.
      await page.locator('[data-form="Form1"] [data-name="Text1(0)"]').focus();
      await page.keyboard.type('１２');
      assert.equal(await page.locator('[data-form="Form1"] [data-name="Text1(0)"]').inputValue(), '');
      await page.locator('[data-form="Form1"] [data-name="Command1"]').focus();
      release();
      await ready(page);
      await page.waitForSelector('[data-form="Form1"][data-files="ready"]', { timeout: 10_000 });
      assert.equal(await form1.getAttribute('aria-busy'), null);
      const late = await settledShot(form1, join(SHOTS, 'chromium-form1-ready.png'));
      assert.equal(differingPixels(early, late), 0, 'Form1 before the core and once ready: pixels that differ');
      // Now the grid takes typing, by the core's rules (a full-width number as ASCII).
      await page.locator('[data-form="Form1"] [data-name="Text1(0)"]').click();
      await page.keyboard.type('１２');
      assert.equal(await page.locator('[data-form="Form1"] [data-name="Text1(0)"]').inputValue(), '12');
      // The bundled tables and texts are what a fresh module answers in this page.
      const { bundled, fresh } = await page.evaluate(async () => {
        const { firstLook } = await import('./main.js');
        const core = await (await import('./soukan-core.js')).default();
        const tables = Object.fromEntries(['Form1', 'Form2', 'Form3', 'Form4'].map((name) => [name, core.windowTable(name)]));
        return { bundled: firstLook, fresh: { version: core.version(), tables, fixedTexts: core.fixedTexts() } };
      });
      assert.deepEqual(bundled, fresh);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('after the first visit the service worker serves the page with the network off; the browser can install it', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, foreign, problems } = await openPage();
    try {
      await page.goto(site.url);
      await ready(page);
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
          await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
      });
      // What ChromeOS's install asks of a page: a manifest it reads without errors, and nothing
      // missing but what the test's own context lacks (a private one, where nothing installs).
      const session = await context.newCDPSession(page);
      const manifest = await session.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      assert.match(manifest.url, /\/manifest\.webmanifest$/u);
      const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
      await context.setOffline(true);
      await page.reload();
      await ready(page);
      assert.equal(await page.locator('[data-form="Form1"] .title').textContent(), FORM1_CAPTION);
      await page.screenshot({ path: join(SHOTS, 'chromium-offline.png') });
      assert.deepEqual(foreign, []);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a rebuilt site runs whole from the start after its worker came, and About names the build that runs', async (t) => {
    if (!browser) return skipBecause(t, why);
    const copy = await serveSiteCopy();
    const { context, page, foreign, problems } = await openPage({}, copy.url);
    try {
      const first = await buildStampOf(copy.root);
      const next = '20991231-235959';
      const about = async () => {
        await page.keyboard.press('F1');
        await page.waitForSelector('[data-form="AboutWindow"]', { timeout: 10_000 });
        return page.evaluate(aboutVersion);
      };
      await page.goto(copy.url);
      await ready(page);
      assert.equal(await page.evaluate(workerControls), 'controlled');
      assert.match(await about(), new RegExp(`^バージョン \\d+\\.\\d+\\nブラウザ版（ビルド ${first}）$`, 'u'));

      // The site is built again; the start that finds it runs its own build whole, from its cache.
      await restampBuild(copy.root, next);
      await page.reload();
      await ready(page);
      assert.match(await about(), new RegExp(`（ビルド ${first}）`, 'u'), 'no build changes under a running page');
      if (!(await page.evaluate(`(${takesOver})(${JSON.stringify(next)}, 30000)`)))
        throw new Error(`the rebuilt site's worker did not take over within 30 s: ${await page.evaluate(workerStates)}; the copy served ${copy.requests.join(' ')}`);
      // The next start is the new build, main.js and module alike, also with the network gone.
      await context.setOffline(true);
      await page.reload();
      await ready(page);
      assert.match(await about(), new RegExp(`（ビルド ${next}）`, 'u'));
      await page.screenshot({ path: join(SHOTS, 'chromium-about-new-build.png') });
      assert.deepEqual(foreign, []);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await copy.close();
    }
  });

  test('an iPad turned both ways: the desk fits unreflowed, and a drawing stays through the turns and under a window', async (t) => {
    if (!browser) return skipBecause(t, why);
    // An iPad's CSS viewport in landscape (1024 × 768 at twice the pixels), then in portrait,
    // where the desk is scaled below 1 and its boxes' buffers go from three pixels to two.
    const landscape = { width: 1024, height: 768 };
    const portrait = { width: 768, height: 1024 };
    const { context, page, problems } = await openPage({ viewport: landscape, deviceScaleFactor: 2, hasTouch: true });
    try {
      await page.goto(site.url);
      await ready(page);
      const looks = () => page.evaluate(`(${deskLooks})()`);
      const first = await looks();
      assert.equal(first.viewport, '1024×768');
      assert.ok(first.fits, JSON.stringify(first.desk));

      await page.evaluate(`(${typeInto})('Form1', ${JSON.stringify(gridOf(PAIRS))})`);
      await page.evaluate(`(${clickOn})('Form1', 'Command1')`);
      await page.evaluate(`(${typeInto})('Form3', ${JSON.stringify(RANGES)})`);
      await page.evaluate(`(${clickOn})('Form3', 'Command1')`);
      const ring = pointCentre(PAIRS[0]);
      const ringPixel = () => page.evaluate(`(${boxPixel})('Form3', 'Picture1', ${ring.x + 3}, ${ring.y + 0.5})`);
      assert.deepEqual(await ringPixel(), [255, 0, 0]);
      const drawn = await page.evaluate(`(${boxPixels})('Form3', 'Picture1')`);
      assert.match(drawn, /^1821x1701:/);
      // 回帰直線を表示 from the box's menu: its buffer is the drawing's, through the turns too.
      const overlayWidth = () => page.evaluate(() => document.querySelector('[data-form="Form3"] [data-name="RegressionOverlay"]').width);
      await page.evaluate(async () => {
        const { application } = await import('./main.js');
        const box = document.querySelector('[data-form="Form3"] [data-name="Picture1"]');
        const r = box.getBoundingClientRect();
        box.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: r.left + 20, clientY: r.top + 20 }));
        const label = application.core.fixedTexts().showRegression;
        [...document.querySelectorAll('.context-menu .menu-item')].find((e) => e.dataset.name === label).click();
      });
      assert.equal(await overlayWidth(), 1821);

      // Covered by 検定's window and uncovered again: the same pixels.
      await page.evaluate(`(${clickOn})('Form3', 'Command2')`);
      await page.evaluate(`(${closeWindow})('Form4')`);
      assert.equal(await page.evaluate(`(${boxPixels})('Form3', 'Picture1')`), drawn);

      // Turned to portrait: the desk shrinks to fit, nothing inside moves, the points are still there.
      await page.setViewportSize(portrait);
      await page.evaluate(`(${nextFrame})()`);
      const turned = await looks();
      assert.equal(turned.viewport, '768×1024');
      assert.ok(turned.fits, JSON.stringify(turned.desk));
      assert.deepEqual(turned.places, first.places);
      assert.deepEqual(await ringPixel(), [255, 0, 0]);
      assert.match(await page.evaluate(`(${boxPixels})('Form3', 'Picture1')`), /^1214x1134:/);
      assert.equal(await overlayWidth(), 1214);
      assert.equal((await page.evaluate(`(${boxText})('Form3', 'Picture1')`)).shown, '相関図: 12 点、χ 140～190、ｙ 30～80');

      // And back: the very pixels of the first drawing.
      await page.setViewportSize(landscape);
      await page.evaluate(`(${nextFrame})()`);
      assert.deepEqual((await looks()).desk, first.desk);
      assert.equal(await page.evaluate(`(${boxPixels})('Form3', 'Picture1')`), drawn);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('the roads: pairs, 相関図, 検定, 相関表; reload keeps the work file, 終了 resets it', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, foreign, problems } = await openPage();
    try {
      await page.goto(site.url);
      await ready(page);
      const grid = gridOf(PAIRS);
      // Full-width digits become ASCII as the box commits them, as on the desktop.
      grid['Text1(0)'] = '１４８';
      assert.equal((await page.evaluate(`(${typeInto})('Form1', ${JSON.stringify(grid)})`))['Text1(0)'], '148');
      await page.screenshot({ path: join(SHOTS, 'chromium-form1-typed.png') });

      await page.evaluate(`(${clickOn})('Form1', 'Command1')`);
      assert.deepEqual(Buffer.from(await page.evaluate(`(${storedWorkFile})()`)), desktopWorkFile(PAIRS));
      await page.evaluate(`(${typeInto})('Form3', ${JSON.stringify(RANGES)})`);
      await page.evaluate(`(${clickOn})('Form3', 'Command1')`);
      assert.equal((await page.evaluate(`(${boxText})('Form3', 'Picture1')`)).shown, '相関図: 12 点、χ 140～190、ｙ 30～80');
      // Its title bar's close button carries the core's name for screen readers.
      assert.equal(await page.getAttribute('[data-form="Form3"] .title .close', 'aria-label'), '閉じる');
      // Each point a red ring round its centre; the white inside it.
      for (const pair of [PAIRS[0], PAIRS[11]]) {
        const c = pointCentre(pair);
        assert.deepEqual(await page.evaluate(`(${boxPixel})('Form3', 'Picture1', ${c.x + 3}, ${c.y + 0.5})`), [255, 0, 0]);
      }
      await page.screenshot({ path: join(SHOTS, 'chromium-form3.png') });

      await page.evaluate(`(${clickOn})('Form3', 'Command2')`);
      await page.evaluate(`(${clickOn})('Form4', 'Command1')`);
      const report = await page.evaluate(`(${boxText})('Form4', 'Picture1')`);
      assert.match(report.shown, /^相 関 係 数 に 関 す る 検 定 （ｒ検定）\n/u);
      assert.match(report.shown, /\nサンプルサイズ {2}ｎ＝ {3}12\n/u);
      assert.match(report.shown, /\n（　危険率　１％）\nつまり　ｘ と ｙ の間に相関関係がある\n$/u);
      assert.equal((await page.evaluate(`(${boxText})('Form4', 'Picture2')`)).label, '危険率１％　相関関係あります！！');
      // The 1 % picture: its black background at Picture2's top left.
      assert.deepEqual(await page.evaluate(`(${boxPixel})('Form4', 'Picture2', 2, 2)`), [0, 0, 0]);
      await page.screenshot({ path: join(SHOTS, 'chromium-form4.png') });
      // A second report goes below the first; a screen reader hears the latest alone, not both.
      await page.evaluate(`(${clickOn})('Form4', 'Command1')`);
      assert.equal((await page.evaluate(`(${boxText})('Form4', 'Picture1')`)).shown, report.shown);

      // Back to Form1 by the title bars' close buttons, then 相関表.
      await page.click('[data-form="Form4"] .close');
      await page.click('[data-form="Form3"] .close');
      assert.deepEqual((await page.evaluate(`(${openWindows})()`)).forms, ['Form1']);
      await page.evaluate(`(${clickOn})('Form1', 'Command3')`);
      await page.evaluate(`(${typeInto})('Form2', ${JSON.stringify({ xxmax: '１９０', xxmin: '140', yymax: '80', yymin: '30' })})`);
      await page.evaluate(`(${clickOn})('Form2', 'Command1')`);
      const table = (await page.evaluate(`(${boxText})('Form2', 'Picture1')`)).shown.split('\n');
      assert.deepEqual(table, [
        '相関表: 12 点、χ 140～190、ｙ 30～80',
        'χ の階級: 140～、150～、160～、170～、180～190',
        'ｙ 70～80: 0、0、0、1、0',
        'ｙ 60～: 0、0、0、2、0',
        'ｙ 50～: 0、1、5、0、0',
        'ｙ 40～: 1、2、0、0、0',
        'ｙ 30～: 0、0、0、0、0',
      ]);
      await page.screenshot({ path: join(SHOTS, 'chromium-form2.png') });
      await page.click('[data-form="Form2"] .close');

      // A reload starts as the desktop starts: from the work file.
      await page.reload();
      await ready(page);
      assert.deepEqual(await page.evaluate(`(${gridTexts})()`), PAIRS.flat().map(String));

      await page.evaluate(`(${clickOn})('Form1', 'Command2')`);
      assert.deepEqual(await page.evaluate(`(${storedWorkFile})()`), [13, 10]);
      assert.deepEqual(await page.evaluate(`(${endingPage})()`), { text: '終了しました。', button: 'もう一度始める(S)' });
      await page.screenshot({ path: join(SHOTS, 'chromium-ended.png') });
      await page.click('[data-name="startAgain"]');
      await ready(page);
      assert.deepEqual(await page.evaluate(`(${gridTexts})()`), []);
      assert.deepEqual(foreign, []);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a window opened again paints on its last one\'s canvases what a first window paints', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage();
    try {
      await page.goto(site.url);
      await ready(page);
      const run = (fn, ...args) => page.evaluate(`(${fn})(...${JSON.stringify(args)})`);
      const { first, second, sameCanvases } = await looksOfTwoPasses(run);
      assert.ok(sameCanvases);
      // No report left from the first windows, and the same pixels at every step.
      for (const [step, pixels] of Object.entries(first)) assert.ok(second[step] === pixels, step);
      assert.ok(first.report !== first.reportBefore);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a box\'s list crosses whole at each command: each report joined to the last, a repeated drawing the same array', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage();
    try {
      await page.goto(site.url);
      await ready(page);
      const answers = await page.evaluate(async (bytes) => {
        const { application } = await import('./main.js');
        const core = application.core;
        core.setWorkFile(new Uint8Array(bytes));
        const report = new core.ReportBox(application.measure);
        const runs = [];
        const reports = [0, 1, 2].map(() => {
          const run = report.run();
          runs.push(run);
          return { length: run.items.length, kept: run.kept, whole: JSON.stringify(run.items) === JSON.stringify(report.displayList()) };
        });
        // Each answer stays as it was handed over.
        const unchanged = runs.map((run) => run.items.length).join() === reports.map((r) => r.length).join();
        const diagram = new core.DiagramBox(application.measure);
        const ranges = { xmax: '190', xmin: '140', ymax: '80', ymin: '30' };
        // The desktop's second drawing differs from its first (its second look); from there on
        // the same ranges give the same list.
        const drawings = [0, 1, 2].map(() => diagram.draw(ranges).items);
        const sameArray = drawings[0] !== drawings[1] && drawings[1] === drawings[2] && JSON.stringify(drawings[2]) === JSON.stringify(diagram.displayList());
        report.delete();
        diagram.delete();
        return { reports, unchanged, sameArray };
      }, [...desktopWorkFile(PAIRS)]);
      const [first, second, third] = answers.reports;
      // Each run keeps what the box showed (its erase, then the reports before) and writes below.
      assert.deepEqual([second.kept, third.kept], [first.length, second.length]);
      assert.ok(first.kept < first.length && second.length > first.length && third.length > second.length);
      assert.ok(answers.reports.every((r) => r.whole));
      assert.ok(answers.unchanged);
      assert.ok(answers.sameArray);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('keyboard only: Tab into the grid, Alt+Z, Tab through the ranges, Alt+H, Alt+K twice', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage();
    try {
      await page.goto(site.url);
      await ready(page);
      assert.deepEqual(await page.evaluate(`(${focused})()`), { name: 'Command1', form: 'Form1' });
      for (let i = 0; i < 10; i++) await page.keyboard.press('Tab');
      assert.deepEqual(await page.evaluate(`(${focused})()`), { name: 'Text1(0)', form: 'Form1' });
      for (const value of [1, 2, 2, 4, 3, 6, 4, 8, 5, 10]) {
        await page.keyboard.type(String(value));
        await page.keyboard.press('Tab');
      }
      await page.keyboard.press('Alt+KeyZ');
      await focusReaches(page, 'Picture1', 'Form3');
      for (const value of ['6', '0', '12', '0']) {
        await page.keyboard.press('Tab');
        await page.keyboard.type(value);
      }
      await page.keyboard.press('Alt+KeyH');
      assert.equal((await page.evaluate(`(${boxText})('Form3', 'Picture1')`)).shown, '相関図: 5 点、χ 0～6、ｙ 0～12');
      await page.keyboard.press('Shift+Tab');
      assert.deepEqual(await page.evaluate(`(${focused})()`), { name: 'yymin', form: 'Form3' });
      await page.keyboard.press('Alt+KeyK');
      await focusReaches(page, 'Picture1', 'Form4');
      // The title label keeps its place in the order but, as on the desktop, takes no focus.
      await page.keyboard.press('Tab');
      assert.deepEqual(await page.evaluate(`(${focused})()`), { name: 'Command1', form: 'Form4' });
      // The verdict pictures' stores below the window's edge are hidden from screen readers,
      // focused too: what the window tells them names the report and the picture shown alone.
      const hidden = await page.evaluate(() => [...document.querySelectorAll('[data-form="Form4"] [aria-hidden="true"]')].map((e) => e.dataset.name).filter(Boolean));
      assert.deepEqual(hidden, ['Picture3', 'Picture4', 'Picture5']);
      await page.locator('[data-form="Form4"] [data-name="Picture3"]').focus();
      const told = await page.locator('[data-form="Form4"]').ariaSnapshot();
      assert.doesNotMatch(told, /危険率１％　相関関係あります|相関関係はありませんゾ/u, told);
      await page.locator('[data-form="Form4"] [data-name="Picture1"]').focus();
      await page.keyboard.press('Alt+KeyK');
      assert.match((await page.evaluate(`(${boxText})('Form4', 'Picture1')`)).shown, /\n（　危険率　５％）\n/u);
      assert.equal((await page.evaluate(`(${boxText})('Form4', 'Picture2')`)).label, '相関関係があります！（危険率５％）');
      // Escape closes no window.
      await page.keyboard.press('Escape');
      assert.deepEqual((await page.evaluate(`(${openWindows})()`)).forms, ['Form1', 'Form3', 'Form4']);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a double-click on 相関図\'s box draws once, as the desktop\'s box takes it', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage();
    try {
      await page.goto(site.url);
      await ready(page);
      await page.evaluate(`(${typeInto})('Form1', ${JSON.stringify(gridOf(PAIRS))})`);
      // Each in a fresh window: one click, two clicks apart, a double-click.
      const look = async (clicks) => {
        await page.evaluate(`(${clickOn})('Form1', 'Command1')`);
        await page.evaluate(`(${typeInto})('Form3', ${JSON.stringify(RANGES)})`);
        await clicks(page.locator('[data-form="Form3"] [data-name="Picture1"]'));
        await page.evaluate(`(${nextFrame})()`);
        const pixels = await page.evaluate(`(${boxPixels})('Form3', 'Picture1')`);
        await page.evaluate(`(${closeWindow})('Form3')`);
        return pixels;
      };
      const at = { position: { x: 300, y: 300 } };
      const first = await look((box) => box.click(at));
      const second = await look(async (box) => {
        await box.click(at);
        await page.waitForTimeout(700);
        await box.click(at);
      });
      assert.notEqual(second, first, 'the second drawing has its own look');
      assert.equal(await look((box) => box.dblclick(at)), first);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a message goes with Escape, as with Enter, and the focus goes back to its window', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage();
    try {
      await page.goto(site.url);
      await ready(page);
      for (const key of ['Escape', 'Enter']) {
        // データ読み込み without a file name: the desktop's message.
        await page.locator('[data-form="Form1"] [data-name="Command5"]').focus();
        await page.keyboard.press('Alt+KeyR');
        await page.waitForSelector('[data-name="message"]');
        assert.equal(await page.evaluate(`(${focused})()`).then((f) => f.name), 'OK');
        // A press on the covered window or on the message's text leaves the focus on OK.
        await page.mouse.click(20, 300);
        await page.locator('[data-name="message"]').click({ position: { x: 10, y: 40 } });
        assert.equal(await page.evaluate(`(${focused})()`).then((f) => f.name), 'OK');
        await page.keyboard.press(key);
        assert.deepEqual(await page.evaluate(`(${openWindows})()`), { forms: ['Form1'], messages: [] }, key);
        assert.deepEqual(await page.evaluate(`(${focused})()`), { name: 'Command5', form: 'Form1' }, key);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('Japanese input: a number committed in full width shows in ASCII and one Ctrl+Z takes it back; a cancelled one is no edit', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage();
    try {
      await page.goto(site.url);
      await ready(page);
      const cdp = await context.newCDPSession(page);
      const value = (name) => page.locator(`[data-form="Form1"] [data-name="${name}"]`).inputValue();
      const commit = async (text) => {
        await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
        await cdp.send('Input.insertText', { text });
      };
      // 「４５」 committed shows 45, and one Ctrl+Z takes the commit and its conversion back.
      await page.locator('[data-form="Form1"] [data-name="Text1(0)"]').focus();
      await commit('４５');
      assert.equal(await value('Text1(0)'), '45');
      await page.keyboard.press('Control+KeyZ');
      assert.equal(await value('Text1(0)'), '');
      // データ新規入力's undo step outlives a composition begun and cancelled.
      await page.keyboard.type('7');
      await page.evaluate(`(${clickOn})('Form1', 'Command4')`);
      await page.locator('[data-form="Form1"] [data-name="Text1(1)"]').focus();
      await cdp.send('Input.imeSetComposition', { text: '１', selectionStart: 1, selectionEnd: 1 });
      await cdp.send('Input.imeSetComposition', { text: '', selectionStart: 0, selectionEnd: 0 });
      await page.keyboard.press('Control+KeyZ');
      assert.equal(await value('Text1(0)'), '7');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a grid box keeps what the desktop\'s keeps: a whole number as ASCII, words as typed, a file line\'s bytes', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage();
    try {
      await page.goto(site.url);
      await ready(page);
      const typed = { 'Text1(0)': '－１．５', 'Text1(1)': 'ｄａｔｅ', 'Text1(2)': '1\u00002', 'Text1(3)': '1'.repeat(5000) };
      const kept = await page.evaluate(`(${typeInto})('Form1', ${JSON.stringify(typed)})`);
      assert.deepEqual(kept, { 'Text1(0)': '-1.5', 'Text1(1)': 'ｄａｔｅ', 'Text1(2)': '12', 'Text1(3)': '1'.repeat(4096) });
      assert.deepEqual((await page.evaluate(`(${openWindows})()`)).messages.map((m) => /4096 バイト/u.test(m)), [true]);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a long press on a grid box opens its context menu', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage({ hasTouch: true, isMobile: false });
    try {
      await page.goto(site.url);
      await ready(page);
      const box = await page.locator('[data-form="Form1"] [data-name="Text1(0)"]').boundingBox();
      const session = await context.newCDPSession(page);
      const point = [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }];
      await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
      await page.waitForTimeout(800);
      // The desktop's entries of a grid box in its order, worded and keyed as there, in its groups;
      // then the browser's files. Nothing typed yet: no undo, no redo, nothing to cut or copy.
      const t = await page.evaluate(`(${coreTexts})()`);
      const labels = [t.undo, t.redo, t.cut, t.copy, t.paste, t.erase, t.selectAll, t.copyWholeData, t.loadFromFile, t.writeToFile];
      assert.deepEqual(await page.evaluate(`(${menuEntries})()`), labels.map(shownCaption));
      assert.deepEqual(await page.evaluate(`(${menuAccessKeys})()`), labels.map(accessKeyOf));
      assert.ok(labels.slice(0, 8).every((label) => accessKeyOf(label) !== ''), 'the desktop keys these entries');
      assert.deepEqual(
        await page.evaluate(() => [...document.querySelectorAll('.context-menu > *')].map((e) => (e.classList.contains('menu-separator') ? '─' : e.disabled ? 'off' : 'on'))),
        ['off', 'off', '─', 'off', 'off', 'on', 'off', '─', 'off', '─', 'on', '─', 'on', 'on'],
      );
      await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await page.keyboard.press('Escape');
      assert.deepEqual(await page.evaluate(`(${menuEntries})()`), []);
      assert.deepEqual(await page.evaluate(`(${focused})()`), { name: 'Text1(0)', form: 'Form1' });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a long press\'s release presses nothing, and a tap on an entry of its menu then takes it', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage({ hasTouch: true, isMobile: false, permissions: ['clipboard-read', 'clipboard-write'] });
    try {
      await page.goto(site.url);
      await ready(page);
      await page.evaluate(`(${typeInto})('Form1', ${JSON.stringify(gridOf([[1, 2]]))})`);
      // What a click reaches once the page's own listeners have had it.
      await page.evaluate(() => {
        window.clicksSeen = [];
        document.addEventListener('click', (event) => window.clicksSeen.push(event.target.closest('[data-name]')?.dataset.name ?? ''));
      });
      const session = await context.newCDPSession(page);
      const touch = async (locator, ms) => {
        const box = await locator.boundingBox();
        await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: box.x + box.width / 2, y: box.y + box.height / 2 }] });
        await page.waitForTimeout(ms);
        await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await page.waitForTimeout(450);
      };
      // 終了 held: its menu opens under the finger, and lifting the finger presses neither 終了
      // nor what the menu shows there.
      await touch(page.locator('[data-form="Form1"] [data-name="Command2"]'), 800);
      assert.deepEqual(await page.evaluate(() => window.clicksSeen), []);
      assert.equal(await page.evaluate(`(${endingPage})()`), null);
      const t2 = await page.evaluate(`(${coreTexts})()`);
      assert.ok((await page.evaluate(`(${menuEntries})()`)).includes(shownCaption(t2.copyWholeData)), 'the menu stays open');
      await touch(page.locator('[data-name="contextMenu"] [role="menuitem"]', { hasText: shownCaption(t2.copyWholeData) }), 50);
      // The copy is written to the clipboard a moment later.
      const copied = await page.evaluate(async () => {
        for (let i = 0; i < 200; i++) {
          const text = await navigator.clipboard.readText();
          if (text) return text;
          await new Promise((done) => setTimeout(done, 50));
        }
        return '';
      });
      assert.match(copied, /^χ\tｙ\r\n1\t2\r\n/u);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  // The first tab's application goes by closing the tab or by 終了, whose ending page keeps the
  // tab: either way the second starts, and a start again in the first then waits in its turn.
  for (const { how, goes } of [
    { how: 'its tab closed', goes: (page) => page.close() },
    {
      how: '終了',
      goes: async (page) => {
        await page.bringToFront();
        await page.evaluate(`(${clickOn})('Form1', 'Command2')`);
        await page.waitForSelector('[data-name="ended"]', { timeout: 10_000 });
      },
    },
  ]) {
    test(`a second tab says in Japanese that the first has the application, and starts once it goes (${how})`, async (t) => {
      if (!browser) return skipBecause(t, why);
      const { context, page } = await openPage();
      try {
        await page.goto(site.url);
        await ready(page);
        const second = await context.newPage();
        await second.goto(site.url);
        await second.waitForSelector('html[data-ready="busy"]', { timeout: 30_000 });
        assert.match(await second.locator('[data-name="busy"]').textContent(), /別のタブでも開かれています/u);
        assert.equal(await second.locator('[data-form]').count(), 0);
        if (how === 'its tab closed') await second.screenshot({ path: join(SHOTS, 'chromium-second-tab.png') });
        await goes(page);
        await second.waitForSelector('html[data-ready="true"]', { timeout: 30_000 });
        assert.equal(await second.locator('[data-name="busy"]').count(), 0);
        if (how === '終了') {
          // もう一度始める(S) by its access key: this tab now waits for the second.
          await page.bringToFront();
          await page.keyboard.press('Alt+KeyS');
          await page.waitForSelector('html[data-ready="busy"]', { timeout: 30_000 });
        }
      } finally {
        await context.close();
      }
    });
  }
  test('the same pictures as the desktop: the lists as data, the points, the pixels', async (t) => {
    if (!browser) return skipBecause(t, why);
    const missing = await referenceMissing();
    if (missing) return skipBecause(t, missing);
    // The desk at its own size: scale 1, so each box's buffer has the box's own pixels.
    await comparePictures(assert, 'Chromium', inFreshPage({ viewport: { width: 802, height: 621 } }));
  });

  test('the wrapping labels break where the desktop\'s do, and none is cut off', async (t) => {
    if (!browser) return skipBecause(t, why);
    const missing = await referenceMissing();
    if (missing) return skipBecause(t, missing);
    await compareWrappedLabels(assert, inFreshPage());
  });

  test('「詳しい検定結果」 shows the desktop\'s rows whole on the screen, enabled only after 計算開始', async (t) => {
    if (!browser) return skipBecause(t, why);
    const missing = await referenceMissing();
    if (missing) return skipBecause(t, missing);
    const reference = await readReference();
    // The two classroom sets' p once differed from the desktop's in its fifteenth digit.
    for (const name of ['form4-five-pairs', 'form4', 'heights-and-weights', 'scores']) {
      const desktop = reference.exact[name];
      const { context, page, problems } = await openPage();
      try {
        await page.goto(site.url);
        await ready(page);
        const shown = await page.evaluate(`(${exactWindowRows})(${JSON.stringify(desktop.workFile)})`);
        assert.deepEqual(shown, { disabledBefore: true, disabledAfter: false, rows: desktop.rows, notes: desktop.notes, onScreen: true, rowsUnwrapped: true });
        if (name === 'form4-five-pairs') await page.screenshot({ path: join(SHOTS, 'chromium-exact-test.png') });
        // 「結果をテキストでコピー」 copies what the desktop's copies.
        await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(site.url).origin });
        assert.deepEqual(await page.evaluate(`(${copiedResults})()`), { exact: desktop.text, report: desktop.report });
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    }
  });

  test('the small windows: About whole over Form1 and beneath a message; 「詳しい検定結果」 refreshed in place; Ctrl+C copies the report', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage();
    try {
      await page.goto(site.url);
      await ready(page);
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(site.url).origin });
      const rect = (selector) => page.locator(selector).boundingBox();
      // F1 from Form1: About centred over it, whole on the screen.
      await page.locator('[data-form="Form1"] [data-name="Command1"]').focus();
      await page.keyboard.press('F1');
      const about = await rect('[data-form="AboutWindow"]');
      const form1 = await rect('[data-form="Form1"]');
      assert.ok(about.x >= form1.x && about.x + about.width <= form1.x + form1.width && about.y >= 0 && about.y + about.height <= 768, JSON.stringify({ about, form1 }));
      // A message over Form1 goes over About too, which takes nothing until it is gone.
      await page.evaluate(`(${clickOn})('Form1', 'Command5')`);
      await page.waitForSelector('[data-name="message"]');
      const covered = await page.evaluate(() => {
        const ok = document.querySelector('[data-name="message"] [data-name="OK"]').getBoundingClientRect();
        const hit = document.elementFromPoint(ok.x + ok.width / 2, ok.y + ok.height / 2);
        return { hit: hit?.dataset.name, inert: document.querySelector('[data-form="AboutWindow"]').inert };
      });
      assert.deepEqual(covered, { hit: 'OK', inert: true });
      await page.keyboard.press('Enter');
      assert.equal(await page.evaluate(() => document.querySelector('[data-form="AboutWindow"]').inert), false);
      await page.keyboard.press('Escape');

      // 検定 with 「詳しい検定結果」 open: a later 計算開始 refreshes it where it is, the focus kept.
      await page.evaluate(`(${typeInto})('Form1', ${JSON.stringify(gridOf(PAIRS))})`);
      await page.evaluate(`(${clickOn})('Form1', 'Command1')`);
      await page.evaluate(`(${typeInto})('Form3', ${JSON.stringify(RANGES)})`);
      await page.evaluate(`(${clickOn})('Form3', 'Command2')`);
      await page.locator('[data-form="Form4"] [data-name="Command1"]').press('Enter');
      const { exactTestAction } = await page.evaluate(`(${coreTexts})()`);
      await page.locator('[data-form="Form4"] [data-name="Picture1"]').click({ button: 'right' });
      await page.locator(`.context-menu [data-name="${exactTestAction}"]`).click();
      const opened = await rect('[data-form="ExactTestWindow"]');
      await page.locator('[data-form="Form4"] [data-name="Command1"]').press('Enter');
      assert.deepEqual(await page.evaluate(`(${focused})()`), { name: 'Command1', form: 'Form4' });
      assert.deepEqual(await rect('[data-form="ExactTestWindow"]'), opened);
      // Ctrl+C on 計算開始 copies the report's picture, as 「画像をコピー」 does.
      await page.evaluate(() => navigator.clipboard.writeText('before'));
      await page.keyboard.press('Control+KeyC');
      await page.waitForFunction(async () => (await navigator.clipboard.read()).some((item) => item.types.includes('image/png')), null, { timeout: 10_000 });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('「画像として保存…」 downloads the box at 1× and 2× with the desktop\'s 96 and 192 dpi', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage({ acceptDownloads: true });
    try {
      await page.goto(site.url);
      await ready(page);
      await page.evaluate(`(${typeInto})('Form1', ${JSON.stringify(gridOf(PAIRS))})`);
      await page.evaluate(`(${clickOn})('Form1', 'Command1')`);
      await page.evaluate(`(${typeInto})('Form3', ${JSON.stringify(RANGES)})`);
      await page.evaluate(`(${clickOn})('Form3', 'Command1')`);
      const texts = await page.evaluate(`(${coreTexts})()`);
      for (const [scale, perMetre] of [[1, 3780], [2, 7559]]) {
        await page.locator('[data-form="Form3"] [data-name="Picture1"]').click({ button: 'right' });
        await page.locator('[data-name="contextMenu"] [role="menuitem"]', { hasText: shownCaption(texts.saveImage) }).click();
        const download = page.waitForEvent('download');
        await page.locator(`[data-name="Png${scale}x"]`).click();
        const bytes = await readFile(await (await download).path());
        const png = decodePng(bytes);
        const box = await page.evaluate(() => document.querySelector('[data-form="Form3"] [data-name="Picture1"] canvas.drawing').offsetWidth);
        assert.equal(png.width, box * scale);
        const at = bytes.indexOf('pHYs');
        assert.ok(at > 0, 'a resolution');
        assert.deepEqual([bytes.readUInt32BE(at + 4), bytes.readUInt32BE(at + 8), bytes[at + 12]], [perMetre, perMetre, 1], `${96 * scale} dpi`);
      }
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('what was kept in IndexedDB is found there once OPFS can write, and a store that will not read back keeps it', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage();
    try {
      // A browser without writable streams (an iPad before its Safari had them) keeps both in IndexedDB.
      const visit = async (fault) => {
        const fresh = await context.newPage();
        fresh.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
        if (fault) await fresh.addInitScript(fault);
        await fresh.goto(site.url);
        await fresh.waitForSelector('html[data-ready]', { timeout: 30_000 });
        return fresh;
      };
      await page.close();
      let tab = await visit(() => delete FileSystemFileHandle.prototype.createWritable);
      const grid = gridOf(PAIRS.slice(0, 3));
      await tab.evaluate(`(${typeInto})('Form1', ${JSON.stringify(grid)})`);
      await tab.fill('[data-form="Form1"] [data-name="txtTargetFile"]', 'class1.txt');
      await tab.evaluate(`(${clickOn})('Form1', 'Command6')`);
      await tab.waitForFunction(() => [...document.querySelectorAll('[data-name="File1"] option')].some((o) => o.textContent === 'class1.txt'));
      await tab.evaluate(`(${clickOn})('Form1', 'Command1')`);
      await tab.waitForSelector('[data-form="Form3"]', { timeout: 10_000 });
      await tab.close();
      // The same browser with writable streams: the grid and the file are where they were.
      tab = await visit(null);
      const kept = PAIRS.slice(0, 3).flat().map(String);
      assert.deepEqual((await tab.evaluate(`(${gridTexts})()`)).slice(0, 6), kept);
      assert.deepEqual(await tab.evaluate(() => [...document.querySelectorAll('[data-form="Form1"] [data-name="File1"] option')].map((o) => o.textContent)), ['class1.txt']);
      await tab.close();
      // A store that will not read back: said, and what it keeps is not written over.
      tab = await visit(STORAGE_FAULTS.unreadable);
      assert.match(await tab.evaluate(() => document.querySelector('[data-name="message"] p')?.textContent ?? ''), STORAGE_FAULT_AT_START.unreadable);
      await tab.click('[data-name="message"] [data-name="OK"]');
      await tab.evaluate(`(${typeInto})('Form1', ${JSON.stringify(gridOf([[7, 8]]))})`);
      await tab.evaluate(`(${clickOn})('Form1', 'Command1')`);
      await tab.waitForSelector('[data-form="Form3"]', { timeout: 10_000 });
      await tab.close();
      tab = await visit(null);
      assert.deepEqual((await tab.evaluate(`(${gridTexts})()`)).slice(0, 6), kept);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a full storage quota, no storage at all or a store that will not read back: a Japanese message, and nothing typed is lost', async (t) => {
    if (!browser) return skipBecause(t, why);
    for (const [kind, stub] of Object.entries(STORAGE_FAULTS)) {
      const { context, page, problems } = await openPage();
      try {
        await page.addInitScript(stub);
        await page.goto(site.url);
        await page.waitForSelector('html[data-ready]', { timeout: 30_000 });
        const message = () => page.evaluate(() => document.querySelector('[data-name="message"] p')?.textContent ?? null);
        if (STORAGE_FAULT_AT_START[kind]) {
          assert.match(await message(), STORAGE_FAULT_AT_START[kind], 'said at the start');
          await page.click('[data-name="message"] [data-name="OK"]');
        }
        const grid = gridOf(PAIRS);
        await page.evaluate(`(${typeInto})('Form1', ${JSON.stringify(grid)})`);
        await page.evaluate(`(${clickOn})('Form1', 'Command1')`);
        if (kind === 'full') {
          await page.waitForSelector('[data-name="message"]', { timeout: 10_000 });
          assert.match(await message(), /保存領域がいっぱい/u);
          await page.screenshot({ path: join(SHOTS, 'chromium-storage-full.png') });
          await page.click('[data-name="message"] [data-name="OK"]');
          assert.deepEqual((await page.evaluate(`(${openWindows})()`)).forms, ['Form1'], 'the view waits for the work file');
          // データ保存 into the application's folder, refused the same way, says so by its kind.
          await page.fill('[data-form="Form1"] [data-name="txtTargetFile"]', 'class1.txt');
          await page.evaluate(`(${clickOn})('Form1', 'Command6')`);
          await page.waitForSelector('[data-name="message"]', { timeout: 10_000 });
          assert.match(await message(), /ディスクの空き容量がありません/u);
          await page.click('[data-name="message"] [data-name="OK"]');
        } else {
          // The work file lives in the module's memory: the views work in this tab.
          await page.waitForSelector('[data-form="Form3"]', { timeout: 10_000 });
          await page.click('[data-form="Form3"] .close');
        }
        assert.deepEqual(await page.evaluate(`(${gridTexts})()`), PAIRS.flat().map(String), 'the grid as typed');
        // 終了 ends the page all the same; where the emptied work file could not be kept, it
        // says first what the next start will show.
        await page.evaluate(`(${clickOn})('Form1', 'Command2')`);
        if (kind === 'full') {
          await page.waitForSelector('[data-name="message"]', { timeout: 10_000 });
          assert.equal(await message(), 'ブラウザーの保存領域に書けなかったため、作業ファイルを空にできませんでした。\n次に開いたとき、最後に保存できたデータがもう一度表に入ります。');
          await page.click('[data-name="message"] [data-name="OK"]');
        }
        await page.waitForSelector('[data-name="ended"]', { timeout: 10_000 });
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    }
  });

  test('a paste keeps to the desktop box\'s rule: breaks at the ends dropped, those inside spaces, full-width numbers in ASCII', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage({ permissions: ['clipboard-read', 'clipboard-write'] });
    try {
      await page.goto(site.url);
      await ready(page);
      const box = (form, name) => page.locator(`[data-form="${form}"] [data-name="${name}"]`);
      // The box's text before, the selection's start and end, the clipboard, and what Ctrl+V
      // leaves; Ctrl+Z then gives the text before back.
      const cases = [
        ['Form1', 'txtTargetFile', '', 0, 0, '\nfoo.txt\n', 'foo.txt'],
        ['Form1', 'txtTargetFile', 'ab.txt', 2, 2, '\r\ncd\r\n', 'ab cd .txt'],
        ['Form1', 'txtTargetFile', 'old.txt', 0, 7, '\r\n\r\nnew.txt', 'new.txt'],
        // A full-width number goes in converted, in one edit: one Ctrl+Z leaves no 「４５」.
        ['Form1', 'Text1(0)', '', 0, 0, '４５', '45'],
        ['Form1', 'Text1(1)', '1', 1, 1, '．５', '1.5'],
      ];
      for (const [form, name, text, from, to, pasted, kept] of cases) {
        await box(form, name).evaluate((element, [value, a, b]) => {
          element.value = value;
          element.focus();
          element.setSelectionRange(a, b);
        }, [text, from, to]);
        await page.evaluate((value) => navigator.clipboard.writeText(value), pasted);
        await page.keyboard.press('Control+V');
        assert.equal(await box(form, name).inputValue(), kept, JSON.stringify(pasted));
        await page.keyboard.press('Control+Z');
        assert.equal(await box(form, name).inputValue(), text, `${JSON.stringify(pasted)} taken back`);
      }
      // 相関図's one-line range box, and 貼り付け of a grid box's menu, by the same rules.
      await page.evaluate(`(${clickOn})('Form1', 'Command1')`);
      await box('Form3', 'yymin').evaluate((element) => element.focus());
      await page.evaluate((value) => navigator.clipboard.writeText(value), '\n３０\n');
      await page.keyboard.press('Control+V');
      assert.equal(await box('Form3', 'yymin').inputValue(), '30');
      await page.evaluate(`(${closeWindow})('Form3')`);
      await page.evaluate((value) => navigator.clipboard.writeText(value), '１２');
      await box('Form1', 'Text1(0)').click({ button: 'right' });
      await page.locator('[data-name="contextMenu"] [role="menuitem"]', { hasText: /^貼り付け/u }).click();
      // The entry reads the clipboard, which answers later.
      await page.waitForFunction(() => document.querySelector('[data-form="Form1"] [data-name="Text1(0)"]').value !== '', null, { timeout: 10_000 }).catch(() => undefined);
      assert.equal(await box('Form1', 'Text1(0)').inputValue(), '12');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a blocked clipboard: each paste and copy says so in Japanese, and the data and the views stay', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems } = await openPage();
    try {
      await page.addInitScript(blockClipboard);
      await page.goto(site.url);
      await ready(page);
      const grid = gridOf(PAIRS);
      await page.evaluate(`(${typeInto})('Form1', ${JSON.stringify(grid)})`);
      const texts = await page.evaluate(`(${coreTexts})()`);
      const said = async (open, label) => {
        await open();
        await page.locator(`[data-name="contextMenu"] [data-name="${label}"]`).click();
        await page.waitForSelector('[data-name="message"]', { timeout: 10_000 }).catch(() => assert.fail(`${label}: no message`));
        const text = await page.locator('[data-name="message"] p').textContent();
        await page.click('[data-name="message"] [data-name="OK"]');
        return text;
      };
      const rightClick = (form, name) => () => page.locator(`[data-form="${form}"] [data-name="${name}"]`).click({ button: 'right' });
      // The text box's own copy goes by the keyboard's menu key, so that the selection stays.
      const selected = (name) => async () => {
        await page.locator(`[data-form="Form1"] [data-name="${name}"]`).evaluate((box) => box.select());
        await page.keyboard.press('Shift+F10');
      };
      const refused = /^ブラウザーがクリップボードを使わせませんでした。\n/u;
      const roads = [
        [rightClick('Form1', 'Text1(3)'), texts.paste, /何も貼り付けていません。/u],
        [rightClick('Form1', 'Label1'), texts.copyWholeData, /データはコピーしていません。入力したデータはそのまま残っています。$/u],
        [selected('Text1(0)'), texts.copy, /データはコピーしていません。/u],
      ];
      for (const [open, label, rest] of roads) {
        const text = await said(open, label);
        assert.match(text, refused, label);
        assert.match(text, rest, label);
      }
      await page.evaluate(`(${clickOn})('Form1', 'Command1')`);
      await page.evaluate(`(${typeInto})('Form3', ${JSON.stringify(RANGES)})`);
      await page.evaluate(`(${clickOn})('Form3', 'Command1')`);
      assert.match(await said(rightClick('Form3', 'Picture1'), texts.copyImage), /画像はコピーしていません。「画像として保存…」で保存できます。$/u);
      await page.evaluate(`(${clickOn})('Form3', 'Command2')`);
      await page.evaluate(`(${clickOn})('Form4', 'Command1')`);
      assert.match(await said(rightClick('Form4', 'Picture1'), texts.copyResultText), /データはコピーしていません。/u);
      await page.screenshot({ path: join(SHOTS, 'chromium-clipboard-blocked.png') });
      assert.deepEqual((await page.evaluate(`(${openWindows})()`)).forms, ['Form1', 'Form3', 'Form4'], 'the views stay open');
      assert.match((await page.evaluate(`(${boxText})('Form4', 'Picture1')`)).shown, /サンプルサイズ {2}ｎ＝ {3}12\n/u);
      assert.deepEqual(await page.evaluate(`(${gridTexts})()`), PAIRS.flat().map(String), 'the grid as typed');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
