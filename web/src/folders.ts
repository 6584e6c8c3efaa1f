// The folders Drive1, Dir1 and File1 show: the application's folder in the browser's storage
// (OPFS, else IndexedDB) and, where the File System Access API exists, a folder the user opens.
// Only bytes pass here; the core reads and appends them by the desktop's rules.
import type { FolderEntry, StorageRefusal } from './core.js';
import { keptInIndexedDb } from './storage.js';

/** The order of the desktop's lists (QDir::Name | QDir::IgnoreCase): without regard to case, then by code unit. */
function byName(a: string, b: string): number {
  const foldedA = a.toLowerCase();
  const foldedB = b.toLowerCase();
  if (foldedA !== foldedB) return foldedA < foldedB ? -1 : 1;
  return a < b ? -1 : a > b ? 1 : 0;
}

/** A folder as the lists show it and the commands use it. */
export interface Folder {
  /** The path Dir1 shows and the messages name, "/アプリのフォルダー/クラス". */
  readonly path: string;
  /**
   * The entry at `typed` (a name, or a path below the folder, exactly as typed), a file's bytes
   * up to `readUpTo`; null where nothing stands there; throws a FolderError when the browser
   * refuses to read it.
   */
  entry(typed: string, readUpTo?: number): Promise<FolderEntry>;
  /** Its subfolders and files by name, sorted. */
  list(): Promise<{ folders: string[]; files: string[] }>;
  /** Replaces the file at `typed` with `bytes` whole; throws a FolderError. */
  write(typed: string, bytes: Uint8Array): Promise<void>;
  /** The subfolder `name`, or null when there is none; throws a FolderError on a refusal. */
  open(name: string): Promise<Folder | null>;
}

export class FolderError extends Error {
  constructor(readonly refusal: StorageRefusal, cause?: unknown) {
    super(refusal, { cause });
    this.name = 'FolderError';
  }
}

function refusalOf(error: unknown): StorageRefusal {
  if (error instanceof FolderError) return error.refusal;
  if (error instanceof DOMException) {
    if (error.name === 'QuotaExceededError') return 'DiskFull';
    if (error.name === 'NotAllowedError' || error.name === 'SecurityError') return 'PermissionDenied';
    if (error.name === 'NotFoundError' || error.name === 'TypeMismatchError') return 'NotFound';
  }
  return 'Other';
}

/** Whether the browser says that nothing of that name (or kind) stands there, not that it refused. */
function isAbsent(error: unknown): boolean {
  return error instanceof DOMException && (error.name === 'NotFoundError' || error.name === 'TypeMismatchError');
}

/** The parts of a typed name; "." and empty parts (a doubled "/") name the folder itself. */
function partsOf(typed: string): string[] | null {
  const parts = typed.split('/').filter((part) => part !== '' && part !== '.');
  return parts.includes('..') ? null : parts;
}

type WritableFile = FileSystemFileHandle & { createWritable?: () => Promise<FileSystemWritableFileStream> };
type ListedDirectory = FileSystemDirectoryHandle & {
  entries?: () => AsyncIterableIterator<[string, FileSystemHandle]>;
};

/** A folder over a directory handle: OPFS or the folder the user opened. */
class HandleFolder implements Folder {
  constructor(
    readonly path: string,
    private readonly handle: FileSystemDirectoryHandle,
  ) {}

  /** The folder at `parts`; null where nothing stands there; throws a FolderError on a refusal. */
  private async walk(parts: readonly string[]): Promise<FileSystemDirectoryHandle | null> {
    let at = this.handle;
    for (const part of parts) {
      try {
        at = await at.getDirectoryHandle(part);
      } catch (error) {
        if (isAbsent(error)) return null;
        throw new FolderError(refusalOf(error), error);
      }
    }
    return at;
  }

  async entry(typed: string, readUpTo = Infinity): Promise<FolderEntry> {
    const parts = partsOf(typed);
    if (!parts) return null;
    const last = parts.pop();
    const folder = await this.walk(parts);
    if (!folder) return null;
    if (last === undefined) return { kind: 'folder' };
    // A file that is there but cannot be read is a refusal, never a missing file: データ保存
    // would otherwise write the data set alone over what the file held.
    try {
      const file = await folder.getFileHandle(last);
      return { kind: 'file', bytes: new Uint8Array(await (await file.getFile()).slice(0, readUpTo).arrayBuffer()) };
    } catch (error) {
      if (!isAbsent(error)) throw new FolderError(refusalOf(error), error);
    }
    try {
      await folder.getDirectoryHandle(last);
      return { kind: 'folder' };
    } catch (error) {
      if (isAbsent(error)) return null;
      throw new FolderError(refusalOf(error), error);
    }
  }

  async list(): Promise<{ folders: string[]; files: string[] }> {
    const folders: string[] = [];
    const files: string[] = [];
    const entries = (this.handle as ListedDirectory).entries?.();
    if (entries) {
      for await (const [name, handle] of entries) {
        // Hidden files stay out of File1, as on the desktop.
        if (name.startsWith('.')) continue;
        (handle.kind === 'directory' ? folders : files).push(name);
      }
    }
    folders.sort(byName);
    files.sort(byName);
    return { folders, files };
  }

  async write(typed: string, bytes: Uint8Array): Promise<void> {
    const parts = partsOf(typed);
    const last = parts?.pop();
    if (!parts || last === undefined) throw new FolderError('NotFound');
    const folder = await this.walk(parts);
    if (!folder) throw new FolderError('NotFound');
    try {
      const file = (await folder.getFileHandle(last, { create: true })) as WritableFile;
      if (typeof file.createWritable !== 'function') throw new FolderError('PermissionDenied');
      // The stream writes a copy and swaps it in on close: a failure keeps the old bytes.
      const stream = await file.createWritable();
      try {
        await stream.write(bytes.slice());
        await stream.close();
      } catch (error) {
        await stream.abort().catch(() => undefined);
        throw error;
      }
    } catch (error) {
      throw new FolderError(refusalOf(error), error);
    }
  }

  async open(name: string): Promise<Folder | null> {
    const sub = await this.walk([name]);
    return sub ? new HandleFolder(`${this.path}/${name}`, sub) : null;
  }
}

function request<T>(req: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

/** The application's folder in IndexedDB where OPFS cannot write (WebKit before writable streams). */
class IndexedDbFolder implements Folder {
  static readonly DATABASE = 'soukan-folder';
  private static readonly STORE = 'files';
  constructor(
    readonly path: string,
    private readonly db: IDBDatabase,
  ) {}

  static async open(path: string): Promise<IndexedDbFolder | null> {
    if (typeof indexedDB === 'undefined') return null;
    const open = indexedDB.open(IndexedDbFolder.DATABASE, 1);
    open.onupgradeneeded = () => open.result.createObjectStore(IndexedDbFolder.STORE);
    return new IndexedDbFolder(path, await request(open));
  }

  async entry(typed: string, readUpTo = Infinity): Promise<FolderEntry> {
    const parts = partsOf(typed);
    if (!parts) return null;
    if (parts.length === 0) return { kind: 'folder' };
    if (parts.length > 1) return null;
    const store = this.db.transaction(IndexedDbFolder.STORE).objectStore(IndexedDbFolder.STORE);
    const stored = (await request(store.get(parts[0] ?? ''))) as ArrayBuffer | undefined;
    return stored === undefined ? null : { kind: 'file', bytes: new Uint8Array(stored, 0, Math.min(stored.byteLength, readUpTo)) };
  }

  async list(): Promise<{ folders: string[]; files: string[] }> {
    const store = this.db.transaction(IndexedDbFolder.STORE).objectStore(IndexedDbFolder.STORE);
    const keys = (await request(store.getAllKeys())) as string[];
    return { folders: [], files: keys.filter((k) => !k.startsWith('.')).sort(byName) };
  }

  write(typed: string, bytes: Uint8Array): Promise<void> {
    const parts = partsOf(typed);
    if (!parts || parts.length !== 1) return Promise.reject(new FolderError('NotFound'));
    return new Promise((resolve, reject) => {
      let tx: IDBTransaction;
      try {
        tx = this.db.transaction(IndexedDbFolder.STORE, 'readwrite');
        tx.objectStore(IndexedDbFolder.STORE).put(bytes.slice().buffer, parts[0] ?? '');
      } catch (error) {
        // A refusal may come at once (a full quota, a closed database) rather than as an abort.
        reject(new FolderError(refusalOf(error), error));
        return;
      }
      tx.oncomplete = () => resolve();
      const fail = (): void => reject(new FolderError(refusalOf(tx.error), tx.error));
      tx.onabort = fail;
      tx.onerror = fail;
    });
  }

  open(): Promise<Folder | null> {
    return Promise.resolve(null);
  }
}

/** The application's folder: a folder of OPFS where the page can write there, else IndexedDB. */
export async function openAppFolder(shownName: string): Promise<Folder | null> {
  const path = `/${shownName}`;
  try {
    const writable = typeof FileSystemFileHandle !== 'undefined' && 'createWritable' in FileSystemFileHandle.prototype;
    if (writable && navigator.storage?.getDirectory && !(await keptInIndexedDb(IndexedDbFolder.DATABASE))) {
      const root = await navigator.storage.getDirectory();
      // Its own folder, so that the work file of the page's storage is not one of its files.
      return new HandleFolder(path, await root.getDirectoryHandle('data', { create: true }));
    }
  } catch {
    // A private window may refuse OPFS and still offer IndexedDB.
  }
  try {
    return await IndexedDbFolder.open(path);
  } catch {
    return null;
  }
}

type DirectoryPicker = (options?: { mode?: 'read' | 'readwrite' }) => Promise<FileSystemDirectoryHandle>;

/** Whether this browser lets the user open a folder of the device (Chrome on ChromeOS, Windows). */
export function canOpenFolders(): boolean {
  return typeof (globalThis as { showDirectoryPicker?: unknown }).showDirectoryPicker === 'function';
}

/** A folder the user chooses; null when the choice was cancelled or refused. */
export async function pickFolder(): Promise<Folder | null> {
  const picker = (globalThis as { showDirectoryPicker?: DirectoryPicker }).showDirectoryPicker;
  if (!picker) return null;
  try {
    const handle = await picker({ mode: 'readwrite' });
    return new HandleFolder(`/${handle.name}`, handle);
  } catch {
    return null;
  }
}

export { refusalOf };
