// Context menus as the desktop opens them: the right button, the Menu key, Shift+F10, and a long
// press on touch (keys.ts turns it into a contextmenu event).

export interface MenuEntry {
  readonly text: string;
  readonly enabled?: boolean;
  /** A checkable entry's state; undefined for a plain command. */
  readonly checked?: boolean;
  readonly run: () => void | Promise<void>;
}

let openMenu: HTMLElement | null = null;

function closeMenu(): void {
  openMenu?.remove();
  openMenu = null;
}

/** Shows `entries` at (x, y) in the page's CSS pixels; the first enabled entry takes the focus. */
export function showMenu(doc: Document, x: number, y: number, entries: readonly MenuEntry[], returnTo: HTMLElement | null): void {
  closeMenu();
  const menu = doc.createElement('div');
  menu.className = 'context-menu';
  menu.setAttribute('role', 'menu');
  menu.style.left = `${x}px`;
  menu.style.top = `${y}px`;
  const items: HTMLButtonElement[] = [];
  const finish = (): void => {
    closeMenu();
    returnTo?.focus();
  };
  for (const entry of entries) {
    const item = doc.createElement('button');
    item.type = 'button';
    item.className = 'menu-item';
    item.setAttribute('role', entry.checked === undefined ? 'menuitem' : 'menuitemcheckbox');
    if (entry.checked !== undefined) item.setAttribute('aria-checked', String(entry.checked));
    item.dataset.name = entry.text;
    item.textContent = (entry.checked ? '✓ ' : '') + entry.text;
    item.disabled = entry.enabled === false;
    item.addEventListener('click', (event) => {
      event.stopPropagation();
      finish();
      void entry.run();
    });
    items.push(item);
    menu.append(item);
  }
  menu.addEventListener('keydown', (event) => {
    const enabled = items.filter((i) => !i.disabled);
    const at = enabled.indexOf(doc.activeElement as HTMLButtonElement);
    if (event.key === 'Escape') finish();
    else if (event.key === 'ArrowDown') enabled[(at + 1) % enabled.length]?.focus();
    else if (event.key === 'ArrowUp') enabled[(at + enabled.length - 1) % enabled.length]?.focus();
    else if (event.key === 'Tab') finish();
    else return;
    event.preventDefault();
    event.stopPropagation();
  });
  doc.body.append(menu);
  openMenu = menu;
  items.find((i) => !i.disabled)?.focus();
  const away = (event: Event): void => {
    if (event.target instanceof Node && menu.contains(event.target)) return;
    doc.removeEventListener('pointerdown', away, true);
    if (openMenu === menu) closeMenu();
  };
  doc.addEventListener('pointerdown', away, true);
}

/** Opens the menu `entries()` gives on `element` by every way the desktop opens one. */
export function addContextMenu(element: HTMLElement, entries: (target: EventTarget | null) => readonly MenuEntry[]): void {
  const doc = element.ownerDocument;
  element.addEventListener('contextmenu', (event) => {
    const list = entries(event.target);
    if (list.length === 0) return;
    event.preventDefault();
    event.stopPropagation();
    const focus = doc.activeElement instanceof HTMLElement ? doc.activeElement : null;
    showMenu(doc, event.clientX, event.clientY, list, focus);
  });
  element.addEventListener('keydown', (event) => {
    if (event.key !== 'ContextMenu' && !(event.key === 'F10' && event.shiftKey)) return;
    const target = event.target instanceof HTMLElement ? event.target : element;
    const list = entries(target);
    if (list.length === 0) return;
    event.preventDefault();
    event.stopPropagation();
    const box = target.getBoundingClientRect();
    showMenu(doc, box.left + 4, box.bottom, list, target);
  });
}
