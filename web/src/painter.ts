// The display list on a canvas: one switch over the item kinds, the canvas kept as the box's
// back buffer so that what was drawn survives being covered, scaled or rotated.
import type { DisplayList, DrawnCircle, DrawnItem, DrawnLine, DrawnText, FontSpec, PictureId, TextMeasure } from './core.js';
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
    canvas.addEventListener('contextrestored', () => this.repaint());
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
    this.context.imageSmoothingEnabled = false;
  }

  private repaint(): void {
    this.context.setTransform(1, 0, 0, 1, 0, 0);
    this.context.clearRect(0, 0, this.canvas.width, this.canvas.height);
    for (const item of this.shown) this.paintItem(item);
  }

  /** What the buffer shows now: the items since the last erase. */
  get items(): DisplayList {
    return this.shown;
  }

  /** Shows `list` instead of what the buffer held (a list that starts with its erase). */
  show(list: DisplayList): void {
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
    ctx.setTransform(this.scale, 0, 0, this.scale, 0, 0);
    switch (item.kind) {
      case 'Erase':
        ctx.fillStyle = cssColour(item.colour);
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
      case 'Line':
        this.line(item);
        break;
      case 'Circle':
        this.circle(item);
        break;
    }
  }

  private text(item: DrawnText): void {
    const ctx = this.context;
    ctx.font = cssFont(item.font);
    ctx.textBaseline = 'alphabetic';
    ctx.fillStyle = cssColour(item.colour);
    const metrics = ctx.measureText(item.text);
    // The position names the top left corner; the canvas writes on the baseline.
    const ascent = Number.isFinite(metrics.fontBoundingBoxAscent)
      ? metrics.fontBoundingBoxAscent
      : ((item.font.points * 4) / 3) * 0.88;
    const x = px(item.position.x);
    const baseline = px(item.position.y) + ascent;
    ctx.fillText(item.text, x, baseline);
    if (item.font.underline) {
      const thickness = Math.max(1, Math.round((item.font.points * 4) / 3 / 16));
      ctx.fillRect(x, Math.round(baseline) + 1, metrics.width, thickness);
    }
  }

  private line(item: DrawnLine): void {
    const ctx = this.context;
    const offset = lineOffset(item.width);
    const x1 = Math.round(px(item.from.x));
    const y1 = Math.round(px(item.from.y));
    const x2 = Math.round(px(item.to.x));
    const y2 = Math.round(px(item.to.y));
    ctx.strokeStyle = cssColour(item.colour);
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
   */
  private circle(item: DrawnCircle): void {
    const ctx = this.context;
    const s = this.scale;
    const cx = px(item.centre.x) * s;
    const cy = px(item.centre.y) * s;
    const r = px(item.radius) * s;
    const half = (item.width * s) / 2;
    const inner = Math.max(0, r - half);
    const outer = r + half;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = cssColour(item.colour);
    ctx.beginPath();
    const left = Math.floor(cx - outer);
    const right = Math.ceil(cx + outer);
    const top = Math.floor(cy - outer);
    const bottom = Math.ceil(cy + outer);
    for (let y = top; y < bottom; y++) {
      for (let x = left; x < right; x++) {
        const dx = x + 0.5 - cx;
        const dy = y + 0.5 - cy;
        const d = Math.hypot(dx, dy);
        if (d < inner || d >= outer) continue;
        if (item.style === 'Dot') {
          const along = (Math.atan2(dy, dx) + Math.PI) * r;
          if (Math.floor(along / s) % 3 !== 0) continue;
        }
        ctx.rect(x, y, 1, 1);
      }
    }
    ctx.fill();
  }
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
