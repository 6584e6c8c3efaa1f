// The browser's refusals as the tests make them, the same in every engine: page functions that
// run before the page's own scripts (an init script, or a script the served page loads first).
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

/** The storage's refusals: every write refused as a full quota, no storage at all, or no reading back. */
export const STORAGE_FAULTS = {
  // Every write refused as a full disk refuses it; the work file goes to IndexedDB.
  full: () => {
    if (typeof FileSystemFileHandle !== 'undefined') delete FileSystemFileHandle.prototype.createWritable;
    IDBObjectStore.prototype.put = function put() {
      throw new DOMException('the quota is full', 'QuotaExceededError');
    };
  },
  // A private window that offers neither OPFS nor IndexedDB.
  unavailable: () => {
    Object.defineProperty(navigator, 'storage', { value: undefined, configurable: true });
    Object.defineProperty(globalThis, 'indexedDB', { value: undefined, configurable: true });
  },
  // A store that opens and will not read back, in whichever store the engine keeps.
  unreadable: () => {
    if (typeof FileSystemFileHandle !== 'undefined')
      FileSystemFileHandle.prototype.getFile = function getFile() {
        return Promise.reject(new DOMException('the file could not be read', 'NotReadableError'));
      };
    IDBObjectStore.prototype.get = function get() {
      throw new DOMException('the database could not be read', 'UnknownError');
    };
  },
};

/** What the page says at its start under each fault that it sees at once. */
export const STORAGE_FAULT_AT_START = { unavailable: /データを保存できません/u, unreadable: /作業ファイルを読み込めませんでした/u };

/** The clipboard refused, as a browser refuses a page it has not allowed: every call rejects. */
export function blockClipboard() {
  for (const name of ['read', 'readText', 'write', 'writeText'])
    Clipboard.prototype[name] = function refused() {
      return Promise.reject(new DOMException('the clipboard is not allowed', 'NotAllowedError'));
    };
}

/** The script that applies the fault its page's address names (?fault=full) before the page's own. */
function faultScript() {
  const entries = Object.entries(STORAGE_FAULTS).map(([name, fn]) => `${JSON.stringify(name)}: ${fn}`);
  return `// The tests' faults, applied before the page's own scripts.
const faults = { ${entries.join(', ')}, clipboard: ${blockClipboard} };
const fault = new URLSearchParams(location.search).get('fault');
if (fault) faults[fault]();
`;
}

/**
 * For a driver without init scripts: the site copy at `root` serves its page with faults.js
 * loaded first, so that `?fault=NAME` gives the page that fault from its first line on.
 */
export async function addFaultScript(root) {
  await writeFile(join(root, 'faults.js'), faultScript());
  const page = join(root, 'index.html');
  const html = await readFile(page, 'utf8');
  const module = '<script type="module" src="main.js"></script>';
  if (!html.includes(module)) throw new Error(`${page} loads no main.js as the tests expect`);
  await writeFile(page, html.replace(module, `<script src="faults.js"></script>\n${module}`));
}
