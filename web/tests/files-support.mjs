// The data of the files tests, shared by both engines: a spreadsheet's CSV in CP932 with its
// heading, what the grid shows from it, the bytes the desktop saves for that grid, a paste, and
// a folder the user opens as the page sees it (its bytes, its handles' refusals).

// 「身長,体重」 in CP932, then two pairs, as Excel saves "CSV (comma separated)".
export const CSV_FILE = Buffer.concat([
  Buffer.from([0x90, 0x67, 0x92, 0xb7, 0x2c, 0x91, 0xcc, 0x8f, 0x64, 0x0d, 0x0a]),
  Buffer.from('160.5,52\r\n172,61.5\r\n', 'latin1'),
]);
export const CSV_GRID = ['160.5', '52', '172', '61.5', '', ''];
// A school's sheet saved as UTF-8 CSV with a row number first: the choice of χ and ｙ opens.
export const WIDE_CSV = Buffer.from('番号,身長,体重\r\n1,153,46.9\r\n2,160,52\r\n3,148.5,41\r\n', 'utf8');
// What the grid takes of it by default (身長, 体重), and with the columns swapped.
export const WIDE_GRID = ['153', '46.9', '160', '52', '148.5', '41', '', ''];
// データ保存 of that grid: one value per line, CR LF.
export const SAVED_ONCE = Buffer.from('160.5\r\n52\r\n172\r\n61.5\r\n', 'latin1');
// データ保存 of that grid to a CSV file: rows of χ and ｙ in the file's own separator, CR LF.
export const SAVED_AS_ROWS = Buffer.from('160.5,52\r\n172,61.5\r\n', 'latin1');
// Two columns with a heading row, full-width digits made ASCII.
export const PASTED = { text: 'χ\tｙ\r\n1\t２\r\n3.5\t4\r\n', grid: ['1', '2', '3.5', '4', '', ''] };
// A short row inside the block: the data set ends at its empty ｙ, and the paste says so.
export const PASTED_SHORT_ROW = {
  text: '1\t2\r\n3\r\n5\t6\r\n',
  grid: ['1', '2', '3', '', '5', '6'],
  message: /DATA2 のｙが空です。データはこの欄の前で終わります。[^]*DATA3 から後の行はデータに入らず/u,
};

/** In the page: the first `count` grid boxes' texts. */
export function gridValues(count) {
  return Array.from({ length: count }, (_, i) => document.querySelector(`[data-name="Text1(${i})"]`)?.value ?? null);
}

/** In the page: why the files tests cannot run on this build, or null. */
export function missingFor() {
  for (const name of ['Text1(0)', 'txtTargetFile', 'Command5', 'Command6', 'File1'])
    if (!document.querySelector(`[data-form="Form1"] [data-name="${name}"]`))
      return `Form1 has no ${name}: the core module does not bind Form1's table yet`;
  return null;
}

/** In the page: the bytes of file `name` of the application's own folder (data in OPFS). */
export async function appFolderFileBytes(name) {
  const folder = await (await navigator.storage.getDirectory()).getDirectoryHandle('data');
  // A file the page writes meanwhile refuses a read begun before (NotReadableError): read again.
  for (let attempt = 0; ; attempt++) {
    try {
      const file = await (await folder.getFileHandle(name)).getFile();
      return [...new Uint8Array(await file.arrayBuffer())];
    } catch (error) {
      if (error?.name !== 'NotReadableError' || attempt >= 50) throw error;
      await new Promise((done) => setTimeout(done, 20));
    }
  }
}

/** In the page: the bytes of file `name` of the folder the picker gives (クラス in OPFS). */
export async function folderFileBytes(name) {
  const folder = await (await navigator.storage.getDirectory()).getDirectoryHandle('クラス');
  const handle = await folder.getFileHandle(name);
  const read = window.realGetFile ?? FileSystemFileHandle.prototype.getFile;
  return [...new Uint8Array(await (await read.call(handle)).arrayBuffer())];
}

/**
 * In the page: the folder's handles refuse as the browser refuses them: 'permission' (the user
 * took the permission back), 'full' (the quota ran out while writing), 'unreadable' (the file
 * changed under its handle); null gives them back.
 */
export function refuseInFolder(kind) {
  const file = FileSystemFileHandle.prototype;
  const stream = FileSystemWritableFileStream.prototype;
  window.realGetFile ??= file.getFile;
  window.realCreateWritable ??= file.createWritable;
  window.realWrite ??= stream.write;
  file.getFile = window.realGetFile;
  file.createWritable = window.realCreateWritable;
  stream.write = window.realWrite;
  const refuse = (name) =>
    function refused() {
      return Promise.reject(new DOMException(`refused for the test (${kind})`, name));
    };
  if (kind === 'permission') {
    file.getFile = refuse('NotAllowedError');
    file.createWritable = refuse('NotAllowedError');
  } else if (kind === 'full') {
    stream.write = refuse('QuotaExceededError');
  } else if (kind === 'unreadable') {
    file.getFile = refuse('NotReadableError');
  }
}
