// Page functions of the service worker's tests, the same in every engine: a worker in control,
// the build it serves, and the build About names.

/** Resolves once a worker controls the page: 'controlled', or why not. */
export async function workerControls() {
  if (!('serviceWorker' in navigator)) return 'no service worker';
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller)
    await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
  return 'controlled';
}

/** Whether what the page's worker serves as main.js is the build stamped `stamp`. */
export async function servesBuild(stamp) {
  const text = await (await fetch('./main.js')).text();
  return text.includes(`"${stamp}"`);
}

/** The Version paragraph of the open About window, which is then closed; null without one. */
export function aboutVersion() {
  const about = document.querySelector('[data-form="AboutWindow"]');
  const text = about?.querySelector('[data-name="Version"]')?.textContent ?? null;
  about?.querySelector('[data-name="CloseButton"]')?.click();
  return text;
}
