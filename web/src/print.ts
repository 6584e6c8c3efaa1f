// 印刷 in the browser: the core's A4 page (a display list in twips, line widths in 300-dpi dots)
// as vector SVG in a print-only element, handed to the print dialog, which is also where a PDF
// is saved. additions.css hides everything else on paper and sets the page to A4 without margins.
import { PICTURE_FILES, type Application } from './app.js';
import type { CoreMessage, DisplayList, DrawnItem, FontSpec, PagePrinter, PrintedPage, RangeTexts } from './core.js';
import { cssColour, cssFont } from './windows.js';

const SVG = 'http://www.w3.org/2000/svg';
/** Twips per printer dot at the page's 300 dpi. */
const TWIPS_PER_DOT = 1440 / 300;
const TWIPS_PER_PX = 15;

/** The ascent of the shipped face in twips: the page's texts are placed by their top left corner. */
function ascentTwips(doc: Document): (font: FontSpec) => number {
  const context = doc.createElement('canvas').getContext('2d');
  return (font) => {
    if (!context) return font.points * 20;
    context.font = cssFont(font);
    const ascent = context.measureText('相').fontBoundingBoxAscent;
    return (Number.isFinite(ascent) ? ascent : ((font.points * 4) / 3) * 0.88) * TWIPS_PER_PX;
  };
}

function svgItem(doc: Document, item: DrawnItem, width: number, height: number, ascent: (font: FontSpec) => number): Element | null {
  const make = (name: string, attributes: Record<string, string | number>): Element => {
    const element = doc.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
    return element;
  };
  const dash = (style: string, dots: number): string => (style === 'Dot' && dots === 1 ? `${TWIPS_PER_DOT} ${2 * TWIPS_PER_DOT}` : 'none');
  switch (item.kind) {
    case 'Erase':
      return make('rect', { x: 0, y: 0, width, height, fill: cssColour(item.colour) });
    case 'Picture':
      return make('image', { x: item.position.x, y: item.position.y, href: PICTURE_FILES[item.picture] });
    case 'Text': {
      const text = make('text', {
        x: item.position.x,
        y: item.position.y + ascent(item.font),
        fill: cssColour(item.colour),
        'font-family': 'IPAPGothic',
        'font-size': item.font.points * 20,
        'font-weight': item.font.bold ? 'bold' : 'normal',
        'font-style': item.font.italic ? 'italic' : 'normal',
      });
      // Each number keeps the space before it (its sign's place): as a plain attribute
      // "xml:space" is no XML attribute, and the page collapsed the spaces.
      text.setAttributeNS('http://www.w3.org/XML/1998/namespace', 'xml:space', 'preserve');
      if (item.font.underline) text.setAttribute('text-decoration', 'underline');
      text.textContent = item.text;
      return text;
    }
    case 'Line':
      return make('line', {
        x1: item.from.x,
        y1: item.from.y,
        x2: item.to.x,
        y2: item.to.y,
        stroke: cssColour(item.colour),
        'stroke-width': item.width * TWIPS_PER_DOT,
        'stroke-dasharray': dash(item.style, item.width),
      });
    case 'Circle':
      return make('circle', {
        cx: item.centre.x,
        cy: item.centre.y,
        r: item.radius,
        fill: 'none',
        stroke: cssColour(item.colour),
        'stroke-width': item.width * TWIPS_PER_DOT,
        'stroke-dasharray': dash(item.style, item.width),
      });
  }
}

/**
 * The page as SVG in twips, sized to the paper: the list drawn from `margin` in from the top left
 * corner and cut as far in from every edge, as on the desktop's PDF page. The paper itself has
 * no margins, which leaves the browser no room for its headers and footers.
 */
export function pageSvg(doc: Document, page: DisplayList, width: number, height: number, margin: number, ascent: (font: FontSpec) => number): SVGSVGElement {
  const svg = doc.createElementNS(SVG, 'svg');
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('width', '210mm');
  svg.setAttribute('height', '297mm');
  svg.setAttribute('role', 'img');
  const area = doc.createElementNS(SVG, 'svg');
  const [inner, innerHeight] = [width - 2 * margin, height - 2 * margin];
  for (const [key, value] of Object.entries({ x: margin, y: margin, width: inner, height: innerHeight, viewBox: `0 0 ${inner} ${innerHeight}` })) area.setAttribute(key, String(value));
  for (const item of page) {
    const element = svgItem(doc, item, inner, innerHeight, ascent);
    if (element) area.append(element);
  }
  svg.append(area);
  return svg;
}

/** Puts the page into the one print-only element, replacing the page printed before. */
export function showPrintedPage(doc: Document, printed: PrintedPage, ascent: (font: FontSpec) => number): HTMLElement | null {
  doc.getElementById('print-page')?.remove();
  if (!printed.page) return null;
  const holder = doc.createElement('div');
  holder.id = 'print-page';
  holder.dataset.name = 'PrintedPage';
  holder.dataset.document = printed.documentName;
  holder.setAttribute('aria-hidden', 'true');
  holder.append(pageSvg(doc, printed.page, printed.width, printed.height, printed.margin, ascent));
  doc.body.append(holder);
  return holder;
}

/** What printing needs of the page: its one printer and how to show a message. */
export interface PrintRoad {
  readonly printer: PagePrinter;
  readonly say: (message: CoreMessage | null) => Promise<void>;
}

/** Command5 of Form3 (withRegression: the line is shown) or Form2: the page, the dialog, the note. */
export async function printView(road: PrintRoad, form: 'Form2' | 'Form3', ranges: RangeTexts, withRegression = false): Promise<void> {
  const doc = document;
  const printed = form === 'Form3' ? road.printer.printDiagram(ranges, withRegression) : road.printer.printTable(ranges);
  const holder = showPrintedPage(doc, printed, ascentTwips(doc));
  if (holder) {
    // The pictures and the face must be there before the dialog takes its snapshot.
    await Promise.all(
      [...holder.querySelectorAll('image')].map(
        (image) =>
          new Promise<void>((done) => {
            const probe = new Image();
            probe.onload = probe.onerror = () => done();
            probe.src = image.getAttribute('href') ?? '';
          }),
      ),
    );
    await doc.fonts.ready;
    // The dialog names a PDF after the page's title: the document's, as the desktop names it.
    const title = doc.title;
    doc.title = printed.documentName;
    try {
      globalThis.print();
    } finally {
      doc.title = title;
    }
  }
  await road.say(printed.message);
}

/** 印刷 of Form3 and Form2 through the application's one printer, made at the first print. */
export function installPrint(app: Application): void {
  let printer: PagePrinter | null = null;
  app.onOpen((window) => {
    const form = window.form;
    if (form !== 'Form3' && form !== 'Form2') return;
    window.click('Command5', async () => {
      printer ??= new app.core.PagePrinter(app.measure);
      const withRegression = window.element.dataset.regression === 'shown';
      await printView({ printer, say: (m) => app.say(m) }, form, window.ranges(), withRegression);
    });
    // Ctrl+P (⌘P) in the view is its 印刷.
    window.element.addEventListener('keydown', (event) => {
      if (!isPrintKey(event)) return;
      event.preventDefault();
      window.control('Command5')?.click();
    });
  });
  // Anywhere else it prints nothing: the browser's own print of the page gives a blank sheet, or
  // the page printed last.
  document.addEventListener('keydown', (event) => {
    if (isPrintKey(event)) event.preventDefault();
  });
}

function isPrintKey(event: KeyboardEvent): boolean {
  return (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey && event.key.toLowerCase() === 'p';
}
