// The four windows' handlers: each hands the typed texts to the core and paints or shows what it
// answers. No rule is decided here; the names are the designed controls' and events'.
import type {
  CoreMessage,
  DisplayList,
  FormName,
  PictureId,
  RangeTexts,
  SoukanCore,
  Surface,
  ViewFormName,
  WebTextId,
  WindowTable,
} from './core.js';
import { hasFiles, type PagePrinter } from './core.js';
import { ExactTestDetails, RegressionOverlay, openAbout, pictureExports } from './additions.js';
import { DataFiles } from './files.js';
import { addContextMenu } from './menu.js';
import { canvasMeasure, printView } from './print.js';
import { installLongPress } from './keys.js';
import { CanvasPainter, bufferScale, type PictureImages } from './painter.js';
import { TITLE_BAR_PX, WindowStack, type StackWindow } from './stack.js';
import { StorageError, type WorkFileStore } from './storage.js';
import { buildWindow, pictureArea, px, type BuiltWindow } from './windows.js';

/** Which build of the page runs (the build's time), for About. */
declare const __SOUKAN_BUILD__: string;
const BUILD = typeof __SOUKAN_BUILD__ === 'string' ? __SOUKAN_BUILD__ : 'dev';

/** The verdict pictures shipped beside the page (built from res/*.bmp). */
export const PICTURE_FILES: Readonly<Record<PictureId, string>> = {
  Start: 'pictures/start.bmp',
  OnePercent: 'pictures/one_percent.bmp',
  FivePercent: 'pictures/five_percent.bmp',
  NoCorrelation: 'pictures/no_correlation.bmp',
};

export async function loadPictures(base: string): Promise<PictureImages> {
  const entries = await Promise.all(
    (Object.entries(PICTURE_FILES) as [PictureId, string][]).map(async ([id, file]) => {
      const image = new Image();
      image.src = new URL(file, base).href;
      await image.decode();
      return [id, image] as const;
    }),
  );
  return new Map(entries);
}

/** What the page needs of the core at the least: the windows. The rest comes with the full core. */
export type PageCore = Pick<SoukanCore, 'version' | 'windowTable'> & Partial<SoukanCore>;

/** A window on the stack with the painters of its picture boxes. */
export interface OpenWindow extends StackWindow {
  readonly built: BuiltWindow;
  readonly painters: ReadonlyMap<string, CanvasPainter>;
}

export class Application {
  private scale = 1;
  private readonly open: OpenWindow[] = [];
  private printer: PagePrinter | null = null;

  constructor(
    readonly core: PageCore,
    readonly stack: WindowStack,
    readonly store: WorkFileStore | null,
    readonly pictures: PictureImages,
  ) {
    stack.onChange(() => {
      this.open.splice(0, this.open.length, ...this.open.filter((w) => w.element.isConnected));
    });
  }

  /** The designed windows' common extent on the desk, in CSS pixels. */
  static deskSize(tables: readonly WindowTable[]): { width: number; height: number } {
    let width = 0;
    let height = 0;
    for (const table of tables) {
      // The frame's 2 px border on each side, and the title bar.
      width = Math.max(width, px(table.place.left + table.place.width) + 4);
      height = Math.max(height, px(table.place.top + table.place.height) + TITLE_BAR_PX + 4);
    }
    return { width, height };
  }

  /** A new page scale: every picture box's buffer follows at the resolution it now needs. */
  rescale(scale: number): void {
    this.scale = scale;
    const buffer = bufferScale(globalThis.devicePixelRatio || 1, scale);
    for (const window of this.open) for (const painter of window.painters.values()) painter.resize(buffer);
  }

  /** Builds a window from the core's table and puts it on the stack. */
  openWindow(name: FormName, closable: boolean): OpenWindow {
    const table = this.core.windowTable(name);
    const built = buildWindow(table);
    const painters = new Map<string, CanvasPainter>();
    const buffer = bufferScale(globalThis.devicePixelRatio || 1, this.scale);
    for (const row of table.controls) {
      const canvas = built.canvases.get(row.name);
      if (!canvas) continue;
      const area = pictureArea(row);
      const painter = new CanvasPainter(canvas, area.width, area.height, this.pictures, buffer);
      painter.paint([{ kind: 'Erase', colour: row.background ?? { red: 255, green: 255, blue: 255 } }]);
      if (row.picture) painter.paint([{ kind: 'Picture', position: { x: 0, y: 0 }, picture: row.picture }]);
      painters.set(row.name, painter);
      installLongPress(canvas);
    }
    const window: OpenWindow = {
      built,
      painters,
      element: built.element,
      tabChain: built.tabChain,
      accessKeys: built.accessKeys,
      left: table.place.left,
      top: table.place.top,
    };
    this.open.push(window);
    this.stack.open(window, closable);
    return window;
  }

  /** Shows a message of the core's and waits for OK. */
  async say(message: CoreMessage | null): Promise<void> {
    if (message) await this.stack.message(message);
  }

  /** Keeps the work file as the core left it; a failure is said and loses nothing on screen. */
  async persist(): Promise<boolean> {
    const core = this.core;
    if (!this.store || !core.workFile || !core.webText) return true;
    const bytes = core.workFile();
    if (!bytes) return true;
    try {
      await this.store.write(bytes);
      return true;
    } catch (error) {
      const id: WebTextId = error instanceof StorageError && error.problem === 'full' ? 'storageFull' : 'storageUnavailable';
      await this.say(core.webText(id));
      return false;
    }
  }

  /** Form1, with its Load handler run before it shows. */
  async startForm1(): Promise<OpenWindow> {
    const core = this.core;
    if (core.setWorkFile && this.store) core.setWorkFile(await this.store.read());
    const form1 = this.openWindow('Form1', false);
    const controls = form1.built.controls;
    const box = (i: number): HTMLInputElement | null => {
      const element = controls.get(`Text1(${i})`);
      return element instanceof HTMLInputElement ? element : null;
    };
    const gridTexts = (): string[] => {
      const texts: string[] = [];
      for (let i = 0; box(i); i++) texts.push(box(i)?.value ?? '');
      return texts;
    };
    const fill = (texts: readonly string[]): void => {
      texts.forEach((text, i) => {
        const target = box(i);
        if (target) target.value = text;
      });
    };
    // Form1_Load
    if (core.readGrid) {
      const read = core.readGrid();
      fill(read.texts);
      await this.say(read.message);
    }
    const click = (name: string, handler: () => void | Promise<void>): void => {
      controls.get(name)?.addEventListener('click', () => void handler());
    };
    const openView = async (form: ViewFormName): Promise<void> => {
      if (!core.writeGrid) return;
      const problem = core.writeGrid(gridTexts());
      if (problem) return this.say(problem);
      if (await this.persist()) this.startView(form);
    };
    click('Command1', () => openView('Form3'));
    click('Command3', () => openView('Form2'));
    click('Command2', () => this.quit());
    click('Command4', () => {
      for (const element of controls.values())
        if (element instanceof HTMLInputElement) element.value = '';
    });
    if (hasFiles(core)) {
      const about = core.fixedTexts().aboutAction.replace(/\(&.\)|&/u, '');
      await DataFiles.install(core, form1.built, (m) => this.say(m), () => [
        { text: about, run: () => openAbout(core, core.version(), BUILD) },
      ]);
    } else {
      click('Command5', () => this.loadDataFile(fill));
      click('Command6', () => this.saveDataFile(gridTexts(), controls.get('txtTargetFile')));
    }
    (form1.tabChain[0] ?? form1.element).focus();
    return form1;
  }

  /** The exit commands: the work file reset and stored, then the page says it has ended. */
  async quit(): Promise<void> {
    const core = this.core;
    if (!core.quitApplication) return;
    core.quitApplication();
    await this.persist();
    while (this.stack.top()) this.stack.close();
    const ended = core.webText?.('applicationEnded');
    const doc = this.stack.desk.ownerDocument;
    const note = doc.createElement('p');
    note.className = 'ended';
    note.textContent = ended?.text ?? '';
    this.stack.desk.append(note);
  }

  private loadDataFile(fill: (texts: readonly string[]) => void): void {
    const core = this.core;
    if (!core.readDataFile) return;
    const readDataFile = core.readDataFile.bind(core);
    const doc = this.stack.desk.ownerDocument;
    const picker = doc.createElement('input');
    picker.type = 'file';
    picker.addEventListener('change', async () => {
      const file = picker.files?.[0];
      if (!file) return;
      const read = readDataFile(file.name, new Uint8Array(await file.arrayBuffer()));
      fill(read.texts);
      await this.say(read.message);
    });
    picker.click();
  }

  private async saveDataFile(texts: readonly string[], nameBox: HTMLElement | undefined): Promise<void> {
    const core = this.core;
    if (!core.appendGrid) return;
    const outcome = core.appendGrid(null, texts);
    if (!outcome.bytes) return this.say(outcome.message);
    const name = nameBox instanceof HTMLInputElement && nameBox.value ? nameBox.value : 'data.txt';
    const url = URL.createObjectURL(new Blob([outcome.bytes.slice().buffer], { type: 'text/plain' }));
    const link = this.stack.desk.ownerDocument.createElement('a');
    link.href = url;
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }

  /** Form3 or Form2 (or Form4 from them), each created afresh with a fresh surface. */
  startView(form: ViewFormName): void {
    const core = this.core;
    const window = this.openWindow(form, true);
    const controls = window.built.controls;
    const picture = window.painters.get('Picture1');
    const ranges = (): RangeTexts => {
      const text = (name: string): string => {
        const element = controls.get(name);
        return element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement ? element.value : '';
      };
      return { xmax: text('xxmax'), xmin: text('xxmin'), ymax: text('yymax'), ymin: text('yymin') };
    };
    const click = (name: string, handler: () => void | Promise<void>): void => {
      controls.get(name)?.addEventListener('click', () => void handler());
    };
    const show = async (items: DisplayList, message: CoreMessage | null): Promise<void> => {
      picture?.paint(items);
      await this.say(message);
    };
    let surface: Surface | null = null;
    // The additions of the files half: exports, the regression line, the detailed results, 印刷.
    const files = hasFiles(core) ? core : null;
    const canvas = window.built.canvases.get('Picture1');
    const row = window.built.table.controls.find((r) => r.name === 'Picture1');
    const regression = files && canvas && row && form === 'Form3' ? new RegressionOverlay(files, canvas, pictureArea(row), this.pictures) : null;
    const details = files && form === 'Form4' && controls.get('Picture1') ? new ExactTestDetails(files, window.element, controls.get('Picture1') as HTMLElement) : null;
    if (files && row && controls.get('Picture1')) {
      const t = files.fixedTexts();
      const view = form === 'Form3' ? t.diagramDocument : form === 'Form2' ? t.tableDocument : t.reportDocument;
      const shown = (): DisplayList => [...(surface?.displayList() ?? []), ...(regression?.overlayItems() ?? [])];
      addContextMenu(controls.get('Picture1') as HTMLElement, () => [
        ...(regression ? [regression.entry()] : []),
        ...pictureExports(files, (m) => this.say(m), view, this.pictures, pictureArea(row), shown),
      ]);
    }
    const print = async (): Promise<void> => {
      if (!files || form === 'Form4') return;
      this.printer ??= new files.PagePrinter(canvasMeasure());
      await printView({ printer: this.printer, say: (m) => this.say(m) }, form, ranges(), regression?.isShown ?? false);
    };
    if (form === 'Form4' && core.ReportSurface) {
      const report = new core.ReportSurface();
      surface = report;
      const verdict = window.painters.get('Picture2');
      click('Command1', async () => {
        const outcome = report.run();
        details?.computed();
        if (outcome.picture) verdict?.paint([{ kind: 'Picture', position: { x: 0, y: 0 }, picture: outcome.picture }]);
        await show(outcome.items, outcome.message);
      });
    } else if (form !== 'Form4') {
      const Kind = form === 'Form3' ? core.DiagramSurface : core.TableSurface;
      if (Kind) {
        const view = new Kind();
        surface = view;
        const draw = async (): Promise<void> => {
          const outcome = view.draw(ranges());
          regression?.diagramDrawn(ranges());
          await show(outcome.items, outcome.message);
        };
        click('Command1', draw);
        if (form === 'Form3') controls.get('Picture1')?.addEventListener('click', () => void draw());
        if (!files) click('Command5', async () => this.say(view.print(ranges()).message));
      }
      if (files) click('Command5', print);
      click('Command2', () => this.startView('Form4'));
      click('Command4', () => this.quit());
    }
    window.onClose = () => {
      details?.closed();
      surface?.delete();
    };
    (window.tabChain[0] ?? window.element).focus();
  }
}
