// The same pictures as the desktop: the desktop's display lists and Picture1 images for fixed
// data sets (build/web-reference, written by tools/dump_display_list), the same roads in the
// page, and the comparison of the two as data and as pixels.
import { readFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { isDeepStrictEqual } from 'node:util';
import { exists } from './support.mjs';
import { decodePng } from './png.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const REFERENCE = process.env.SOUKAN_DESKTOP_REFERENCE ?? join(repo, 'build/web-reference');

// The cases as the tool makes them: the window, its ranges and how many times it draws.
const FORM3 = { form: 'Form3', ranges: { xxmax: '190', xxmin: '140', yymax: '80', yymin: '30' } };
export const CASES = {
  'form3-first': { ...FORM3, draws: 1 },
  'form3-second': { ...FORM3, draws: 2 },
  'form3-regression': { ...FORM3, draws: 1, regression: true },
  form2: { form: 'Form2', ranges: { xxmax: '100', xxmin: '0', yymax: '100', yymin: '0' }, draws: 1 },
  form4: { form: 'Form4', draws: 1 },
  'form4-five-pairs': { form: 'Form4', draws: 1 },
};

/**
 * Bounds measured on Debian 12 (Qt 6.4 with FreeType against Chromium's Skia and WebKitGTK's
 * Cairo, the same IPAPGothic subset; docs/benchmarks-web.md has the figures). The diagram and
 * the table place every text exactly where the desktop does (their texts start at fixed places);
 * the report moves down by the face's line height and right by the texts' advances, which each
 * engine measures itself: Qt's height of the face at 10 pt is 13.98 px, the canvas's 13.33 px,
 * so the report's lines drift by up to 81 twips (5.4 px) down the box, and its x advances by up
 * to 54 twips. The share of differing pixels is glyph edges (each engine rasterises and hints in
 * its own way) and, in the report, that drift; lines, rings and pictures are the same pixels.
 */
export const TEXT_X_TWIPS = 60;
export const TEXT_Y_TWIPS = 90;
export const POINT_CENTRE_PX = 1;
/** The largest share of differing pixels per case: the measured worst of both engines, and a margin. */
export const DIFFERING_PIXELS = {
  'form3-first': 0.006,
  'form3-second': 0.006,
  'form3-regression': 0.016,
  form2: 0.02,
  form4: 0.3,
  'form4-five-pairs': 0.28,
};

/** Why the comparison cannot run, or null. */
export async function referenceMissing() {
  return (await exists(join(REFERENCE, 'display_lists.json')))
    ? null
    : `${REFERENCE}/display_lists.json is missing: build the desktop first (make build writes it)`;
}

export async function readReference() {
  return JSON.parse(await readFile(join(REFERENCE, 'display_lists.json'), 'utf8'));
}

export async function referenceImage(name) {
  return decodePng(await readFile(join(REFERENCE, `${name}.png`)));
}

// Page functions: sent as their source, no closures over this module.

/**
 * Runs one case in a freshly loaded page: the work file's values typed into Form1, the view
 * opened (Form4 through Form3), the ranges typed, the drawing made `draws` times, the regression
 * line switched on; answers Picture1's list, the overlay's items and the box's pixels.
 */
export async function runCase(form, workFile, ranges, draws, regression) {
  const { application } = await import('./main.js');
  const opened = new Map();
  application.onOpen((w) => opened.set(w.form, w));
  const wait = async (test) => {
    for (let i = 0; i < 200 && !test(); i++) await new Promise((done) => setTimeout(done, 25));
  };
  const control = (f, name) => document.querySelector(`[data-form="${f}"] [data-name="${name}"]`);
  for (let i = 0; i < 120; i++) control('Form1', `Text1(${i})`).value = workFile[i] ?? '';
  control('Form1', 'Command1').click();
  await wait(() => opened.has('Form3'));
  if (form === 'Form4') {
    control('Form3', 'Command2').click();
    await wait(() => opened.has('Form4'));
  }
  if (form === 'Form2') {
    document.querySelector('[data-form="Form3"] .close').click();
    control('Form1', 'Command3').click();
    await wait(() => opened.has('Form2'));
  }
  const win = opened.get(form);
  for (const [name, value] of Object.entries(ranges ?? {})) {
    const box = control(form, name);
    box.value = value;
    box.dispatchEvent(new InputEvent('input', { bubbles: true }));
  }
  for (let i = 0; i < draws; i++) {
    control(form, 'Command1').click();
    await new Promise((done) => setTimeout(done, 30));
  }
  const box = win.boxes.get('Picture1');
  let overlay = [];
  if (regression) {
    const picture = control(form, 'Picture1');
    const rect = picture.getBoundingClientRect();
    picture.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: rect.left + 20, clientY: rect.top + 20 }));
    const entry = application.core.fixedTexts().showRegression;
    [...document.querySelectorAll('.context-menu .menu-item')].find((e) => e.dataset.name === entry).click();
    overlay = win.core.regression();
  }
  // The box as shown: the drawing, the overlay and the axis lines, at the buffer's own pixels.
  const layers = [...control(form, 'Picture1').querySelectorAll('canvas')].filter((c) => !c.hidden);
  const scale = box.painter.bufferScale;
  const canvas = document.createElement('canvas');
  canvas.width = box.painter.width;
  canvas.height = box.painter.height;
  const context = canvas.getContext('2d');
  context.imageSmoothingEnabled = false;
  for (const layer of layers) context.drawImage(layer, 0, 0, layer.width / scale, layer.height / scale);
  const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
  let binary = '';
  for (let i = 0; i < pixels.length; i += 0x8000) binary += String.fromCharCode(...pixels.subarray(i, i + 0x8000));
  return {
    items: box.painter.items,
    overlay,
    scale,
    width: canvas.width,
    height: canvas.height,
    pixels: btoa(binary),
    overlayShown: control(form, 'Picture1').querySelector('canvas.overlay')?.dataset.items ?? null,
  };
}

/**
 * The exact window's rows after 計算開始 of `workFile`, opened from the report's menu by its
 * access key, as a keyboard user opens it.
 */
export async function exactWindowRows(workFile) {
  const { application } = await import('./main.js');
  const action = application.core.fixedTexts().exactTestAction;
  const key = /&([^&])/u.exec(action)[1];
  const control = (f, name) => document.querySelector(`[data-form="${f}"]:not([inert]) [data-name="${name}"]`);
  const wait = async (test) => {
    for (let i = 0; i < 200 && !test(); i++) await new Promise((done) => setTimeout(done, 25));
  };
  for (let i = 0; i < 120; i++) document.querySelector(`[data-form="Form1"] [data-name="Text1(${i})"]`).value = workFile[i] ?? '';
  control('Form1', 'Command1').click();
  await wait(() => control('Form3', 'Command2'));
  control('Form3', 'Command2').click();
  await wait(() => control('Form4', 'Command1'));
  const menu = () => {
    const picture = control('Form4', 'Picture1');
    const rect = picture.getBoundingClientRect();
    picture.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: rect.left + 20, clientY: rect.top + 20 }));
    return [...document.querySelectorAll('.context-menu .menu-item')].find((e) => e.dataset.name === action);
  };
  const before = menu().disabled;
  document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
  control('Form4', 'Command1').click();
  await new Promise((done) => setTimeout(done, 30));
  const entry = menu();
  const after = entry.disabled;
  const letter = { key: key.toLowerCase(), code: `Key${key.toUpperCase()}`, bubbles: true, cancelable: true };
  document.activeElement.dispatchEvent(new KeyboardEvent('keydown', letter));
  const shown = document.querySelector('[data-form="ExactTestWindow"]');
  const rows = [...shown.querySelectorAll('tr')].map((tr) => [tr.querySelector('th').textContent, tr.querySelector('td').textContent]);
  const notes = shown.querySelector('[data-name="Notes"]');
  const rect = shown.getBoundingClientRect();
  return {
    disabledBefore: before,
    disabledAfter: after,
    rows,
    notes: notes.hidden ? [] : notes.textContent.split('\n'),
    // Beside the test window where a side has room for it (at 1366 × 768 neither has, and it is
    // moved onto the screen, as the desktop moves it); always whole, no row wrapped.
    onScreen: rect.left >= 0 && rect.right <= innerWidth && rect.top >= 0 && rect.bottom <= innerHeight,
    rowsUnwrapped: [...shown.querySelectorAll('th, td')].every((cell) => cell.getBoundingClientRect().height < 1.6 * parseFloat(getComputedStyle(cell).fontSize) + 4),
  };
}

/**
 * After exactWindowRows: 「結果をテキストでコピー」 of the exact window (its menu) and of the
 * report (Form4's menu, by the entry's access key), each as the clipboard then holds it.
 */
export async function copiedResults() {
  const { application } = await import('./main.js');
  const action = application.core.fixedTexts().copyResultText;
  const entry = () => [...document.querySelectorAll('.context-menu .menu-item')].find((e) => e.dataset.name === action);
  const menuOn = (element) => {
    const rect = element.getBoundingClientRect();
    element.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: rect.left + 20, clientY: rect.top + 20 }));
  };
  const settle = () => new Promise((done) => setTimeout(done, 100));
  await navigator.clipboard.writeText('');
  menuOn(document.querySelector('[data-form="ExactTestWindow"] table'));
  entry().click();
  await settle();
  const exact = await navigator.clipboard.readText();
  menuOn(document.querySelector('[data-form="Form4"] [data-name="Picture1"]'));
  const key = /&([^&])/u.exec(action)[1];
  document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: key.toLowerCase(), code: `Key${key}`, bubbles: true }));
  await settle();
  return { exact, report: await navigator.clipboard.readText() };
}

// The comparisons, in node.

const sameJson = (a, b) => isDeepStrictEqual(a, b);

/**
 * Compares the browser's list with the desktop's item by item; answers the problems found and
 * the largest text offsets and point-centre distance, for the log.
 */
export function compareLists(desktop, browser, { measuredLines = false } = {}) {
  const problems = [];
  const worst = { textX: 0, textY: 0, centre: 0 };
  if (desktop.length !== browser.length) problems.push(`${browser.length} items, the desktop has ${desktop.length}`);
  const count = Math.min(desktop.length, browser.length);
  for (let i = 0; i < count; i++) {
    const d = desktop[i];
    const b = browser[i];
    const say = (what) => problems.push(`item ${i} (${d.kind}${d.text !== undefined ? ` "${d.text}"` : ''}): ${what}`);
    if (d.kind !== b.kind) {
      say(`kind ${b.kind}`);
      continue;
    }
    for (const field of ['colour', 'text', 'font', 'width', 'style', 'picture', 'radius'])
      if (field in d && !sameJson(d[field], b[field])) say(`${field} ${JSON.stringify(b[field])} for ${JSON.stringify(d[field])}`);
    if (d.kind === 'Text') {
      const dx = Math.abs(d.position.x - b.position.x);
      const dy = Math.abs(d.position.y - b.position.y);
      worst.textX = Math.max(worst.textX, dx);
      worst.textY = Math.max(worst.textY, dy);
      if (dx > TEXT_X_TWIPS || dy > TEXT_Y_TWIPS) say(`at ${JSON.stringify(b.position)} for ${JSON.stringify(d.position)}`);
    }
    if (d.kind === 'Picture' && !sameJson(d.position, b.position)) say(`at ${JSON.stringify(b.position)}`);
    // The overlay's white band lies behind its label: its ends follow the label's measure.
    const near = (p, q) => Math.abs(p.x - q.x) <= TEXT_X_TWIPS && Math.abs(p.y - q.y) <= TEXT_Y_TWIPS;
    if (d.kind === 'Line' && measuredLines && !(near(d.from, b.from) && near(d.to, b.to)))
      say(`from ${JSON.stringify(b.from)} to ${JSON.stringify(b.to)} for ${JSON.stringify(d.from)} to ${JSON.stringify(d.to)}`);
    if (d.kind === 'Line' && !measuredLines && !(sameJson(d.from, b.from) && sameJson(d.to, b.to)))
      say(`from ${JSON.stringify(b.from)} to ${JSON.stringify(b.to)} for ${JSON.stringify(d.from)} to ${JSON.stringify(d.to)}`);
    if (d.kind === 'Circle') {
      const distance = Math.hypot(d.centre.x - b.centre.x, d.centre.y - b.centre.y) / 15;
      worst.centre = Math.max(worst.centre, distance);
      if (!sameJson(d.centre, b.centre)) say(`centre ${JSON.stringify(b.centre)} for ${JSON.stringify(d.centre)}`);
      if (distance > POINT_CENTRE_PX) say(`centre ${distance} px away`);
    }
  }
  return { problems, worst };
}

/** The share of pixels whose colour differs between the desktop's image and the browser's. */
export function differingPixels(desktop, browser) {
  const pixels = Buffer.from(browser.pixels, 'base64');
  const width = Math.min(desktop.width, browser.width);
  const height = Math.min(desktop.height, browser.height);
  let differing = 0;
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const d = (y * desktop.width + x) * 4;
      const b = (y * browser.width + x) * 4;
      if (desktop.rgba[d] !== pixels[b] || desktop.rgba[d + 1] !== pixels[b + 1] || desktop.rgba[d + 2] !== pixels[b + 2]) differing++;
    }
  return differing / (width * height);
}

/** Runs every case through `inFreshPage(fn, ...args)` and checks it; answers the figures measured. */
export async function comparePictures(assert, engine, inFreshPage) {
  const reference = await readReference();
  const measured = {};
  for (const [name, c] of Object.entries(CASES)) {
    const desktop = reference.cases[name];
    const browser = await inFreshPage(runCase, c.form, desktop.workFile, c.ranges ?? null, c.draws, Boolean(c.regression));
    assert.equal(browser.error, undefined, `${name}: the road in the page`);
    assert.equal(browser.scale, 1, `${name}: the buffer at the box's own pixels`);
    const items = compareLists(desktop.items, browser.items);
    const overlay = compareLists(desktop.overlay, browser.overlay, { measuredLines: true });
    assert.deepEqual([...items.problems, ...overlay.problems], [], `${name}: the list as the desktop's`);
    if (c.regression) assert.equal(browser.overlayShown, String(desktop.overlay.length), `${name}: the overlay painted`);
    const image = await referenceImage(name);
    assert.deepEqual([browser.width, browser.height], [image.width, image.height], `${name}: the box's size`);
    const share = differingPixels(image, browser);
    measured[name] = { ...items.worst, differingPixels: Number(share.toFixed(4)) };
    assert.ok(share <= DIFFERING_PIXELS[name], `${name}: ${(share * 100).toFixed(2)} % of the pixels differ`);
  }
  console.log(`# ${engine} pictures against the desktop's: ${JSON.stringify(measured)}`);
  return measured;
}

/**
 * In the page: the lines the named labels of `form` show, the form opened from Form1 as a user
 * opens it; each line without the spaces that end it (a widened space counts as the ideographic
 * one it stands for), and whether each label's last line lies inside its box.
 */
export async function openedLabelLines(form, names) {
  const opener = { Form2: 'Command3', Form3: 'Command1' }[form];
  if (opener) document.querySelector(`[data-form="Form1"] [data-name="${opener}"]`).click();
  for (let i = 0; i < 100 && !document.querySelector(`[data-form="${form}"]`); i++) await new Promise((done) => setTimeout(done, 50));
  const shown = {};
  for (const name of names) {
    const label = document.querySelector(`[data-form="${form}"] [data-name="${name}"]`);
    const walker = document.createTreeWalker(label, NodeFilter.SHOW_TEXT);
    const range = document.createRange();
    const lines = [];
    let top = null;
    let bottom = -Infinity;
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const wide = node.parentElement.classList.contains('wide-space');
      for (let i = 0; i < node.data.length; i++) {
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        // WebKit gives a line's first character an empty box at the end of the line before
        // too; a space that hangs past the line's end may have none of its own.
        const rect = [...range.getClientRects()].find((r) => r.width > 0);
        if (!rect) continue;
        if (top === null || rect.top > top + rect.height / 2) {
          lines.push('');
          top = rect.top;
        }
        lines[lines.length - 1] += wide ? '\u3000' : node.data[i];
        bottom = Math.max(bottom, rect.bottom);
      }
    }
    shown[name] = { lines: lines.map((line) => line.replace(/[ \u3000]+$/u, '')), inside: bottom <= label.getBoundingClientRect().bottom + 0.5 };
  }
  // How far a widened space inside a line is from the ideographic spaces it stands for, at most.
  const probe = document.createElement('span');
  let worst = 0;
  for (const spaces of document.querySelectorAll(`[data-form="${form}"] .wide-space`)) {
    const rects = [...spaces.getClientRects()];
    if (rects.length !== 1 || rects[0].right >= spaces.parentElement.getBoundingClientRect().right - 1) continue;
    probe.textContent = '\u3000'.repeat(spaces.textContent.length);
    spaces.after(probe);
    worst = Math.max(worst, Math.abs(rects[0].width - probe.getBoundingClientRect().width));
    probe.remove();
  }
  shown.widenedSpaces = worst;
  return shown;
}

/** Each window's wrapping labels break where the desktop's do, and no line is cut off. */
export async function compareWrappedLabels(assert, inFreshPage) {
  const { labels } = await readReference();
  assert.ok(labels && Object.keys(labels).length > 0, 'the desktop reference holds the wrapping labels');
  for (const [form, desktop] of Object.entries(labels)) {
    const names = Object.keys(desktop);
    if (names.length === 0) continue;
    const browser = await inFreshPage(openedLabelLines, form, names);
    const { widenedSpaces, ...lines } = browser;
    assert.deepEqual(lines, Object.fromEntries(names.map((name) => [name, { lines: desktop[name], inside: true }])), form);
    // WebKit rounds a space's advance to whole pixels (3.51 to 4 at 13 px), Chromium does not.
    assert.ok(widenedSpaces < 1, `${form}: a widened space ${widenedSpaces} px off an ideographic one`);
  }
}
