// A context menu at a point: the entries of the control it opened on, in the designed colours of
// the platform's menus; Escape, a click outside or a choice closes it and gives the focus back.
// An entry's access key is shown underlined and chooses it, as in the desktop's menus.
import { accessLetter } from './keys.js';
import { appendCaption, plainCaption } from './windows.js';

export interface MenuEntry {
  /** The entry's text, worded in the core; "&" marks its access key ("回帰直線を表示(&L)"). */
  readonly label: string;
  readonly action: () => void | Promise<void>;
  readonly enabled?: boolean;
  /** A checkable entry's state; undefined for a plain command. */
  readonly checked?: boolean;
  /** A line above the entry, as the desktop's menus part their groups. */
  readonly separated?: boolean;
}

/** Opens the menu at (x, y) in viewport pixels; `returnTo` gets the focus back when it closes. */
export function openContextMenu(
  doc: Document,
  x: number,
  y: number,
  entries: readonly MenuEntry[],
  returnTo: HTMLElement,
): HTMLElement {
  doc.querySelector('.context-menu')?.remove();
  const menu = doc.createElement('div');
  menu.className = 'context-menu';
  menu.dataset.name = 'contextMenu';
  menu.setAttribute('role', 'menu');
  menu.style.left = `${x}px`;
  menu.style.top = `${y}px`;
  const close = (): void => {
    menu.remove();
    doc.removeEventListener('pointerdown', outside, true);
    doc.removeEventListener('keydown', escape, true);
    returnTo.focus();
  };
  // Escape closes the menu wherever the focus went (a finger lifted after a long press).
  const escape = (event: KeyboardEvent): void => {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    close();
  };
  const outside = (event: Event): void => {
    if (!(event.target instanceof Node) || !menu.contains(event.target)) close();
  };
  const items: HTMLButtonElement[] = [];
  const keys = new Map<string, HTMLButtonElement>();
  for (const entry of entries) {
    const item = doc.createElement('button');
    item.type = 'button';
    item.className = 'menu-item';
    item.setAttribute('role', entry.checked === undefined ? 'menuitem' : 'menuitemcheckbox');
    if (entry.checked !== undefined) item.setAttribute('aria-checked', String(entry.checked));
    // The core's text names the entry, so that a caller finds it by the same constant.
    item.dataset.name = entry.label;
    item.setAttribute('aria-label', plainCaption(entry.label));
    if (entry.checked) item.append('✓ ');
    const key = accessKeyOf(entry.label);
    appendCaption(item, entry.label, key !== '');
    item.disabled = entry.enabled === false;
    if (key && !item.disabled && !keys.has(key)) keys.set(key, item);
    item.addEventListener('click', () => {
      close();
      void entry.action();
    });
    items.push(item);
    if (entry.separated && menu.firstChild) {
      const line = doc.createElement('div');
      line.className = 'menu-separator';
      line.setAttribute('role', 'separator');
      menu.append(line);
    }
    menu.append(item);
  }
  menu.addEventListener('keydown', (event) => {
    // A disabled entry takes no focus: the arrows pass over it.
    const enabled = items.filter((i) => !i.disabled);
    const at = enabled.indexOf(doc.activeElement as HTMLButtonElement);
    const chosen = !event.ctrlKey && !event.metaKey ? keys.get(accessLetter(event) ?? '') : undefined;
    if (event.key === 'ArrowDown') enabled[(at + 1) % enabled.length]?.focus();
    else if (event.key === 'ArrowUp') enabled[(at + enabled.length - 1) % enabled.length]?.focus();
    else if (chosen) chosen.click();
    else return;
    event.preventDefault();
    event.stopPropagation();
  });
  doc.body.append(menu);
  // Kept on the screen, as the desktop's menus are: opened upward or leftward from the point
  // where there is no room below or to the right, and never past the top or left edge.
  const view = doc.defaultView;
  if (view) {
    const size = menu.getBoundingClientRect();
    if (y + size.height > view.innerHeight) menu.style.top = `${Math.max(0, Math.min(y - size.height, view.innerHeight - size.height))}px`;
    if (x + size.width > view.innerWidth) menu.style.left = `${Math.max(0, Math.min(x - size.width, view.innerWidth - size.width))}px`;
  }
  doc.addEventListener('pointerdown', outside, true);
  doc.addEventListener('keydown', escape, true);
  (items.find((i) => !i.disabled) ?? items[0])?.focus();
  return menu;
}

/** The upper-case letter after a single "&" of `label`; "" for none ("&&" is a plain "&"). */
export function accessKeyOf(label: string): string {
  for (let i = 0; i + 1 < label.length; i++) {
    if (label[i] !== '&') continue;
    const next = label[i + 1] ?? '';
    if (next !== '&') return next.toUpperCase();
    i++;
  }
  return '';
}
