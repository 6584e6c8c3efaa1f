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
const drawingBox = { box: canvas, ctx: canvas.getContext('2d') };
const rgb = (c) => `rgb(${c.red}, ${c.green}, ${c.blue})`;
// The report's road shows what the application's shows: the report's lines, the verdict picture
// and the text for screen readers, each in the plainest way, on canvases of the boxes' sizes.
const form4 = core.windowTable('Form4');
const boxOf = (name) => {
  const row = form4.controls.find((control) => control.name === name);
  const box = document.createElement('canvas');
  box.width = Math.floor(row.place.width / 15);
  box.height = Math.floor(row.place.height / 15);
  document.body.append(box);
  const ctx = box.getContext('2d');
  // White, as a window's box is when it opens.
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, box.width, box.height);
  return { row, box, ctx };
};
const reportBox = boxOf('Picture1');
const verdictBox = boxOf('Picture2');
const shown = document.createElement('div');
document.body.append(shown);
const pictures = new Map(
  await Promise.all(
    ['Start', 'OnePercent', 'FivePercent', 'NoCorrelation'].map(async (id) => {
      const image = new Image();
      image.src = `pictures/${id.replace(/(?<=.)([A-Z])/gu, '_$1').toLowerCase()}.bmp`;
      await image.decode();
      return [id, image];
    }),
  ),
);

let freshBox = null;
let keptBox = null;

/** A list from `from` on, with fillRect, stroke, arc, fillText and drawImage only. */
function paintList({ box, ctx }, items, from = 0) {
  for (let i = from; i < items.length; i++) {
    const item = items[i];
    if (item.kind === 'Erase') {
      ctx.fillStyle = rgb(item.colour);
      ctx.fillRect(0, 0, box.width, box.height);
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
    } else if (item.kind === 'Picture') {
      ctx.drawImage(pictures.get(item.picture), item.position.x / 15, item.position.y / 15);
    }
  }
}
globalThis.bare = {
  /**
   * The 計算開始 road in a fresh box, as each round opens a fresh 検定 window: the work file in,
   * the first report out, its lines painted, the verdict picture shown, the text for readers set
   * and both canvases flushed.
   */
  report(bytes) {
    core.setWorkFile(bytes);
    freshBox?.delete();
    freshBox = new core.ReportBox(measure);
    const t0 = performance.now();
    const outcome = freshBox.run();
    paintList(reportBox, outcome.items, outcome.kept);
    shown.textContent = outcome.summary;
    if (outcome.picture) {
      verdictBox.ctx.fillStyle = '#fff';
      verdictBox.ctx.fillRect(0, 0, verdictBox.box.width, verdictBox.box.height);
      verdictBox.ctx.drawImage(pictures.get(outcome.picture), 0, 0);
    }
    reportBox.ctx.getImageData(0, 0, 1, 1);
    verdictBox.ctx.getImageData(0, 0, 1, 1);
    const t1 = performance.now();
    return { ms: t1 - t0, items: outcome.items.length };
  },
  /**
   * The same into one box kept for the run, as a window keeps one: each report below the last,
   * past the box's bottom, where the application paints nothing either.
   */
  reportAgain(bytes) {
    core.setWorkFile(bytes);
    keptBox ??= new core.ReportBox(measure);
    const t0 = performance.now();
    const outcome = keptBox.run();
    paintList(reportBox, outcome.items, outcome.kept);
    shown.textContent = outcome.summary;
    reportBox.ctx.getImageData(0, 0, 1, 1);
    const t1 = performance.now();
    return { ms: t1 - t0, items: outcome.items.length };
  },
  /** A list painted with the plainest calls, flushed. */
  paint(items) {
    const t0 = performance.now();
    paintList(drawingBox, items);
    drawingBox.ctx.getImageData(0, 0, 1, 1);
    return performance.now() - t0;
  },
};
document.documentElement.dataset.ready = 'true';
