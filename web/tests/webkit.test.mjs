// The page in WebKit (Debian's WebKitGTK MiniBrowser), driven through WebKitWebDriver by
// selenium-webdriver on an Xvfb display of its own behind a fresh auth cookie: Form1 from the
// core's table, Alt+letter, no resource from another origin, the page from the service worker
// once the server is gone, a rebuilt site at the next start, and the storage's and clipboard's
// refusals.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { FORM1_CAPTION, SHOTS, buildStampOf, restampBuild, serveSiteCopy, skipBecause } from './support.mjs';
import { aboutVersion, takesOver, workerControls, workerStates } from './worker-support.mjs';
import { STORAGE_FAULTS, STORAGE_FAULT_AT_START, addFaultScript } from './faults.mjs';
import { startWebKit } from './webkit-session.mjs';
import {
  PAIRS,
  RANGES,
  boxPixel,
  boxPixels,
  closeWindow,
  deskLooks,
  nextFrame,
  boxText,
  clickOn,
  coreTexts,
  desktopWorkFile,
  endingPage,
  focused,
  gridOf,
  gridTexts,
  looksOfTwoPasses,
  openWindows,
  pointCentre,
  storedWorkFile,
  typeInto,
} from './roads.mjs';
import { comparePictures, compareWrappedLabels, exactWindowRows, readReference, referenceMissing } from './pictures.mjs';

const TIMEOUT = 110_000;

let session = null;
let why = null;
let driver = null;
let site = null;

before(async () => {
  session = await startWebKit();
  ({ why, driver, site } = session);
});

after(async () => {
  await session?.close();
});

/** The window sized so that its viewport is `width` × `height` CSS pixels. */
async function viewportOf(width, height) {
  const inner = await driver.executeScript('return [innerWidth, innerHeight, outerWidth, outerHeight];');
  const [w, h, ow, oh] = inner;
  await driver.manage().window().setRect({ width: width + (ow - w), height: height + (oh - h) });
}

/** The window sized so that the desk stands at scale 1: each box's buffer has its own pixels. */
function deskAtItsOwnSize() {
  return viewportOf(802, 621);
}

/** Runs one of the roads' page functions in the page, with its arguments. */
function inPage(fn, ...args) {
  return driver.executeScript(`return (${fn})(...arguments);`, ...args);
}

/** Runs an async page function in the page; a rejection comes back as { error }. */
function inPageAsync(fn, ...args) {
  return driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1]; (${fn})(...${JSON.stringify(args)}).then(done, (e) => done({ error: String(e) }));`,
  );
}

/**
 * 終了 and again, after a test that leaves data, passed or failed: the tests after it start
 * from an empty work file. A load first, so that no window a failure left open is in the way.
 */
async function endAndStartAgain() {
  await driver.get(site.url);
  await ready();
  await inPage(clickOn, 'Form1', 'Command2');
  await driver.wait(async () => (await inPage(endingPage)) !== null, 10_000, 'no ending page');
  await driver.executeScript(`document.querySelector('[data-name="startAgain"]').click();`);
  await ready();
}

/** Runs an async page function with its arguments in the site loaded afresh, once it is ready. */
async function inFreshPage(fn, ...args) {
  await driver.get(site.url);
  await ready();
  return inPageAsync(fn, ...args);
}

async function shot(name) {
  await writeFile(join(SHOTS, name), await driver.takeScreenshot(), 'base64');
}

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
    assert.deepEqual(await inPage(focused), { name: 'Command1', form: 'Form1' });
    await writeFile(join(SHOTS, 'webkit-form1.png'), await driver.takeScreenshot(), 'base64');
    await driver.executeScript('document.activeElement?.blur();');
    // Alt+E presses 終了(&E): the ending page with its button focused.
    await driver.actions().keyDown(Key.ALT).sendKeys('e').keyUp(Key.ALT).perform();
    await driver.wait(async () => (await inPage(endingPage)) !== null, 10_000, 'no ending page');
    assert.equal((await inPage(focused)).name, 'startAgain');
    assert.deepEqual(await foreignResources(), []);
  });

  test('Form1 painted before the core is taken over, its boxes released; the bundled answer is the core\'s', async (t) => {
    if (!driver) return skipBecause(t, why);
    await driver.get(site.url);
    await ready();
    const state = await driver.executeScript(`
      const form1 = document.querySelector('[data-form="Form1"]');
      return {
        painted: document.documentElement.dataset.painted ?? null,
        windows: document.querySelectorAll('[data-form="Form1"]').length,
        busy: form1.getAttribute('aria-busy'),
        held: [...form1.querySelectorAll('input, textarea')].filter((box) => box.readOnly).length,
      };`);
    assert.deepEqual(state, { painted: 'true', windows: 1, busy: null, held: 0 });
    const { bundled, fresh } = await driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      (async () => {
        const { firstLook } = await import('./main.js');
        const core = await (await import('./soukan-core.js')).default();
        const tables = Object.fromEntries(['Form1', 'Form2', 'Form3', 'Form4'].map((name) => [name, core.windowTable(name)]));
        return { bundled: firstLook, fresh: { version: core.version(), tables, fixedTexts: core.fixedTexts() } };
      })().then(done, (e) => done({ error: String(e) }));`);
    assert.deepEqual(bundled, fresh);
  });

  test('the roads: pairs, 相関図, 検定, 相関表; reload keeps the work file, 終了 resets it', async (t) => {
    if (!driver) return skipBecause(t, why);
    await driver.get(site.url);
    await ready();
    const grid = gridOf(PAIRS);
    grid['Text1(0)'] = '１４８';
    assert.equal((await inPage(typeInto, 'Form1', grid))['Text1(0)'], '148');
    await shot('webkit-form1-typed.png');
    await inPage(clickOn, 'Form1', 'Command1');
    assert.deepEqual(Buffer.from(await inPage(storedWorkFile)), desktopWorkFile(PAIRS));
    await inPage(typeInto, 'Form3', RANGES);
    await inPage(clickOn, 'Form3', 'Command1');
    assert.equal((await inPage(boxText, 'Form3', 'Picture1')).shown, '相関図: 12 点、χ 140～190、ｙ 30～80');
    for (const pair of [PAIRS[0], PAIRS[11]]) {
      const c = pointCentre(pair);
      assert.deepEqual(await inPage(boxPixel, 'Form3', 'Picture1', c.x + 3, c.y + 0.5), [255, 0, 0]);
    }
    await shot('webkit-form3.png');
    await inPage(clickOn, 'Form3', 'Command2');
    await inPage(clickOn, 'Form4', 'Command1');
    const report = await inPage(boxText, 'Form4', 'Picture1');
    assert.match(report.shown, /\nサンプルサイズ {2}ｎ＝ {3}12\n/u);
    assert.match(report.shown, /\n（　危険率　１％）\nつまり　ｘ と ｙ の間に相関関係がある\n$/u);
    assert.equal((await inPage(boxText, 'Form4', 'Picture2')).label, '危険率１％　相関関係あります！！');
    assert.deepEqual(await inPage(boxPixel, 'Form4', 'Picture2', 2, 2), [0, 0, 0]);
    await shot('webkit-form4.png');
    await driver.executeScript(`document.querySelector('[data-form="Form4"] .close').click();`);
    await driver.executeScript(`document.querySelector('[data-form="Form3"] .close').click();`);
    assert.deepEqual((await inPage(openWindows)).forms, ['Form1']);
    await inPage(clickOn, 'Form1', 'Command3');
    await inPage(typeInto, 'Form2', { xxmax: '１９０', xxmin: '140', yymax: '80', yymin: '30' });
    await inPage(clickOn, 'Form2', 'Command1');
    const table = (await inPage(boxText, 'Form2', 'Picture1')).shown.split('\n');
    assert.deepEqual(table.slice(0, 2), ['相関表: 12 点、χ 140～190、ｙ 30～80', 'χ の階級: 140～、150～、160～、170～、180～190']);
    assert.deepEqual(table.slice(4, 6), ['ｙ 50～: 0、1、5、0、0', 'ｙ 40～: 1、2、0、0、0']);
    await shot('webkit-form2.png');
    await driver.executeScript(`document.querySelector('[data-form="Form2"] .close').click();`);

    await driver.navigate().refresh();
    await ready();
    assert.deepEqual(await inPage(gridTexts), PAIRS.flat().map(String));
    await inPage(clickOn, 'Form1', 'Command2');
    await driver.wait(async () => (await inPage(endingPage)) !== null, 10_000, 'no ending page');
    assert.deepEqual(await inPage(storedWorkFile), [13, 10]);
    assert.deepEqual(await inPage(endingPage), { text: '終了しました。', button: 'もう一度始める(S)' });
    await shot('webkit-ended.png');
    await driver.executeScript(`document.querySelector('[data-name="startAgain"]').click();`);
    await ready();
    assert.deepEqual(await inPage(gridTexts), []);
    assert.deepEqual(await foreignResources(), []);
  });

  test('an iPad turned both ways: the desk fits unreflowed, and a drawing stays through the turns and under a window', async (t) => {
    if (!driver) return skipBecause(t, why);
    t.after(endAndStartAgain);
    // An iPad's viewport in landscape and in portrait, where the desk is scaled below 1 and the
    // boxes' buffers go from two pixels to one.
    await viewportOf(1024, 768);
    await driver.get(site.url);
    await ready();
    const first = await inPage(deskLooks);
    assert.equal(first.viewport, '1024×768');
    assert.ok(first.fits, JSON.stringify(first.desk));
    const grid = gridOf(PAIRS, 120);
    await inPage(typeInto, 'Form1', grid);
    await inPage(clickOn, 'Form1', 'Command1');
    await inPage(typeInto, 'Form3', RANGES);
    await inPage(clickOn, 'Form3', 'Command1');
    const ring = pointCentre(PAIRS[0]);
    assert.deepEqual(await inPage(boxPixel, 'Form3', 'Picture1', ring.x + 3, ring.y + 0.5), [255, 0, 0]);
    const drawn = await inPage(boxPixels, 'Form3', 'Picture1');
    assert.match(drawn, /^1214x1134:/);

    // Covered by 検定's window and uncovered again: the same pixels.
    await inPage(clickOn, 'Form3', 'Command2');
    await inPage(closeWindow, 'Form4');
    assert.equal(await inPage(boxPixels, 'Form3', 'Picture1'), drawn);

    await viewportOf(768, 1024);
    await inPage(nextFrame);
    const turned = await inPage(deskLooks);
    assert.equal(turned.viewport, '768×1024');
    assert.ok(turned.fits, JSON.stringify(turned.desk));
    assert.deepEqual(turned.places, first.places);
    assert.deepEqual(await inPage(boxPixel, 'Form3', 'Picture1', ring.x + 3, ring.y + 0.5), [255, 0, 0]);
    assert.match(await inPage(boxPixels, 'Form3', 'Picture1'), /^607x567:/);
    assert.equal((await inPage(boxText, 'Form3', 'Picture1')).shown, '相関図: 12 点、χ 140～190、ｙ 30～80');

    await viewportOf(1024, 768);
    await inPage(nextFrame);
    assert.deepEqual((await inPage(deskLooks)).desk, first.desk);
    assert.equal(await inPage(boxPixels, 'Form3', 'Picture1'), drawn);
    await inPage(closeWindow, 'Form3');
  });

  test('a window opened again paints on its last one\'s canvases what a first window paints', async (t) => {
    if (!driver) return skipBecause(t, why);
    t.after(endAndStartAgain);
    await driver.get(site.url);
    await ready();
    const run = async (fn, ...args) => {
      const answer = await driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1];
         Promise.resolve().then(() => (${fn})(...${JSON.stringify(args)})).then((value) => done({ value }), (e) => done({ error: String(e) }));`,
      );
      if (answer.error) throw new Error(answer.error);
      return answer.value;
    };
    const { first, second, sameCanvases } = await looksOfTwoPasses(run);
    assert.ok(sameCanvases);
    for (const [step, pixels] of Object.entries(first)) assert.ok(second[step] === pixels, step);
    assert.ok(first.report !== first.reportBefore);
  });

  test('a double-click on 相関図\'s box draws once, as the desktop\'s box takes it', async (t) => {
    if (!driver) return skipBecause(t, why);
    t.after(endAndStartAgain);
    const { By } = await import('selenium-webdriver');
    await driver.get(site.url);
    await ready();
    await inPage(typeInto, 'Form1', gridOf(PAIRS, 120));
    // Each in a fresh window: one click, two clicks apart, a double-click. WebKit counts the
    // clicks at one place itself, by the time between them, even across windows: each look's
    // clicks go well after the last look's, and the page notes each click's count, so that
    // the two clicks apart are seen as two single clicks and the double-click as one.
    const clicksSeen = () => inPage(() => window.clicksSeen);
    const apart = () => driver.sleep(1500);
    const look = async (clicks) => {
      await apart();
      await inPage(clickOn, 'Form1', 'Command1');
      await inPage(typeInto, 'Form3', RANGES);
      await inPage(() => {
        window.clicksSeen = [];
        document
          .querySelector('[data-form="Form3"] [data-name="Picture1"]')
          .addEventListener('click', (event) => window.clicksSeen.push(event.detail), true);
      });
      await clicks(await driver.findElement(By.css('[data-form="Form3"] [data-name="Picture1"]')));
      await inPage(nextFrame);
      const pixels = await inPage(boxPixels, 'Form3', 'Picture1');
      const counts = await clicksSeen();
      await inPage(closeWindow, 'Form3');
      return { pixels, counts };
    };
    const first = await look((box) => driver.actions().click(box).perform());
    const second = await look(async (box) => {
      await driver.actions().click(box).perform();
      // The next click goes well after the page has had this one, whatever the load.
      await driver.wait(async () => (await clicksSeen()).length === 1, 10_000);
      await apart();
      await driver.actions().click(box).perform();
      await driver.wait(async () => (await clicksSeen()).length === 2, 10_000);
    });
    assert.deepEqual(second.counts, [1, 1], 'two single clicks');
    assert.notEqual(second.pixels, first.pixels, 'the second drawing has its own look');
    const double = await look((box) => driver.actions().doubleClick(box).perform());
    assert.deepEqual(double.counts, [1, 2], 'a double-click');
    assert.equal(double.pixels, first.pixels);
  });

  test('a message goes with Escape, as with Enter, and the focus goes back to its window', async (t) => {
    if (!driver) return skipBecause(t, why);
    const { Key } = await import('selenium-webdriver');
    await driver.get(site.url);
    await ready();
    for (const key of [Key.ESCAPE, Key.ENTER]) {
      // データ読み込み without a file name: the desktop's message.
      await driver.actions().keyDown(Key.ALT).sendKeys('r').keyUp(Key.ALT).perform();
      await driver.wait(async () => (await inPage(focused)).name === 'OK', 10_000).catch(() => undefined);
      assert.equal((await inPage(focused)).name, 'OK');
      await driver.actions().sendKeys(key).perform();
      assert.deepEqual(await inPage(openWindows), { forms: ['Form1'], messages: [] });
      assert.deepEqual(await inPage(focused), { name: 'Command5', form: 'Form1' });
    }
  });

  test('keyboard only: Tab into the grid, Alt+Z, Tab through the ranges, Alt+H, Alt+K twice', async (t) => {
    if (!driver) return skipBecause(t, why);
    const { Key } = await import('selenium-webdriver');
    await driver.get(site.url);
    await ready();
    const press = (...keys) => driver.actions().sendKeys(...keys).perform();
    const alt = (letter) => driver.actions().keyDown(Key.ALT).sendKeys(letter).keyUp(Key.ALT).perform();
    const focusReaches = async (name, form) => {
      await driver
        .wait(async () => {
          const now = await inPage(focused);
          return now.name === name && now.form === form;
        }, 10_000)
        .catch(() => undefined);
      assert.deepEqual(await inPage(focused), { name, form });
    };
    await focusReaches('Command1', 'Form1');
    for (let i = 0; i < 10; i++) await press(Key.TAB);
    await focusReaches('Text1(0)', 'Form1');
    // Shift+Tab goes back in the designed order (WebKit names the key "Unidentified"), then on.
    const shiftTab = () => driver.actions().keyDown(Key.SHIFT).sendKeys(Key.TAB).keyUp(Key.SHIFT).perform();
    await shiftTab();
    await focusReaches('txtTargetFile', 'Form1');
    await shiftTab();
    await focusReaches('Command6', 'Form1');
    await press(Key.TAB, Key.TAB);
    await focusReaches('Text1(0)', 'Form1');
    for (const value of [1, 2, 2, 4, 3, 6, 4, 8, 5, 10]) await press(String(value), Key.TAB);
    await alt('z');
    await focusReaches('Picture1', 'Form3');
    for (const value of ['6', '0', '12', '0']) await press(Key.TAB, value);
    await alt('h');
    assert.equal((await inPage(boxText, 'Form3', 'Picture1')).shown, '相関図: 5 点、χ 0～6、ｙ 0～12');
    await alt('k');
    await focusReaches('Picture1', 'Form4');
    await alt('k');
    await driver.wait(async () => /危険率/u.test((await inPage(boxText, 'Form4', 'Picture1')).shown), 10_000).catch(() => undefined);
    assert.match((await inPage(boxText, 'Form4', 'Picture1')).shown, /\n（　危険率　５％）\n/u);
    await press(Key.ESCAPE);
    assert.deepEqual((await inPage(openWindows)).forms, ['Form1', 'Form3', 'Form4']);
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
  test('a rebuilt site runs whole from the start after its worker came, and About names the build that runs', async (t) => {
    if (!driver) return skipBecause(t, why);
    const copy = await serveSiteCopy();
    try {
      const { Key } = await import('selenium-webdriver');
      const first = await buildStampOf(copy.root);
      const next = '20991231-235959';
      const about = async () => {
        await driver.actions().sendKeys(Key.F1).perform();
        await driver.wait(async () => inPage(() => document.querySelector('[data-form="AboutWindow"]') !== null), 10_000, 'F1 opened no About');
        return inPage(aboutVersion);
      };
      await driver.get(copy.url);
      await ready();
      assert.equal(await inPageAsync(workerControls), 'controlled');
      assert.match(await about(), new RegExp(`^バージョン \\d+\\.\\d+\\nブラウザ版（ビルド ${first}）$`, 'u'));

      await restampBuild(copy.root, next);
      await driver.navigate().refresh();
      await ready();
      assert.match(await about(), new RegExp(`（ビルド ${first}）`, 'u'), 'no build changes under a running page');
      if ((await inPageAsync(takesOver, next, 25_000)) !== true)
        throw new Error(`the rebuilt site's worker did not take over within 25 s: ${await inPageAsync(workerStates)}`);
      // The next start is the new build, module and all, with the server gone.
      copy.server.closeAllConnections?.();
      await new Promise((done) => copy.server.close(done));
      await driver.navigate().refresh();
      await ready();
      assert.match(await about(), new RegExp(`（ビルド ${next}）`, 'u'));
      await shot('webkit-about-new-build.png');
      assert.deepEqual(await foreignResources(), []);
    } finally {
      await copy.close();
    }
  });

  test('the same pictures as the desktop: the lists as data, the points, the pixels', async (t) => {
    if (!driver) return skipBecause(t, why);
    const missing = await referenceMissing();
    if (missing) return skipBecause(t, missing);
    await deskAtItsOwnSize();
    await comparePictures(assert, 'WebKit', inFreshPage);
  });

  test('the wrapping labels break where the desktop\'s do, and none is cut off', async (t) => {
    if (!driver) return skipBecause(t, why);
    const missing = await referenceMissing();
    if (missing) return skipBecause(t, missing);
    await compareWrappedLabels(assert, inFreshPage);
  });

  test('「詳しい検定結果」 shows the desktop\'s rows whole on the screen, enabled only after 計算開始', async (t) => {
    if (!driver) return skipBecause(t, why);
    const missing = await referenceMissing();
    if (missing) return skipBecause(t, missing);
    const reference = (await readReference()).exact;
    await driver.manage().window().setRect({ width: 1366, height: 768 });
    // The classroom set's p once differed from the desktop's in its fifteenth digit.
    for (const name of ['form4-five-pairs', 'heights-and-weights']) {
      const desktop = reference[name];
      await driver.get(site.url);
      await ready();
      const shown = await driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1]; (${exactWindowRows})(${JSON.stringify(desktop.workFile)}).then(done, (e) => done({ error: String(e) }));`,
      );
      assert.deepEqual(shown, { disabledBefore: true, disabledAfter: false, rows: desktop.rows, notes: desktop.notes, onScreen: true, rowsUnwrapped: true }, name);
      if (name === 'form4-five-pairs') await shot('webkit-exact-test.png');
    }
  });

  test('a full storage quota, no storage at all or a store that will not read back: a Japanese message, and nothing typed is lost', async (t) => {
    if (!driver) return skipBecause(t, why);
    const copy = await serveSiteCopy();
    try {
      await addFaultScript(copy.root);
      const message = () => inPage(() => document.querySelector('[data-name="message"] p')?.textContent ?? null);
      const saidAndDismissed = async (what, shotName = null) => {
        await driver.wait(async () => (await message()) !== null, 10_000, `no message: ${what}`);
        const text = await message();
        if (shotName) await shot(shotName);
        await inPage(() => document.querySelector('[data-name="message"] [data-name="OK"]').click());
        return text;
      };
      for (const kind of Object.keys(STORAGE_FAULTS)) {
        await driver.get(`${copy.url}?fault=${kind}`);
        await ready();
        if (STORAGE_FAULT_AT_START[kind]) assert.match(await saidAndDismissed('at the start'), STORAGE_FAULT_AT_START[kind], `said at the start (${kind})`);
        const grid = gridOf(PAIRS);
        await inPage(typeInto, 'Form1', grid);
        await inPage(clickOn, 'Form1', 'Command1');
        if (kind === 'full') {
          assert.match(await saidAndDismissed('the work file refused', 'webkit-storage-full.png'), /保存領域がいっぱい/u);
          assert.deepEqual((await inPage(openWindows)).forms, ['Form1'], 'the view waits for the work file');
        } else {
          // The work file lives in the module's memory: the views work in this tab.
          await driver.wait(async () => (await inPage(openWindows)).forms.includes('Form3'), 10_000, 'Form3 did not open');
          await inPage(() => document.querySelector('[data-form="Form3"] .close').click());
        }
        assert.deepEqual(await inPage(gridTexts), PAIRS.flat().map(String), `the grid as typed (${kind})`);
      }
    } finally {
      await copy.close();
    }
  });

  test('a blocked clipboard: 貼り付け and データ全体をコピー say so in Japanese, and the grid stays', async (t) => {
    if (!driver) return skipBecause(t, why);
    const copy = await serveSiteCopy();
    try {
      await addFaultScript(copy.root);
      await driver.get(`${copy.url}?fault=clipboard`);
      await ready();
      const grid = gridOf(PAIRS);
      await inPage(typeInto, 'Form1', grid);
      const texts = await inPageAsync(coreTexts);
      for (const [box, label, rest] of [
        ['Text1(3)', texts.paste, /何も貼り付けていません。/u],
        ['Label1', texts.copyWholeData, /データはコピーしていません。入力したデータはそのまま残っています。$/u],
      ]) {
        await inPage(
          (name, entry) => {
            const target = document.querySelector(`[data-form="Form1"] [data-name="${name}"]`);
            const { left, top } = target.getBoundingClientRect();
            target.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: left + 4, clientY: top + 4, button: 2 }));
            document.querySelector(`[data-name="contextMenu"] [data-name="${entry}"]`).click();
          },
          box,
          label,
        );
        await driver.wait(async () => (await inPage(openWindows)).messages.length > 0, 10_000, `${label}: no message`);
        const [text] = (await inPage(openWindows)).messages;
        await inPage(() => document.querySelector('[data-name="message"] [data-name="OK"]').click());
        assert.match(text, /^ブラウザーがクリップボードを使わせませんでした。\n/u, label);
        assert.match(text, rest, label);
      }
      assert.deepEqual(await inPage(gridTexts), PAIRS.flat().map(String), 'the grid as typed');
    } finally {
      await copy.close();
    }
  });
});
