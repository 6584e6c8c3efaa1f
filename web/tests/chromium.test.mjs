// The page in Debian's Chromium, driven by playwright-core: Form1 from the core's table, the keys,
// no request to another origin, and the page again from the service worker with the network off.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { join } from 'node:path';
import { FORM1_CAPTION, SHOTS, onPath, serveSite, skipBecause } from './support.mjs';

const TIMEOUT = 110_000;
let browser = null;
let why = null;
let site = null;

before(async () => {
  site = await serveSite();
  const executablePath = process.env.CHROMIUM_PATH ?? (await onPath('chromium', 'chromium-browser'));
  if (!executablePath) {
    why = 'no chromium on PATH (Debian package chromium)';
    return;
  }
  try {
    const { chromium } = await import('playwright-core');
    browser = await chromium.launch({
      executablePath,
      headless: true,
      timeout: 60_000,
      // The closed network refuses Chromium's own calls home; none of them is wanted anyway.
      args: ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
  } catch (error) {
    why = `chromium did not start: ${String(error).split('\n')[0]}`;
  }
});

after(async () => {
  await browser?.close();
  await new Promise((done) => (site ? site.server.close(done) : done()));
});

/** A fresh context and page that record every request to another origin and every CSP report. */
async function openPage() {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const origin = new URL(site.url).origin;
  const foreign = [];
  const problems = [];
  page.on('request', (request) => {
    const url = new URL(request.url());
    if (url.protocol.startsWith('http') && url.origin !== origin) foreign.push(request.url());
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  await page.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      console.error(`CSP: ${event.violatedDirective} ${event.blockedURI}`);
    });
  });
  return { context, page, foreign, problems };
}

async function ready(page) {
  await page.waitForSelector('html[data-ready]', { timeout: 30_000 });
  assert.equal(await page.getAttribute('html', 'data-ready'), 'true');
}

describe('Chromium', { timeout: TIMEOUT }, () => {
  test('Form1 is built from the core table, takes its keys and asks nothing of another origin', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, foreign, problems } = await openPage();
    try {
      await page.goto(site.url);
      await ready(page);
      const form1 = page.locator('[data-form="Form1"]');
      assert.equal(await form1.locator('.title').textContent(), FORM1_CAPTION);
      assert.equal(await form1.getAttribute('aria-label'), FORM1_CAPTION);
      // The access key shown underlined, the "&" gone.
      const exit = form1.locator('[data-name="Command2"]');
      assert.equal(await exit.textContent(), '終了(E)');
      assert.equal(await exit.locator('u').textContent(), 'E');
      assert.equal(await exit.getAttribute('aria-label'), '終了(E)');
      // Designed twips at 15 to the CSS pixel.
      const box = await exit.evaluate((e) => ({ left: e.style.left, top: e.style.top, width: e.style.width }));
      assert.deepEqual(box, { left: '16px', top: '512px', width: '81px' });
      const focused = () => page.evaluate(() => document.activeElement?.getAttribute('data-name'));
      assert.equal(await focused(), 'Command2');
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'Command2', 'Tab stays in the window');
      await page.locator('body').evaluate(() => document.body.focus());
      await page.keyboard.press('Alt+KeyE');
      assert.equal(await focused(), 'Command2', 'Alt+E reaches 終了(&E)');
      assert.match(await page.getAttribute('#desk', 'data-core-version'), /^\d+\.\d+/);
      await page.screenshot({ path: join(SHOTS, 'chromium-form1.png') });
      assert.deepEqual(foreign, []);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  test('after the first visit the service worker serves the page with the network off', async (t) => {
    if (!browser) return skipBecause(t, why);
    const { context, page, foreign, problems } = await openPage();
    try {
      await page.goto(site.url);
      await ready(page);
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
          await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
      });
      await context.setOffline(true);
      await page.reload();
      await ready(page);
      assert.equal(await page.locator('[data-form="Form1"] .title').textContent(), FORM1_CAPTION);
      await page.screenshot({ path: join(SHOTS, 'chromium-offline.png') });
      assert.deepEqual(foreign, []);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
