// The page's start: one tab at a time, the font, the core, the storage and the service worker,
// then Form1.
import { installAdditions } from './additions.js';
import { Application, loadPictures } from './app.js';
import { type FormName, type SoukanCore, loadCore } from './core.js';
import { installFiles } from './files.js';
import { installKeys } from './keys.js';
import { canvasMeasure } from './painter.js';
import { installPrint } from './print.js';
import { WindowStack, scaleDesk } from './stack.js';
import { holdTabLock, openWorkFileStore, type WorkFileStore } from './storage.js';

/** The application once it runs: the other modules (files, print, additions) hook in here. */
export let application: Application | null = null;
const starters: ((app: Application) => void)[] = [];
/** Runs `hook` with the application as soon as it exists, before Form1 opens. */
export function whenStarted(hook: (app: Application) => void): void {
  if (application) hook(application);
  else starters.push(hook);
}

// Form1's files, 印刷 and the additions, each through the application's hooks.
whenStarted(installFiles);
whenStarted(installPrint);
whenStarted(installAdditions);

function isCore(module: unknown): module is SoukanCore {
  const m = module as Partial<Record<keyof SoukanCore, unknown>>;
  return typeof m.version === 'function' && typeof m.windowTable === 'function' && typeof m.DiagramBox === 'function';
}

/** A text box's own entries: copy what is selected, select everything. */
function textBoxEntries(core: SoukanCore, target: HTMLElement): { label: string; action: () => void }[] {
  if (!(target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement)) return [];
  return [
    {
      label: core.webText('copy'),
      action: () => {
        const text = target.value.slice(target.selectionStart ?? 0, target.selectionEnd ?? 0);
        if (text) void navigator.clipboard?.writeText(text).catch(() => undefined);
      },
    },
    { label: core.webText('selectAll'), action: () => target.select() },
  ];
}

async function start(): Promise<void> {
  const desk = document.getElementById('desk');
  if (!desk) return;
  // Layouts are measured in the shipped face only: wait until it is there.
  await document.fonts.load('16px "IPAPGothic"', '相関');
  const [module, pictures] = await Promise.all([loadCore(), loadPictures(document.baseURI)]);
  if (!isCore(module)) throw new Error('the core module lacks its windows');
  const core = module;
  desk.dataset.coreVersion = core.version();

  const stack = new WindowStack(desk);
  // A second tab waits, saying why, until the first has gone.
  let busy: HTMLElement | null = null;
  await holdTabLock(() => {
    busy = document.createElement('p');
    busy.className = 'ended';
    busy.dataset.name = 'busy';
    busy.setAttribute('role', 'status');
    busy.textContent = core.webText('storageBusy');
    desk.append(busy);
    document.documentElement.dataset.ready = 'busy';
  });
  (busy as HTMLElement | null)?.remove();

  let store: WorkFileStore | null = null;
  try {
    store = await openWorkFileStore();
  } catch {
    store = null;
  }
  const app = new Application(core, stack, store, pictures, canvasMeasure(document));
  const forms: FormName[] = ['Form1', 'Form2', 'Form3', 'Form4'];
  const size = Application.deskSize(forms.flatMap((name) => core.windowTable(name) ?? []));
  installKeys(document, () => stack.top());
  scaleDesk(desk, size.width, size.height, (scale) => app.rescale(scale));
  for (const name of ['Text1', 'txtTargetFile']) app.addContextEntries('Form1', name, (target) => textBoxEntries(core, target));
  application = app;
  for (const hook of starters.splice(0)) hook(app);
  await app.startForm1();
  document.documentElement.dataset.ready = 'true';
  if (!store) await app.say(core.webText('storageUnavailable'));
}

if ('serviceWorker' in navigator) {
  // Offline after the first visit: the worker keeps every file of the build.
  void navigator.serviceWorker.register('./sw.js', { scope: './' }).catch(() => undefined);
}

start().catch((error: unknown) => {
  document.documentElement.dataset.ready = 'failed';
  console.error(error);
});
