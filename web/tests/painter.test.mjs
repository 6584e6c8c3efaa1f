// The canvas painter's pixels, the work file's stored bytes and the Safari access key, on a bare
// page in Chromium holding the page's own modules under the page's own policy.
import assert from 'node:assert/strict';
import { copyFile, mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';
import { build } from 'esbuild';
import { startServer } from '../tools/server.mjs';
import { SITE, launchChromium, skipBecause } from './support.mjs';

const here = dirname(fileURLToPath(import.meta.url));
let browser = null;
let why = null;
let site = null;
let root = null;
let page = null;

before(async () => {
  root = await mkdtemp(join(tmpdir(), 'soukan-fixture-'));
  await build({
    entryPoints: [join(here, 'fixture/fixture.ts')],
    bundle: true,
    format: 'iife',
    outfile: join(root, 'fixture.js'),
    logLevel: 'warning',
  });
  await copyFile(join(here, 'fixture/index.html'), join(root, 'index.html'));
  await copyFile(join(SITE, 'styles.css'), join(root, 'styles.css'));
  await mkdir(join(root, 'fonts'));
  await copyFile(join(SITE, 'fonts/soukan-pgothic.woff2'), join(root, 'fonts/soukan-pgothic.woff2'));
  site = await startServer(root, 0);
  ({ browser, why } = await launchChromium());
  if (!browser) return;
  try {
    page = await browser.newPage();
    await page.goto(site.url);
    await page.evaluate(() => document.fonts.load('16px "IPAPGothic"', '相関'));
  } catch (error) {
    why = `chromium did not start: ${String(error).split('\n')[0]}`;
    browser = null;
  }
});

after(async () => {
  await browser?.close();
  await new Promise((done) => (site ? site.server.close(done) : done()));
  if (root) await rm(root, { recursive: true, force: true });
});

const WHITE = { red: 255, green: 255, blue: 255 };
const BLUE = { red: 0, green: 0, blue: 192 };

/** Paints `items` on a fresh white box of 200 × 120 CSS pixels; answers the colour at each point. */
function paint(items, points, scale = 1) {
  return page.evaluate(
    ({ items, points, scale, white }) => {
      const canvas = document.createElement('canvas');
      document.body.replaceChildren(canvas);
      const painter = new soukanFixture.CanvasPainter(canvas, 200, 120, new Map(), scale);
      painter.paint([{ kind: 'Erase', colour: white }, ...items]);
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      return points.map(([x, y]) => {
        const at = (y * canvas.width + x) * 4;
        return data[at] === 255 && data[at + 1] === 255 && data[at + 2] === 255 ? '.' : '#';
      }).join('');
    },
    { items, points, scale, white: WHITE },
  );
}

const line = (from, to, width, style = 'Solid') => ({ kind: 'Line', from, to, colour: BLUE, width, style });
const column = (x, y0, y1) => Array.from({ length: y1 - y0 + 1 }, (_, i) => [x, y0 + i]);
const row = (y, x0, x1) => Array.from({ length: x1 - x0 + 1 }, (_, i) => [x0 + i, y]);

describe('canvas painter', { timeout: 110_000 }, () => {
  // Twips at 15 to the pixel; Qt's aliased pen: odd widths centre on the pixel below/right of the
  // point, even widths straddle it; flat caps end the line at its end point.
  const cases = [
    ['1 px horizontal at y = 30 px covers row 30 only', [line({ x: 150, y: 450 }, { x: 600, y: 450 }, 1)], column(20, 28, 32), '..#..'],
    ['3 px vertical at x = 40 px covers columns 39 to 41', [line({ x: 600, y: 150 }, { x: 600, y: 900 }, 3)], row(30, 37, 43), '..###..'],
    ['4 px horizontal at y = 30 px covers rows 28 to 31', [line({ x: 150, y: 450 }, { x: 600, y: 450 }, 4)], column(20, 26, 33), '..####..'],
    ['a flat cap ends at the end point', [line({ x: 150, y: 450 }, { x: 600, y: 450 }, 1)], row(30, 8, 11).concat(row(30, 38, 41)), '..####..'],
    ['a dotted line keeps one pixel in three', [line({ x: 150, y: 450 }, { x: 600, y: 450 }, 1, 'Dot')], row(30, 10, 18), '#..#..#..'],
  ];
  for (const [name, items, points, expected] of cases) {
    test(name, async (t) => {
      if (!browser) return skipBecause(t, why);
      assert.equal(await paint(items, points), expected);
    });
  }

  test('at twice the resolution a 1 px line is two device rows', async (t) => {
    if (!browser) return skipBecause(t, why);
    assert.equal(await paint([line({ x: 150, y: 450 }, { x: 600, y: 450 }, 1)], column(40, 58, 63), 2), '..##..');
  });

  test('a circle outline is a ring with its middle clear', async (t) => {
    if (!browser) return skipBecause(t, why);
    // Radius 50 twips (3⅓ px), 4 px wide, centred on the corner of pixels (99, 59) and (100, 60):
    // the pixels whose centres lie 1⅓ to 5⅓ px from it.
    const circle = { kind: 'Circle', centre: { x: 1500, y: 900 }, radius: 50, colour: BLUE, width: 4, style: 'Solid' };
    assert.equal(await paint([circle], row(60, 93, 107)), '..####..####...');
  });

  test('text stands below its top left corner, in the shipped face', async (t) => {
    if (!browser) return skipBecause(t, why);
    const text = {
      kind: 'Text',
      position: { x: 300, y: 300 },
      text: '相関',
      colour: BLUE,
      font: { family: 'ＭＳ Ｐゴシック', points: 12, bold: true, italic: false, underline: false },
    };
    const inked = await paint([text], [...row(19, 20, 50), ...column(10, 0, 60)]);
    assert.equal(inked.slice(31), '.'.repeat(61), 'nothing left of or above the corner');
    assert.match(await paint([text], row(28, 20, 52)), /#/u, 'ink on a row through the glyphs');
  });
});

describe('work file storage', { timeout: 110_000 }, () => {
  test('bytes written are read back exactly, by another opening too (as another tab)', async (t) => {
    if (!browser) return skipBecause(t, why);
    const result = await page.evaluate(async () => {
      const bytes = new Uint8Array([0x31, 0x32, 0x2e, 0x35, 0x0d, 0x0a, 0x82, 0xa0, 0x0d, 0x0a]);
      const first = await soukanFixture.openWorkFileStore();
      await first.write(bytes);
      const second = await soukanFixture.openWorkFileStore();
      const read = await second.read();
      await second.write(new Uint8Array([0x0d, 0x0a]));
      return { kind: first.kind, read: Array.from(read), after: Array.from(await first.read()) };
    });
    assert.equal(result.kind, 'opfs');
    assert.deepEqual(result.read, [0x31, 0x32, 0x2e, 0x35, 0x0d, 0x0a, 0x82, 0xa0, 0x0d, 0x0a]);
    assert.deepEqual(result.after, [0x0d, 0x0a]);
  });

  test('without OPFS the bytes go to IndexedDB', async (t) => {
    if (!browser) return skipBecause(t, why);
    const result = await page.evaluate(async () => {
      Object.defineProperty(navigator.storage, 'getDirectory', { value: undefined, configurable: true });
      const store = await soukanFixture.openWorkFileStore();
      const empty = await store.read();
      await store.write(new Uint8Array([0x33, 0x0d, 0x0a]));
      return { kind: store.kind, empty, read: Array.from(await (await soukanFixture.openWorkFileStore()).read()) };
    });
    assert.deepEqual(result, { kind: 'indexeddb', empty: null, read: [0x33, 0x0d, 0x0a] });
  });
});

describe('access keys', () => {
  test('the physical key decides, as Safari turns Alt+Z into Ω', async (t) => {
    if (!browser) return skipBecause(t, why);
    const letters = await page.evaluate(() =>
      [
        { code: 'KeyZ', key: 'Ω' },
        { code: 'KeyE', key: '´' },
        { code: 'KeyH', key: 'h' },
        { code: '', key: 'r' },
        { code: 'Digit1', key: '¡' },
      ].map((event) => soukanFixture.accessLetter(event)),
    );
    assert.deepEqual(letters, ['Z', 'E', 'H', 'R', null]);
  });
});
