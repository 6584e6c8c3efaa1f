// The bare sides of the drawing and of the test: the core module called straight, and a canvas
// painting a list with the plainest calls there are. The benchmark drives both through `bare`.
import createSoukanCore from './soukan-core.js';

const core = await createSoukanCore();
const context = document.createElement('canvas').getContext('2d');
const measure = {
  width(text, font) {
    context.font = `${font.bold ? 'bold ' : ''}${(font.points * 4) / 3}px "IPAPGothic"`;
    return context.measureText(text).width;
  },
  height(font) {
    context.font = `${font.bold ? 'bold ' : ''}${(font.points * 4) / 3}px "IPAPGothic"`;
    const m = context.measureText('相');
    return m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
  },
};
await document.fonts.load('16px "IPAPGothic"', '相関');
const canvas = document.getElementById('canvas');
const ctx = canvas.getContext('2d');
const rgb = (c) => `rgb(${c.red}, ${c.green}, ${c.blue})`;

let reportBox = null;
let keptBox = null;
globalThis.bare = {
  /** The 計算開始 road's core calls in a fresh box: the work file in, the first report out. */
  report(bytes) {
    core.setWorkFile(bytes);
    // A fresh box each time, as each round opens a fresh 検定 window.
    reportBox?.delete();
    reportBox = new core.ReportBox(measure);
    const t0 = performance.now();
    const outcome = reportBox.run();
    const t1 = performance.now();
    return { ms: t1 - t0, items: outcome.items.length };
  },
  /** The same, into one box kept for the run, as a window keeps one: each report below the last. */
  reportAgain(bytes) {
    core.setWorkFile(bytes);
    keptBox ??= new core.ReportBox(measure);
    const t0 = performance.now();
    const outcome = keptBox.run();
    const t1 = performance.now();
    return { ms: t1 - t0, items: outcome.items.length };
  },
  /** A list painted with fillRect, stroke, arc and fillText only. */
  paint(items) {
    const t0 = performance.now();
    for (const item of items) {
      if (item.kind === 'Erase') {
        ctx.fillStyle = rgb(item.colour);
        ctx.fillRect(0, 0, canvas.width, canvas.height);
      } else if (item.kind === 'Line') {
        ctx.strokeStyle = rgb(item.colour);
        ctx.lineWidth = item.width;
        ctx.beginPath();
        ctx.moveTo(item.from.x / 15, item.from.y / 15);
        ctx.lineTo(item.to.x / 15, item.to.y / 15);
        ctx.stroke();
      } else if (item.kind === 'Circle') {
        ctx.strokeStyle = rgb(item.colour);
        ctx.lineWidth = item.width;
        ctx.beginPath();
        ctx.arc(item.centre.x / 15, item.centre.y / 15, item.radius / 15, 0, 2 * Math.PI);
        ctx.stroke();
      } else if (item.kind === 'Text') {
        ctx.fillStyle = rgb(item.colour);
        ctx.font = `${item.font.bold ? 'bold ' : ''}${(item.font.points * 4) / 3}px "IPAPGothic"`;
        ctx.fillText(item.text, item.position.x / 15, item.position.y / 15 + 12);
      }
    }
    ctx.getImageData(0, 0, 1, 1);
    return performance.now() - t0;
  },
};
document.documentElement.dataset.ready = 'true';
