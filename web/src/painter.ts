// The display list on a canvas: one switch over the item kinds, the canvas kept as the box's
// back buffer so that what was drawn survives being covered, scaled or rotated.
import type { DisplayList, DrawnCircle, DrawnItem, DrawnLine, DrawnText, FontSpec, PictureId, Rgb, TextMeasure } from './core.js';
import { cssColour, cssFont, px } from './windows.js';

/** The verdict pictures as decoded images, by name. */
export type PictureImages = ReadonlyMap<PictureId, CanvasImageSource & { width: number; height: number }>;

/** How many device pixels make one CSS pixel of the back buffer: whole, so 1 px lines stay crisp. */
export function bufferScale(devicePixelRatio: number, pageScale = 1): number {
  return Math.max(1, Math.ceil(devicePixelRatio * pageScale - 0.01));
}

/**
 * Where a line of `width` pixels lies across its axis: Qt's aliased pen puts the pixel right of
 * and below the point, so an odd width centres on the pixel's middle and an even one on its edge.
 */
export function lineOffset(width: number): number {
  return width % 2 === 1 ? 0.5 : 0;
}

export class CanvasPainter {
  private readonly context: CanvasRenderingContext2D;
  private scale = 1;
  // What the buffer shows since its last erase, to paint again at a new resolution or after
  // the browser dropped the pixels (a lost context).
  private readonly shown: DrawnItem[] = [];
  // The context's fill colour as last set (a new buffer forgets it).
  private fillColour: string | null = null;
  // The context's font as last set (a new buffer forgets it).
  private font: string | null = null;
  // The scale of the context's transform as last set, 0 when unknown: the rings and the
  // rectangles go in device pixels, the rest in CSS pixels (the same at a scale of 1).
  private transform = 0;

  /** width and height: the box's inner area in CSS pixels. */
  constructor(
    readonly canvas: HTMLCanvasElement,
    readonly width: number,
    readonly height: number,
    private readonly pictures: PictureImages,
    scale = 1,
    // An overlay (the in-box lines) lets the drawing beneath show through.
    opaque = true,
  ) {
    const context = canvas.getContext('2d', { alpha: !opaque });
    if (!context) throw new Error('no 2D canvas');
    this.context = context;
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    this.allocate(scale);
    canvas.addEventListener('contextrestored', this.restored);
  }

  // A restored context starts from the defaults: the font and the colour are set afresh.
  private readonly restored = (): void => {
    this.forget();
    this.repaint();
  };

  /**
   * The painter is done with its canvas (its window closed): the pixels are let go and the
   * canvas may serve another painter, whose context keeps what this one's learnt of its fonts.
   */
  release(): void {
    this.canvas.removeEventListener('contextrestored', this.restored);
    this.shown.length = 0;
    this.canvas.width = 0;
    this.canvas.height = 0;
  }

  /** A new buffer resolution: what it showed is painted again, sharp at the new size. */
  resize(scale: number): void {
    if (scale === this.scale) return;
    this.allocate(scale);
    this.repaint();
  }

  private allocate(scale: number): void {
    this.scale = scale;
    this.canvas.width = Math.round(this.width * scale);
    this.canvas.height = Math.round(this.height * scale);
    this.forget();
  }

  /** The context's state is its defaults again (a new buffer, a restored context). */
  private forget(): void {
    this.context.imageSmoothingEnabled = false;
    this.context.textBaseline = 'alphabetic';
    this.font = null;
    this.fillColour = null;
    this.transform = 0;
  }

  /** A transform of `k` device pixels to the unit, set when it is another. */
  private scaleBy(k: number): void {
    if (this.transform === k) return;
    this.context.setTransform(k, 0, 0, k, 0, 0);
    this.transform = k;
  }

  private repaint(): void {
    this.scaleBy(1);
    // A list that starts with its erase covers every pixel itself.
    if (this.shown[0]?.kind !== 'Erase') this.context.clearRect(0, 0, this.canvas.width, this.canvas.height);
    for (const item of this.shown) this.paintItem(item);
  }

  /** Paints again when what the buffer shows has a picture (the pictures came in after it). */
  refreshPictures(): void {
    if (this.shown.some((item) => item.kind === 'Picture')) this.repaint();
  }

  /** What the buffer shows now: the items since the last erase. */
  get items(): DisplayList {
    return this.shown;
  }

  /**
   * Shows `list` instead of what the buffer held (a list that starts with its erase); when its
   * first `kept` items are what the buffer shows, only the rest is painted, over them.
   */
  show(list: DisplayList, kept = 0): void {
    if (kept > 0 && kept === this.shown.length) {
      this.paint(list.slice(kept));
      return;
    }
    this.shown.length = 0;
    this.shown.push(...list);
    this.repaint();
  }

  get bufferScale(): number {
    return this.scale;
  }

  /** Paints the items over what the buffer holds, in order. */
  paint(items: DisplayList): void {
    for (const item of items) {
      if (item.kind === 'Erase') this.shown.length = 0;
      this.shown.push(item);
      this.paintItem(item);
    }
  }

  private paintItem(item: DrawnItem): void {
    const ctx = this.context;
    if (item.kind === 'Line') return this.line(item);
    if (item.kind === 'Circle') return this.circle(item);
    this.scaleBy(this.scale);
    switch (item.kind) {
      case 'Erase':
        this.fillWith(colourOf(item.colour));
        ctx.fillRect(0, 0, this.width, this.height);
        break;
      case 'Picture': {
        const image = this.pictures.get(item.picture);
        if (image) ctx.drawImage(image, px(item.position.x), px(item.position.y), image.width, image.height);
        break;
      }
      case 'Text':
        this.text(item);
        break;
    }
  }

  private text(item: DrawnText): void {
    // A line whose top lies two of its ems below the box's bottom has no ink inside (the face
    // rises 0.05 em above its ascent): each report below the last, past the box, costs nothing.
    if (px(item.position.y) >= this.height + ((item.font.points * 4) / 3) * 2) return;
    const ctx = this.context;
    const font = cssFont(item.font);
    if (this.font !== font) {
      ctx.font = font;
      this.font = font;
    }
    this.fillWith(colourOf(item.colour));
    // The position names the top left corner; the canvas writes on the baseline. The ascent is
    // the face's, the same for every text in it.
    let ascent = ASCENTS.get(font);
    if (ascent === undefined) {
      const metrics = ctx.measureText(item.text);
      ascent = Number.isFinite(metrics.fontBoundingBoxAscent) ? metrics.fontBoundingBoxAscent : ((item.font.points * 4) / 3) * 0.88;
      ASCENTS.set(font, ascent);
    }
    const x = px(item.position.x);
    const baseline = px(item.position.y) + ascent;
    ctx.fillText(item.text, x, baseline);
    if (item.font.underline) {
      const thickness = Math.max(1, Math.round((item.font.points * 4) / 3 / 16));
      ctx.fillRect(x, Math.round(baseline) + 1, ctx.measureText(item.text).width, thickness);
    }
  }

  private line(item: DrawnLine): void {
    const offset = lineOffset(item.width);
    const x1 = Math.round(px(item.from.x));
    const y1 = Math.round(px(item.from.y));
    const x2 = Math.round(px(item.to.x));
    const y2 = Math.round(px(item.to.y));
    if (item.style === 'Solid' && (y1 === y2 || x1 === x2)) {
      // The pen's flat-capped stroke along an axis is this rectangle, on pixel edges: each pixel
      // is the colour or untouched. Chromium fills a rectangle far faster than a path of them.
      const s = this.scale;
      const w = item.width;
      const ctx = this.context;
      this.scaleBy(1);
      this.fillWith(colourOf(item.colour));
      if (y1 === y2) ctx.fillRect(Math.min(x1, x2) * s, (y1 + offset - w / 2) * s, Math.abs(x2 - x1) * s, w * s);
      else ctx.fillRect((x1 + offset - w / 2) * s, Math.min(y1, y2) * s, w * s, Math.abs(y2 - y1) * s);
      return;
    }
    const ctx = this.context;
    this.scaleBy(this.scale);
    ctx.strokeStyle = colourOf(item.colour);
    ctx.lineWidth = item.width;
    ctx.lineCap = 'butt';
    ctx.setLineDash(item.style === 'Dot' ? [1, 2] : []);
    ctx.beginPath();
    if (y1 === y2) {
      ctx.moveTo(x1, y1 + offset);
      ctx.lineTo(x2, y2 + offset);
    } else if (x1 === x2) {
      ctx.moveTo(x1 + offset, y1);
      ctx.lineTo(x2 + offset, y2);
    } else {
      ctx.moveTo(x1 + offset, y1 + offset);
      ctx.lineTo(x2 + offset, y2 + offset);
    }
    ctx.stroke();
    ctx.setLineDash([]);
  }

  /**
   * An aliased ring, as Qt's pen without antialiasing draws it: the device pixels whose centres
   * lie within half the pen's width of the circle; a dotted one keeps every third pixel of arc.
   * The pixels come from the ring's runs, worked out once per size and sub-pixel offset.
   */
  private circle(item: DrawnCircle): void {
    const s = this.scale;
    const cx = px(item.centre.x) * s;
    const cy = px(item.centre.y) * s;
    const x0 = Math.floor(cx);
    const y0 = Math.floor(cy);
    const colour = colourOf(item.colour);
    const runs = ringRuns(cx - x0, cy - y0, px(item.radius) * s, (item.width * s) / 2, item.style === 'Dot', s);
    const stamp = ringStamp(runs, colour, this.canvas.ownerDocument);
    if (!stamp) return;
    this.scaleBy(1);
    this.context.drawImage(stamp.image, x0 + stamp.left, y0 + stamp.top);
  }

  /** Sets the fill colour when it is another (Chromium parses each colour it is given). */
  private fillWith(colour: string): void {
    if (this.fillColour === colour) return;
    this.context.fillStyle = colour;
    this.fillColour = colour;
  }
}

// The CSS colours by their red, green and blue: the same string for the same colour, made once.
const COLOURS = new Map<number, string>();

function colourOf(colour: Rgb): string {
  const key = (colour.red << 16) | (colour.green << 8) | colour.blue;
  let css = COLOURS.get(key);
  if (css === undefined) COLOURS.set(key, (css = cssColour(colour)));
  return css;
}

// The shipped face's ascent by CSS font (the face is loaded before anything is painted).
const ASCENTS = new Map<string, number>();

/** A ring's pixels in its colour on a canvas of their own, and where its corner lies from the centre's pixel. */
interface Stamp {
  readonly image: HTMLCanvasElement;
  readonly left: number;
  readonly top: number;
}
const STAMPS = new Map<readonly Run[], Map<string, Stamp | null>>();

/**
 * The ring's runs painted once in `colour`; copied at whole pixels, each pixel is the colour or
 * untouched, as painting the runs there leaves it. Null: a ring without pixels.
 */
function ringStamp(runs: readonly Run[], colour: string, doc: Document): Stamp | null {
  let byColour = STAMPS.get(runs);
  if (!byColour) STAMPS.set(runs, (byColour = new Map()));
  let stamp = byColour.get(colour);
  if (stamp !== undefined) return stamp;
  stamp = null;
  if (runs.length) {
    const left = Math.min(...runs.map(([, from]) => from));
    const right = Math.max(...runs.map(([, , to]) => to));
    const top = Math.min(...runs.map(([row]) => row));
    const bottom = Math.max(...runs.map(([row]) => row)) + 1;
    const image = doc.createElement('canvas');
    image.width = right - left;
    image.height = bottom - top;
    const ctx = image.getContext('2d');
    if (ctx) {
      ctx.fillStyle = colour;
      ctx.beginPath();
      for (const [row, from, to] of runs) ctx.rect(from - left, row - top, to - from, 1);
      ctx.fill();
      stamp = { image, left, top };
    }
  }
  byColour.set(colour, stamp);
  return stamp;
}

// The runs of every ring painted so far, by its sub-pixel offset, size, pen and scale: maps of
// numbers, which cost no text for a key.
type Keyed<T> = Map<number, T>;
const RINGS: Keyed<Keyed<Keyed<Keyed<Keyed<readonly Run[]>>>>> = new Map();

function within<T>(map: Keyed<T>, key: number, make: () => T): T {
  let value = map.get(key);
  if (value === undefined) map.set(key, (value = make()));
  return value;
}

/** A run of a ring's pixels along a row: the row, the first column and the column past the last. */
export type Run = readonly [row: number, from: number, to: number];

/**
 * The pixels of a ring centred `fx`, `fy` (0 to 1) into the pixel at (0, 0), radius `r` and half
 * width `half` in device pixels, row by row.
 * The distances are the ones painting at the whole centre gives (x + 0.5 − fx is x + 0.5 − cx
 * moved by a whole number, to the same double), so the pixels are too.
 */
export function ringRuns(fx: number, fy: number, r: number, half: number, dotted: boolean, s: number): readonly Run[] {
  // The scale is positive: its sign tells the style.
  const byPen = within(within(within(RINGS, fx, () => new Map()), fy, () => new Map()), r, () => new Map());
  const byScale = within(byPen, half, () => new Map<number, readonly Run[]>());
  const key = dotted ? -s : s;
  let runs = byScale.get(key);
  if (runs) return runs;
  const found: Run[] = [];
  const inner = Math.max(0, r - half);
  const outer = r + half;
  // A pixel beyond these bounds lies farther than `outer` from the centre.
  const left = Math.floor(fx - outer) - 1;
  const right = Math.ceil(fx + outer) + 1;
  const top = Math.floor(fy - outer) - 1;
  const bottom = Math.ceil(fy + outer) + 1;
  for (let y = top; y < bottom; y++) {
    let start: number | null = null;
    for (let x = left; x <= right; x++) {
      let inked = false;
      if (x < right) {
        const dx = x + 0.5 - fx;
        const dy = y + 0.5 - fy;
        const d = Math.hypot(dx, dy);
        inked = d >= inner && d < outer && (!dotted || Math.floor(((Math.atan2(dy, dx) + Math.PI) * r) / s) % 3 === 0);
      }
      if (inked && start === null) start = x;
      if (!inked && start !== null) {
        found.push([y, start, x]);
        start = null;
      }
    }
  }
  runs = found;
  byScale.set(key, runs);
  return runs;
}

/** Text metrics of the shipped face on a canvas of its own, as the core measures a picture box. */
export function canvasMeasure(doc: Document): TextMeasure {
  const context = doc.createElement('canvas').getContext('2d');
  if (!context) throw new Error('no 2D canvas');
  const heights = new Map<string, number>();
  const use = (font: FontSpec): string => {
    const css = cssFont(font);
    if (context.font !== css) context.font = css;
    return css;
  };
  return {
    width(text: string, font: FontSpec): number {
      use(font);
      return context.measureText(text).width;
    },
    height(font: FontSpec): number {
      const css = use(font);
      let height = heights.get(css);
      if (height === undefined) {
        const metrics = context.measureText('相');
        // Qt's height is ascent + descent of the face, without leading.
        height =
          Number.isFinite(metrics.fontBoundingBoxAscent) && Number.isFinite(metrics.fontBoundingBoxDescent)
            ? metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent
            : (font.points * 4) / 3;
        heights.set(css, height);
      }
      return height;
    },
  };
}
