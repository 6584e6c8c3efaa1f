// Form1's files in WebKit (Debian's WebKitGTK MiniBrowser through WebKitWebDriver on a private
// Xvfb): a CSV dropped on Form1, データ保存 twice and データ読み込み with the desktop's bytes
// (IndexedDB where OPFS cannot write), and a spreadsheet paste with its undo.
import assert from 'node:assert/strict';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { SHOTS, skipBecause } from './support.mjs';
import { startWebKit } from './webkit-session.mjs';
import { CSV_FILE, CSV_GRID, PASTED, PASTED_SHORT_ROW, SAVED_ONCE, gridValues, missingFor } from './files-support.mjs';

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
  test('a paste with line breaks into ファイル名 keeps to the desktop box\'s rule', async (t) => {
    if (!driver) return skipBecause(t, why);
    await driver.get(site.url);
    await ready();
    // The box's text, the caret, the pasted text and what the box keeps.
    for (const [text, at, pasted, kept] of [
      ['', 0, '\nfoo.txt\n', 'foo.txt'],
      ['ab.txt', 2, '\r\ncd\r\n', 'ab cd .txt'],
    ]) {
      const value = await inPage(
        (v, a, p) => {
          const box = document.querySelector('[data-form="Form1"] [data-name="txtTargetFile"]');
          box.value = v;
          box.focus();
          box.setSelectionRange(a, a);
          const data = new DataTransfer();
          data.setData('text/plain', p);
          box.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
          return box.value;
        },
        text,
        at,
        pasted,
      );
      assert.equal(value, kept, JSON.stringify(pasted));
    }
  });
});
