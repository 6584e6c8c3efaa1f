// 「χ と ｙ の列を選ぶ」: which two columns of a wider data file go into the grid, as the desktop
// asks before it loads such a file. Enter takes the columns shown, Escape or キャンセル none.
import type { ColumnsToChoose, FixedTexts } from './core.js';
import { isTab } from './keys.js';

/** The columns chosen, or null when the user cancelled (the grid stays as it was). */
export function chooseColumns(
  doc: Document,
  texts: FixedTexts,
  columns: ColumnsToChoose,
  owner: HTMLElement,
): Promise<{ x: number; y: number } | null> {
  doc.querySelector('[data-form="ColumnChoiceWindow"]')?.remove();
  const frame = doc.createElement('section');
  frame.className = 'window small-window column-choice';
  frame.dataset.form = 'ColumnChoiceWindow';
  frame.setAttribute('role', 'dialog');
  frame.setAttribute('aria-modal', 'true');
  frame.setAttribute('aria-label', texts.columnChoiceTitle);
  const bar = doc.createElement('div');
  bar.className = 'title';
  bar.textContent = texts.columnChoiceTitle;
  const body = doc.createElement('div');
  body.className = 'client';
  const paragraph = (name: string, text: string): HTMLElement => {
    const p = doc.createElement('p');
    p.dataset.name = name;
    p.textContent = text;
    body.append(p);
    return p;
  };
  paragraph('Heading', texts.columnChoiceHeading).className = 'heading';
  paragraph('Intro', columns.intro);
  const list = (name: string, labelName: string, caption: string, chosen: number): HTMLSelectElement => {
    const row = doc.createElement('label');
    row.className = 'column-row';
    row.dataset.name = labelName;
    const select = doc.createElement('select');
    select.dataset.name = name;
    columns.entries.forEach((entry, i) => {
      const option = doc.createElement('option');
      option.value = String(i);
      option.textContent = entry;
      select.append(option);
    });
    select.value = String(chosen);
    row.append(caption, select);
    body.append(row);
    return select;
  };
  const x = list('XColumn', 'XLabel', texts.columnChoiceX, columns.x);
  const y = list('YColumn', 'YLabel', texts.columnChoiceY, columns.y);
  const button = (name: string, caption: string): HTMLButtonElement => {
    const b = doc.createElement('button');
    b.type = 'button';
    b.className = 'button';
    b.dataset.name = name;
    b.textContent = caption;
    return b;
  };
  const load = button('LoadButton', texts.columnChoiceLoad);
  const cancel = button('CancelButton', texts.columnChoiceCancel);
  const buttons = doc.createElement('div');
  buttons.className = 'buttons';
  buttons.append(load, cancel);
  frame.append(bar, body, buttons);

  // One column cannot be both.
  const check = (): void => {
    load.disabled = x.value === y.value;
  };
  x.addEventListener('change', check);
  y.addEventListener('change', check);
  check();

  // The window stands over Form1, which takes nothing until it is gone.
  const wasInert = owner.inert;
  const returnTo = doc.activeElement instanceof HTMLElement ? doc.activeElement : null;
  owner.inert = true;
  return new Promise((done) => {
    // The focus goes back to where it was (データ読み込み), as after the desktop's dialog.
    const finish = (chosen: { x: number; y: number } | null): void => {
      frame.remove();
      owner.inert = wasInert;
      if (returnTo?.isConnected) returnTo.focus();
      done(chosen);
    };
    const accept = (): void => {
      if (!load.disabled) finish({ x: Number(x.value), y: Number(y.value) });
    };
    load.addEventListener('click', accept);
    cancel.addEventListener('click', () => finish(null));
    frame.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') finish(null);
      else if (event.key === 'Enter' && doc.activeElement !== cancel) accept();
      else if (isTab(event)) {
        // Tab goes round the window's own controls and never leaves it, as in a modal dialog.
        const stops = [x, y, load, cancel].filter((stop) => !stop.disabled);
        const at = stops.indexOf(doc.activeElement as HTMLSelectElement | HTMLButtonElement);
        stops[at < 0 ? 0 : (at + (event.shiftKey ? stops.length - 1 : 1)) % stops.length]?.focus();
      } else return;
      event.preventDefault();
      event.stopPropagation();
    });
    doc.body.append(frame);
    const box = owner.getBoundingClientRect();
    const rect = frame.getBoundingClientRect();
    frame.style.left = `${Math.max(0, box.left + (box.width - rect.width) / 2)}px`;
    frame.style.top = `${Math.max(0, box.top + (box.height - rect.height) / 3)}px`;
    x.focus();
  });
}
