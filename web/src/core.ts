// The typed face of the WebAssembly core (the embind module of web/bindings.cpp) and its loading.
//
// Every rule lives in the core: the page asks it for the designed windows, hands it the typed
// texts and the work file's bytes, and paints what it answers. Plain values cross the boundary
// as JavaScript objects whose field names are the C++ members' (views/display_list.h,
// views/window_table.h); a C++ enumerator crosses as its own name ("Solid", "CommandButton");
// an unset std::optional as null. Objects with state (a picture box's surface) are embind
// classes: create them with `new`, end them with delete().

/** The four designed windows. */
export type FormName = 'Form1' | 'Form2' | 'Form3' | 'Form4';
/** The three windows that open modally and draw on a picture box. */
export type ViewFormName = Exclude<FormName, 'Form1'>;

/** A colour as the layouts give it: each channel 0 to 255. */
export interface Rgb {
  readonly red: number;
  readonly green: number;
  readonly blue: number;
}

/** A place in twips from a surface's top left corner, y downwards. */
export interface TwipPoint {
  readonly x: number;
  readonly y: number;
}

/** A rectangle in twips from the window's (or the picture box's) top left corner. */
export interface TwipRect {
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly height: number;
}

/** A font as asked for; the page maps the designed family to the shipped IPAPGothic. */
export interface FontSpec {
  readonly family: string;
  readonly points: number;
  readonly bold: boolean;
  readonly italic: boolean;
  readonly underline: boolean;
}

/** Pattern of lines and circles, already the effective one (a wide `Dot` line is `Solid`). */
export type LineStyle = 'Solid' | 'Dot';

/** The four verdict pictures. */
export type PictureId = 'Start' | 'OnePercent' | 'FivePercent' | 'NoCorrelation';

/** The display list's items: `kind` names the C++ alternative of DrawnItem. */
export interface DrawnErase {
  readonly kind: 'Erase';
  readonly colour: Rgb;
}
export interface DrawnPicture {
  readonly kind: 'Picture';
  readonly position: TwipPoint;
  readonly picture: PictureId;
}
/** A text: its top left corner, the text (numbers already formatted), colour and font. */
export interface DrawnText {
  readonly kind: 'Text';
  readonly position: TwipPoint;
  readonly text: string;
  readonly colour: Rgb;
  readonly font: FontSpec;
}
/** A line; width in device pixels. */
export interface DrawnLine {
  readonly kind: 'Line';
  readonly from: TwipPoint;
  readonly to: TwipPoint;
  readonly colour: Rgb;
  readonly width: number;
  readonly style: LineStyle;
}
/** A circle outline; radius in twips, width in device pixels. */
export interface DrawnCircle {
  readonly kind: 'Circle';
  readonly centre: TwipPoint;
  readonly radius: number;
  readonly colour: Rgb;
  readonly width: number;
  readonly style: LineStyle;
}
export type DrawnItem = DrawnErase | DrawnPicture | DrawnText | DrawnLine | DrawnCircle;
export type DisplayList = readonly DrawnItem[];

export type ControlKind =
  | 'Label'
  | 'CommandButton'
  | 'TextBox'
  | 'MultiLineBox'
  | 'PictureBox'
  | 'Shape'
  | 'DriveList'
  | 'DirList'
  | 'FileList'
  | 'Line';

export type HorizontalAlignment = 'Left' | 'Centre' | 'Right';

/** A panel's look: fill null for an outline; a border of `borderWidth` pixels inside its bounds. */
export interface ShapeLook {
  readonly fill: Rgb | null;
  readonly border: Rgb;
  readonly borderWidth: number;
  readonly rounded: boolean;
  /** The border in the platform's window-text colour rather than `border`. */
  readonly windowTextBorder: boolean;
}

/** One designed control. */
export interface ControlRow {
  /** The designed name, also the element's `data-name`: "Text1(0)", "Command1". */
  readonly name: string;
  /** A `Line` runs from (left, top) by (width, height) inside its `container` picture box. */
  readonly kind: ControlKind;
  readonly place: TwipRect;
  /** "&" marks the access key: "終了(&E)". */
  readonly caption: string;
  /** null: the platform's default face and size. */
  readonly font: FontSpec | null;
  readonly foreground: Rgb | null;
  readonly background: Rgb | null;
  readonly alignment: HorizontalAlignment;
  readonly bordered: boolean;
  readonly wraps: boolean;
  /** A shape's look, and a line's colour (`border`) and width (`borderWidth`). */
  readonly shape: ShapeLook | null;
  /** Place in the tab chain from 0; null for a control that takes no focus. */
  readonly tabIndex: number | null;
  /** The upper-case letter after "&"; "" for none. */
  readonly accessKey: string;
  /** What a screen reader reads; "" where the caption says it. */
  readonly accessibleName: string;
  readonly toolTip: string;
  /** A box that asks for single-byte input when it gets the focus. */
  readonly latinInput: boolean;
  /** A line's picture box; "" for a control of the window itself. */
  readonly container: string;
  /** The bitmap a picture box shows when the window opens; null for none. */
  readonly picture: PictureId | null;
}

/** One designed window; `place` gives its screen position, width and height of its client area. */
export interface WindowTable {
  readonly name: FormName;
  readonly caption: string;
  readonly place: TwipRect;
  /** False: only the size is designed; the window stands where a window manager would put it. */
  readonly placed: boolean;
  readonly background: Rgb;
  /** Bottom to top, panels first. */
  readonly controls: readonly ControlRow[];
}

/** The four range boxes of Form2 and Form3 exactly as typed. */
export interface RangeTexts {
  readonly xmax: string;
  readonly xmin: string;
  readonly ymax: string;
  readonly ymin: string;
}

/** The desktop's kinds of text box (views/box_text.h). */
export type BoxKind = 'GridValue' | 'FileName' | 'RangeValue' | 'RangeLines';

/** A message for the user, worded by the core; the page shows it titled by the window's caption. */
export type CoreMessage = string;

/** Texts for the grid from a file: Text1(0) … Text1(119), or none with a message. */
export interface GridRead {
  readonly texts: readonly string[];
  readonly message: CoreMessage | null;
  /** A file of more than two columns: the user chooses χ and ｙ before the grid takes `texts`. */
  readonly columns: ColumnsToChoose | null;
}

/** What the column choice shows, and the table the chosen columns come from. */
export interface ColumnsToChoose {
  /** 「「身体測定.csv」には 3 つの列があります。…」 */
  readonly intro: string;
  /** One entry per column: 「2 列目：身長（153, 160, 148.5 …）」. */
  readonly entries: readonly string[];
  /** The columns chosen by default, from 0. */
  readonly x: number;
  readonly y: number;
  /** Handed back to gridFromChosenColumns. */
  readonly table: unknown;
}

/** How the page measures text for the core: CSS pixels of the shipped face on a canvas. */
export interface TextMeasure {
  /** What writeText moves right. */
  width(text: string, font: FontSpec): number;
  /** Ascent + descent, no leading: what writeLine moves down. */
  height(font: FontSpec): number;
}

/** One drawing command on a picture box: the whole list the box now holds. */
export interface DrawOutcome {
  readonly items: DisplayList;
  readonly message: CoreMessage | null;
  /** What the box shows, for screen readers. */
  readonly summary: string;
}

/** The test report, and the picture Picture2 shows from now (null: unchanged). */
export interface ReportOutcome extends DrawOutcome {
  readonly picture: PictureId | null;
  /** How many items at the head of `items` the last run answered already. */
  readonly kept: number;
}

/** What every picture box object has. */
export interface PictureBoxCore {
  /** Every item the box holds since its last clear. */
  displayList(): DisplayList;
  /** Frees the C++ object; the window calls it when it closes. */
  delete(): void;
}

/** Form3's Picture1, with the settings it carries between drawings. */
export interface DiagramBox extends PictureBoxCore {
  /** Command1 or a click on Picture1: reads the work file afresh and draws the diagram. */
  draw(ranges: RangeTexts): DrawOutcome;
  /** 「回帰直線を表示」: the line of the pairs the last drawing read, to paint above the list. */
  regression(): DisplayList;
}

/** Form2's Picture1. */
export interface TableBox extends PictureBoxCore {
  /** Command1: reads the work file afresh, counts and draws the table. */
  draw(ranges: RangeTexts): DrawOutcome;
}

/** Form4's Picture1: the text position and bold carry from one report to the next. */
export interface ReportBox extends PictureBoxCore {
  /** Command1: reads the work file afresh, tests and writes the report below the last one. */
  run(): ReportOutcome;
}

/** Texts the browser edition shows that the desktop has no need of. */
export type WebTextId =
  | 'storageUnavailable' // neither OPFS nor IndexedDB: the data stay in this tab only
  | 'storageUnreadable' // the stored work file would not be read back: left as it is, this tab keeps nothing
  | 'storageFull' // the work file could not be stored; what the grid holds is kept
  | 'storageQuitFailed' // 終了 could not store the emptied work file: the next start reads the last stored one
  | 'storageBusy' // another tab has the application open
  | 'applicationEnded' // after 終了: the page that remains
  | 'startAgain' // its button
  | 'messageTitle' // a message over no window
  | 'closeWindow'; // a window's title bar close button, for screen readers

/**
 * The embind module as the page uses it. Other bindings files of the same module add their
 * functions by merging into this interface (`declare module './core.js'`).
 */
export interface SoukanCore extends FilesCore {
  /** The core's version, as the desktop's About box gives it. */
  version(): string;
  /** The designed window, built from the same table as the desktop's. */
  windowTable(name: FormName): WindowTable | null;
  /** A browser-only text, worded in the core with every other text. */
  webText(id: WebTextId): string;

  /** Puts the stored work file into the module's file system (null: there is none). */
  setWorkFile(bytes: Uint8Array | null): void;
  /** The work file's bytes as a command left them, to store (null: there is none). */
  workFile(): Uint8Array | null;

  /** Form1's Load: the grid's texts from the work file. */
  readGrid(): GridRead;
  /** Command1/Command3 of Form1: writes the grid's data set to the work file; message on failure. */
  writeGrid(texts: readonly string[]): CoreMessage | null;
  /** The exit commands: resets the work file (one empty line); message when it could not. */
  quitApplication(): CoreMessage | null;
  /** A box's text after an input, by the desktop's rules for that kind of box, and what it says. */
  commitBoxText(kind: BoxKind, typed: string): { readonly text: string; readonly message: CoreMessage | null };

  /** What picture box `box` of `form` shows when its window opens. */
  initialList(form: FormName, box: string): DisplayList;
  /** A fresh Form3 picture box, as the window is opened. */
  DiagramBox: new (measure: TextMeasure) => DiagramBox;
  /** A fresh Form2 picture box. */
  TableBox: new (measure: TextMeasure) => TableBox;
  /** A fresh Form4 picture box. */
  ReportBox: new (measure: TextMeasure) => ReportBox;
}

/** What the module's factory (Emscripten MODULARIZE, EXPORT_ES6) is. */
export type CoreFactory = (settings?: { locateFile?: (file: string) => string }) => Promise<unknown>;

/** Loads the module beside the page; the glue is not bundled, so its own URL finds the .wasm. */
export async function loadCore(url = './soukan-core.js'): Promise<unknown> {
  const glue = (await import(url)) as { default: CoreFactory };
  return glue.default();
}

/** One entry of a folder as the page found it for a command; null: nothing of that name. */
export type FolderEntry = { readonly kind: 'file'; readonly bytes: Uint8Array } | { readonly kind: 'folder' } | null;

/** What the browser's storage refused, as the file system's refusals are named in the core. */
export type StorageRefusal = 'DiskFull' | 'PermissionDenied' | 'NotFound' | 'IsDirectory' | 'Other';

/** The cells a spreadsheet paste fills, or why it fills none. */
export interface PasteOutcome {
  /** False: plain text, which goes into the one box as typed text does. */
  readonly spreadsheet: boolean;
  readonly cells: readonly { readonly box: number; readonly text: string }[];
  /** What the desktop says about the paste, one message box after the other. */
  readonly messages: readonly CoreMessage[];
}

/** A file's new bytes, or none and the message why. */
export interface BytesOutcome {
  readonly bytes: Uint8Array | null;
  readonly message: CoreMessage | null;
}

/** A printed page in twips (A4), drawn by the core as the desktop's printer page is. */
export interface PrintedPage {
  /** null: nothing printed, and `message` says why. */
  readonly page: DisplayList | null;
  readonly width: number;
  readonly height: number;
  /** How far in from the paper's edges the list is drawn (twips), as on the desktop's PDF page. */
  readonly margin: number;
  readonly documentName: string;
  /** The note after a page went to the print dialog, or why nothing was printed. */
  readonly message: CoreMessage;
}

/** The application's one printer: each page starts with what the previous page left. */
export interface PagePrinter {
  printDiagram(ranges: RangeTexts, withRegression: boolean): PrintedPage;
  printTable(ranges: RangeTexts): PrintedPage;
  delete(): void;
}

/** The rows of 「詳しい検定結果」. */
export interface ExactTestRows {
  readonly rows: readonly (readonly [string, string])[];
  readonly notes: readonly string[];
  /** The window as text (title, "label TAB figure" rows, notes), as 「結果をテキストでコピー」 copies it. */
  readonly text: string;
}

/** The fixed texts of menus and small windows (views/window_texts.h). */
export interface FixedTexts {
  readonly loadFromFile: string;
  readonly writeToFile: string;
  readonly appFolder: string;
  readonly openFolder: string;
  readonly downloadName: string;
  readonly undo: string;
  readonly undoGrid: string;
  readonly redo: string;
  readonly cut: string;
  readonly copy: string;
  readonly paste: string;
  /** 「削除(D)」 of a text box's menu. */
  readonly erase: string;
  readonly selectAll: string;
  readonly copyWholeData: string;
  readonly diagramDocument: string;
  readonly tableDocument: string;
  readonly reportDocument: string;
  readonly verdictPictureDocument: string;
  readonly copyImage: string;
  readonly saveImage: string;
  readonly pngFilter: string;
  readonly png2xFilter: string;
  readonly svgFilter: string;
  readonly showRegression: string;
  readonly exactTestTitle: string;
  readonly exactTestHeading: string;
  readonly exactTestAction: string;
  readonly copyResultText: string;
  readonly close: string;
  readonly columnChoiceTitle: string;
  readonly columnChoiceHeading: string;
  readonly columnChoiceX: string;
  readonly columnChoiceY: string;
  readonly columnChoiceLoad: string;
  readonly columnChoiceCancel: string;
  readonly aboutAction: string;
  readonly aboutTitle: string;
  readonly aboutName: string;
  readonly aboutLicence: string;
  readonly aboutFontsHeading: string;
  readonly aboutFonts: string;
  readonly aboutPicturesHeading: string;
  readonly aboutPictures: string;
  readonly aboutFileFormatHeading: string;
  readonly aboutFileFormat: string;
  readonly aboutAdditionsHeading: string;
  /** What the browser edition offers beside the designed windows. */
  readonly aboutAdditions: string;
}

/** The module's files, clipboard, printing and additions (web/bindings_files.cpp). */
export interface FilesCore {
  /** データ読み込み: `folder` as Dir1 shows it, `typed` as txtTargetFile holds it. */
  loadDataFile(folder: string, typed: string, entry: FolderEntry): GridRead;
  /** A file picked or dropped, named by its own name. */
  readPickedFile(fileName: string, bytes: Uint8Array): GridRead;
  /** How many of a file's first bytes a reading can look at; the rest need not be read. */
  dataFileBytesRead(): number;
  /** The grid's 120 texts from columns `x` and `y` of a file's table (GridRead.columns.table). */
  gridFromChosenColumns(table: unknown, x: number, y: number): readonly string[];
  /** データ保存: the file's new bytes (what it held, then the data set), or a message. */
  saveDataFile(folder: string, typed: string, entry: FolderEntry, texts: readonly string[]): BytesOutcome;
  /** 「ファイルに書き出す…」: the bytes データ保存 writes into a new file. */
  dataFileBytes(fileName: string, texts: readonly string[]): BytesOutcome;
  /** The storage's refusal worded as the desktop words the file system's. */
  fileFailure(kind: StorageRefusal, path: string, action: 'Read' | 'Append' | 'OpenFolder' | 'SaveImage'): CoreMessage;
  droppedFiles(count: number): CoreMessage;
  /** `grid`: Text1(0) … Text1(119) before the paste. */
  pasteCells(text: string, box: number, grid: readonly string[]): PasteOutcome;
  /** 「データ全体をコピー」: the data set as a two-column table with its heading. */
  wholeDataAsTable(texts: readonly string[]): string;
  clipboardBlocked(use: 'CopyData' | 'CopyImage' | 'Paste'): CoreMessage;
  exactTestRows(): ExactTestRows | null;
  /** The report's lines with every figure, as 「結果をテキストでコピー」 copies them; null: no report. */
  reportText(): string | null;
  fixedTexts(): FixedTexts;
  aboutVersionLines(version: string, build: string): readonly string[];
  imageSaveTitle(view: string): string;
  /** The application's one printer, measured as the picture boxes are. */
  PagePrinter: new (measure: TextMeasure) => PagePrinter;
}
