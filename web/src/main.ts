// The page's start: the font, the core, the storage and the service worker, then Form1.
import { Application, loadPictures, type PageCore } from './app.js';
import { loadCore } from './core.js';
import { installKeys } from './keys.js';
import { WindowStack, scaleDesk } from './stack.js';
import { openWorkFileStore, type WorkFileStore } from './storage.js';

function isPageCore(module: unknown): module is PageCore {
  const m = module as Partial<Record<keyof PageCore, unknown>>;
  return typeof m.version === 'function' && typeof m.windowTable === 'function';
}

async function start(): Promise<void> {
  const desk = document.getElementById('desk');
  if (!desk) return;
  // Layouts are measured in the shipped face only: wait until it is there.
  await document.fonts.load('16px "IPAPGothic"', '相関');
  const [module, pictures] = await Promise.all([loadCore(), loadPictures(document.baseURI)]);
  if (!isPageCore(module)) throw new Error('the core module lacks its windows');
  desk.dataset.coreVersion = module.version();

  const stack = new WindowStack(desk);
  let store: WorkFileStore | null = null;
  let storeFailed = false;
  try {
    store = await openWorkFileStore();
  } catch {
    storeFailed = true;
  }
  const app = new Application(module, stack, store, pictures);
  const size = Application.deskSize((['Form1', 'Form2', 'Form3', 'Form4'] as const).flatMap((name) => {
    try {
      return [module.windowTable(name)];
    } catch {
      return [];
    }
  }));
  installKeys(document, () => stack.top());
  scaleDesk(desk, size.width, size.height, (scale) => app.rescale(scale));
  await app.startForm1();
  if (storeFailed && module.webText) await app.say(module.webText('storageUnavailable'));
  document.documentElement.dataset.ready = 'true';
}

if ('serviceWorker' in navigator) {
  // Offline after the first visit: the worker keeps every file of the build.
  void navigator.serviceWorker.register('./sw.js', { scope: './' }).catch(() => undefined);
}

start().catch((error: unknown) => {
  document.documentElement.dataset.ready = 'failed';
  console.error(error);
});
