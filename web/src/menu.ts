// A context menu at a point: the entries of the control it opened on, in the designed colours of
// the platform's menus; Escape, a click outside or a choice closes it and gives the focus back.

export interface MenuEntry {
  /** The entry's text, worded in the core. */
  readonly label: string;
  readonly action: () => void | Promise<void>;
  readonly enabled?: boolean;
  /** A checkable entry's state; undefined for a plain command. */
  readonly checked?: boolean;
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
  for (const entry of entries) {
    const item = doc.createElement('button');
    item.type = 'button';
    item.className = 'menu-item';
    item.setAttribute('role', entry.checked === undefined ? 'menuitem' : 'menuitemcheckbox');
    if (entry.checked !== undefined) item.setAttribute('aria-checked', String(entry.checked));
    item.dataset.name = entry.label;
    item.textContent = (entry.checked ? '✓ ' : '') + entry.label;
    item.disabled = entry.enabled === false;
    item.addEventListener('click', () => {
      close();
      void entry.action();
    });
    items.push(item);
    menu.append(item);
  }
  menu.addEventListener('keydown', (event) => {
    // A disabled entry takes no focus: the arrows pass over it.
    const enabled = items.filter((i) => !i.disabled);
    const at = enabled.indexOf(doc.activeElement as HTMLButtonElement);
    if (event.key === 'ArrowDown') enabled[(at + 1) % enabled.length]?.focus();
    else if (event.key === 'ArrowUp') enabled[(at + enabled.length - 1) % enabled.length]?.focus();
    else return;
    event.preventDefault();
    event.stopPropagation();
  });
  doc.body.append(menu);
  doc.addEventListener('pointerdown', outside, true);
  doc.addEventListener('keydown', escape, true);
  (items.find((i) => !i.disabled) ?? items[0])?.focus();
  return menu;
}
