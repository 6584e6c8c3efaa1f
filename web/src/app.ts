// The four windows' handlers: each hands the typed texts to the core and paints or shows what it
// answers. No rule is decided here; the names are the designed controls' and events'.
//
// Other modules (files, print, additions) hook in without editing this one: `onOpen` hands them
// every window as it opens, with its controls, its picture boxes and the core's objects, and
// `contextEntries` takes the entries a control's context menu offers.
import type {
  BoxKind,
  CoreMessage,
  DiagramBox,
  DisplayList,
  FormName,
  PictureBoxCore,
  PictureId,
  RangeTexts,
  ReportBox,
  SoukanCore,
  TableBox,
  TextMeasure,
  ViewFormName,
  WebTextId,
  WindowTable,
} from './core.js';
import { accessLetter, installLongPress } from './keys.js';
import { accessKeyOf, type MenuEntry, openContextMenu } from './menu.js';
import { CanvasPainter, bufferScale, type PictureImages } from './painter.js';
import { TITLE_BAR_PX, WindowStack, type StackWindow } from './stack.js';
import { StorageError, type WorkFileStore } from './storage.js';
import { appendCaption, boxLines, buildWindow, pictureArea, plainCaption, px, type BuiltWindow } from './windows.js';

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

/** A picture box on the page: its canvas painter, its in-box lines and its text for readers. */
export interface PageBox {
  readonly painter: CanvasPainter;
  readonly lines: CanvasPainter | null;
  readonly element: HTMLElement;
  /**
   * Paints the box's list and tells screen readers what it shows; `kept`: how many items at its
   * head the box shows already (they are not painted again).
   */
  show(list: DisplayList, summary?: string, kept?: number): void;
}

/** A window on the stack, as hooks see it. */
export interface OpenWindow extends StackWindow {
  readonly form: FormName;
  readonly built: BuiltWindow;
  readonly boxes: ReadonlyMap<string, PageBox>;
  /** The core's object behind Picture1 of a view or the test window. */
  readonly core: DiagramBox | TableBox | ReportBox | null;
  /** The range boxes as typed (Form2, Form3). */
  ranges(): RangeTexts;
  /** A designed control by name. */
  control(name: string): HTMLElement | null;
  /** Runs `handler` on a click of the control; a hook may add a handler the window lacks. */
  click(name: string, handler: () => void | Promise<void>): void;
}

/** A window painted from its table before the core has come, for `openWindow` to take over. */
export interface ShownWindow extends StackWindow {
  readonly built: BuiltWindow;
}

/**
 * Holds a window's text boxes while the core is not there (what they took would skip its box
 * rules) and tells screen readers it is busy; they look the same either way.
 */
function holdInput(built: BuiltWindow, held: boolean): void {
  for (const element of built.controls.values())
    if (element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement) element.readOnly = held;
  if (held) built.element.setAttribute('aria-busy', 'true');
  else built.element.removeAttribute('aria-busy');
}

/**
 * Form1 painted from its table (the core's answer, bundled) before the core has come: on the
 * stack at its designed place with its focus, its boxes held until `startForm1` takes it over.
 */
export function showBeforeCore(stack: WindowStack, table: WindowTable): ShownWindow {
  const built = buildWindow(table);
  holdInput(built, true);
  const window: ShownWindow = {
    built,
    element: built.element,
    tabChain: built.tabChain,
    accessKeys: built.accessKeys,
    left: table.place.left,
    top: table.place.top,
  };
  stack.open(window, false);
  (window.tabChain[0] ?? window.element).focus();
  return window;
}

/** Which of the desktop's box rules each box follows, as its window gives them to its boxes. */
function boxKind(form: FormName, name: string): BoxKind | null {
  if (form === 'Form1') {
    if (name.startsWith('Text1(')) return 'GridValue';
    if (name === 'txtTargetFile') return 'FileName';
    return null;
  }
  if (form === 'Form2' || form === 'Form3') {
    if (!['xxmax', 'xxmin', 'yymax', 'yymin'].includes(name)) return null;
    // Form3's xxmax takes several lines.
    return form === 'Form3' && name === 'xxmax' ? 'RangeLines' : 'RangeValue';
  }
  return null;
}

/**
 * Makes `box` hold `text` by one edit of its own (insertText over the part that differs, or over
 * `replaced` of the old text), which its undo takes back; false where the engine refuses it.
 */
function editTo(box: HTMLInputElement | HTMLTextAreaElement, text: string, replaced?: readonly [number, number]): boolean {
  const old = box.value;
  let start = 0;
  let end = 0;
  if (replaced) {
    // The part of the old text that goes (a selection), the rest the same in `text`.
    [start, end] = [replaced[0], old.length - replaced[1]];
  } else {
    while (start < old.length && start < text.length && old[start] === text[start]) start++;
    while (end < old.length - start && end < text.length - start && old[old.length - 1 - end] === text[text.length - 1 - end]) end++;
    // Never between the halves of a character beyond the BMP.
    const high = (c: string | undefined): boolean => c !== undefined && c >= '\uD800' && c <= '\uDBFF';
    if (start > 0 && high(old[start - 1])) start--;
    if (end > 0 && high(old[old.length - end - 1])) end--;
  }
  const middle = text.slice(start, text.length - end);
  if (!middle && start === old.length - end) return box.value === text;
  box.setSelectionRange(start, old.length - end);
  const doc = box.ownerDocument;
  return (middle ? doc.execCommand('insertText', false, middle) : doc.execCommand('delete')) && box.value === text;
}

export class Application {
  private scale = 1;
  private readonly open: OpenWindow[] = [];
  /**
   * The picture boxes' canvases of closed windows, by form, box and layer. A window opened again
   * paints on the ones its last had: a canvas's context keeps the shaping of the texts it wrote,
   * and a fresh one shapes every line again (a report's lines painted 2 to 3 times slower).
   */
  private readonly spareCanvases = new Map<string, HTMLCanvasElement>();
  private readonly openListeners: ((window: OpenWindow) => void)[] = [];
  /** The box rule of each text box of the open windows. */
  private readonly boxKinds = new WeakMap<HTMLElement, BoxKind>();
  /** Context-menu entries by form and control ("Form1.Text1" for every grid box). */
  readonly contextEntries = new Map<string, ((target: HTMLElement, window: OpenWindow) => MenuEntry[])[]>();

  constructor(
    readonly core: SoukanCore,
    readonly stack: WindowStack,
    readonly store: WorkFileStore | null,
    readonly pictures: PictureImages,
    readonly measure: TextMeasure,
  ) {
    stack.onChange(() => {
      const closed = this.open.filter((w) => !w.element.isConnected);
      if (!closed.length) return;
      this.open.splice(0, this.open.length, ...this.open.filter((w) => w.element.isConnected));
      for (const window of closed) this.keepCanvases(window);
    });
  }

  /** Calls `listener` with every window as it opens, its own handlers already in place. */
  onOpen(listener: (window: OpenWindow) => void): void {
    this.openListeners.push(listener);
  }

  /** Adds context-menu entries for control `name` of `form` ("Text1" names every grid box). */
  addContextEntries(form: FormName, name: string, entries: (target: HTMLElement, window: OpenWindow) => MenuEntry[]): void {
    const key = `${form}.${name}`;
    this.contextEntries.set(key, [...(this.contextEntries.get(key) ?? []), entries]);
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
    for (const window of this.open) {
      for (const box of window.boxes.values()) {
        box.painter.resize(buffer);
        box.lines?.resize(buffer);
      }
      // What the additions paint over a box (the regression line) follows its buffer.
      window.element.dispatchEvent(new Event('rescaled'));
    }
  }

  /** The pictures have come in: the boxes that show one paint again. */
  picturesArrived(): void {
    for (const window of this.open) for (const box of window.boxes.values()) box.painter.refreshPictures();
  }

  /** The title of a message over the topmost window: its caption, as the desktop's boxes have. */
  private messageCaption(): string {
    const top = this.open[this.open.length - 1];
    return top?.built.table.caption ?? this.core.webText('messageTitle');
  }

  /** Shows a message of the core's and waits for OK. */
  async say(message: CoreMessage | null): Promise<void> {
    if (message) await this.stack.message(this.messageCaption(), message);
  }

  /**
   * Keeps the work file as the core left it; a failure is said and loses nothing on screen.
   * `quitting`: 終了's emptied file, whose failure says what the next start reads instead, since
   * the screen goes.
   */
  async persist(quitting = false): Promise<boolean> {
    if (!this.store) return true;
    const bytes = this.core.workFile();
    if (!bytes) return true;
    try {
      await this.store.write(bytes);
      return true;
    } catch (error) {
      const full = error instanceof StorageError && error.problem === 'full';
      const id: WebTextId = quitting ? 'storageQuitFailed' : full ? 'storageFull' : 'storageUnavailable';
      await this.say(this.core.webText(id));
      return false;
    }
  }

  /**
   * Builds a window from the core's table and puts it on the stack over its opener; `shown`: the
   * window painted before the core came, taken over as it stands (nothing is built again).
   */
  openWindow(form: FormName, closable: boolean, core: OpenWindow['core'] = null, shown: ShownWindow | null = null): OpenWindow {
    const table = shown?.built.table ?? this.core.windowTable(form);
    if (!table) throw new Error(`no table for ${form}`);
    const built = shown?.built ?? buildWindow(table);
    const boxes = new Map<string, PageBox>();
    const buffer = bufferScale(globalThis.devicePixelRatio || 1, this.scale);
    for (const row of table.controls) {
      const element = built.controls.get(row.name);
      const builtCanvas = built.canvases.get(row.name);
      if (!element || !builtCanvas) continue;
      const canvas = this.spareCanvas(`${form}.${row.name}.drawing`, builtCanvas);
      built.canvases.set(row.name, canvas);
      const area = pictureArea(row);
      const painter = new CanvasPainter(canvas, area.width, area.height, this.pictures, buffer);
      painter.show(this.core.initialList(form, row.name));
      const builtLines = element.querySelector<HTMLCanvasElement>('canvas.lines');
      const linesCanvas = builtLines && this.spareCanvas(`${form}.${row.name}.lines`, builtLines);
      const lineItems = boxLines(table, row.name);
      let lines: CanvasPainter | null = null;
      if (linesCanvas && lineItems.length) {
        lines = new CanvasPainter(linesCanvas, area.width, area.height, this.pictures, buffer, false);
        lines.show(lineItems);
      } else linesCanvas?.remove();
      const shown = element.querySelector<HTMLElement>('.shown');
      // What the box tells screen readers now: the same text again is left as it is, so that a
      // repeated drawing neither rebuilds the node nor is announced a second time.
      let said = shown?.textContent ?? '';
      boxes.set(row.name, {
        painter,
        lines,
        element,
        show(list: DisplayList, summary?: string, kept = 0): void {
          painter.show(list, kept);
          if (!shown || summary === undefined || summary === said) return;
          shown.textContent = summary;
          said = summary;
        },
      });
    }
    const opener = this.open[this.open.length - 1];
    // A window without a designed place opens centred over its opener, as a dialog does.
    const at = table.placed || !opener
      ? { left: table.place.left, top: table.place.top }
      : {
          left: Math.max(0, opener.left + (opener.built.table.place.width - table.place.width) / 2),
          top: Math.max(0, opener.top + (opener.built.table.place.height - table.place.height) / 2),
        };
    const controls = built.controls;
    // The stack keeps the window it was handed: a window shown before becomes this one.
    const window: OpenWindow = Object.assign(shown ?? {}, {
      form,
      built,
      boxes,
      core,
      element: built.element,
      tabChain: built.tabChain,
      accessKeys: built.accessKeys,
      left: at.left,
      top: at.top,
      ranges(): RangeTexts {
        const text = (name: string): string => {
          const element = controls.get(name);
          return element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement ? element.value : '';
        };
        return { xmax: text('xxmax'), xmin: text('xxmin'), ymax: text('yymax'), ymin: text('yymin') };
      },
      control: (name: string): HTMLElement | null => controls.get(name) ?? null,
      click(name: string, handler: () => void | Promise<void>): void {
        controls.get(name)?.addEventListener('click', () => void handler());
      },
    });
    this.applyBoxRules(window);
    this.installContextMenu(window);
    this.open.push(window);
    if (!shown) this.stack.open(window, closable);
    return window;
  }

  /** The canvas a closed window of the form left for box `key`, in the place of `built`'s. */
  private spareCanvas(key: string, built: HTMLCanvasElement): HTMLCanvasElement {
    const spare = this.spareCanvases.get(key);
    if (!spare) return built;
    this.spareCanvases.delete(key);
    built.replaceWith(spare);
    return spare;
  }

  /** A closed window's picture boxes let their canvases go, to the next window of its form. */
  private keepCanvases(window: OpenWindow): void {
    for (const [name, box] of window.boxes) {
      for (const [layer, painter] of [['drawing', box.painter], ['lines', box.lines]] as const) {
        if (!painter) continue;
        painter.release();
        this.spareCanvases.set(`${window.form}.${name}.${layer}`, painter.canvas);
      }
    }
  }

  /** Typed text as the desktop's boxes commit it: a whole full-width number as ASCII, one line, a file line's bytes. */
  private applyBoxRules(window: OpenWindow): void {
    for (const [name, element] of window.built.controls) {
      if (!(element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement)) continue;
      const kind = boxKind(window.form, name);
      if (!kind) continue;
      // The text before an input method's composition, to take the composition back by.
      let beforeComposition: string | null = null;
      const commit = (composed = false): void => {
        const committed = this.core.commitBoxText(kind, element.value);
        const text = committed.text;
        if (committed.message) void this.say(committed.message);
        if (text === element.value) return;
        // The caret keeps its distance from the end, where typing and pasting leave it.
        const fromEnd = element.value.length - (element.selectionEnd ?? element.value.length);
        // The rule's text goes in as an edit of the box, so that its undo keeps what came before
        // (a value set from the page empties it). An input method's commit is taken back first,
        // so that one undo takes the commit and its conversion together, as on the desktop.
        const doc = element.ownerDocument;
        let edited = false;
        if (doc.activeElement === element) {
          const typed = element.value;
          if (composed && beforeComposition !== null && doc.execCommand('undo')) {
            if (element.value === beforeComposition) edited = editTo(element, text);
            else if (element.value !== typed) doc.execCommand('redo');
          }
          if (!edited && element.value === typed) edited = editTo(element, text);
        }
        if (!edited) element.value = text;
        const caret = Math.max(0, text.length - fromEnd);
        element.setSelectionRange(caret, caret);
      };
      element.addEventListener('input', (event) => {
        const input = event as InputEvent;
        // An undo or redo gives back what the box held, as the desktop's undo does.
        if (input.isComposing || input.inputType === 'historyUndo' || input.inputType === 'historyRedo') return;
        commit();
      });
      // What an input method commits arrives with the end of its composition.
      element.addEventListener('compositionstart', () => (beforeComposition = element.value));
      element.addEventListener('compositionend', () => {
        commit(true);
        beforeComposition = null;
      });
      this.boxKinds.set(element, kind);
      // The browser's one-line box pastes each line break as a space, those at the ends too,
      // before any rule sees them; the desktop's box drops the ones at the ends. A paste with
      // breaks goes in as the core keeps it. (The grid's boxes take such a paste as cells.)
      if (kind === 'FileName' || kind === 'RangeValue') {
        element.addEventListener('paste', (event) => {
          const pasted = (event as ClipboardEvent).clipboardData?.getData('text/plain') ?? '';
          if (event.defaultPrevented || !/[\r\n]/u.test(pasted)) return;
          event.preventDefault();
          this.insertTyped(element, pasted);
        });
      }
      // Any other paste, and any drop, that the rule would change (「４５」 into a number's box, a
      // name with line breaks onto ファイル名) goes in as the rule keeps it, in one edit: the
      // browser's own insertion, converted afterwards, took two undos, the first leaving a text
      // the desktop never shows. A drop has put the caret where it goes in.
      element.addEventListener('beforeinput', (event) => {
        const input = event as InputEvent;
        const drop = input.inputType === 'insertFromDrop';
        if (event.defaultPrevented || (!drop && input.inputType !== 'insertFromPaste')) return;
        // (A text box's drop holds its text in `data`; an editable element's, in dataTransfer.)
        const text = input.data ?? input.dataTransfer?.getData('text/plain') ?? '';
        const start = element.selectionStart ?? element.value.length;
        const whole = element.value.slice(0, start) + text + element.value.slice(element.selectionEnd ?? start);
        if (this.core.commitBoxText(kind, whole).text === whole) return;
        event.preventDefault();
        if (drop) setTimeout(() => this.insertTyped(element, text), 0);
        else this.insertTyped(element, text);
      });
    }
  }

  /**
   * Puts `text` in place of the box's selection as the box's rule keeps the whole text, as an
   * edit of the box (its undo takes it back); the caret after what went in.
   */
  insertTyped(box: HTMLInputElement | HTMLTextAreaElement, text: string): void {
    const start = box.selectionStart ?? box.value.length;
    const end = box.selectionEnd ?? start;
    const before = box.value.slice(0, start);
    const after = box.value.slice(end);
    const kind = this.boxKinds.get(box);
    const committed = kind ? this.core.commitBoxText(kind, before + text + after) : { text: before + text + after, message: null };
    const whole = committed.text;
    if (committed.message) void this.say(committed.message);
    // The text either side of the selection is already as the rule keeps it: only the new
    // part goes in, typed as it were.
    if (whole.length >= before.length + after.length && whole.startsWith(before) && whole.endsWith(after)) {
      if (box.ownerDocument.activeElement !== box) box.focus();
      if (editTo(box, whole, [start, end])) return;
    }
    box.value = whole;
    const caret = Math.max(0, whole.length - after.length);
    box.setSelectionRange(caret, caret);
    box.dispatchEvent(new Event('input', { bubbles: true }));
  }

  /** The right button, the Menu key, Shift+F10 and a long press open a control's entries. */
  private installContextMenu(window: OpenWindow): void {
    installLongPress(window.element);
    const entriesFor = (target: HTMLElement): MenuEntry[] => {
      const name = target.dataset.name ?? '';
      const keys = [`${window.form}.${name}`, `${window.form}.${name.replace(/\(\d+\)$/u, '')}`];
      const makers = [...new Set(keys)].flatMap((key) => this.contextEntries.get(key) ?? []);
      return makers.flatMap((make) => make(target, window));
    };
    window.element.addEventListener('contextmenu', (event) => {
      const target = (event.target as Element | null)?.closest<HTMLElement>('[data-name]');
      if (!target || target === window.element) return;
      const entries = entriesFor(target);
      if (!entries.length) return;
      event.preventDefault();
      const rect = target.getBoundingClientRect();
      const x = event.clientX || rect.left + 4;
      const y = event.clientY || rect.bottom;
      openContextMenu(this.stack.desk.ownerDocument, x, y, entries, target);
    });
  }

  /**
   * Form1, with its Load handler run before it takes input; `stored`: the work file, read already;
   * `shown`: Form1 as painted before the core came (showBeforeCore), taken over and released.
   */
  async startForm1(stored: Promise<Uint8Array | null> | null = null, shown: ShownWindow | null = null): Promise<OpenWindow> {
    const core = this.core;
    if (this.store) core.setWorkFile(await (stored ?? this.store.read()));
    const form1 = this.openWindow('Form1', false, null, shown);
    const grid = this.gridBoxes(form1);
    // Form1_Load
    const read = core.readGrid();
    read.texts.forEach((text, i) => {
      const box = grid[i];
      if (box) box.value = text;
    });
    if (shown) holdInput(form1.built, false);
    const openView = async (form: ViewFormName): Promise<void> => {
      const problem = core.writeGrid(grid.map((box) => box.value));
      if (problem) return this.say(problem);
      if (await this.persist()) this.startView(form);
    };
    form1.click('Command1', () => openView('Form3'));
    form1.click('Command3', () => openView('Form2'));
    form1.click('Command2', () => this.quit());
    form1.click('Command4', () => {
      const target = form1.control('txtTargetFile');
      if (target instanceof HTMLInputElement) target.value = '';
      for (const box of grid) box.value = '';
    });
    for (const listener of this.openListeners) listener(form1);
    // Form1 shown before has its focus already, where the user may have moved it.
    if (!form1.element.contains(form1.element.ownerDocument.activeElement)) (form1.tabChain[0] ?? form1.element).focus();
    await this.say(read.message);
    return form1;
  }

  /** Form1's 120 grid boxes, Text1(0) … Text1(119). */
  gridBoxes(form1: OpenWindow): HTMLInputElement[] {
    const boxes: HTMLInputElement[] = [];
    for (let i = 0; ; i++) {
      const box = form1.control(`Text1(${i})`);
      if (!(box instanceof HTMLInputElement)) return boxes;
      boxes.push(box);
    }
  }

  /** What lets the tab's lock go once the application has ended (main.ts sets it). */
  releaseTab: () => void = () => undefined;

  /**
   * The exit commands: the work file reset and stored, then the page says it has ended and lets
   * the tab's lock go, so that a tab waiting for it starts.
   */
  async quit(): Promise<void> {
    const problem = this.core.quitApplication();
    await this.say(problem);
    await this.persist(true);
    while (this.stack.top()) this.stack.close();
    this.releaseTab();
    const doc = this.stack.desk.ownerDocument;
    const page = doc.createElement('section');
    page.className = 'ended';
    page.dataset.name = 'ended';
    page.setAttribute('role', 'status');
    const note = doc.createElement('p');
    note.textContent = this.core.webText('applicationEnded');
    const again = doc.createElement('button');
    again.type = 'button';
    again.className = 'button';
    again.dataset.name = 'startAgain';
    const caption = this.core.webText('startAgain');
    again.setAttribute('aria-label', plainCaption(caption));
    // Its access key underlined, as every caption's.
    appendCaption(again, caption, accessKeyOf(caption) !== '');
    again.addEventListener('click', () => doc.defaultView?.location.reload());
    // Its access key presses it, as every button's does.
    const key = accessKeyOf(caption);
    page.addEventListener('keydown', (event) => {
      if (!key || !event.altKey || event.ctrlKey || event.metaKey || event.repeat || accessLetter(event) !== key) return;
      event.preventDefault();
      again.click();
    });
    page.append(note, again);
    this.stack.desk.append(page);
    again.focus();
  }

  /** Form3 or Form2 (or Form4 from them), each created afresh with a fresh picture box. */
  startView(form: ViewFormName): OpenWindow {
    const core = this.core;
    const object: DiagramBox | TableBox | ReportBox =
      form === 'Form3'
        ? new core.DiagramBox(this.measure)
        : form === 'Form2'
          ? new core.TableBox(this.measure)
          : new core.ReportBox(this.measure);
    const window = this.openWindow(form, true, object);
    const picture = window.boxes.get('Picture1');
    if ('run' in object) {
      const verdict = window.boxes.get('Picture2');
      const stores = window.built.table.controls.filter((row) => row.kind === 'PictureBox' && row.name !== 'Picture2');
      // The stores lie below the window's edge: a screen reader reads only the picture shown.
      // A store keeps its designed tab stop; focused, it still tells them nothing.
      for (const row of stores) {
        const store = row.picture ? window.control(row.name) : null;
        if (!store) continue;
        store.setAttribute('aria-hidden', 'true');
        for (const name of ['role', 'aria-label', 'aria-describedby', 'title']) store.removeAttribute(name);
      }
      // The picture Picture2 shows since the last run; it is painted again only when it changes.
      let shownPicture: PictureId | null = null;
      window.click('Command1', async () => {
        const outcome = object.run();
        if (outcome.message) return this.say(outcome.message);
        picture?.show(outcome.items, outcome.summary, outcome.kept);
        if (outcome.picture && verdict && outcome.picture !== shownPicture) {
          shownPicture = outcome.picture;
          // Picture2 takes the picture of the store box that holds it, and that box's name.
          const store = stores.find((row) => row.picture === outcome.picture);
          verdict.show(core.initialList('Form4', store?.name ?? ''));
          if (store) verdict.element.setAttribute('aria-label', store.accessibleName);
        }
      });
    } else {
      const draw = async (): Promise<void> => {
        const outcome = object.draw(window.ranges());
        picture?.show(outcome.items, outcome.summary);
        await this.say(outcome.message);
      };
      window.click('Command1', draw);
      // A double-click is one click and a double-click, as the desktop's box takes it: its
      // second click draws nothing (it drew twice, so a fresh window showed the second look);
      // clicks on in the same quick run go on in turn (detail 0: a click not of a pointer).
      if (form === 'Form3')
        window.control('Picture1')?.addEventListener('click', (event) => {
          if (event.detail % 2 !== 0 || event.detail === 0) void draw();
        });
      window.click('Command2', () => void this.startView('Form4'));
      window.click('Command4', () => this.quit());
    }
    window.onClose = () => (object as PictureBoxCore).delete();
    for (const listener of this.openListeners) listener(window);
    (window.tabChain[0] ?? window.element).focus();
    return window;
  }
}
