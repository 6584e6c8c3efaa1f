// The service worker of a built site: Workbox precaches every file of the build, so that the page
// runs offline after the first visit; a new build's worker takes over as soon as it is installed.
import { generateSW } from 'workbox-build';
import { join } from 'node:path';

/** Writes OUT/sw.js over the files in OUT; resolves to what it precaches. */
export async function writeServiceWorker(out) {
  const { count, size, warnings } = await generateSW({
    globDirectory: out,
    globPatterns: ['**/*.{html,js,css,wasm,woff2,bmp,png,webmanifest,txt}'],
    globIgnores: ['sw.js', 'workbox-*.js'],
    swDest: join(out, 'sw.js'),
    // The runtime goes inside sw.js: nothing is fetched from anywhere but this site.
    inlineWorkboxRuntime: true,
    sourcemap: false,
    mode: 'production',
    navigateFallback: 'index.html',
    cleanupOutdatedCaches: true,
    clientsClaim: true,
    skipWaiting: true,
    maximumFileSizeToCacheInBytes: 16 * 1024 * 1024,
  });
  return { count, size, warnings };
}
