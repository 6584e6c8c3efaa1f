// Keys and touch for the topmost window: Tab in the designed order, Alt+letter access keys,
// Enter on a focused button (once while held), Escape swallowed (a message's OK), and a long
// press as the context menu.

/** What the key handling needs of the window that takes input. */
export interface KeyWindow {
  /** The controls that take the focus, in tab order. */
  readonly tabChain: readonly HTMLElement[];
  /** Access key letter (upper case) to its control. */
  readonly accessKeys: ReadonlyMap<string, HTMLElement>;
  /** The window's whole element: focus never leaves it. */
  readonly element: HTMLElement;
  /** The button Escape presses: a message's only one, as the desktop's message boxes take it. */
  readonly escape?: HTMLButtonElement;
}

/**
 * Tab or Shift+Tab with no other modifier. WebKitGTK names Shift+Tab "Unidentified" in `key`
 * (its `code` is "Tab"), so either names it.
 */
export function isTab(event: Pick<KeyboardEvent, 'code' | 'key' | 'altKey' | 'ctrlKey' | 'metaKey'>): boolean {
  return (event.key === 'Tab' || event.code === 'Tab') && !event.altKey && !event.ctrlKey && !event.metaKey;
}

/**
 * The letter an Alt chord names. Safari on macOS and iPadOS turns Alt+Z into "Ω" in `key`, so the
 * physical key (`code`, "KeyZ") decides; on layouts where `code` names no letter, `key` does.
 */
export function accessLetter(event: Pick<KeyboardEvent, 'code' | 'key'>): string | null {
  const fromCode = /^Key([A-Z])$/u.exec(event.code);
  if (fromCode) return fromCode[1] ?? null;
  if (/^[a-z]$/iu.test(event.key)) return event.key.toUpperCase();
  return null;
}

/** The control after (or before) `current` in the chain, wrapping round. */
export function nextInChain(
  chain: readonly HTMLElement[],
  current: Element | null,
  backwards: boolean,
): HTMLElement | null {
  if (chain.length === 0) return null;
  const at = current ? chain.indexOf(current as HTMLElement) : -1;
  if (at < 0) return backwards ? (chain[chain.length - 1] ?? null) : (chain[0] ?? null);
  const step = backwards ? chain.length - 1 : 1;
  return chain[(at + step) % chain.length] ?? null;
}

function isButton(element: Element | null): element is HTMLButtonElement {
  return element instanceof HTMLButtonElement;
}

/** Handles the keys of whichever window `top()` names; returns the listener's remover. */
export function installKeys(doc: Document, top: () => KeyWindow | null): () => void {
  const onKey = (event: KeyboardEvent): void => {
    const window = top();
    if (!window || event.isComposing) return;
    const focused = doc.activeElement;
    // An open context menu and the small windows of the additions have their own keys.
    if (focused?.closest('.context-menu, .small-window')) return;
    // The Menu key and Shift+F10 open the focused control's context menu, as the desktop's do.
    if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
      if (focused instanceof HTMLElement && window.element.contains(focused)) {
        event.preventDefault();
        const rect = focused.getBoundingClientRect();
        focused.dispatchEvent(
          new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX: rect.left + 4, clientY: rect.bottom }),
        );
      }
      return;
    }
    if (isTab(event)) {
      event.preventDefault();
      nextInChain(window.tabChain, focused, event.shiftKey)?.focus();
      return;
    }
    if (event.altKey && !event.ctrlKey && !event.metaKey) {
      const letter = accessLetter(event);
      const target = letter ? window.accessKeys.get(letter) : undefined;
      if (target) {
        event.preventDefault();
        // A held access key presses once, as the desktop's button takes its mnemonic.
        if (event.repeat) return;
        target.focus();
        if (isButton(target)) target.click();
      }
      return;
    }
    if (event.key === 'Enter' && isButton(focused) && window.element.contains(focused)) {
      // A button's own Enter would fire on key up in some engines and twice in others.
      event.preventDefault();
      // A held Enter presses a command button once: a repeated データ保存 would append the data
      // set again and again. A message's OK takes every press, as the desktop's message box.
      if (event.repeat && focused !== window.escape) return;
      focused.click();
      return;
    }
    // No window closes on Escape and loses what was typed; a message is dismissed by it.
    if (event.key === 'Escape') {
      event.preventDefault();
      window.escape?.click();
    }
  };
  // Focus that lands outside the topmost window (a click on a covered one) goes back into it.
  const onFocus = (event: FocusEvent): void => {
    const window = top();
    const target = event.target;
    if (!window || !(target instanceof Node) || window.element.contains(target)) return;
    if (target instanceof Element && target.closest('.context-menu, .small-window')) return;
    (window.tabChain[0] ?? window.element).focus();
  };
  // A press that would only take the focus away from the topmost window (on a covered window,
  // which is inert, or on what takes no focus in it: a message's text, a label) leaves the focus
  // where it is, as the desktop's modal windows and labels do; Enter and Tab then still work.
  const onPress = (event: MouseEvent): void => {
    const window = top();
    const target = event.target;
    if (!window || !(target instanceof Element) || target.closest('.context-menu, .small-window')) return;
    const focusable = target.closest('input, textarea, select, button, a[href], [tabindex]');
    if (focusable && window.element.contains(focusable) && !focusable.closest('[inert]')) return;
    event.preventDefault();
  };
  doc.addEventListener('keydown', onKey, true);
  doc.addEventListener('focusin', onFocus, true);
  doc.addEventListener('mousedown', onPress, true);
  return () => {
    doc.removeEventListener('keydown', onKey, true);
    doc.removeEventListener('focusin', onFocus, true);
    doc.removeEventListener('mousedown', onPress, true);
  };
}

/** Half a second held still is a context menu, as iPad users expect of a right click. */
const LONG_PRESS_MS = 500;
const SLOP_PX = 10;

/** How long after the finger lifts the engine's click for the press may come. */
const RELEASE_CLICK_MS = 400;

/**
 * Turns a long touch press on `element` into a `contextmenu` event at the finger. The press is
 * then no click, as the right button's release is none: the click some engines send when the
 * finger lifts (on the menu that opened under it, or on what lies there) goes nowhere.
 */
export function installLongPress(element: HTMLElement): () => void {
  const doc = element.ownerDocument;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let start: { x: number; y: number } | null = null;
  // While a press that became a context menu is down, and shortly after: its click is taken.
  let releaseTimer: ReturnType<typeof setTimeout> | undefined;
  const swallow = (event: MouseEvent): void => {
    if (!event.isTrusted) return;
    event.preventDefault();
    event.stopPropagation();
    stopSwallowing();
  };
  const stopSwallowing = (): void => {
    if (releaseTimer !== undefined) clearTimeout(releaseTimer);
    releaseTimer = undefined;
    doc.removeEventListener('click', swallow, true);
  };
  const cancel = (): void => {
    if (timer !== undefined) clearTimeout(timer);
    timer = undefined;
    start = null;
  };
  const down = (event: PointerEvent): void => {
    stopSwallowing();
    if (event.pointerType !== 'touch') return;
    cancel();
    start = { x: event.clientX, y: event.clientY };
    const { clientX, clientY } = event;
    const target = event.target instanceof Element ? event.target : element;
    timer = setTimeout(() => {
      timer = undefined;
      doc.addEventListener('click', swallow, true);
      target.dispatchEvent(
        new MouseEvent('contextmenu', { bubbles: true, cancelable: true, clientX, clientY, button: 2 }),
      );
    }, LONG_PRESS_MS);
  };
  const move = (event: PointerEvent): void => {
    if (start && Math.hypot(event.clientX - start.x, event.clientY - start.y) > SLOP_PX) cancel();
  };
  const up = (): void => {
    cancel();
    if (releaseTimer === undefined) releaseTimer = setTimeout(stopSwallowing, RELEASE_CLICK_MS);
  };
  element.addEventListener('pointerdown', down);
  element.addEventListener('pointermove', move);
  element.addEventListener('pointerup', up);
  element.addEventListener('pointercancel', up);
  return () => {
    cancel();
    stopSwallowing();
    element.removeEventListener('pointerdown', down);
    element.removeEventListener('pointermove', move);
    element.removeEventListener('pointerup', up);
    element.removeEventListener('pointercancel', up);
  };
}
