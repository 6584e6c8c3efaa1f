// The modal window stack on a fixed desk, and the desk scaled as a whole to the screen.
//
// Only the topmost window takes input (the ones below are inert); each window stands at its
// designed place. The desk is never reflowed: a CSS transform scales it to fit a 1366 × 768
// laptop or an iPad either way round.
import type { CoreMessage } from './core.js';
import type { KeyWindow } from './keys.js';
import { px } from './windows.js';

/** A window as the stack holds it. */
export interface StackWindow extends KeyWindow {
  /** Its screen place in twips. */
  readonly left: number;
  readonly top: number;
  /** Called when the title bar's close button closes it. */
  onClose?: () => void;
}

/** The height of a window's title bar in CSS pixels (styles.css has the same). */
export const TITLE_BAR_PX = 24;

export class WindowStack {
  private readonly windows: StackWindow[] = [];
  private readonly returnFocus: (Element | null)[] = [];
  private listeners: (() => void)[] = [];
  private messages = 0;
  /** The close buttons' name for screen readers, the core's text (Form1, before it, has none). */
  closeLabel = '';

  constructor(readonly desk: HTMLElement) {}

  top(): StackWindow | null {
    return this.windows[this.windows.length - 1] ?? null;
  }

  /** Opens `window` over the others; `closable` gives it a title bar close button. */
  open(window: StackWindow, closable: boolean): void {
    const doc = this.desk.ownerDocument;
    this.returnFocus.push(doc.activeElement);
    for (const below of this.windows) below.element.inert = true;
    const element = window.element;
    element.style.left = `${px(window.left)}px`;
    element.style.top = `${px(window.top)}px`;
    if (closable) {
      const title = element.querySelector('.title');
      const close = doc.createElement('button');
      close.type = 'button';
      close.className = 'close';
      close.tabIndex = -1;
      close.setAttribute('aria-label', this.closeLabel);
      close.textContent = '×';
      close.addEventListener('click', () => {
        if (this.top() === window) this.close();
      });
      title?.append(close);
    }
    this.windows.push(window);
    this.desk.append(element);
    this.changed();
  }

  /** Closes the topmost window and gives the focus back to where it was in its opener. */
  close(): void {
    const window = this.windows.pop();
    if (!window) return;
    window.element.remove();
    window.onClose?.();
    const below = this.top();
    if (below) below.element.inert = false;
    const focus = this.returnFocus.pop();
    if (focus instanceof HTMLElement && below?.element.contains(focus)) focus.focus();
    this.changed();
    // A small window of the additions over the window below (about it, say) takes its focus back
    // once it takes input again.
    if (focus instanceof HTMLElement && focus.isConnected && focus.closest('.small-window') && !focus.closest('[inert]')) focus.focus();
  }

  /** Called after every open and close. */
  onChange(listener: () => void): void {
    this.listeners.push(listener);
  }

  private changed(): void {
    for (const listener of this.listeners) listener();
  }

  /** A modal message over the topmost window; resolves when it is dismissed. */
  message(caption: string, message: CoreMessage): Promise<void> {
    const doc = this.desk.ownerDocument;
    const box = doc.createElement('section');
    box.className = 'window message';
    box.setAttribute('role', 'alertdialog');
    box.dataset.name = 'message';
    box.setAttribute('aria-label', caption);
    const title = doc.createElement('div');
    title.className = 'title';
    title.textContent = caption;
    const body = doc.createElement('div');
    body.className = 'client';
    const text = doc.createElement('p');
    text.textContent = message;
    // Its text is the dialog's description, which a screen reader reads after its title.
    text.id = `message-text-${++this.messages}`;
    box.setAttribute('aria-describedby', text.id);
    const ok = doc.createElement('button');
    ok.type = 'button';
    ok.className = 'button';
    ok.textContent = 'OK';
    ok.dataset.name = 'OK';
    body.append(text, ok);
    box.append(title, body);
    const top = this.top();
    const at = top ? { left: top.left + 600, top: top.top + 1200 } : { left: 1200, top: 1200 };
    return new Promise((resolve) => {
      const window: StackWindow = { element: box, left: at.left, top: at.top, tabChain: [ok], accessKeys: new Map(), escape: ok };
      ok.addEventListener('click', () => {
        if (this.top() === window) this.close();
        resolve();
      });
      this.open(window, false);
      ok.focus();
    });
  }
}

/** The scale that fits a desk of `width` × `height` CSS pixels into the viewport. */
export function fitScale(width: number, height: number, viewportWidth: number, viewportHeight: number): number {
  if (width <= 0 || height <= 0) return 1;
  return Math.min(2, viewportWidth / width, viewportHeight / height);
}

/** Keeps the desk scaled to the window's size; calls `onScale` with each new scale. */
export function scaleDesk(desk: HTMLElement, width: number, height: number, onScale: (scale: number) => void): void {
  const view = desk.ownerDocument.defaultView;
  if (!view) return;
  desk.style.width = `${width}px`;
  desk.style.height = `${height}px`;
  const apply = (): void => {
    const scale = fitScale(width, height, view.innerWidth, view.innerHeight);
    desk.style.transform = `scale(${scale})`;
    desk.style.left = `${Math.max(0, (view.innerWidth - width * scale) / 2)}px`;
    onScale(scale);
  };
  view.addEventListener('resize', apply);
  view.addEventListener('orientationchange', apply);
  apply();
}
