// Form1's first look, as the built core answered it when the page was bundled (web/tools/
// first-look.mjs): the designed tables and the fixed texts, so Form1 paints before the module has
// come. Still the core's own answer: the browser tests compare it with the module's at run time.
import type { FixedTexts, FormName, WindowTable } from './core.js';

/** What the bundle carries of the core's answers. */
export interface FirstLook {
  /** The core's version that answered. */
  readonly version: string;
  readonly tables: Readonly<Record<FormName, WindowTable>>;
  readonly fixedTexts: FixedTexts;
}

/** The JSON text the build defines; absent where the page is not bundled by tools/build.mjs. */
declare const __SOUKAN_FIRST_LOOK__: string;

/** The bundled first look, or null: then Form1 waits for the core, as it did before. */
export const firstLook: FirstLook | null = typeof __SOUKAN_FIRST_LOOK__ === 'string' ? (JSON.parse(__SOUKAN_FIRST_LOOK__) as FirstLook) : null;
