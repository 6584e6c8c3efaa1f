// Form1's files and the printed page in Debian's Chromium: a CSV through the picker, データ保存 and
// データ読み込み over the app's folder and over a folder the user opens with the desktop's bytes and
// messages, a spreadsheet paste and its undo, and 印刷 as one A4 page of the print media.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { mkdtemp, readFile, rm, truncate, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { SHOTS, launchChromium, serveSite, skipBecause } from './support.mjs';
import { decodePng } from './png.mjs';
import {
  CSV_FILE,
  CSV_GRID,
  PASTED,
  PASTED_SHORT_ROW,
  SAVED_AS_ROWS,
  SAVED_ONCE,
  WIDE_CSV,
  WIDE_GRID,
  appFolderFileBytes,
  folderFileBytes,
  gridValues,
  missingFor,
  refuseInFolder,
} from './files-support.mjs';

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

async function openForm1(initScript = null) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1, acceptDownloads: true });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  // The dialog cannot be answered headless; the page element is what it would print.
  await page.addInitScript(() => {
    window.print = () => {
      document.documentElement.dataset.printed = String(Number(document.documentElement.dataset.printed ?? 0) + 1);
    };
  });
  if (initScript) await page.addInitScript(initScript);
  await page.goto(site.url);
  await page.waitForSelector('html[data-ready]', { timeout: 30_000 });
  const missing = await page.evaluate(missingFor);
  return { context, page, problems, missing };
}

async function menuEntry(page, target, text) {
  await page.locator(target).click({ button: 'right' });
  await page.locator(`.context-menu [data-name="${text}"]`).click();
}

async function dismiss(page) {
  const ok = page.locator('.message [data-name="OK"]');
  const text = (await ok.count()) ? await page.locator('.message p').textContent() : null;
  if (text !== null) await ok.click();
  return text;
}

describe('Chromium: files, paste and print', { timeout: TIMEOUT }, () => {
  test('a file picked far past what a reading looks at is read as the desktop reads it, at once', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems, missing } = await openForm1();
    const folder = await mkdtemp(join(tmpdir(), 'soukan-big-'));
    try {
      if (missing) return skipBecause(t, missing);
      // A film picked by mistake (2.5 GB, sparse on disk), and 20 MB of values.
      const film = join(folder, 'film.mp4');
      await writeFile(film, '');
      await truncate(film, 2500 * 1024 * 1024);
      const values = join(folder, 'values.txt');
      await writeFile(values, Array.from({ length: 2_000_000 }, (_, i) => `${i + 1}\r\n`).join(''));
      for (const [file, message, grid] of [
        [film, /^ファイル「film\.mp4」を読み込めませんでした。\n1 行目が長すぎます/u, []],
        [values, /^ファイル「values\.txt」のデータは\n表に入りきりません。[^]*121 行目からは読み込んでいません。$/u, ['1', '2', '3']],
      ]) {
        const chooser = page.waitForEvent('filechooser');
        await menuEntry(page, '[data-form="Form1"] [data-name="Label1"]', 'ファイルから読み込む…');
        const started = Date.now();
        await (await chooser).setFiles(file);
        await page.waitForSelector('.message [data-name="OK"]', { timeout: 10_000 });
        assert.ok(Date.now() - started < 5000, `${file}: read in ${Date.now() - started} ms`);
        assert.match(await dismiss(page), message);
        assert.deepEqual((await page.evaluate(gridValues, 120)).slice(0, grid.length), grid);
      }
      assert.equal((await page.evaluate(gridValues, 120))[119], '120');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await rm(folder, { recursive: true, force: true });
    }
  });

  test('a CSV in through the picker, saved twice and loaded back with the desktop bytes, pasted and taken back', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems, missing } = await openForm1();
    try {
      if (missing) return skipBecause(t, missing);
      const chooser = page.waitForEvent('filechooser');
      await menuEntry(page, '[data-form="Form1"] [data-name="Label1"]', 'ファイルから読み込む…');
      await (await chooser).setFiles({ name: 'data.csv', mimeType: 'text/csv', buffer: CSV_FILE });
      await page.waitForFunction(() => document.querySelector('[data-name="Text1(0)"]').value !== '');
      assert.deepEqual(await page.evaluate(gridValues, 6), CSV_GRID);

      // 「ファイルに書き出す…」 downloads the bytes データ保存 writes, under the name as typed.
      await page.locator('[data-name="txtTargetFile"]').fill('組1');
      const download = page.waitForEvent('download');
      await menuEntry(page, '[data-form="Form1"] [data-name="Label1"]', 'ファイルに書き出す…');
      assert.equal((await download).suggestedFilename(), '組1');
      assert.deepEqual(await readFile(await (await download).path()), SAVED_ONCE);

      await page.locator('[data-name="txtTargetFile"]').fill('組1.txt');
      for (let i = 0; i < 2; i++) {
        await page.locator('[data-name="Command6"]').click();
        await page.waitForTimeout(300);
        assert.equal(await dismiss(page), null, 'データ保存 says nothing when it worked');
        await page.waitForFunction(() => [...document.querySelectorAll('[data-name="File1"] option')].some((o) => o.textContent === '組1.txt'));
      }
      const stored = await page.evaluate(appFolderFileBytes, '組1.txt');
      assert.deepEqual(Buffer.from(stored), Buffer.concat([SAVED_ONCE, SAVED_ONCE]), 'CP932, CR LF, the data set twice');

      await page.locator('[data-name="Command4"]').click();
      await page.locator('[data-name="txtTargetFile"]').fill('組1.txt');
      await page.locator('[data-name="Command5"]').click();
      await page.waitForFunction(() => document.querySelector('[data-name="Text1(4)"]').value !== '');
      assert.deepEqual(await page.evaluate(gridValues, 10), [...CSV_GRID.slice(0, 4), ...CSV_GRID.slice(0, 4), '', '']);

      await page.locator('[data-name="Command4"]').click();
      await page.locator('[data-name="Command5"]').click();
      assert.match(await dismiss(page), /ファイル名/u, 'no name typed: the desktop message');

      await page.locator('[data-name="Text1(0)"]').focus();
      await page.evaluate((text) => {
        const data = new DataTransfer();
        data.setData('text/plain', text);
        document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      }, PASTED.text);
      assert.deepEqual(await page.evaluate(gridValues, 6), PASTED.grid);
      await page.keyboard.press('Control+KeyZ');
      assert.deepEqual(await page.evaluate(gridValues, 6), ['', '', '', '', '', '']);

      await page.locator('[data-name="Text1(1)"]').focus();
      await page.evaluate((text) => {
        const data = new DataTransfer();
        data.setData('text/plain', text);
        document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      }, PASTED.text);
      assert.match(await dismiss(page), /ｙの欄に 2 列は貼り付けられません/u);
      assert.deepEqual(await page.evaluate(gridValues, 2), ['', '']);
      await page.screenshot({ path: join(SHOTS, 'chromium-files.png') });

      await page.locator('[data-name="Text1(0)"]').focus();
      await page.evaluate((text) => {
        const data = new DataTransfer();
        data.setData('text/plain', text);
        document.activeElement.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      }, PASTED_SHORT_ROW.text);
      assert.match(await dismiss(page), PASTED_SHORT_ROW.message, 'an empty cell inside the block is said at once');
      assert.deepEqual(await page.evaluate(gridValues, 6), PASTED_SHORT_ROW.grid);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a spreadsheet block dropped on a grid box goes in as its paste, and Ctrl+Z takes it back; a name dropped on ファイル名 by the box\'s rule', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems, missing } = await openForm1();
    try {
      if (missing) return skipBecause(t, missing);
      // Chromium's own drag of a text, as from a spreadsheet: trusted events through CDP.
      const cdp = await context.newCDPSession(page);
      const drag = async (name, text) => {
        const box = await page.locator(`[data-name="${name}"]`).boundingBox();
        const data = { items: [{ mimeType: 'text/plain', data: text }], dragOperationsMask: 1 };
        for (const type of ['dragEnter', 'dragOver', 'drop']) await cdp.send('Input.dispatchDragEvent', { type, x: box.x + 10, y: box.y + 5, data });
      };
      await drag('Text1(2)', '1\t2\r\n3\t4\r\n');
      await page.waitForFunction(() => document.querySelector('[data-name="Text1(5)"]')?.value === '4', null, { timeout: 10_000 });
      assert.deepEqual(await page.evaluate(gridValues, 6), ['', '', '1', '2', '3', '4']);
      await page.locator('[data-name="Text1(0)"]').focus();
      await page.keyboard.press('Control+KeyZ');
      assert.deepEqual(await page.evaluate(gridValues, 6), ['', '', '', '', '', '']);
      // A name with line breaks dropped on ファイル名 goes in by the box's rule, as its paste does.
      await drag('txtTargetFile', '\r\nfoo.txt\r\n');
      await page.waitForFunction(() => document.querySelector('[data-name="txtTargetFile"]')?.value !== '', null, { timeout: 10_000 });
      assert.equal(await page.locator('[data-name="txtTargetFile"]').inputValue(), 'foo.txt');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a file let go beside Form1 or over a message is refused, never opened in the tab; a folder dropped on Form1 is named as one', async (t) => {
    if (!browser) return skipBecause(t, why);
    // What the page did with each drag over: the browser opens a file whose dragover went
    // uncancelled in the tab, in the application's place.
    const { context, page, problems, missing } = await openForm1(() => {
      window.dragsLeft = [];
      window.addEventListener('dragover', (event) => event.defaultPrevented || window.dragsLeft.push(event.target.dataset?.name ?? event.target.tagName));
    });
    const folder = await mkdtemp(join(tmpdir(), 'soukan-drop-'));
    try {
      if (missing) return skipBecause(t, missing);
      await writeFile(join(folder, 'pairs.txt'), '1\r\n2\r\n');
      const cdp = await context.newCDPSession(page);
      const drop = async (x, y, files) => {
        const data = { items: [], files, dragOperationsMask: 1 };
        for (const type of ['dragEnter', 'dragOver', 'drop']) await cdp.send('Input.dispatchDragEvent', { type, x, y, data });
      };
      const box = await page.locator('[data-name="Text1(0)"]').boundingBox();
      await drop(40, 400, [join(folder, 'pairs.txt')]);
      await page.locator('[data-name="Command5"]').click();
      await page.waitForSelector('.message');
      await drop(box.x + 5, box.y + 5, [join(folder, 'pairs.txt')]);
      assert.match(await dismiss(page), /ファイル名/u, 'the message stays, the file is not read under it');
      assert.deepEqual(await page.evaluate(gridValues, 2), ['', '']);
      assert.deepEqual(await page.evaluate(() => window.dragsLeft), [], 'every drag over is taken by the page');
      await drop(box.x + 5, box.y + 5, [folder]);
      await page.waitForSelector('.message');
      assert.match(await dismiss(page), /ファイルではなくフォルダーです/u);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
      await rm(folder, { recursive: true, force: true });
    }
  });

  test('a grid box\'s menu edits the box as the desktop\'s: 切り取り, 元に戻す, やり直し, 削除', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems, missing } = await openForm1();
    try {
      if (missing) return skipBecause(t, missing);
      await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(site.url).origin });
      const box = page.locator('[data-name="Text1(0)"]');
      const entry = async (label) => {
        await box.click({ button: 'right' });
        await page.locator(`.context-menu [data-name="${label}"]`).click();
      };
      await box.click();
      await page.keyboard.type('123');
      await box.selectText();
      await entry('切り取り(&T)');
      await page.waitForFunction(async () => (await navigator.clipboard.readText()) === '123');
      assert.equal(await box.inputValue(), '');
      await entry('元に戻す(&U)');
      assert.equal(await box.inputValue(), '123');
      await entry('やり直し(&R)');
      assert.equal(await box.inputValue(), '');
      await entry('元に戻す(&U)');
      await box.selectText();
      await entry('削除(&D)');
      assert.equal(await box.inputValue(), '');
      await entry('元に戻す(&U)');
      assert.equal(await box.inputValue(), '123');
      // The menu of DATA60's ｙ box, low on the screen, opens upward: every entry can be reached.
      await page.locator('[data-name="Text1(119)"]').click({ button: 'right' });
      const menu = await page.locator('.context-menu').boundingBox();
      assert.ok(menu.y >= 0 && menu.y + menu.height <= 768 && menu.x + menu.width <= 1366, JSON.stringify(menu));
      await page.keyboard.press('Escape');
      assert.equal(await dismiss(page), null);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('File1 lists the folder in the desktop\'s order, without regard to case', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems, missing } = await openForm1();
    try {
      if (missing) return skipBecause(t, missing);
      await page.evaluate(async () => {
        const folder = await (await navigator.storage.getDirectory()).getDirectoryHandle('data', { create: true });
        for (const name of ['Banana.txt', 'cherry.txt', 'apple.txt', 'Apple.txt']) {
          const writable = await (await folder.getFileHandle(name, { create: true })).createWritable();
          await writable.write('1\r\n');
          await writable.close();
        }
      });
      await page.locator('[data-name="Drive1"]').selectOption('app');
      const listed = () => page.evaluate(() => [...document.querySelectorAll('[data-name="File1"] option')].map((o) => o.textContent));
      await page.waitForFunction(() => document.querySelectorAll('[data-name="File1"] option').length >= 4, null, { timeout: 10_000 });
      assert.deepEqual(await listed(), ['Apple.txt', 'apple.txt', 'Banana.txt', 'cherry.txt']);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a held Enter or access key presses データ保存 once, as the desktop\'s button: the data set is appended once a hold, and each of two quick presses appends', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems, missing } = await openForm1();
    try {
      if (missing) return skipBecause(t, missing);
      for (const [i, value] of CSV_GRID.slice(0, 4).entries()) await page.locator(`[data-name="Text1(${i})"]`).fill(value);
      await page.locator('[data-name="txtTargetFile"]').fill('組3.txt');
      const stored = () => page.evaluate(appFolderFileBytes, '組3.txt');
      const saved = () => page.waitForFunction(() => [...document.querySelectorAll('[data-name="File1"] option')].some((o) => o.textContent === '組3.txt'));
      // Playwright marks each press of a key already down as a repeat, as a held key sends them;
      // they come on after a save has ended, as a held key's do.
      const hold = async (key) => {
        for (let i = 0; i < 4; i++) {
          await page.keyboard.down(key);
          await page.waitForTimeout(150);
        }
        await page.keyboard.up(key);
      };
      await page.locator('[data-name="Command6"]').focus();
      await hold('Enter');
      await saved();
      await page.waitForTimeout(300);
      assert.deepEqual(Buffer.from(await stored()), SAVED_ONCE, 'Enter held: one data set');
      await page.keyboard.down('Alt');
      await hold('s');
      await page.keyboard.up('Alt');
      // The save the hold pressed has ended, and one more would have had time to come.
      const twice = 2 * SAVED_ONCE.length;
      for (let i = 0; i < 100 && (await stored()).length < twice; i++) await page.waitForTimeout(100);
      await page.waitForTimeout(300);
      assert.deepEqual(Buffer.from(await stored()), Buffer.concat([SAVED_ONCE, SAVED_ONCE]), 'Alt+S held: one data set more');
      assert.equal(await dismiss(page), null, 'データ保存 says nothing when it worked');
      // Two presses closer than any save takes: each appends, the second after the first.
      await page.locator('[data-name="Command6"]').dblclick();
      const four = 4 * SAVED_ONCE.length;
      for (let i = 0; i < 100 && (await stored()).length < four; i++) await page.waitForTimeout(100);
      assert.deepEqual(Buffer.from(await stored()), Buffer.concat([SAVED_ONCE, SAVED_ONCE, SAVED_ONCE, SAVED_ONCE]), 'two quick presses: two data sets more');
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a folder the user opens: File1 lists it, データ読み込み and データ保存 as the desktop, a refusal loses nothing', async (t) => {
    if (!browser) return skipBecause(t, why);
    // No one answers a directory picker headless: the picker gives a real folder of the origin's
    // private file system, as Chrome gives the handle of the folder the user chose.
    const { context, page, problems, missing } = await openForm1(() => {
      window.showDirectoryPicker = async (options) => {
        document.documentElement.dataset.pickerMode = options?.mode ?? '';
        return (await navigator.storage.getDirectory()).getDirectoryHandle('クラス', { create: true });
      };
    });
    try {
      if (missing) return skipBecause(t, missing);
      await page.evaluate(async (bytes) => {
        const folder = await (await navigator.storage.getDirectory()).getDirectoryHandle('クラス', { create: true });
        const stream = await (await folder.getFileHandle('身体.csv', { create: true })).createWritable();
        await stream.write(new Uint8Array(bytes));
        await stream.close();
      }, [...CSV_FILE]);
      await page.waitForSelector('[data-form="Form1"][data-files="ready"]');
      const lists = () =>
        page.evaluate(() =>
          ['Drive1', 'Dir1', 'File1'].map((n) => [...document.querySelector(`[data-name="${n}"]`).options].map((o) => o.textContent)),
        );
      const [drives] = await lists();
      assert.deepEqual(drives, ['アプリのフォルダー', 'フォルダーを開く…']);
      await page.locator('[data-name="Drive1"]').selectOption('pick');
      await page.waitForFunction(() => document.querySelector('[data-name="Dir1"] option')?.textContent === '/クラス');
      assert.equal(await page.getAttribute('html', 'data-picker-mode'), 'readwrite', 'the folder is asked for with writing');
      assert.deepEqual(await lists(), [['アプリのフォルダー', 'クラス', 'フォルダーを開く…'], ['/クラス'], ['身体.csv']]);

      await page.locator('[data-name="txtTargetFile"]').fill('身体.csv');
      await page.locator('[data-name="Command5"]').click();
      await page.waitForFunction(() => document.querySelector('[data-name="Text1(0)"]').value !== '');
      assert.deepEqual(await page.evaluate(gridValues, 6), CSV_GRID, 'the grid the desktop reads from the file');
      for (let i = 0; i < 2; i++) {
        await page.locator('[data-name="Command6"]').click();
        await page.waitForTimeout(300);
        assert.equal(await dismiss(page), null, 'データ保存 says nothing when it worked');
      }
      const saved = Buffer.concat([CSV_FILE, SAVED_AS_ROWS, SAVED_AS_ROWS]);
      assert.deepEqual(Buffer.from(await page.evaluate(folderFileBytes, '身体.csv')), saved, 'CP932 heading kept, the rows appended twice');
      // A new name: a new file of one value per line, as the desktop makes it.
      await page.locator('[data-name="txtTargetFile"]').fill('組2.txt');
      await page.locator('[data-name="Command6"]').click();
      await page.waitForFunction(() => document.querySelector('[data-name="File1"]').options.length === 2);
      assert.deepEqual((await lists())[2], ['組2.txt', '身体.csv']);
      assert.deepEqual(Buffer.from(await page.evaluate(folderFileBytes, '組2.txt')), SAVED_ONCE);
      // The app's folder is still a choice of its own, and the opened folder stays offered.
      await page.locator('[data-name="Drive1"]').selectOption('app');
      await page.waitForFunction(() => document.querySelector('[data-name="Dir1"] option')?.textContent === '/アプリのフォルダー');
      await page.locator('[data-name="Drive1"]').selectOption('0');
      await page.waitForFunction(() => document.querySelector('[data-name="Dir1"] option')?.textContent === '/クラス');

      // Each refusal is said as the desktop says its file system's, and the file keeps its bytes.
      const grid = await page.evaluate(gridValues, 120);
      const refusals = [
        { kind: 'permission', command: 'Command6', said: /^ファイル「\/クラス\/身体\.csv」に保存できませんでした。\nアクセスが許可されていません。\nファイルにあったデータはそのままです。$/u },
        { kind: 'full', command: 'Command6', said: /^ファイル「\/クラス\/身体\.csv」に保存できませんでした。\nディスクの空き容量がありません。\nファイルにあったデータはそのままです。$/u },
        // The browser's refusal to read (a file changed under its handle) is the input/output error.
        { kind: 'unreadable', command: 'Command6', said: /^ファイル「\/クラス\/身体\.csv」に保存できませんでした。\nディスクなどの装置で読み書きのエラーが起きました。\nファイルにあったデータはそのままです。$/u },
        { kind: 'unreadable', command: 'Command5', said: /^ファイル「\/クラス\/身体\.csv」を読み込めませんでした。\nディスクなどの装置で読み書きのエラーが起きました。$/u },
        { kind: 'permission', command: 'Command5', said: /^ファイル「\/クラス\/身体\.csv」を読み込めませんでした。\nアクセスが許可されていません。$/u },
      ];
      await page.locator('[data-name="txtTargetFile"]').fill('身体.csv');
      for (const { kind, command, said } of refusals) {
        await page.evaluate(refuseInFolder, kind);
        await page.locator(`[data-name="${command}"]`).click();
        await page.waitForSelector('.message', { timeout: 10_000 }).catch(() => undefined);
        const text = await dismiss(page);
        await page.evaluate(refuseInFolder, null);
        assert.deepEqual(Buffer.from(await page.evaluate(folderFileBytes, '身体.csv')), saved, `the file as it was (${kind})`);
        assert.match(text, said, `${command} refused (${kind})`);
        assert.deepEqual(await page.evaluate(gridValues, 120), grid, `the grid as it was (${kind})`);
      }
      await page.screenshot({ path: join(SHOTS, 'chromium-opened-folder.png') });
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('a CSV of three columns asks for χ and ｙ: Enter takes the columns shown, Escape leaves the grid', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, problems, missing } = await openForm1();
    try {
      if (missing) return skipBecause(t, missing);
      const pick = async () => {
        const chooser = page.waitForEvent('filechooser');
        await menuEntry(page, '[data-form="Form1"] [data-name="Label1"]', 'ファイルから読み込む…');
        await (await chooser).setFiles({ name: '身体測定.csv', mimeType: 'text/csv', buffer: WIDE_CSV });
        await page.waitForSelector('[data-form="ColumnChoiceWindow"]', { timeout: 10_000 });
      };
      await pick();
      const choice = page.locator('[data-form="ColumnChoiceWindow"]');
      assert.match(await choice.locator('[data-name="Intro"]').textContent(), /「身体測定\.csv」/u);
      // The row count 1, 2, 3 is passed over: 身長 and 体重 are chosen, the focus on χ's list.
      const [x, y] = await page.evaluate(() =>
        ['XColumn', 'YColumn'].map((n) => document.querySelector(`[data-name="${n}"]`).selectedOptions[0].textContent),
      );
      assert.match(x, /身長/u);
      assert.match(y, /体重/u);
      assert.equal(await page.evaluate(() => document.activeElement?.dataset.name), 'XColumn');
      await page.screenshot({ path: join(SHOTS, 'chromium-column-choice.png') });
      // Tab goes round the window's own controls and never leaves it, as in a modal dialog.
      const stops = [];
      for (let i = 0; i < 4; i++) {
        await page.keyboard.press('Tab');
        stops.push(await page.evaluate(() => document.activeElement?.dataset.name));
      }
      assert.deepEqual(stops, ['YColumn', 'LoadButton', 'CancelButton', 'XColumn']);
      await page.keyboard.press('Enter');
      assert.equal(await choice.count(), 0);
      assert.deepEqual(await page.evaluate(gridValues, 8), WIDE_GRID);

      // The same column twice cannot be loaded; Escape leaves the grid as it was.
      await pick();
      await choice.locator('[data-name="YColumn"]').selectOption('1');
      assert.equal(await choice.locator('[data-name="LoadButton"]').isDisabled(), true);
      await page.keyboard.press('Escape');
      assert.equal(await choice.count(), 0);
      assert.deepEqual(await page.evaluate(gridValues, 8), WIDE_GRID);

      // データ新規入力 is one undoable step, as the file read was: Ctrl+Z gives the grid back.
      await page.locator('[data-name="Command4"]').click();
      assert.deepEqual(await page.evaluate(gridValues, 2), ['', '']);
      await page.keyboard.press('Control+KeyZ');
      assert.deepEqual(await page.evaluate(gridValues, 8), WIDE_GRID);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  // 印刷 of either view: the message the desktop's flow shows, and one A4 page of the list, its
  // texts in the list's order (the table's counts column by column, from the bottom up).
  const SCALE = ['0', '12', '24', '36', '48', '60'];
  const CLASSES = ['0～', '12～', '24～', '36～', '48～60'];
  const COUNTS = ['01000', '00000', '00010', '00000', '00100'].flatMap((column) => [...column]);
  // Where the ink begins on the desktop's PDF page of the same data, at 96 dpi (its README
  // pictures docs/form3-print.png and docs/form2-print.png are 60 dpi: 17, 18 and 29, 50): the
  // drawing 10 points in from the paper's corner.
  for (const { form, opener, document: name, texts: written, rings, inkFrom } of [
    { form: 'Form3', opener: 'Command1', document: '相関図', texts: [...SCALE, ...SCALE], rings: 3, inkFrom: [27, 29] },
    { form: 'Form2', opener: 'Command3', document: '相関表', texts: [...COUNTS, 'χ', 'ｙ', ...CLASSES, ...CLASSES], rings: 0, inkFrom: [46, 80] },
  ]) {
    test(`印刷 of ${form} gives one A4 page with the list's texts`, async (t) => {
      if (!browser) return skipBecause(t, why);
      const { context, page, problems, missing } = await openForm1();
      try {
        if (missing) return skipBecause(t, missing);
        for (const [i, v] of ['10', '20', '30', '40', '50', '30'].entries()) await page.locator(`[data-name="Text1(${i})"]`).fill(v);
        await page.locator(`[data-name="${opener}"]`).click();
        await page.waitForSelector(`[data-form="${form}"]`, { timeout: 10_000 });
        const view = page.locator(`[data-form="${form}"]`);
        for (const [box, v] of [['xxmax', '60'], ['xxmin', '0'], ['yymax', '60'], ['yymin', '0']]) await view.locator(`[data-name="${box}"]`).fill(v);
        await view.locator('[data-name="Command5"]').click();
        await page.waitForSelector('#print-page svg', { state: 'attached' });
        assert.match(await dismiss(page), new RegExp(`「${name}」を印刷のダイアログに渡しました`, 'u'));
        assert.equal(await page.getAttribute('html', 'data-printed'), '1');
        // Ctrl+P in the view is its 印刷.
        await view.locator('[data-name="xxmax"]').focus();
        await page.keyboard.press('Control+KeyP');
        await page.waitForSelector('.message');
        await dismiss(page);
        assert.equal(await page.getAttribute('html', 'data-printed'), '2');
        const texts = await page.evaluate(() => [...document.querySelectorAll('#print-page text')].map((e) => e.textContent.trim()));
        assert.deepEqual(texts, written);
        assert.equal(await page.locator('#print-page circle').count(), rings, 'one ring per pair');
        await page.emulateMedia({ media: 'print' });
        // Each number keeps the space before it (its sign's place), as on the screen and the desktop's page.
        const collapsed = await page.evaluate(() => [...document.querySelectorAll('#print-page text')].filter((e) => e.getNumberOfChars() !== e.textContent.length).map((e) => e.textContent));
        assert.deepEqual(collapsed, []);
        assert.ok(await page.evaluate(() => [...document.querySelectorAll('#print-page text')].some((e) => e.textContent.startsWith(' '))), 'a number with its sign space');
        // The paper at 96 dpi: white, and the drawing where the desktop's page has it.
        const paper = decodePng(await page.locator('#print-page').screenshot());
        assert.deepEqual([paper.width, paper.height], [794, 1123]);
        let [left, top] = [paper.width, paper.height];
        for (let y = 0; y < paper.height; y++)
          for (let x = 0; x < paper.width; x++) {
            const at = 4 * (y * paper.width + x);
            if ((paper.rgba[at] + paper.rgba[at + 1] + paper.rgba[at + 2]) / 3 >= 110) continue;
            left = Math.min(left, x);
            top = Math.min(top, y);
          }
        assert.ok(Math.abs(left - inkFrom[0]) <= 2 && Math.abs(top - inkFrom[1]) <= 2, `ink from ${left}, ${top}`);
        assert.deepEqual([...paper.rgba.subarray(0, 4)], [255, 255, 255, 255], 'the paper is white');
        const pdf = await page.pdf({ preferCSSPageSize: true, printBackground: true });
        const pages = pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/gu) ?? [];
        assert.equal(pages.length, 1, 'one page');
        const box = /\/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)/u.exec(pdf.toString('latin1'));
        assert.ok(box && Math.abs(Number(box[1]) - 595.3) < 2 && Math.abs(Number(box[2]) - 841.9) < 2, `A4: ${box?.[0]}`);
        await page.emulateMedia({ media: 'screen' });
        assert.deepEqual(problems, []);
      } finally {
        await context.close();
      }
    });
  }
});
