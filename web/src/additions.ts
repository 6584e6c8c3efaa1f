// The additions as on the desktop: 「詳しい検定結果」 beside Form4, 「回帰直線を表示」 above Form3's
// picture, About, and the pictures' copies and image files replayed from their display lists.
import type { CoreMessage, DisplayList, FilesCore, RangeTexts } from './core.js';
import { saveBytes } from './files.js';
import { addContextMenu, type MenuEntry } from './menu.js';
import { CanvasPainter, type PictureImages } from './painter.js';
import { canvasMeasure } from './print.js';

type Say = (message: CoreMessage | null) => Promise<void>;

/** A small window of its own in the test window's colours, beside `owner`. */
function smallWindow(doc: Document, name: string, title: string, owner: HTMLElement | null, closeText: string): { frame: HTMLElement; body: HTMLElement } {
  doc.querySelector(`[data-form="${name}"]`)?.remove();
  const frame = doc.createElement('section');
  frame.className = 'window small-window';
  frame.dataset.form = name;
  frame.dataset.name = name;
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
  close.textContent = closeText.replace(/&(.)/u, '$1');
  close.addEventListener('click', () => frame.remove());
  frame.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') frame.remove();
  });
  frame.append(bar, body, close);
  const box = owner?.getBoundingClientRect();
  frame.style.position = 'fixed';
  frame.style.left = `${box ? Math.min(box.right + 8, innerWidth - 460) : 40}px`;
  frame.style.top = `${box ? box.top : 40}px`;
  doc.body.append(frame);
  close.focus();
  return { frame, body };
}

/** Form4's 「詳しい結果…」, enabled after 計算開始; `computed` is called after each report. */
export class ExactTestDetails {
  private computedOnce = false;
  constructor(
    private readonly core: FilesCore,
    private readonly form4: HTMLElement,
    picture: HTMLElement,
  ) {
    const texts = core.fixedTexts();
    addContextMenu(picture, () => [{ text: texts.exactTestAction, enabled: this.computedOnce, run: () => this.open() }]);
  }

  computed(): void {
    this.computedOnce = this.core.exactTestRows() !== null || this.computedOnce;
    if (this.form4.ownerDocument.querySelector('[data-form="ExactTestWindow"]')) this.open();
  }

  /** Closes the window with the test window it belongs to. */
  closed(): void {
    this.form4.ownerDocument.querySelector('[data-form="ExactTestWindow"]')?.remove();
  }

  open(): void {
    const rows = this.core.exactTestRows();
    if (!rows) return;
    const t = this.core.fixedTexts();
    const doc = this.form4.ownerDocument;
    const { body } = smallWindow(doc, 'ExactTestWindow', t.exactTestTitle, this.form4, t.close);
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
    body.append(heading, table, notes);
  }
}

/** A picture box's exports: 「画像をコピー」 and 「画像として保存…」, from its list as shown. */
export function pictureExports(core: FilesCore, say: Say, view: string, pictures: PictureImages, size: { width: number; height: number }, shown: () => DisplayList): MenuEntry[] {
  const texts = core.fixedTexts();
  const image = async (scale: number): Promise<Blob | null> => {
    const canvas = document.createElement('canvas');
    const painter = new CanvasPainter(canvas, size.width, size.height, pictures, scale);
    painter.paint(shown());
    return new Promise((done) => canvas.toBlob(done, 'image/png'));
  };
  return [
    {
      text: texts.copyImage,
      run: async () => {
        try {
          const blob = image(2);
          await navigator.clipboard.write([new ClipboardItem({ 'image/png': blob.then((b) => b ?? new Blob()) })]);
        } catch {
          await say(core.clipboardBlocked('CopyImage'));
        }
      },
    },
    {
      text: texts.saveImage,
      run: async () => {
        const blob = await image(2);
        if (blob) saveBytes(document, blob, `${view}_${stamp(new Date())}.png`, 'image/png');
      },
    },
  ];
}

/** The time as the desktop names its files: 20261220-093015. */
export function stamp(at: Date): string {
  const two = (n: number): string => String(n).padStart(2, '0');
  return `${at.getFullYear()}${two(at.getMonth() + 1)}${two(at.getDate())}-${two(at.getHours())}${two(at.getMinutes())}${two(at.getSeconds())}`;
}

/** Form3's 「回帰直線を表示」: off whenever the window opens; an overlay canvas, never the list. */
export class RegressionOverlay {
  private shown = false;
  private items: DisplayList = [];
  private readonly painter: CanvasPainter;
  private readonly canvas: HTMLCanvasElement;

  constructor(
    private readonly core: FilesCore,
    picture: HTMLCanvasElement,
    size: { width: number; height: number },
    pictures: PictureImages,
  ) {
    const doc = picture.ownerDocument;
    this.canvas = doc.createElement('canvas');
    this.canvas.className = 'overlay';
    this.canvas.dataset.name = 'RegressionOverlay';
    this.canvas.setAttribute('aria-hidden', 'true');
    picture.after(this.canvas);
    this.painter = new CanvasPainter(this.canvas, size.width, size.height, pictures, 2);
    this.canvas.hidden = true;
  }

  get isShown(): boolean {
    return this.shown;
  }

  entry(): MenuEntry {
    return { text: this.core.fixedTexts().showRegression, checked: this.shown, run: () => this.toggle() };
  }

  /** After each drawing of the diagram: the line of the points now shown. */
  diagramDrawn(ranges: RangeTexts): void {
    this.items = this.core.regressionItems(ranges, canvasMeasure());
    this.repaint();
  }

  /** The items above the list, as exports add them. */
  overlayItems(): DisplayList {
    return this.shown ? this.items : [];
  }

  private toggle(): void {
    this.shown = !this.shown;
    this.repaint();
  }

  private repaint(): void {
    const context = this.canvas.getContext('2d');
    context?.setTransform(1, 0, 0, 1, 0, 0);
    context?.clearRect(0, 0, this.canvas.width, this.canvas.height);
    this.canvas.hidden = !this.shown || this.items.length === 0;
    if (this.shown) this.painter.paint(this.items);
    this.canvas.dataset.items = String(this.shown ? this.items.length : 0);
  }
}

/** The About window: version, the build of the page that runs, licence, fonts, pictures. */
export function openAbout(core: FilesCore, version: string, build: string): void {
  const t = core.fixedTexts();
  const doc = document;
  const { body } = smallWindow(doc, 'AboutWindow', t.aboutTitle, doc.querySelector('[data-form="Form1"]'), t.close);
  const paragraph = (name: string, text: string): void => {
    const p = doc.createElement('p');
    p.dataset.name = name;
    p.textContent = text;
    body.append(p);
  };
  paragraph('Name', t.aboutName);
  paragraph('Version', core.aboutVersionLines(version, build).join('\n'));
  paragraph('Licence', t.aboutLicence);
  paragraph('Fonts', `${t.aboutFontsHeading}\n${t.aboutFonts}`);
  paragraph('Pictures', `${t.aboutPicturesHeading}\n${t.aboutPictures}`);
  paragraph('FileFormat', `${t.aboutFileFormatHeading}\n${t.aboutFileFormat}`);
}
