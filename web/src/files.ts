// Form1's files and clipboard: データ読み込み and データ保存 over the folder Drive1/Dir1 name, a
// file of the device in (picker or drop) and the grid out (download), spreadsheet paste with its
// undo, and 「データ全体をコピー」. The core reads, appends and words; this module moves bytes.
import type { Application, OpenWindow } from './app.js';
import type { CoreMessage, FilesCore, FixedTexts, FolderEntry, GridRead } from './core.js';
import { canOpenFolders, FolderError, openAppFolder, pickFolder, refusalOf, type Folder } from './folders.js';
import { chooseColumns } from './columns.js';
import type { MenuEntry } from './menu.js';

/** What the module needs of Form1 as the window module built it. */
export interface Form1View {
  readonly element: HTMLElement;
  readonly controls: ReadonlyMap<string, HTMLElement>;
}

type Say = (message: CoreMessage | null) => Promise<void>;
/** Puts a text into a box in place of its selection, as the box's rule keeps it. */
type TypeInto = (box: HTMLInputElement, text: string) => void;

/** The grid's texts and the file name, as one step of undo gives them back. */
interface GridSnapshot {
  readonly grid: readonly string[];
  readonly fileName: string;
}

export class DataFiles {
  private folder: Folder | null = null;
  private readonly opened: Folder[] = [];
  // The grid and the file name as they were before the last change of the whole grid (a paste,
  // a file read or dropped, データ新規入力), until anything else is typed: one step of undo.
  private before: GridSnapshot | null = null;
  // Set by attach, before any handler that asks the core is wired.
  private core!: FilesCore;
  private say!: Say;
  private type!: TypeInto;

  private constructor(
    readonly texts: FixedTexts,
    private readonly form1: Form1View,
  ) {}

  /**
   * Lists the application's folder in Drive1, Dir1 and File1 (the core's texts are all they
   * need): Form1 shows its lists while the core is still on its way.
   */
  static show(texts: FixedTexts, form1: Form1View): DataFiles {
    const files = new DataFiles(texts, form1);
    files.ready = openAppFolder(texts.appFolder).then(async (folder) => {
      files.folder = folder;
      await files.showFolder();
    });
    return files;
  }

  /** Wires Command5, Command6, the lists, the drop and the grid's clipboard to the core. */
  attach(core: FilesCore, say: Say, type: TypeInto): this {
    this.core = core;
    this.say = say;
    this.type = type;
    this.wire();
    return this;
  }

  /** Lists the folder and wires Form1's files at once. */
  static create(core: FilesCore, form1: Form1View, say: Say, type: TypeInto): DataFiles {
    return DataFiles.show(core.fixedTexts(), form1).attach(core, say, type);
  }

  /** Resolves once the application's folder is open and listed. */
  ready: Promise<void> = Promise.resolve();

  private control<T extends HTMLElement>(name: string, kind: new () => T): T | null {
    const element = this.form1.controls.get(name);
    return element instanceof kind ? element : null;
  }

  private box(i: number): HTMLInputElement | null {
    return this.control(`Text1(${i})`, HTMLInputElement);
  }

  gridTexts(): string[] {
    const texts: string[] = [];
    for (let i = 0; this.box(i); i++) texts.push(this.box(i)?.value ?? '');
    return texts;
  }

  private setGrid(texts: readonly string[]): void {
    texts.forEach((text, i) => {
      const box = this.box(i);
      if (box) box.value = text;
    });
  }

  private snapshot(): GridSnapshot {
    return { grid: this.gridTexts(), fileName: this.typedName() };
  }

  /** Runs a change of the whole grid; undo then gives back the grid as it was, if it changed. */
  private changeWholeGrid(change: () => void): void {
    const was = this.snapshot();
    change();
    this.noteChange(was);
  }

  private noteChange(was: GridSnapshot): void {
    const now = this.snapshot();
    if (now.fileName !== was.fileName || now.grid.some((text, i) => text !== was.grid[i])) this.before = was;
  }

  private async fill(read: GridRead): Promise<void> {
    let texts = read.texts;
    if (read.columns) {
      // More columns than χ and ｙ: the user says which two; a cancel leaves the grid.
      const chosen = await chooseColumns(this.form1.element.ownerDocument, this.texts, read.columns, this.form1.element);
      if (!chosen) return;
      texts = this.core.gridFromChosenColumns(read.columns.table, chosen.x, chosen.y);
    }
    if (texts.length > 0) this.changeWholeGrid(() => this.setGrid(texts));
    await this.say(read.message);
  }

  private typedName(): string {
    return this.control('txtTargetFile', HTMLInputElement)?.value ?? '';
  }

  private wire(): void {
    // One file command at a time, in the order pressed: a quick second データ保存 appends after
    // the first, as the desktop's does, instead of reading the file before the first wrote it.
    let running: Promise<void> = Promise.resolve();
    const click = (name: string, handler: () => Promise<void>): void =>
      this.form1.controls.get(name)?.addEventListener('click', () => {
        const next = running.then(handler);
        running = next.catch(() => undefined);
        void next;
      });
    click('Command5', () => this.Command5_Click());
    click('Command6', () => this.Command6_Click());

    const drive = this.control('Drive1', HTMLSelectElement);
    drive?.addEventListener('change', () => void this.Drive1_Change());
    const dir = this.control('Dir1', HTMLSelectElement);
    // A folder is opened by a double click or Enter, not by highlighting it.
    dir?.addEventListener('dblclick', () => void this.Dir1_Change());
    dir?.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter') return;
      event.preventDefault();
      void this.Dir1_Change();
    });

    this.form1.element.addEventListener('dragover', (event) => {
      if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
    });
    this.form1.element.addEventListener('drop', (event) => {
      const transfer = event.dataTransfer;
      const dropped = transfer?.files;
      if (!transfer || !dropped || dropped.length === 0) return;
      event.preventDefault();
      // A folder comes as a file the browser cannot read; only the drop itself tells them apart.
      const folder = dropped.length === 1 && transfer.items[0]?.webkitGetAsEntry?.()?.isDirectory === true;
      void this.loadDeviceFiles(dropped, folder);
    });
    // A file let go anywhere else (the desk, a message, Form1 under a view) is refused: the
    // browser would open it in the tab in the application's place, and the typed grid with it.
    const doc = this.form1.element.ownerDocument;
    for (const type of ['dragover', 'drop'] as const)
      doc.addEventListener(type, (event) => {
        if (event.defaultPrevented || !event.dataTransfer?.types.includes('Files')) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = 'none';
      });

    // Each grid box's text when an input method's composition began in it.
    const composedFrom = new WeakMap<HTMLInputElement, string>();
    for (let i = 0; this.box(i); i++) {
      const box = this.box(i);
      if (!box) break;
      box.addEventListener('compositionstart', () => composedFrom.set(box, box.value));
      box?.addEventListener('paste', (event) => {
        const text = event.clipboardData?.getData('text/plain') ?? '';
        if (this.paste(text, i)) event.preventDefault();
      });
      // A text dropped from a spreadsheet (a tab or a line break in it) goes in as its paste does.
      box?.addEventListener('drop', (event) => {
        const transfer = event.dataTransfer;
        if (!transfer || transfer.types.includes('Files')) return;
        if (this.paste(transfer.getData('text/plain'), i)) event.preventDefault();
      });
      // An edit ends the whole grid's undo step; what the box's own undo holds follows from its
      // edits (the browser keeps it unsaid).
      const edited = (kind: string): void => {
        this.before = null;
        const history = this.historyOf(box);
        if (kind === 'historyUndo') history.redo = true;
        else if (kind === 'historyRedo') history.undo = true;
        else {
          history.undo = true;
          history.redo = false;
        }
      };
      // A composition is one edit when it ends, if it changed the box: one cancelled is none.
      box.addEventListener('input', (event) => {
        const input = event as InputEvent;
        if (!input.isComposing && !composedFrom.has(box)) edited(input.inputType ?? '');
      });
      box.addEventListener('compositionend', () => {
        const from = composedFrom.get(box);
        composedFrom.delete(box);
        if (from !== undefined && from !== box.value) edited('insertCompositionText');
      });
    }
    this.control('txtTargetFile', HTMLInputElement)?.addEventListener('input', () => {
      this.before = null;
    });
    // Ctrl+Z gives the grid back in a grid box and wherever no text box has its own undo.
    this.form1.element.addEventListener('keydown', (event) => {
      if (!(event.ctrlKey || event.metaKey) || event.shiftKey || event.altKey || event.key.toLowerCase() !== 'z') return;
      if (event.target === this.control('txtTargetFile', HTMLInputElement)) return;
      if (this.undo()) event.preventDefault();
    });
    // データ新規入力 empties the grid and the file name: undoable as the desktop's is. The window's
    // own handler runs between the two listeners (the target's listeners after the capture).
    let pending: GridSnapshot | null = null;
    const isCommand4 = (event: Event): boolean =>
      event.target instanceof Element && event.target.closest('[data-name="Command4"]') !== null;
    this.form1.element.addEventListener('click', (event) => {
      if (isCommand4(event)) pending = this.snapshot();
    }, true);
    this.form1.element.addEventListener('click', (event) => {
      if (!isCommand4(event) || !pending) return;
      this.noteChange(pending);
      pending = null;
    });
  }

  private gridIndexOf(target: EventTarget | null): number {
    for (let i = 0; this.box(i); i++) if (this.box(i) === target) return i;
    return -1;
  }

  private readonly histories = new WeakMap<HTMLInputElement, { undo: boolean; redo: boolean }>();

  private historyOf(box: HTMLInputElement): { undo: boolean; redo: boolean } {
    let history = this.histories.get(box);
    if (!history) this.histories.set(box, (history = { undo: false, redo: false }));
    return history;
  }

  /**
   * The entries of a grid box's menu (the desktop's: the box's edits, then the whole grid's), of
   * ファイル名 and of every Form1 control; the browser's file entries last.
   */
  menu(target: EventTarget | null): MenuEntry[] {
    const t = this.texts;
    const entries: MenuEntry[] = [];
    const index = this.gridIndexOf(target);
    const box = index >= 0 ? this.box(index) : null;
    if (box) {
      const history = this.historyOf(box);
      const selected = (box.selectionEnd ?? 0) > (box.selectionStart ?? 0);
      // The box's own edits, which its undo takes back.
      const edit = (command: 'undo' | 'redo' | 'delete'): void => {
        box.focus();
        box.ownerDocument.execCommand(command);
      };
      entries.push({ label: t.undo, enabled: this.before !== null || history.undo, action: () => void (this.undo() || edit('undo')) });
      entries.push({ label: t.redo, enabled: history.redo, action: () => edit('redo') });
      entries.push({ label: t.cut, enabled: selected, separated: true, action: () => this.copySelection(box, () => edit('delete')) });
      entries.push({ label: t.copy, enabled: selected, action: () => this.copySelection(box) });
      entries.push({ label: t.paste, action: () => this.pasteFromClipboard(index) });
      entries.push({ label: t.erase, enabled: selected, action: () => edit('delete') });
      entries.push({ label: t.selectAll, enabled: box.value !== '', separated: true, action: () => box.select() });
    } else if (target === this.control('txtTargetFile', HTMLInputElement) && target instanceof HTMLInputElement) {
      // ファイル名's own entries: copy what is selected, select everything.
      entries.push({ label: t.copy, action: () => this.copySelection(target) });
      entries.push({ label: t.selectAll, action: () => target.select() });
    } else {
      entries.push({ label: t.undoGrid, enabled: this.before !== null, action: () => void this.undo() });
    }
    entries.push({ label: t.copyWholeData, separated: true, action: () => this.copyWholeData() });
    entries.push({ label: t.loadFromFile, separated: true, action: () => this.pickDeviceFile() });
    entries.push({ label: t.writeToFile, action: () => this.download() });
    return entries;
  }

  /** The box's selection to the clipboard, then `then` (a cut's delete); a blocked clipboard says so and keeps the text. */
  private async copySelection(box: HTMLInputElement, then?: () => void): Promise<void> {
    const text = box.value.slice(box.selectionStart ?? 0, box.selectionEnd ?? 0);
    if (!text) return;
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      return this.say(this.core.clipboardBlocked('CopyData'));
    }
    then?.();
  }

  /**
   * Where a typed name lies in `folder`: a name or a path below it; a full path, used as it
   * stands as on the desktop, only where it lies in the folder (null: outside it).
   */
  private static belowFolder(typed: string, folderPath: string): string | null {
    if (!typed.startsWith('/')) return typed;
    const prefix = `${folderPath}/`;
    return typed.startsWith(prefix) ? typed.slice(prefix.length) : null;
  }

  /** Command5 データ読み込み: the file named in txtTargetFile, in Dir1's folder. */
  async Command5_Click(): Promise<void> {
    await this.ready;
    const folder = this.folder;
    const typed = this.typedName();
    const path = folder?.path ?? `/${this.texts.appFolder}`;
    const below = DataFiles.belowFolder(typed, path);
    const entry = await this.entryOf(folder, typed, below, this.core.dataFileBytesRead());
    if (entry instanceof FolderError) return this.say(this.core.fileFailure(entry.refusal, DataFiles.shown(path, typed, below), 'Read'));
    await this.fill(this.core.loadDataFile(path, typed, entry));
    await this.showFiles();
  }

  /** The entry a typed name names (a file's first `readUpTo` bytes), or the browser's refusal to read it. */
  private async entryOf(folder: Folder | null, typed: string, below: string | null, readUpTo = Infinity): Promise<FolderEntry | FolderError> {
    if (!folder || !typed || below === null) return null;
    try {
      return await folder.entry(below, readUpTo);
    } catch (error) {
      return error instanceof FolderError ? error : new FolderError(refusalOf(error), error);
    }
  }

  /** The path a message names: the folder's and the name below it, or a full path as typed. */
  private static shown(path: string, typed: string, below: string | null): string {
    return below === typed ? `${path}/${typed}` : typed;
  }

  /** Command6 データ保存: the data set appended to the named file, written back whole. */
  async Command6_Click(): Promise<void> {
    await this.ready;
    const folder = this.folder;
    const typed = this.typedName();
    const path = folder?.path ?? `/${this.texts.appFolder}`;
    const below = DataFiles.belowFolder(typed, path);
    const shown = DataFiles.shown(path, typed, below);
    const entry = await this.entryOf(folder, typed, below);
    // What the file holds could not be read: nothing is written, so nothing it held is lost.
    if (entry instanceof FolderError) return this.say(this.core.fileFailure(entry.refusal, shown, 'Append'));
    const outcome = this.core.saveDataFile(path, typed, entry, this.gridTexts());
    if (!outcome.bytes) return this.say(outcome.message);
    if (!folder) return this.say(this.core.fileFailure('PermissionDenied', shown, 'Append'));
    if (below === null) return this.say(this.core.fileFailure('NotFound', shown, 'Append'));
    try {
      await folder.write(below, outcome.bytes);
    } catch (error) {
      // The file keeps what it held: the stream is swapped in only when written whole.
      return this.say(this.core.fileFailure(error instanceof FolderError ? error.refusal : 'Other', shown, 'Append'));
    }
    await this.showFiles();
  }

  /** Drive1: the application's folder, a folder opened before, or one to open now. */
  private async Drive1_Change(): Promise<void> {
    const drive = this.control('Drive1', HTMLSelectElement);
    const value = drive?.value ?? 'app';
    if (value === 'pick') {
      const picked = await pickFolder();
      if (picked) {
        this.opened.push(picked);
        this.folder = picked;
      }
    } else if (value === 'app') {
      this.folder = await openAppFolder(this.texts.appFolder);
    } else {
      this.folder = this.opened[Number(value)] ?? this.folder;
    }
    await this.showFolder();
  }

  /** Dir1: the highlighted folder opened; File1 follows. */
  private async Dir1_Change(): Promise<void> {
    const dir = this.control('Dir1', HTMLSelectElement);
    const chosen = dir?.selectedOptions[0];
    if (!chosen || !this.folder || chosen.dataset.folder === undefined) return;
    const name = chosen.dataset.folder;
    const previous = this.folder;
    let next: Folder | null;
    try {
      next = name === '..' ? this.parentOf(previous) : await previous.open(name);
    } catch (error) {
      return this.say(this.core.fileFailure(refusalOf(error), `${previous.path}/${name}`, 'OpenFolder'));
    }
    if (!next) return this.say(this.core.fileFailure('NotFound', `${previous.path}/${name}`, 'OpenFolder'));
    if (name !== '..') this.parents.set(next, previous);
    this.folder = next;
    await this.showFolder();
  }

  private readonly parents = new Map<Folder, Folder>();

  private parentOf(folder: Folder): Folder | null {
    return this.parents.get(folder) ?? null;
  }

  private async showFolder(): Promise<void> {
    const doc = this.form1.element.ownerDocument;
    const drive = this.control('Drive1', HTMLSelectElement);
    if (drive) {
      drive.replaceChildren();
      const option = (value: string, text: string): void => {
        const o = doc.createElement('option');
        o.value = value;
        o.textContent = text;
        drive.append(o);
      };
      option('app', this.texts.appFolder);
      this.opened.forEach((folder, i) => option(String(i), folder.path.split('/')[1] ?? folder.path));
      if (canOpenFolders()) option('pick', this.texts.openFolder);
      const root = this.folder?.path.split('/')[1];
      const at = this.opened.findIndex((f) => f.path.split('/')[1] === root);
      drive.value = root === this.texts.appFolder || at < 0 ? 'app' : String(at);
    }
    await this.showFiles();
  }

  /** Dir1 and File1 on the current folder, as the desktop lists them. */
  async showFiles(): Promise<void> {
    const doc = this.form1.element.ownerDocument;
    const dir = this.control('Dir1', HTMLSelectElement);
    const file = this.control('File1', HTMLSelectElement);
    const folder = this.folder;
    const listed = folder ? await folder.list().catch(() => ({ folders: [], files: [] })) : { folders: [], files: [] };
    if (dir && folder) {
      dir.replaceChildren();
      const current = doc.createElement('option');
      current.textContent = folder.path;
      current.selected = true;
      dir.append(current);
      const parent = this.parentOf(folder);
      if (parent) {
        const up = doc.createElement('option');
        up.textContent = '..';
        up.dataset.folder = '..';
        dir.append(up);
      }
      for (const name of listed.folders) {
        const o = doc.createElement('option');
        o.textContent = `\u3000${name}`;
        o.dataset.folder = name;
        dir.append(o);
      }
    }
    if (file) {
      file.replaceChildren();
      for (const name of listed.files) {
        const o = doc.createElement('option');
        o.textContent = name;
        file.append(o);
      }
    }
  }

  /** 「ファイルから読み込む…」: a file of the device, read by the same rules as データ読み込み. */
  private pickDeviceFile(): void {
    const doc = this.form1.element.ownerDocument;
    const picker = doc.createElement('input');
    picker.type = 'file';
    picker.accept = '.txt,.csv,.tsv,.dat,text/plain,text/csv,text/tab-separated-values';
    picker.dataset.name = 'FilePicker';
    picker.hidden = true;
    picker.addEventListener('change', () => {
      const chosen = picker.files;
      picker.remove();
      if (chosen) void this.loadDeviceFiles(chosen);
    });
    doc.body.append(picker);
    picker.click();
  }

  private async loadDeviceFiles(files: FileList, folder = false): Promise<void> {
    if (files.length > 1) return this.say(this.core.droppedFiles(files.length));
    const file = files[0];
    if (!file) return;
    if (folder) return this.say(this.core.fileFailure('IsDirectory', file.name, 'Read'));
    // Only as far as a reading looks: a film picked by mistake is not copied whole.
    let bytes: Uint8Array;
    try {
      bytes = new Uint8Array(await file.slice(0, this.core.dataFileBytesRead()).arrayBuffer());
    } catch (error) {
      return this.say(this.core.fileFailure(refusalOf(error), file.name, 'Read'));
    }
    await this.fill(this.core.readPickedFile(file.name, bytes));
  }

  /** 「ファイルに書き出す…」: the grid as the bytes データ保存 writes into a new file. */
  private async download(): Promise<void> {
    const typed = this.typedName().split('/').pop() ?? '';
    const name = typed || this.texts.downloadName;
    const outcome = this.core.dataFileBytes(name, this.gridTexts());
    if (!outcome.bytes) return this.say(outcome.message);
    // As bytes, not as text: a browser gives a text download an extension ("組1" as "組1.txt").
    saveBytes(this.form1.element.ownerDocument, outcome.bytes, name, 'application/octet-stream');
  }

  /** A spreadsheet block into the grid from box `index`; false for text that is no block. */
  paste(text: string, index: number): boolean {
    const outcome = this.core.pasteCells(text, index, this.gridTexts());
    if (!outcome.spreadsheet) return false;
    if (outcome.cells.length > 0)
      this.changeWholeGrid(() => {
        for (const cell of outcome.cells) {
          const box = this.box(cell.box);
          if (box) box.value = cell.text;
        }
      });
    void (async () => {
      for (const message of outcome.messages) await this.say(message);
    })();
    return true;
  }

  /** Ctrl+Z or 「元に戻す」 right after a change of the whole grid takes it back. */
  undo(): boolean {
    const before = this.before;
    if (!before) return false;
    this.setGrid(before.grid);
    const name = this.control('txtTargetFile', HTMLInputElement);
    if (name) name.value = before.fileName;
    this.before = null;
    return true;
  }

  private async pasteFromClipboard(index: number): Promise<void> {
    let text: string;
    try {
      text = await navigator.clipboard.readText();
    } catch {
      return this.say(this.core.clipboardBlocked('Paste'));
    }
    // A text without a tab or a line break is one value, typed into the box by its rule.
    const box = this.box(index);
    if (!this.paste(text, index) && box) this.type(box, text);
  }

  /** 「データ全体をコピー」: the data set with its heading, as a spreadsheet takes it. */
  private async copyWholeData(): Promise<void> {
    const table = this.core.wholeDataAsTable(this.gridTexts());
    try {
      await navigator.clipboard.writeText(table);
    } catch {
      await this.say(this.core.clipboardBlocked('CopyData'));
    }
  }
}

/** Offers `bytes` as a download named `name`. */
export function saveBytes(doc: Document, bytes: Uint8Array | Blob, name: string, type: string): void {
  const blob = bytes instanceof Blob ? bytes : new Blob([bytes.slice().buffer], { type });
  const url = URL.createObjectURL(blob);
  const link = doc.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  doc.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

/** Form1's lists, filled before the core has come, by the Form1 element they belong to. */
const listedEarly = new WeakMap<HTMLElement, DataFiles>();

/** Fills Form1's lists while the core is on its way; installFiles wires them when it comes. */
export function listFoldersEarly(texts: FixedTexts, form1: Form1View): void {
  listedEarly.set(form1.element, DataFiles.show(texts, form1));
}

/** Form1's files through the application's hooks: its commands, lists, drop, paste and menus. */
export function installFiles(app: Application): void {
  const core = app.core;
  const say: Say = (message) => app.say(message);
  const type: TypeInto = (box, text) => app.insertTyped(box, text);
  const files = new WeakMap<OpenWindow, DataFiles>();
  app.onOpen((window) => {
    if (window.form !== 'Form1') return;
    const view = { element: window.element, controls: window.built.controls };
    const early = listedEarly.get(window.element);
    const created = early ? early.attach(core, say, type) : DataFiles.create(core, view, say, type);
    files.set(window, created);
    window.element.dataset.files = 'wired';
    void created.ready.then(() => {
      window.element.dataset.files = 'ready';
    });
  });
  // Every control of Form1 offers the file entries; a grid box its undo and paste before them.
  const names = new Set((core.windowTable('Form1')?.controls ?? []).map((row) => row.name.replace(/\(\d+\)$/u, '')));
  for (const name of names)
    app.addContextEntries('Form1', name, (target, window) => files.get(window)?.menu(target) ?? []);
}
