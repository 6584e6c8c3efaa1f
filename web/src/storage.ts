// The work file's bytes in the browser's own storage (OPFS, else IndexedDB), one writer at a time.
//
// The bytes are the desktop's exactly (CP932, CR LF): the core makes them, this module only
// keeps them. A Web Lock spans each read and each write, so two tabs never interleave theirs.

export const WORK_FILE_NAME = 'sagyoFile.txt';
const LOCK_NAME = 'soukan-work-file';
const DATABASE = 'soukan';
const STORE = 'files';

/** Why the bytes could not be kept; the page words it through the core. */
export type StorageProblem = 'unavailable' | 'full';

export class StorageError extends Error {
  constructor(readonly problem: StorageProblem, cause?: unknown) {
    super(problem, { cause });
    this.name = 'StorageError';
  }
}

/** Where the work file is kept. */
export interface WorkFileStore {
  readonly kind: 'opfs' | 'indexeddb';
  /** The stored bytes; null when there is no work file yet. */
  read(): Promise<Uint8Array | null>;
  /** Replaces the bytes whole; a failure leaves the old bytes in place. */
  write(bytes: Uint8Array): Promise<void>;
}

function problemOf(error: unknown): StorageProblem {
  return error instanceof DOMException && error.name === 'QuotaExceededError' ? 'full' : 'unavailable';
}

/** Runs `task` holding the work file's lock; without Web Locks (older Safari) it runs as it is. */
async function locked<T>(task: () => Promise<T>): Promise<T> {
  const locks = (navigator as Navigator & { locks?: LockManager }).locks;
  if (!locks) return task();
  return locks.request(LOCK_NAME, { mode: 'exclusive' }, task) as Promise<T>;
}

type WritableHandle = FileSystemFileHandle & {
  createWritable?: () => Promise<FileSystemWritableFileStream>;
};

async function openOpfs(): Promise<WorkFileStore | null> {
  if (!navigator.storage?.getDirectory) return null;
  const directory = await navigator.storage.getDirectory();
  const handle = (await directory.getFileHandle(WORK_FILE_NAME, { create: true })) as WritableHandle;
  // Safari before 17 has OPFS without writable streams from the page.
  if (typeof handle.createWritable !== 'function') return null;
  const createWritable = handle.createWritable.bind(handle);
  return {
    kind: 'opfs',
    read: () =>
      // A file made by the first open reads as empty, which fills the grid as a missing one does.
      locked(async () => new Uint8Array(await (await handle.getFile()).arrayBuffer())),
    write: (bytes) =>
      locked(async () => {
        try {
          // The stream writes a copy and swaps it in on close: a failure keeps the old bytes.
          const stream = await createWritable();
          try {
            await stream.write(bytes.slice());
            await stream.close();
          } catch (error) {
            await stream.abort().catch(() => undefined);
            throw error;
          }
        } catch (error) {
          throw new StorageError(problemOf(error), error);
        }
      }),
  };
}

/**
 * Whether this origin already keeps its files in the IndexedDB database `name`: a browser that
 * could not write to OPFS kept them there, and one that can now (an iPad's Safari updated) must
 * go on finding them there.
 */
export async function keptInIndexedDb(name: string): Promise<boolean> {
  if (typeof indexedDB === 'undefined' || typeof indexedDB.databases !== 'function') return false;
  try {
    return (await indexedDB.databases()).some((database) => database.name === name);
  } catch {
    return false;
  }
}

function request<T>(req: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

async function openIndexedDb(): Promise<WorkFileStore | null> {
  if (typeof indexedDB === 'undefined') return null;
  const open = indexedDB.open(DATABASE, 1);
  open.onupgradeneeded = () => open.result.createObjectStore(STORE);
  const db = await request(open);
  return {
    kind: 'indexeddb',
    read: () =>
      locked(async () => {
        const stored = (await request(db.transaction(STORE).objectStore(STORE).get(WORK_FILE_NAME))) as
          | ArrayBuffer
          | undefined;
        return stored === undefined ? null : new Uint8Array(stored);
      }),
    write: (bytes) =>
      locked(
        () =>
          new Promise<void>((resolve, reject) => {
            let tx: IDBTransaction;
            try {
              tx = db.transaction(STORE, 'readwrite');
              tx.objectStore(STORE).put(bytes.slice().buffer, WORK_FILE_NAME);
            } catch (error) {
              // A refusal may come at once (a full quota, a closed database) rather than as an abort.
              reject(new StorageError(problemOf(error), error));
              return;
            }
            tx.oncomplete = () => resolve();
            tx.onabort = () => reject(new StorageError(problemOf(tx.error), tx.error));
            tx.onerror = () => reject(new StorageError(problemOf(tx.error), tx.error));
          }),
      ),
  };
}

/** The first store this browser offers; throws StorageError('unavailable') when it has none. */
export async function openWorkFileStore(): Promise<WorkFileStore> {
  // Where a browser once kept the work file in IndexedDB, it stays there.
  const order = (await keptInIndexedDb(DATABASE)) ? [openIndexedDb] : [openOpfs, openIndexedDb];
  for (const open of order) {
    try {
      const store = await open();
      if (store) return store;
    } catch {
      // A private window may refuse one kind and still offer the other.
    }
  }
  throw new StorageError('unavailable');
}

const TAB_LOCK_NAME = 'soukan-application';

/**
 * Holds the application's lock until this tab's application ends (終了) or the tab goes: only
 * one tab at a time runs the windows, so two never write the work file in turn. When another
 * tab holds it, `whenBusy` runs (the page says so) and the promise resolves once that tab's
 * application has gone; it resolves to what lets the lock go.
 */
export async function holdTabLock(whenBusy: () => void): Promise<() => void> {
  const locks = (navigator as Navigator & { locks?: LockManager }).locks;
  let release: () => void = () => undefined;
  if (!locks) return release;
  const held = new Promise<void>((done) => (release = done));
  await new Promise<void>((granted) => {
    void locks.request(TAB_LOCK_NAME, { ifAvailable: true }, async (lock) => {
      if (lock) {
        granted();
        return held;
      }
      whenBusy();
      void locks.request(TAB_LOCK_NAME, async () => {
        granted();
        return held;
      });
      return undefined;
    });
  });
  return release;
}
