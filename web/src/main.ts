// The page's start: one tab at a time, the font, the core and the storage side by side, then
// Form1; the pictures and the service worker after it.
import { installAdditions } from './additions.js';
import { Application, loadPictures } from './app.js';
import { type FixedTexts, type FormName, type PictureId, type SoukanCore, type WindowTable, loadCore } from './core.js';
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

/**
 * The designed tables and the fixed texts never change: each crosses from the module once,
 * however often asked.
 */
function keepingTables(core: SoukanCore): SoukanCore {
  const tables = new Map<FormName, WindowTable | null>();
  const ask = core.windowTable.bind(core);
  core.windowTable = (name) => {
    let table = tables.get(name);
    if (table === undefined) tables.set(name, (table = ask(name)));
    return table;
  };
  const texts = core.fixedTexts.bind(core);
  let fixed: FixedTexts | null = null;
  core.fixedTexts = () => (fixed ??= texts());
  return core;
}

/** A text box's own entries: copy what is selected (a blocked clipboard says so), select everything. */
function textBoxEntries(app: Application, target: HTMLElement): { label: string; action: () => void }[] {
  if (!(target instanceof HTMLInputElement || target instanceof HTMLTextAreaElement)) return [];
  const core = app.core;
  return [
    {
      label: core.webText('copy'),
      action: () => {
        const text = target.value.slice(target.selectionStart ?? 0, target.selectionEnd ?? 0);
        if (!text) return;
        const copied = navigator.clipboard ? navigator.clipboard.writeText(text) : Promise.reject(new Error('no clipboard'));
        void copied.catch(() => app.say(core.clipboardBlocked('CopyData')));
      },
    },
    { label: core.webText('selectAll'), action: () => target.select() },
  ];
}

async function start(): Promise<void> {
  const desk = document.getElementById('desk');
  if (!desk) return;
  // What Form1 needs comes in side by side (the page preloads the font and the module): the
  // face, the core, the tab's lock and the stored work file. Layouts are measured in the
  // shipped face only, so Form1 waits for it.
  const font = document.fonts.load('16px "IPAPGothic"', '相関');
  const loaded = loadCore().then((module) => {
    if (!isCore(module)) throw new Error('the core module lacks its windows');
    return keepingTables(module);
  });
  const opened = openWorkFileStore().catch(() => null);
  // A second tab waits, saying why, until the first has gone.
  let waiting = true;
  let busy: HTMLElement | null = null;
  const locked = holdTabLock(() => {
    void loaded.then((core) => {
      if (!waiting) return;
      busy = document.createElement('p');
      busy.className = 'ended';
      busy.dataset.name = 'busy';
      busy.setAttribute('role', 'status');
      busy.textContent = core.webText('storageBusy');
      desk.append(busy);
      document.documentElement.dataset.ready = 'busy';
    });
  }).then(() => {
    waiting = false;
    (busy as HTMLElement | null)?.remove();
  });
  // The work file is read once this tab holds the lock: the tab before may have written it.
  const stored = Promise.all([locked, opened]).then(([, store]) => store?.read() ?? null);
  const [core, , , store] = await Promise.all([loaded, font, locked, opened]);
  desk.dataset.coreVersion = core.version();

  const stack = new WindowStack(desk);
  // The verdict pictures are Form4's: they come in behind Form1, and a box that shows one is
  // painted again once it is there.
  const pictures = new Map<PictureId, CanvasImageSource & { width: number; height: number }>();
  const app = new Application(core, stack, store, pictures, canvasMeasure(document));
  const forms: FormName[] = ['Form1', 'Form2', 'Form3', 'Form4'];
  const size = Application.deskSize(forms.flatMap((name) => core.windowTable(name) ?? []));
  installKeys(document, () => stack.top());
  scaleDesk(desk, size.width, size.height, (scale) => app.rescale(scale));
  for (const name of ['Text1', 'txtTargetFile']) app.addContextEntries('Form1', name, (target) => textBoxEntries(app, target));
  application = app;
  for (const hook of starters.splice(0)) hook(app);
  await app.startForm1(stored);
  document.documentElement.dataset.ready = 'true';
  void loadPictures(document.baseURI).then((images) => {
    for (const [id, image] of images) pictures.set(id, image);
    app.picturesArrived();
  }, () => undefined);
  registerWorker();
  if (!store) await app.say(core.webText('storageUnavailable'));
}

/** Offline after the first visit: the worker keeps every file of the build. */
function registerWorker(): void {
  if ('serviceWorker' in navigator) void navigator.serviceWorker.register('./sw.js', { scope: './' }).catch(() => undefined);
}

start().catch((error: unknown) => {
  document.documentElement.dataset.ready = 'failed';
  registerWorker();
  console.error(error);
});
