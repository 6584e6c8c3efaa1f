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

/**
 * Whether a worker serving the build stamped `stamp` takes the page over within `ms`: asked once,
 * then once more after the worker changes. Asking again and again through the old worker kept
 * it busy, and the new one then waited installed behind it (one run in ten).
 */
export async function takesOver(stamp, ms) {
  const serves = async () => (await (await fetch('./main.js')).text()).includes(`"${stamp}"`);
  const changed = new Promise((done) => {
    navigator.serviceWorker.addEventListener('controllerchange', done, { once: true });
    setTimeout(done, ms);
  });
  if (await serves()) return true;
  await changed;
  return serves();
}

/** The Version paragraph of the open About window, which is then closed; null without one. */
export function aboutVersion() {
  const about = document.querySelector('[data-form="AboutWindow"]');
  const text = about?.querySelector('[data-name="Version"]')?.textContent ?? null;
  about?.querySelector('[data-name="CloseButton"]')?.click();
  return text;
}

/** The page's worker registration as its states, for a message when a take-over does not come. */
export async function workerStates() {
  const registration = await navigator.serviceWorker.getRegistration();
  const text = await (await fetch('./main.js')).text();
  return JSON.stringify({
    active: registration?.active?.state ?? null,
    waiting: registration?.waiting?.state ?? null,
    installing: registration?.installing?.state ?? null,
    controlled: Boolean(navigator.serviceWorker.controller),
    served: /"(\d{8}-\d{6})"/u.exec(text)?.[1] ?? null,
  });
}
