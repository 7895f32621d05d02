// Screenshots of the web build's main screen and player at phone, tablet and desktop sizes:
//   node tests/web/shots.mjs [--root build/web] [--out docs/web]
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { dependenciesOrSkip } from './deps.mjs';

dependenciesOrSkip();
const { repo, startServer, launchBrowser, run, waitForState } = await import('./harness.mjs');
const { newAppContext, openApp, skipIntro, tapElement, toPage, VIEWPORTS } = await import('./app.mjs');

const argv = process.argv.slice(2);
const arg = (name, fallback) => (argv.includes(name) ? path.resolve(argv[argv.indexOf(name) + 1]) : fallback);
const root = arg('--root', path.join(repo, 'build/web'));
const out = arg('--out', path.join(repo, 'docs/web'));
mkdirSync(out, { recursive: true });

const server = await startServer(root);
const browser = await launchBrowser();
try {
  for (const [name, viewport] of Object.entries(VIEWPORTS)) {
    const scale = name === 'desktop' ? 1 : 2;
    const context = await newAppContext(browser, { viewport, touch: name !== 'desktop', scale });
    const page = await openApp(context, server.url);
    await skipIntro(page);
    await waitForState(page, 'element MainPanel.childrenObjectsInSv0[0]/Button', (e) => e.visible, 'the tiles');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await page.screenshot({ path: path.join(out, `main-${name}.png`) });
    const tile = 'MainPanel.childrenObjectsInSv0[0]/Button';
    if (name !== 'desktop') {
      await tapElement(page, tile);
    } else {
      const at = await toPage(page, (await run(page, `element ${tile}`)).rect);
      await page.mouse.click(at.x, at.y);
    }
    await waitForState(page, 'element StoryPanel', (e) => e.visible, 'the player');
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await page.screenshot({ path: path.join(out, `player-${name}.png`) });
    console.log(`shots: ${name} ${viewport.width}x${viewport.height}@${scale}`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.stop();
}
