// The desktop's roads as functions that run inside the page, the same in every engine: each
// drives the real controls through their data-name and returns what a user sees.

/** Pairs typed into the grid: the classroom sample of the desktop's screenshots. */
export const PAIRS = [
  [148, 41], [152, 45], [155, 49], [158, 50], [160, 54], [161, 52],
  [163, 51], [165, 58], [168, 55], [170, 63], [173, 66], [177, 70],
];
export const RANGES = { xxmax: '190', xxmin: '140', yymax: '80', yymin: '30' };

/** The grid boxes' texts for `pairs`, Text1(0) on; with `boxes`, that many, the rest emptied. */
export function gridOf(pairs, boxes = 0) {
  const values = pairs.flat().map(String);
  const count = Math.max(boxes, values.length);
  return Object.fromEntries(Array.from({ length: count }, (_, i) => [`Text1(${i})`, values[i] ?? '']));
}

/** The work file the desktop writes for PAIRS: one value per line, CR LF, CP932 (ASCII here). */
export function desktopWorkFile(pairs) {
  return Buffer.from(pairs.flat().map((v) => `${v}\r\n`).join(''), 'latin1');
}

/** Where the diagram puts pair (a, b) for RANGES, in CSS pixels of Picture1's drawing area. */
export function pointCentre([a, b]) {
  const x = 960 + (7500 / (190 - 140)) * (a - 140);
  const y = 7920 - (7500 / (80 - 30)) * (b - 30);
  return { x: x / 15, y: y / 15 };
}

/**
 * 相関図 and 検定 opened from Form1 with the grid filled, drawn and closed again, twice, each
 * step through `run(pageFunction, ...args)` (awaited in the page): the boxes' pixels at every
 * step of each pass, and whether the second windows painted on the first ones' canvases.
 */
export async function looksOfTwoPasses(run) {
  const pass = async () => {
    await run(clickOn, 'Form1', 'Command1');
    const diagramBefore = await run(boxPixels, 'Form3', 'Picture1');
    await run(typeInto, 'Form3', RANGES);
    await run(clickOn, 'Form3', 'Command1');
    const diagram = await run(boxPixels, 'Form3', 'Picture1');
    await run(clickOn, 'Form3', 'Command2');
    const reportBefore = await run(boxPixels, 'Form4', 'Picture1');
    await run(clickOn, 'Form4', 'Command1');
    const report = await run(boxPixels, 'Form4', 'Picture1');
    const verdict = await run(boxPixels, 'Form4', 'Picture2');
    const sameCanvases = await run(keepCanvases);
    await run(closeWindow, 'Form4');
    await run(closeWindow, 'Form3');
    return { looks: { diagramBefore, diagram, reportBefore, report, verdict }, sameCanvases };
  };
  await run(typeInto, 'Form1', gridOf(PAIRS));
  const first = await pass();
  const second = await pass();
  return { first: first.looks, second: second.looks, sameCanvases: second.sameCanvases };
}

// Each function below is sent to the page as its source: no closures over this module.

/** Whether Form3's and Form4's canvases are the ones the page saw last time it was asked. */
export function keepCanvases() {
  const now = [...document.querySelectorAll(':is([data-form="Form3"], [data-form="Form4"]) .picture > :is(canvas.drawing, canvas.lines)')];
  const before = globalThis.keptCanvases ?? [];
  globalThis.keptCanvases = now;
  return now.length === before.length && now.every((canvas, i) => canvas === before[i]);
}

/** Closes the window of `form` by its title bar's close button; resolves a frame later. */
export async function closeWindow(form) {
  document.querySelector(`[data-form="${form}"] .title .close`).click();
  await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 50)));
  return true;
}

/** Types `values` into the controls of the topmost window of `form`, as an input event does. */
export async function typeInto(form, values) {
  // A window opens once the command before has kept the work file: wait for it.
  for (let i = 0; i < 100 && !document.querySelector(`[data-form="${form}"]`); i++)
    await new Promise((done) => setTimeout(done, 50));
  const win = document.querySelector(`[data-form="${form}"]`);
  for (const [name, value] of Object.entries(values)) {
    const box = win.querySelector(`[data-name="${name}"]`);
    box.focus();
    box.value = value;
    box.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: value }));
  }
  return Object.fromEntries(
    Object.keys(values).map((name) => [name, win.querySelector(`[data-name="${name}"]`).value]),
  );
}

/** Clicks a control; resolves after the handler's own work (a frame later). */
export async function clickOn(form, name) {
  const find = () => document.querySelector(`[data-form="${form}"]:not([inert]) [data-name="${name}"]`);
  for (let i = 0; i < 100 && !find(); i++) await new Promise((done) => setTimeout(done, 50));
  find().click();
  await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 50)));
  return true;
}

/** What a picture box tells screen readers, and its accessible name. */
export function boxText(form, name) {
  const box = document.querySelector(`[data-form="${form}"] [data-name="${name}"]`);
  return box && { shown: box.querySelector('.shown')?.textContent ?? '', label: box.getAttribute('aria-label') };
}

/** The drawing canvas's colour at CSS pixel (x, y) of the box's drawing area. */
export function boxPixel(form, name, x, y) {
  const canvas = document.querySelector(`[data-form="${form}"] [data-name="${name}"] canvas.drawing`);
  const scale = canvas.width / parseFloat(canvas.style.width);
  const [r, g, b] = canvas.getContext('2d').getImageData(Math.floor(x * scale), Math.floor(y * scale), 1, 1).data;
  return [r, g, b];
}

/** The whole drawing canvas of a box as its size and two 32-bit digests of every byte. */
export function boxPixels(form, name) {
  const canvas = document.querySelector(`[data-form="${form}"] [data-name="${name}"] canvas.drawing`);
  const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
  let fnv = 0x811c9dc5;
  let sum = 0;
  for (let i = 0; i < data.length; i++) {
    fnv = Math.imul(fnv ^ data[i], 0x01000193) >>> 0;
    sum = (Math.imul(sum, 31) + data[i]) >>> 0;
  }
  return `${canvas.width}x${canvas.height}:${fnv.toString(16)}:${sum.toString(16)}`;
}

/** The open windows from the bottom up, and the texts of any message box over them. */
export function openWindows() {
  return {
    forms: [...document.querySelectorAll('[data-form]')].map((e) => e.dataset.form),
    messages: [...document.querySelectorAll('[data-name="message"] p')].map((e) => e.textContent),
  };
}

/** The work file's bytes as the browser keeps them (OPFS, else IndexedDB), as numbers. */
export async function storedWorkFile() {
  try {
    const dir = await navigator.storage.getDirectory();
    const file = await (await dir.getFileHandle('sagyoFile.txt')).getFile();
    return [...new Uint8Array(await file.arrayBuffer())];
  } catch {
    const db = await new Promise((done, fail) => {
      const open = indexedDB.open('soukan', 1);
      open.onsuccess = () => done(open.result);
      open.onerror = () => fail(open.error);
    });
    const bytes = await new Promise((done) => {
      const get = db.transaction('files').objectStore('files').get('sagyoFile.txt');
      get.onsuccess = () => done(get.result);
    });
    return bytes ? [...new Uint8Array(bytes)] : null;
  }
}

/** The grid's texts up to the first empty box. */
export function gridTexts() {
  const texts = [];
  for (let i = 0; i < 120; i++) {
    const box = document.querySelector(`[data-form="Form1"] [data-name="Text1(${i})"]`);
    if (!box || !box.value) break;
    texts.push(box.value);
  }
  return texts;
}

/** The focused control's designed name and its window. */
export function focused() {
  const e = document.activeElement;
  return { name: e?.dataset?.name ?? null, form: e?.closest('[data-form]')?.dataset.form ?? null };
}

/** The context menu's entries as shown, if one is open: their texts and underlined letters. */
export function menuEntries() {
  return [...document.querySelectorAll('[data-name="contextMenu"] .menu-item')].map((e) => e.textContent);
}
export function menuAccessKeys() {
  return [...document.querySelectorAll('[data-name="contextMenu"] .menu-item')].map((e) => e.querySelector('u')?.textContent ?? '');
}

/** The core's fixed texts (views/window_texts.h), as the page got them. */
export async function coreTexts() {
  const { application } = await import('./main.js');
  return application.core.fixedTexts();
}

/** A menu text as a menu shows it: the "&" of its access key gone, the letter kept. */
export function shownCaption(label) {
  return label.replace(/&(.)/gu, '$1');
}

/** The letter a menu text underlines: the one after its "&"; "" for none. */
export function accessKeyOf(label) {
  return /&([^&])/u.exec(label.replace(/&&/gu, ''))?.[1] ?? '';
}

/** The ending page's text and button, if shown. */
export function endingPage() {
  const page = document.querySelector('[data-name="ended"]');
  return page && { text: page.querySelector('p')?.textContent, button: page.querySelector('button')?.textContent };
}

/** Every window's designed name, caption and controls' names: what the screenshots show. */
export function windowSummary() {
  return [...document.querySelectorAll('[data-form]')].map((w) => ({
    form: w.dataset.form,
    controls: w.querySelectorAll('[data-name]').length,
  }));
}

/**
 * The desk on the screen and every control's place inside Form1 (offsets, which the desk's scale
 * leaves alone), with whether the desk fits the viewport and meets one of its edges.
 */
export function deskLooks() {
  const desk = document.getElementById('desk').getBoundingClientRect();
  const [width, height] = [innerWidth, innerHeight];
  const places = [...document.querySelectorAll('[data-form="Form1"] [data-name]')].map(
    (e) => `${e.dataset.name} ${e.offsetLeft},${e.offsetTop} ${e.offsetWidth}×${e.offsetHeight}`,
  );
  const inside = desk.left >= 0 && desk.top >= 0 && desk.right <= width + 0.5 && desk.bottom <= height + 0.5;
  const meets = Math.abs(desk.right - width) < 1 || Math.abs(desk.bottom - height) < 1;
  const rect = [desk.left, desk.top, desk.right, desk.bottom].map((v) => Math.round(v * 100) / 100);
  return { viewport: `${width}×${height}`, fits: inside && meets, desk: rect, places };
}

/** Resolves once a frame after now has been painted and a task has run. */
export function nextFrame() {
  return new Promise((done) => requestAnimationFrame(() => setTimeout(() => done(true), 50)));
}
