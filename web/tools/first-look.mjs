// Prints Form1's first look as the built core answers it: the four designed tables and the fixed
// texts, as JSON for the bundle, so the page can paint Form1 before the module has come.
//
// usage: node --no-experimental-fetch tools/first-look.mjs MODULE_DIR
// (The module is built for the browser; here it runs under Node with its .wasm read from disk.
// Node's own fetch would be taken for the browser's, so it is switched off.)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [moduleDir] = process.argv.slice(2);
if (!moduleDir) {
  console.error('usage: node --no-experimental-fetch tools/first-look.mjs MODULE_DIR');
  process.exit(2);
}

// The glue's browser path: a window, and a fetch of its .wasm as bytes (no streaming compile).
globalThis.window = globalThis;
globalThis.fetch = async (url) => ({
  ok: true,
  arrayBuffer: async () => {
    const bytes = readFileSync(new URL(url));
    return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
  },
});
delete WebAssembly.instantiateStreaming;

const glue = await import(pathToFileURL(join(moduleDir, 'soukan-core.js')).href);
const core = await glue.default();
const tables = {};
for (const name of ['Form1', 'Form2', 'Form3', 'Form4']) {
  const table = core.windowTable(name);
  if (!table) throw new Error(`the core has no table for ${name}`);
  tables[name] = table;
}
process.stdout.write(JSON.stringify({ version: core.version(), tables, fixedTexts: core.fixedTexts() }));
