// A small static server for build/web on 127.0.0.1 with the page's security headers.
//
// usage: node tools/server.mjs ROOT [PORT]   (PORT 0 or none: a free one; the address is printed)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

export const CONTENT_SECURITY_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'";

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.map': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
  '.png': 'image/png',
  '.bmp': 'image/bmp',
  '.txt': 'text/plain; charset=utf-8',
};

/**
 * Serves `root`; resolves to the server and its address once it listens. `isolated`: the pages
 * come cross-origin isolated (COOP and COEP), where `performance.now()` keeps microseconds.
 * `policyHeader: false`: no Content-Security-Policy header, as from a plain static server, where
 * the page's own policy is all there is.
 */
export function startServer(root, port = 0, { isolated = false, policyHeader = true } = {}) {
  const base = resolve(root);
  const server = createServer(async (request, response) => {
    const headers = {
      ...(policyHeader ? { 'Content-Security-Policy': CONTENT_SECURITY_POLICY } : {}),
      'X-Content-Type-Options': 'nosniff',
      'Referrer-Policy': 'no-referrer',
      'Cache-Control': 'no-cache',
      ...(isolated ? { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' } : {}),
    };
    try {
      const path = decodeURIComponent(new URL(request.url ?? '/', 'http://localhost').pathname);
      let file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) throw new Error('outside');
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const body = await readFile(file);
      response.writeHead(200, { ...headers, 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' });
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { ...headers, 'Content-Type': 'text/plain; charset=utf-8' });
      response.end('not found\n');
    }
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const address = server.address();
      const url = `http://127.0.0.1:${typeof address === 'object' && address ? address.port : port}/`;
      resolvePromise({ server, url });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [root = 'build/web', port = '0'] = process.argv.slice(2);
  const { url } = await startServer(root, Number(port));
  console.log(`soukan: ${url}  (Ctrl+C で終了 / Ctrl+C stops it)`);
}
