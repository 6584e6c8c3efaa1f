// Writes the static site: the bundled page (with Form1's first look, asked of the built core),
// the core module, the font, the pictures, the manifest and a service worker that precaches
// every file of the build.
//
// usage: node tools/build.mjs OUT MODULE_DIR FONT_DIR ICON_DIR PICTURE...
import { build } from 'esbuild';
import { execFileSync } from 'node:child_process';
import { copyFile, mkdir, readdir, rm } from 'node:fs/promises';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { writeServiceWorker } from './worker.mjs';

const here = dirname(dirname(fileURLToPath(import.meta.url)));
const [out, moduleDir, fontDir, iconDir, ...pictures] = process.argv.slice(2);
if (!out || !moduleDir || !fontDir || !iconDir) {
  console.error('usage: node tools/build.mjs OUT MODULE_DIR FONT_DIR ICON_DIR PICTURE...');
  process.exit(2);
}

await rm(out, { recursive: true, force: true });
await mkdir(join(out, 'fonts'), { recursive: true });
await mkdir(join(out, 'pictures'), { recursive: true });

// Form1's first look (the designed tables and the fixed texts) as the built module answers them,
// bundled so that the page paints Form1 before the module has come. The module stays their only
// source: this is its own answer, and the browser tests compare it with the module's at run time.
const firstLook = execFileSync(process.execPath, ['--no-experimental-fetch', join(here, 'tools/first-look.mjs'), moduleDir], {
  encoding: 'utf8',
  maxBuffer: 16 * 1024 * 1024,
});
JSON.parse(firstLook); // a broken answer fails the build, not the page

await build({
  entryPoints: [join(here, 'src/main.ts')],
  bundle: true,
  format: 'esm',
  // Chromebooks keep Chrome current; school iPads may stay on iPadOS 16.
  target: ['chrome110', 'safari16'],
  minify: true,
  sourcemap: true,
  legalComments: 'none',
  // The Emscripten glue stays a file of its own: it finds its .wasm from its own URL.
  external: ['./soukan-core.js'],
  outfile: join(out, 'main.js'),
  define: {
    // Which build runs, for About: the time it was made, as the desktop names its files.
    __SOUKAN_BUILD__: JSON.stringify(new Date().toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15)),
    // One string literal, parsed once by the page: JSON.parse is quicker than an object literal.
    __SOUKAN_FIRST_LOOK__: JSON.stringify(firstLook),
  },
  logLevel: 'warning',
});

const copies = [];
for (const name of await readdir(join(here, 'static'))) copies.push([join(here, 'static', name), join(out, name)]);
for (const name of ['soukan-core.js', 'soukan-core.wasm']) copies.push([join(moduleDir, name), join(out, name)]);
for (const name of await readdir(fontDir)) copies.push([join(fontDir, name), join(out, 'fonts', name)]);
for (const size of [180, 192, 512]) copies.push([join(iconDir, `icon-${size}.png`), join(out, `icon-${size}.png`)]);
for (const picture of pictures) copies.push([picture, join(out, 'pictures', basename(picture))]);
await Promise.all(copies.map(([from, to]) => copyFile(from, to)));

const { count, size, warnings } = await writeServiceWorker(out);
for (const warning of warnings) console.warn(warning);
console.log(`build/web: ${count} files precached, ${Math.round(size / 1024)} KiB`);
