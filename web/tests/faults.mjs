// The browser's refusals as the tests make them, the same in every engine: page functions that
// run before the page's own scripts (an init script, or a script the served page loads first).

/** The storage's refusals: every write refused as a full quota, or no storage at all. */
export const STORAGE_FAULTS = {
  // Every write refused as a full disk refuses it; the work file goes to IndexedDB.
  full: () => {
    delete FileSystemFileHandle.prototype.createWritable;
    IDBObjectStore.prototype.put = function put() {
      throw new DOMException('the quota is full', 'QuotaExceededError');
    };
  },
  // A private window that offers neither OPFS nor IndexedDB.
  unavailable: () => {
    Object.defineProperty(navigator, 'storage', { value: undefined, configurable: true });
    Object.defineProperty(globalThis, 'indexedDB', { value: undefined, configurable: true });
  },
};

/** The clipboard refused, as a browser refuses a page it has not allowed: every call rejects. */
export function blockClipboard() {
  for (const name of ['read', 'readText', 'write', 'writeText'])
    Clipboard.prototype[name] = function refused() {
      return Promise.reject(new DOMException('the clipboard is not allowed', 'NotAllowedError'));
    };
}

/**
 * The page the site serves with `fault` applied before its own scripts, for a driver that has
 * no init scripts: the copy's index.html loads faults.js first, which applies the fault that
 * its address names (?fault=full).
 */
export function faultScript() {
  const entries = Object.entries(STORAGE_FAULTS).map(([name, fn]) => `${JSON.stringify(name)}: ${fn}`);
  return `// The tests' faults, applied before the page's own scripts.
const faults = { ${entries.join(', ')}, clipboard: ${blockClipboard} };
const fault = new URLSearchParams(location.search).get('fault');
if (fault) faults[fault]();
`;
}
