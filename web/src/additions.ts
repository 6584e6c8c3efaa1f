// The additions as on the desktop: 「詳しい検定結果」 beside Form4, 「回帰直線を表示」 over Form3's
// picture, About (F1 and Form1's menu), and the pictures' copies and image files replayed from
// their display lists. Everything hooks in through the application's onOpen and context entries.
import type { Application, OpenWindow, PageBox } from './app.js';
import type { CoreMessage, DiagramBox, DisplayList, ExactTestRows, FixedTexts, SoukanCore } from './core.js';
import { saveBytes } from './files.js';
import { withResolution } from './png-resolution.js';
import { accessLetter, isTab } from './keys.js';
import { accessKeyOf, openContextMenu, type MenuEntry } from './menu.js';
import { CanvasPainter, type PictureImages } from './painter.js';
import { appendCaption, plainCaption } from './windows.js';

type Say = (message: CoreMessage | null) => Promise<void>;

/** Which build of the page runs (the build's time), for About. */
declare const __SOUKAN_BUILD__: string;
const BUILD = typeof __SOUKAN_BUILD__ === 'string' ? __SOUKAN_BUILD__ : 'dev';

/** Where a small window goes: beside its owner (right where it fits, else left), or centred over it. */
type Placing = 'beside' | 'centred';

/**
 * A small window of its own in the test window's colours, filled by `fill` and then placed by
 * `owner` at its whole size, kept on the screen. Its buttons are its tab stops; Escape and its
 * 閉じる close it and give the focus back.
 */
export function smallWindow(
  doc: Document,
  name: string,
  title: string,
  owner: HTMLElement | null,
  closeText: string,
  fill: (body: HTMLElement) => void,
  placing: Placing = 'beside',
): { frame: HTMLElement; body: HTMLElement; finish: () => void } {
  doc.querySelector(`[data-form="${name}"]`)?.remove();
  const frame = doc.createElement('section');
  frame.className = 'window small-window';
  frame.dataset.form = name;
  frame.dataset.name = name;
  // The window it belongs to: it takes input only while that one is the topmost.
  frame.dataset.owner = owner?.closest<HTMLElement>('[data-form]')?.dataset.form ?? '';
  frame.setAttribute('role', 'dialog');
  frame.setAttribute('aria-label', title);
  const bar = doc.createElement('div');
  bar.className = 'title';
  bar.textContent = title;
  const body = doc.createElement('div');
  body.className = 'client';
  const close = doc.createElement('button');
  close.type = 'button';
  close.className = 'button';
  close.dataset.name = 'CloseButton';
  // 「閉じる(C)」 with its C underlined, and Alt+C presses it, as the desktop's button.
  close.setAttribute('aria-label', plainCaption(closeText));
  const closeKey = accessKeyOf(closeText);
  appendCaption(close, closeText, closeKey !== '');
  const returnTo = doc.activeElement instanceof HTMLElement ? doc.activeElement : null;
  const finish = (): void => {
    frame.remove();
    if (returnTo?.isConnected) returnTo.focus();
  };
  close.addEventListener('click', finish);
  frame.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') finish();
    else if (closeKey && event.altKey && !event.ctrlKey && !event.metaKey && accessLetter(event) === closeKey) {
      event.preventDefault();
      finish();
    } else if (isTab(event)) {
      // Tab goes round the window's own buttons and never leaves it, as in the desktop's window.
      event.preventDefault();
      const stops = [...frame.querySelectorAll<HTMLButtonElement>('button')];
      const at = stops.indexOf(doc.activeElement as HTMLButtonElement);
      const next = at < 0 ? 0 : (at + (event.shiftKey ? stops.length - 1 : 1)) % stops.length;
      stops[next]?.focus();
    }
  });
  frame.append(bar, body, close);
  fill(body);
  doc.body.append(frame);
  // Placed once filled, as the desktop places it: at its whole size beside the owner, right where
  // a side has room, else left; where neither has, as narrow as its rows allow (only the notes
  // wrap, never a row) on the side with more room, moved back onto the screen.
  const box = owner?.getBoundingClientRect();
  const view = doc.defaultView;
  const roomX = view ? view.innerWidth : 1366;
  const roomY = view ? view.innerHeight : 768;
  let width = frame.getBoundingClientRect().width;
  let left = 40;
  let top = 40;
  if (box && placing === 'centred') {
    left = box.left + (box.width - width) / 2;
    top = box.top + (box.height - frame.getBoundingClientRect().height) / 2;
  } else if (box) {
    const right = roomX - box.right - 8;
    const leftRoom = box.left - 8;
    if (width > right && width > leftRoom) {
      frame.style.width = 'min-content';
      const least = frame.getBoundingClientRect().width;
      width = Math.ceil(Math.min(width, Math.max(least, right, leftRoom)));
      frame.style.width = `${width}px`;
    }
    left = width <= right || (width > leftRoom && right >= leftRoom) ? box.right + 8 : box.left - 8 - width;
    top = box.top;
  }
  const height = frame.getBoundingClientRect().height;
  frame.style.left = `${Math.round(Math.max(0, Math.min(left, roomX - width)))}px`;
  frame.style.top = `${Math.round(Math.max(0, Math.min(top, roomY - height)))}px`;
  close.focus();
  return { frame, body, finish };
}

/** Text to the clipboard; a blocked clipboard says so. */
async function copyText(core: SoukanCore, say: Say, text: string | null): Promise<void> {
  if (text === null) return;
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    await say(core.clipboardBlocked('CopyData'));
  }
}

/** Form4's 「詳しい結果…」: enabled after 計算開始, refreshed by each later one. */
class ExactTestDetails {
  computedOnce = false;
  // The report box's items after the last 計算開始.
  private written: number;
  constructor(
    private readonly core: SoukanCore,
    private readonly form4: OpenWindow,
    private readonly say: Say,
  ) {
    this.written = this.reportItems();
  }

  private reportItems(): number {
    return this.form4.boxes.get('Picture1')?.painter.items.length ?? 0;
  }

  /** After the window's own handler: the report box only grows, and only when a report was written. */
  computed(): void {
    const items = this.reportItems();
    if (items > this.written) this.computedOnce = true;
    this.written = items;
    // An open window shows the new figures where it is, and the focus stays on 計算開始.
    // (The exact test runs only then: a 計算開始 without the window reads nothing more.)
    const body = this.shown()?.querySelector<HTMLElement>('.client');
    const rows = body ? this.core.exactTestRows() : null;
    if (body && rows) body.replaceChildren(...this.rowsOf(rows, body.ownerDocument));
  }

  private shown(): HTMLElement | null {
    // The small windows are the body's own children: a look among them, not through the page.
    for (const child of this.form4.element.ownerDocument.body.children)
      if (child instanceof HTMLElement && child.dataset.form === 'ExactTestWindow') return child;
    return null;
  }

  open(): void {
    const rows = this.core.exactTestRows();
    if (!rows) return;
    const t = this.core.fixedTexts();
    const doc = this.form4.element.ownerDocument;
    const { frame } = smallWindow(doc, 'ExactTestWindow', t.exactTestTitle, this.form4.element, t.close, (body) => body.append(...this.rowsOf(rows, doc)));
    // 「結果をテキストでコピー」 by its menu and by Ctrl+C where nothing is selected, as on the desktop.
    const copy = (): Promise<void> => copyText(this.core, this.say, this.core.exactTestRows()?.text ?? null);
    frame.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      const back = frame.querySelector<HTMLElement>('[data-name="CloseButton"]') ?? frame;
      openContextMenu(doc, event.clientX, event.clientY, [{ label: t.copyResultText, action: copy }], back);
    });
    frame.addEventListener('keydown', (event) => {
      if (!(event.ctrlKey || event.metaKey) || event.key.toLowerCase() !== 'c' || String(doc.getSelection() ?? '') !== '') return;
      event.preventDefault();
      void copy();
    });
  }

  /** The heading, the rows of label and figure, and the notes. */
  private rowsOf(rows: ExactTestRows, doc: Document): HTMLElement[] {
    const t = this.core.fixedTexts();
    const heading = doc.createElement('p');
    heading.className = 'heading';
    heading.textContent = t.exactTestHeading;
    const table = doc.createElement('table');
    rows.rows.forEach(([label, figure], i) => {
      const tr = doc.createElement('tr');
      const th = doc.createElement('th');
      th.textContent = label;
      th.dataset.name = `Label${i}`;
      const td = doc.createElement('td');
      td.textContent = figure;
      td.dataset.name = `Value${i}`;
      tr.append(th, td);
      table.append(tr);
    });
    const notes = doc.createElement('p');
    notes.className = 'notes';
    notes.dataset.name = 'Notes';
    notes.textContent = rows.notes.join('\n');
    notes.hidden = rows.notes.length === 0;
    return [heading, table, notes];
  }
}

/** Form3's 「回帰直線を表示」: off at every opening; a canvas between the drawing and the axes. */
class RegressionOverlay {
  private shown = false;
  private items: DisplayList = [];
  // A drawing came since the line was last worked out.
  private drawn = false;
  private readonly painter: CanvasPainter;

  constructor(
    private readonly window: OpenWindow,
    private readonly box: PageBox,
    pictures: PictureImages,
  ) {
    const drawing = box.painter.canvas;
    const canvas = drawing.ownerDocument.createElement('canvas');
    canvas.className = 'overlay';
    canvas.dataset.name = 'RegressionOverlay';
    canvas.setAttribute('aria-hidden', 'true');
    drawing.after(canvas);
    this.painter = new CanvasPainter(canvas, box.painter.width, box.painter.height, pictures, box.painter.bufferScale, false);
    canvas.hidden = true;
    // A new buffer scale (the page zoomed, the iPad turned): the line painted again, as sharp.
    window.element.addEventListener('rescaled', () => {
      if (this.shown) this.repaint();
    });
  }

  entry(texts: FixedTexts): MenuEntry {
    return { label: texts.showRegression, checked: this.shown, action: () => this.toggle() };
  }

  /** After each drawing of the diagram: the line of the pairs it read, worked out once shown. */
  diagramDrawn(): void {
    this.drawn = true;
    if (this.shown) this.repaint();
  }

  private lineItems(): DisplayList {
    if (this.drawn) {
      this.items = (this.window.core as DiagramBox).regression();
      this.drawn = false;
    }
    return this.items;
  }

  /** The items above the list, as the exports add them. */
  overlayItems(): DisplayList {
    return this.shown ? this.lineItems() : [];
  }

  private toggle(): void {
    this.shown = !this.shown;
    // 印刷 draws the line last on its page while it is shown.
    if (this.shown) this.window.element.dataset.regression = 'shown';
    else delete this.window.element.dataset.regression;
    this.repaint();
  }

  private repaint(): void {
    this.painter.resize(this.box.painter.bufferScale);
    const canvas = this.painter.canvas;
    const items = this.overlayItems();
    canvas.hidden = items.length === 0;
    this.painter.show(items);
    canvas.dataset.items = String(items.length);
  }
}

/** The time as the desktop names its files: 20261220-093015. */
export function stamp(at: Date): string {
  const two = (n: number): string => String(n).padStart(2, '0');
  return `${at.getFullYear()}${two(at.getMonth() + 1)}${two(at.getDate())}-${two(at.getHours())}${two(at.getMinutes())}${two(at.getSeconds())}`;
}

/** What a picture box shows inside its frame, painted afresh at `scale`: list, overlay, axes. */
export function boxImage(box: PageBox, overlay: DisplayList, pictures: PictureImages, scale: number): HTMLCanvasElement {
  const canvas = box.element.ownerDocument.createElement('canvas');
  const painter = new CanvasPainter(canvas, box.painter.width, box.painter.height, pictures, scale);
  painter.paint([...box.painter.items, ...overlay, ...(box.lines?.items ?? [])]);
  return canvas;
}

/** The canvas as PNG, with the desktop's resolution: 96 dpi at 1×, 192 at 2×. */
async function pngOf(canvas: HTMLCanvasElement, scale: number): Promise<Blob> {
  const blob = await new Promise<Blob>((done, fail) => canvas.toBlob((made) => (made ? done(made) : fail(new Error('no PNG'))), 'image/png'));
  return new Blob([withResolution(new Uint8Array(await blob.arrayBuffer()), 96 * scale).slice().buffer], { type: 'image/png' });
}

/** 「画像をコピー」: the box at twice its pixels as PNG; a blocked clipboard says so. */
async function copyImage(core: SoukanCore, say: Say, box: PageBox, overlay: () => DisplayList, pictures: PictureImages): Promise<void> {
  try {
    const png = pngOf(boxImage(box, overlay(), pictures, 2), 2);
    await navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]);
  } catch {
    await say(core.clipboardBlocked('CopyImage'));
  }
}

/** A picture box's 「画像をコピー」 and 「画像として保存…」 (PNG at 1× and 2×). */
function pictureExports(core: SoukanCore, say: Say, view: string, box: PageBox, overlay: () => DisplayList, pictures: PictureImages): MenuEntry[] {
  const texts = core.fixedTexts();
  const doc = box.element.ownerDocument;
  return [
    // Set apart from the entries other additions gave the box before, as on the desktop.
    { label: texts.copyImage, separated: true, action: () => copyImage(core, say, box, overlay, pictures) },
    {
      label: texts.saveImage,
      action: () => {
        // The desktop's dialog offers the sizes as file types; a browser downloads, so they are
        // buttons. The window goes with the picture's window, which a closed one cannot save
        // (installAdditions).
        const owner = box.element.closest<HTMLElement>('[data-form]');
        const { frame, finish } = smallWindow(doc, 'SaveImageWindow', core.imageSaveTitle(view), owner, texts.close, (body) => {
          for (const [filter, scale] of [
            [texts.pngFilter, 1],
            [texts.png2xFilter, 2],
          ] as const) {
            const button = doc.createElement('button');
            button.type = 'button';
            button.className = 'button choice';
            button.dataset.name = `Png${scale}x`;
            button.textContent = filter;
            button.addEventListener('click', async () => {
              // Painted before the window goes: the focus then returns to the picture box.
              const png = pngOf(boxImage(box, overlay(), pictures, scale), scale);
              finish();
              saveBytes(doc, await png, `${view}_${stamp(new Date())}.png`, 'image/png');
            });
            body.append(button);
          }
        });
        frame.querySelector<HTMLButtonElement>('.choice')?.focus();
      },
    },
  ];
}

/** The About window, centred over Form1 in its colours: as the desktop's, rows of heading and text. */
export function openAbout(core: SoukanCore): void {
  const t = core.fixedTexts();
  const doc = document;
  const rows: [string, string, 'title' | 'heading' | 'words'][] = [
    ['Name', t.aboutName, 'title'],
    ['Version', core.aboutVersionLines(core.version(), BUILD).join('\n'), 'heading'],
    ['Licence', t.aboutLicence, 'words'],
    ['FontsHeading', t.aboutFontsHeading, 'heading'],
    ['Fonts', t.aboutFonts, 'words'],
    ['PicturesHeading', t.aboutPicturesHeading, 'heading'],
    ['Pictures', t.aboutPictures, 'words'],
    ['FileFormatHeading', t.aboutFileFormatHeading, 'heading'],
    ['FileFormat', t.aboutFileFormat, 'words'],
    ['AdditionsHeading', t.aboutAdditionsHeading, 'heading'],
    ['Additions', t.aboutAdditions, 'words'],
  ];
  const form1 = doc.querySelector<HTMLElement>('[data-form="Form1"]');
  smallWindow(
    doc,
    'AboutWindow',
    t.aboutTitle,
    form1,
    t.close,
    (body) => {
      for (const [name, text, look] of rows) {
        const p = doc.createElement('p');
        p.dataset.name = name;
        p.className = look;
        p.textContent = text;
        body.append(p);
      }
    },
    'centred',
  );
}

/** The views' documents by window, as the exports name their files. */
function documentOf(texts: FixedTexts, form: string, box: string): string {
  if (form === 'Form3') return texts.diagramDocument;
  if (form === 'Form2') return texts.tableDocument;
  return box === 'Picture2' ? texts.verdictPictureDocument : texts.reportDocument;
}

export function installAdditions(app: Application): void {
  const core = app.core;
  // The texts cross from the module when a menu first needs them, not before Form1 shows.
  let fixed: FixedTexts | null = null;
  const texts = (): FixedTexts => (fixed ??= core.fixedTexts());
  const say: Say = (message) => app.say(message);
  const overlays = new WeakMap<OpenWindow, RegressionOverlay>();
  const details = new WeakMap<OpenWindow, ExactTestDetails>();

  // A small window goes with the window it belongs to. A message or a window over that one
  // covers it too: it goes beneath the windows and takes nothing, as the desktop's modal windows
  // block the others.
  app.stack.onChange(() => {
    const top = app.stack.top()?.element.dataset.form ?? '';
    for (const frame of document.querySelectorAll<HTMLElement>('body > .small-window[data-owner]')) {
      if (!app.stack.desk.querySelector(`:scope > [data-form="${frame.dataset.owner}"]`)) {
        frame.remove();
        continue;
      }
      const covered = frame.dataset.owner !== top;
      frame.inert = covered;
      frame.classList.toggle('covered', covered);
    }
  });
  const windows = new WeakMap<Element, OpenWindow>();
  app.onOpen((window) => {
    windows.set(window.element, window);
    if (window.form === 'Form3') {
      const box = window.boxes.get('Picture1');
      if (!box) return;
      const overlay = new RegressionOverlay(window, box, app.pictures);
      overlays.set(window, overlay);
      // The window's own handler has drawn by the time this one runs (it draws before it awaits).
      window.click('Command1', () => overlay.diagramDrawn());
      window.control('Picture1')?.addEventListener('click', () => overlay.diagramDrawn());
    }
    if (window.form === 'Form4') {
      const exact = new ExactTestDetails(core, window, say);
      details.set(window, exact);
      window.click('Command1', () => exact.computed());
    }
  });

  app.addContextEntries('Form3', 'Picture1', (_target, window) => {
    const overlay = overlays.get(window);
    return overlay ? [overlay.entry(texts())] : [];
  });
  app.addContextEntries('Form4', 'Picture1', (_target, window) => {
    const exact = details.get(window);
    if (!exact) return [];
    return [
      { label: texts().exactTestAction, enabled: exact.computedOnce, action: () => exact.open() },
      { label: texts().copyResultText, enabled: exact.computedOnce, action: () => copyText(core, say, core.reportText()) },
    ];
  });
  for (const [form, box] of [
    ['Form3', 'Picture1'],
    ['Form2', 'Picture1'],
    ['Form4', 'Picture1'],
    ['Form4', 'Picture2'],
  ] as const) {
    app.addContextEntries(form, box, (_target, window) => {
      const picture = window.boxes.get(box);
      if (!picture) return [];
      const overlay = (): DisplayList => overlays.get(window)?.overlayItems() ?? [];
      return pictureExports(core, say, documentOf(texts(), form, box), picture, overlay, app.pictures);
    });
  }

  // Ctrl+C in 相関図, 相関表 and 検定 copies the picture as 「画像をコピー」 does (検定: the box with
  // the focus, else the report); in a range box it still copies the box's text.
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey || event.key.toLowerCase() !== 'c') return;
    const focused = document.activeElement;
    if (!focused || focused instanceof HTMLInputElement || focused instanceof HTMLTextAreaElement) return;
    const frame = focused.closest('[data-form]');
    const window = frame ? windows.get(frame) : undefined;
    if (!window || window.form === 'Form1') return;
    const name = window.form === 'Form4' && focused.closest('[data-name="Picture2"]') ? 'Picture2' : 'Picture1';
    const picture = window.boxes.get(name);
    if (!picture) return;
    event.preventDefault();
    if (event.repeat) return;
    void copyImage(core, say, picture, () => overlays.get(window)?.overlayItems() ?? [], app.pictures);
  });

  // About: Form1's menu on every control but the text boxes (they have their own), and F1.
  const about = (): MenuEntry => ({ label: texts().aboutAction, action: () => openAbout(core) });
  const names = new Set(
    (core.windowTable('Form1')?.controls ?? [])
      .filter((row) => row.kind !== 'TextBox' && row.kind !== 'MultiLineBox')
      .map((row) => row.name),
  );
  for (const name of names) app.addContextEntries('Form1', name, () => [about()]);
  document.addEventListener('keydown', (event) => {
    // F1 is Form1's own key, as on the desktop: over a view window it does nothing.
    if (event.key !== 'F1' || !document.activeElement?.closest('[data-form="Form1"]')) return;
    event.preventDefault();
    openAbout(core);
  });
}
