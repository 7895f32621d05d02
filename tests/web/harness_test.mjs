// The harness on a fixture page: Debian's chromium starts, the server makes the page
// cross-origin isolated (threads need SharedArrayBuffer), serves .wasm so that streaming
// compilation takes it, and a touchscreen tap with one or two fingers reaches the page.
import path from 'node:path';
import { dependenciesOrSkip } from './deps.mjs';

dependenciesOrSkip();
const { repo, startServer, launchBrowser, run, waitForState, assert } = await import('./harness.mjs');
const { touchPoints } = await import('./touch.mjs');

const server = await startServer(path.join(repo, 'tests/web/fixture'));
const browser = await launchBrowser();
try {
  const context = await browser.newContext({ hasTouch: true, viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  await page.goto(server.url);
  const state = await run(page, 'state page');
  assert(state.isolated === true, `page not cross-origin isolated: ${JSON.stringify(state)}`);
  assert(state.sharedMemory === 'function', 'no SharedArrayBuffer');
  assert(state.wasm === true, `streaming compilation refused the .wasm: ${state.wasm}`);
  await page.touchscreen.tap(100, 100);
  await waitForState(page, 'state page', (s) => s.touches === 1, 'one tap');
  await touchPoints(page, [{ x: 50, y: 50 }, { x: 150, y: 150 }]);
  await waitForState(page, 'state page', (s) => s.maxFingers === 2, 'a two-finger touch');
  console.log('ok harness');
} finally {
  await browser.close();
  await server.stop();
}
