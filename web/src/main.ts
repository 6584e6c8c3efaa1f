// The page's start: one tab at a time, the font, the core and the storage side by side; Form1
// painted from the core's bundled answer once the face is there, taken over when the core comes;
// the pictures and the service worker after it.
import { installAdditions } from './additions.js';
import { Application, loadPictures, showBeforeCore, type ShownWindow } from './app.js';
import { type DisplayList, type FixedTexts, type FormName, type PictureId, type SoukanCore, type WindowTable, loadCore } from './core.js';
import { type FirstLook, firstLook } from './first-look.js';
import { installFiles, listFoldersEarly } from './files.js';
import { installKeys } from './keys.js';
import { canvasMeasure } from './painter.js';
import { installPrint } from './print.js';
import { WindowStack, scaleDesk } from './stack.js';
import { holdTabLock, openWorkFileStore, type WorkFileStore } from './storage.js';

/** What the bundle carries of the core's answers (the tests hold it to the module's). */
export { firstLook };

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
 * The designed tables, the fixed texts and the boxes' first looks never change: each crosses
 * from the module once, however often asked.
 */
function keepingTables(core: SoukanCore, look: FirstLook | null): SoukanCore {
  // The bundled answers are the module's own (the tests hold them to it): kept from the start.
  const tables = new Map<FormName, WindowTable | null>(look ? Object.entries(look.tables) as [FormName, WindowTable][] : []);
  const ask = core.windowTable.bind(core);
  core.windowTable = (name) => {
    let table = tables.get(name);
    if (table === undefined) tables.set(name, (table = ask(name)));
    return table;
  };
  const texts = core.fixedTexts.bind(core);
  let fixed: FixedTexts | null = look?.fixedTexts ?? null;
  core.fixedTexts = () => (fixed ??= texts());
  // What a box shows as its window opens depends on the form and the box alone (Picture2 takes
  // a store box's at each verdict).
  const initial = new Map<string, DisplayList>();
  const list = core.initialList.bind(core);
  core.initialList = (form, box) => {
    const key = `${form}.${box}`;
    let items = initial.get(key);
    if (items === undefined) initial.set(key, (items = list(form, box)));
    return items;
  };
  return core;
}

/**
 * The core's glue and .wasm fetched while Form1 paints: in the page's head they were fetched
 * beside the face and main.js and held both back. The glue's own fetch takes the preload over.
 */
function preloadCore(): void {
  for (const [rel, href, as] of [
    ['modulepreload', 'soukan-core.js', ''],
    ['preload', 'soukan-core.wasm', 'fetch'],
  ] as const) {
    const link = document.createElement('link');
    link.rel = rel;
    link.href = href;
    if (as) {
      link.as = as;
      link.type = 'application/wasm';
      link.crossOrigin = 'anonymous';
    }
    document.head.append(link);
  }
}

/** Resolves once the frame after now is painted (at once in a hidden tab, which paints none). */
function afterNextPaint(): Promise<void> {
  return new Promise((done) => {
    if (document.visibilityState === 'hidden') return done();
    requestAnimationFrame(() => setTimeout(done, 0));
    setTimeout(done, 100);
  });
}

/**
 * Resolves in a task after DOMContentLoaded. Asked for in the module's own turn, which the page
 * runs before that event; the timer only keeps a later caller from waiting for ever.
 */
function pastParsing(): Promise<void> {
  return new Promise((done) => {
    const later = (): void => void setTimeout(done, 0);
    if (document.readyState === 'complete') return later();
    document.addEventListener('DOMContentLoaded', later, { once: true });
    setTimeout(done, 100);
  });
}

/** `failed` resolves if the start fails. */
async function start(failed: Promise<void>): Promise<void> {
  const desk = document.getElementById('desk');
  if (!desk) return;
  const root = document.documentElement;
  // Form1 paints first, from the core's bundled answer, once the face is there: layouts are
  // measured in the shipped face only. The core (its glue's evaluation and start hold the main
  // thread for some 30 ms) and the storage are asked for after that paint, and Form1 is taken
  // over when they are there. Without a bundled answer Form1 waits for the core as before.
  const font = document.fonts.load('16px "IPAPGothic"', '相関');
  const parsed = pastParsing();
  let startCore: () => void = () => undefined;
  const loaded = new Promise<void>((go) => (startCore = go))
    .then(() => loadCore())
    .then((module) => {
      if (!isCore(module)) throw new Error('the core module lacks its windows');
      return keepingTables(module, firstLook);
    });
  let openStore: () => void = () => undefined;
  const opened = new Promise<void>((go) => (openStore = go)).then(() => openWorkFileStore()).catch(() => null);

  const stack = new WindowStack(desk);
  const forms: FormName[] = ['Form1', 'Form2', 'Form3', 'Form4'];
  let scale = 1;
  let rescale = (now: number): void => {
    scale = now;
  };
  let placed = false;
  const placeDesk = (tables: readonly WindowTable[]): void => {
    if (placed) return;
    placed = true;
    const size = Application.deskSize(tables);
    installKeys(document, () => stack.top());
    scaleDesk(desk, size.width, size.height, (now) => rescale(now));
  };
  let shown: ShownWindow | null = null;

  // A second tab waits, saying why, until the first has gone; a Form1 it painted meanwhile goes.
  let tabBusy = false;
  let busy: HTMLElement | null = null;
  const locked = holdTabLock(() => {
    tabBusy = true;
    if (shown) {
      stack.close();
      shown = null;
      delete root.dataset.painted;
    }
    void loaded.then((core) => {
      if (!tabBusy) return;
      busy = document.createElement('p');
      busy.className = 'ended';
      busy.dataset.name = 'busy';
      busy.setAttribute('role', 'status');
      busy.textContent = core.webText('storageBusy');
      desk.append(busy);
      root.dataset.ready = 'busy';
    });
  }).then((release) => {
    tabBusy = false;
    (busy as HTMLElement | null)?.remove();
    return release;
  });
  // The work file is read once this tab holds the lock: the tab before may have written it. A
  // store that will not give its bytes back is left as it is: this tab then keeps nothing, as
  // without storage, so that its first command cannot write over the data kept there.
  const reading = Promise.all([locked, opened]).then(async ([, store]) => {
    try {
      return { store, bytes: (await store?.read()) ?? null, unreadable: false };
    } catch {
      return { store: null, bytes: null, unreadable: true };
    }
  });
  const stored = reading.then((read) => read.bytes);
  // A page that could not start lets the tab's lock go: a second tab must not wait for it.
  void Promise.all([locked, failed]).then(([release]) => release());

  if (firstLook) {
    const look = firstLook;
    await font;
    // Past the parser's end first: the browser's own work at DOMContentLoaded visits every
    // text box on the page (some 11 ms for Form1's 121), and it ran before the first paint
    // when Form1 was built in the module's own turn.
    await parsed;
    if (!tabBusy) {
      placeDesk(forms.map((name) => look.tables[name]));
      shown = showBeforeCore(stack, look.tables.Form1);
      preloadCore();
      root.dataset.painted = 'true';
      await afterNextPaint();
    }
  }
  startCore();
  openStore();
  if (shown && firstLook) listFoldersEarly(firstLook.fixedTexts, { element: shown.element, controls: shown.built.controls });
  const [core, , release, { store, unreadable }] = await Promise.all([loaded, font, locked, reading]);
  desk.dataset.coreVersion = core.version();
  stack.closeLabel = core.webText('closeWindow');

  // The verdict pictures are Form4's: they come in behind Form1, and a box that shows one is
  // painted again once it is there.
  const pictures = new Map<PictureId, CanvasImageSource & { width: number; height: number }>();
  const app = new Application(core, stack, store, pictures, canvasMeasure(document));
  placeDesk(forms.flatMap((name) => core.windowTable(name) ?? []));
  app.rescale(scale);
  rescale = (now) => app.rescale(now);
  app.releaseTab = release;
  application = app;
  for (const hook of starters.splice(0)) hook(app);
  await app.startForm1(stored, shown);
  root.dataset.painted = 'true';
  root.dataset.ready = 'true';
  void loadPictures(document.baseURI).then((images) => {
    for (const [id, image] of images) pictures.set(id, image);
    app.picturesArrived();
  }, () => undefined);
  registerWorker();
  if (!store) await app.say(core.webText(unreadable ? 'storageUnreadable' : 'storageUnavailable'));
}

/** Offline after the first visit: the worker keeps every file of the build. */
function registerWorker(): void {
  if ('serviceWorker' in navigator) void navigator.serviceWorker.register('./sw.js', { scope: './' }).catch(() => undefined);
}

let startFailed: () => void = () => undefined;
start(new Promise<void>((failed) => (startFailed = failed))).catch((error: unknown) => {
  document.documentElement.dataset.ready = 'failed';
  startFailed();
  registerWorker();
  console.error(error);
});
