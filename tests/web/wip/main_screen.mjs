// The page draws the main screen as the desktop build does at the same size: the same tile
// places (the layout) and nearly the same pixels (fonts are rasterised apart).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { repo, run, waitForState, assert } from '../harness.mjs';
import { newAppContext, openApp, skipIntro, VIEWPORTS } from '../app.mjs';

const TILES = [0, 1, 2, 3].map((k) => `MainPanel.childrenObjectsInSv0[${k}]/Button`);

function desktopAt(screen, shot) {
  const binary = process.env.BAJKOLIN_BINARY || path.join(repo, 'build/src/bajkolin');
  if (!existsSync(binary)) throw new Error(`no desktop build at ${binary} (BAJKOLIN_BINARY)`);
  const data = mkdtempSync(path.join(tmpdir(), 'bajkolin-desk-'));
  const script = ['wait 4.6', 'set DataManager.isIntroOptionActive false', 'set DataManager.isLockScreen false',
    'wait 1', ...TILES.map((t) => `element ${t}`), `screenshot ${shot}`, 'quit'].join('\n') + '\n';
  const out = execFileSync(binary, ['--headless', '--screen', screen, '--data', data, '--script', '-'],
    { input: script, encoding: 'utf8' });
  return out.trim().split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
}

export default async function ({ browser, url }) {
  const context = await newAppContext(browser, { viewport: VIEWPORTS.desktop, touch: false });
  try {
    const page = await openApp(context, url);
    await skipIntro(page);
    const screen = await run(page, 'state Platform.screen');
    const web = [];
    for (const t of TILES) web.push(await waitForState(page, `element ${t}`, (e) => e.visible, t));
    const dir = mkdtempSync(path.join(tmpdir(), 'bajkolin-shot-'));
    const desktopShot = path.join(dir, 'desktop.png');
    const desk = desktopAt(`${screen.width}x${screen.height}@${Math.round(screen.dpi)}`, desktopShot);
    TILES.forEach((t, k) => {
      assert(JSON.stringify(web[k].rect) === JSON.stringify(desk[k].rect),
        `${t}: page ${JSON.stringify(web[k].rect)}, desktop ${JSON.stringify(desk[k].rect)}`);
    });

    const pageShot = await page.locator('#canvas').screenshot();
    const diff = await page.evaluate(async ([a, b]) => {
      const load = async (b64) => createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
      const [x, y] = [await load(a), await load(b)];
      const w = Math.min(x.width, y.width), h = Math.min(x.height, y.height);
      const read = (img) => {
        const c = new OffscreenCanvas(w, h).getContext('2d');
        c.drawImage(img, 0, 0, w, h);
        return c.getImageData(0, 0, w, h).data;
      };
      const p = read(x), q = read(y);
      let sum = 0;
      for (let i = 0; i < p.length; i += 4) sum += Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]);
      return { mean: sum / (w * h * 3), sizes: [x.width, x.height, y.width, y.height] };
    }, [pageShot.toString('base64'), readFileSync(desktopShot).toString('base64')]);
    console.log(`main screen: mean difference ${diff.mean.toFixed(2)} of 255 (${diff.sizes})`);
    assert(diff.sizes[0] === diff.sizes[2] && diff.sizes[1] === diff.sizes[3], `sizes differ: ${diff.sizes}`);
    assert(diff.mean < 8, `the page and the desktop build look different: mean difference ${diff.mean}`);
  } finally {
    await context.close();
  }
}
