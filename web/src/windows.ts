// The designed windows as DOM: one absolutely placed element per table row, nothing placed by code.
import type { ControlRow, DisplayList, FontSpec, FormName, Rgb, WindowTable } from './core.js';

/** One pixel is 15 twips at 96 DPI, as on the desktop. */
export const TWIPS_PER_PIXEL = 15;
/** The designed family and the face shipped with the page (build/web/fonts/). */
export const DESIGNED_FAMILY = 'ＭＳ Ｐゴシック';
export const SHIPPED_FAMILY = 'IPAPGothic';
/** The desktop's default control font on Debian, in points. */
const DEFAULT_POINTS = 9;

export function px(twips: number): number {
  return twips / TWIPS_PER_PIXEL;
}

export function cssColour(colour: Rgb): string {
  return `rgb(${colour.red}, ${colour.green}, ${colour.blue})`;
}

/** A CSS font shorthand for a designed font; every family resolves to the shipped face. */
export function cssFont(font: FontSpec | null): string {
  const points = font?.points ?? DEFAULT_POINTS;
  const style = font?.italic ? 'italic ' : '';
  const weight = font?.bold ? 'bold ' : '';
  return `${style}${weight}${(points * 4) / 3}px "${SHIPPED_FAMILY}"`;
}

/** A built window: its frame, its client area and its controls by designed name. */
export interface BuiltWindow {
  readonly form: FormName;
  readonly table: WindowTable;
  /** The frame: title bar and client area, placed by the window stack. */
  readonly element: HTMLElement;
  readonly client: HTMLElement;
  readonly controls: ReadonlyMap<string, HTMLElement>;
  /** The picture boxes' canvases by designed name (a window opened again takes a closed one's). */
  readonly canvases: Map<string, HTMLCanvasElement>;
  /** The controls that take the focus, in tab order. */
  readonly tabChain: readonly HTMLElement[];
  /** Access key letter (upper case) to the control it presses. */
  readonly accessKeys: ReadonlyMap<string, HTMLElement>;
}

/**
 * Appends a caption with its "&" access key shown underlined; "&&" is a plain "&". `hanging`:
 * the caption wraps, and its ideographic spaces hang at a line's end as on the desktop.
 */
export function appendCaption(parent: HTMLElement, caption: string, withAccessKey: boolean, hanging = false): void {
  const doc = parent.ownerDocument;
  const text = (plain: string): void => (hanging ? appendHangingSpaces(parent, plain) : parent.append(plain));
  if (!withAccessKey) {
    text(caption);
    return;
  }
  let plain = '';
  for (let i = 0; i < caption.length; i++) {
    const ch = caption[i];
    if (ch === '&' && i + 1 < caption.length) {
      const next = caption[++i] ?? '';
      if (next === '&') {
        plain += '&';
        continue;
      }
      if (plain) text(plain);
      plain = '';
      const key = doc.createElement('u');
      key.textContent = next;
      parent.append(key);
      continue;
    }
    plain += ch;
  }
  if (plain) text(plain);
}

/**
 * Text whose ideographic spaces hang at the end of a line, as the desktop's wrapping labels let
 * them: WebKit fits a line with the U+3000 that ends it (「相関図（表）　」 went to a line of
 * its own and cut Form1's title off), where Chromium and Qt let it hang. Each run of them is
 * written as plain spaces, which every engine lets hang, each widened by the face's difference
 * to an ideographic space (styles.css); the label's accessible name keeps the caption as designed.
 */
function appendHangingSpaces(parent: HTMLElement, text: string): void {
  const doc = parent.ownerDocument;
  for (const part of text.split(/(\u3000+)/u)) {
    if (!part) continue;
    if (!part.startsWith('\u3000')) {
      parent.append(part);
      continue;
    }
    const spaces = doc.createElement('span');
    spaces.className = 'wide-space';
    spaces.textContent = ' '.repeat(part.length);
    parent.append(spaces);
  }
}

/** The caption as read aloud: the access key's "&" dropped. */
export function plainCaption(caption: string): string {
  return caption.replace(/&(.)/gu, '$1');
}

/**
 * The control's inline style as one text, parsed once: set a property at a time, Form1's 200
 * controls spent some milliseconds of its first paint in the style object. The kind's own look
 * comes first, and the row's colours may override it.
 */
function placed(row: ControlRow): string {
  const { left, top, width, height } = row.place;
  let css = `${ownStyle(row)}position: absolute; left: ${px(left)}px; top: ${px(top)}px; width: ${px(width)}px; height: ${px(height)}px; box-sizing: border-box; margin: 0; font: ${cssFont(row.font)};`;
  if (row.font?.underline) css += ' text-decoration: underline;';
  if (row.foreground) css += ` color: ${cssColour(row.foreground)};`;
  if (row.background) css += ` background-color: ${cssColour(row.background)};`;
  // A command button centres its caption whatever the row says, as the desktop's do.
  const centred = row.alignment === 'Centre' || row.kind === 'CommandButton';
  return `${css} text-align: ${centred ? 'center' : row.alignment === 'Right' ? 'right' : 'left'};`;
}

/** What a kind's look adds to its place: a label's wrapping and frame, a shape's fill and border. */
function ownStyle(row: ControlRow): string {
  if (row.kind === 'Label') return `white-space: ${row.wraps ? 'pre-wrap' : 'pre'}; ${row.bordered ? 'border: 1px solid #000; ' : ''}`;
  const look = row.kind === 'Shape' ? row.shape : null;
  if (!look) return '';
  const fill = look.fill ? cssColour(look.fill) : 'transparent';
  // As the desktop rounds it: a sixth of the shorter side.
  const radius = look.rounded ? ` border-radius: ${Math.min(px(row.place.width), px(row.place.height)) / 6}px;` : '';
  return `background-color: ${fill}; border: ${look.borderWidth}px solid ${cssColour(look.border)};${radius} `;
}

function createControl(doc: Document, row: ControlRow): HTMLElement | null {
  switch (row.kind) {
    case 'Label': {
      const label = doc.createElement('div');
      label.className = 'label';
      appendCaption(label, row.caption, row.accessKey !== '', row.wraps);
      return label;
    }
    case 'CommandButton': {
      const button = doc.createElement('button');
      button.type = 'button';
      button.className = 'button';
      appendCaption(button, row.caption, row.accessKey !== '');
      return button;
    }
    case 'TextBox': {
      const box = doc.createElement('input');
      box.type = 'text';
      box.className = 'text';
      box.autocomplete = 'off';
      box.spellcheck = false;
      box.value = row.caption;
      latin(box, row);
      return box;
    }
    case 'MultiLineBox': {
      const box = doc.createElement('textarea');
      box.className = 'text';
      box.spellcheck = false;
      box.value = row.caption;
      latin(box, row);
      return box;
    }
    case 'PictureBox': {
      // The drawing, the in-box controls above it, and what it shows as text for screen readers.
      const box = doc.createElement('div');
      box.className = 'picture';
      box.setAttribute('role', 'img');
      const canvas = doc.createElement('canvas');
      canvas.className = 'drawing';
      const lines = doc.createElement('canvas');
      lines.className = 'lines';
      const shown = doc.createElement('div');
      shown.className = 'shown';
      shown.setAttribute('aria-live', 'polite');
      box.append(canvas, lines, shown);
      return box;
    }
    case 'Line':
      return null;
    case 'Shape': {
      const shape = doc.createElement('div');
      shape.className = 'shape';
      return shape;
    }
    case 'DriveList': {
      const list = doc.createElement('select');
      list.className = 'list';
      return list;
    }
    case 'DirList':
    case 'FileList': {
      const list = doc.createElement('select');
      list.className = 'list';
      list.size = 2;
      return list;
    }
  }
}

/** A box that asks for single-byte input: no capitals, no corrections, a Latin keyboard. */
function latin(box: HTMLInputElement | HTMLTextAreaElement, row: ControlRow): void {
  if (!row.latinInput) return;
  box.lang = 'en';
  box.setAttribute('autocapitalize', 'off');
  box.setAttribute('autocorrect', 'off');
}

/** Builds the window's frame and controls from its table. */
export function buildWindow(table: WindowTable, doc: Document = document): BuiltWindow {
  const frame = doc.createElement('section');
  frame.className = 'window';
  frame.dataset.form = table.name;
  frame.dataset.name = table.name;
  frame.setAttribute('role', 'dialog');
  frame.setAttribute('aria-label', table.caption);

  const title = doc.createElement('div');
  title.className = 'title';
  title.textContent = table.caption;
  frame.append(title);

  const client = doc.createElement('div');
  client.className = 'client';
  client.style.width = `${px(table.place.width)}px`;
  client.style.height = `${px(table.place.height)}px`;
  client.style.backgroundColor = cssColour(table.background);
  frame.append(client);

  const controls = new Map<string, HTMLElement>();
  const canvases = new Map<string, HTMLCanvasElement>();
  const accessKeys = new Map<string, HTMLElement>();
  const focusable: { element: HTMLElement; index: number }[] = [];
  for (const row of table.controls) {
    const element = createControl(doc, row);
    if (!element) continue;
    element.style.cssText = placed(row);
    element.dataset.name = row.name;
    if (row.accessibleName) element.setAttribute('aria-label', row.accessibleName);
    else if (row.kind === 'CommandButton' || row.kind === 'Label')
      element.setAttribute('aria-label', plainCaption(row.caption));
    if (row.toolTip) element.title = row.toolTip;
    // A label keeps its place in the designed order but, as on the desktop, never takes the focus.
    if (row.tabIndex !== null && row.kind !== 'Label' && row.kind !== 'Shape') {
      // The window walks its own chain (keys.ts); the browser's order never decides.
      element.tabIndex = 0;
      focusable.push({ element, index: row.tabIndex });
    } else if (row.kind !== 'Label' && row.kind !== 'Shape') {
      element.tabIndex = -1;
    }
    if (row.accessKey) accessKeys.set(row.accessKey.toUpperCase(), element);
    if (row.kind === 'PictureBox') {
      const canvas = element.querySelector('canvas');
      if (canvas) canvases.set(row.name, canvas);
      // What the box shows is its description, as the desktop's box gives it, read on focus.
      const shown = element.querySelector('.shown');
      if (shown) {
        shown.id = `${table.name}.${row.name}.shown`;
        element.setAttribute('aria-describedby', shown.id);
      }
    }
    controls.set(row.name, element);
    client.append(element);
  }
  focusable.sort((a, b) => a.index - b.index);
  return {
    form: table.name,
    table,
    element: frame,
    client,
    controls,
    canvases,
    tabChain: focusable.map((f) => f.element),
    accessKeys,
  };
}

/** The lines inside picture box `box` (Form3's axes) as display-list items in the box's twips. */
export function boxLines(table: WindowTable, box: string): DisplayList {
  return table.controls
    .filter((row) => row.kind === 'Line' && row.container === box && row.shape)
    .map((row) => ({
      kind: 'Line' as const,
      from: { x: row.place.left, y: row.place.top },
      to: { x: row.place.left + row.place.width, y: row.place.top + row.place.height },
      colour: row.shape?.border ?? { red: 0, green: 0, blue: 0 },
      width: row.shape?.borderWidth ?? 1,
      style: 'Solid' as const,
    }));
}

/** The sunken frame of a picture box in CSS pixels, as the desktop's box draws it. */
export const PICTURE_FRAME_PX = 1;

/** The inner size of a picture box in CSS pixels: its place less the frame. */
export function pictureArea(row: ControlRow): { width: number; height: number } {
  const border = PICTURE_FRAME_PX;
  return {
    width: Math.max(0, Math.floor(px(row.place.width)) - 2 * border),
    height: Math.max(0, Math.floor(px(row.place.height)) - 2 * border),
  };
}
