// The app in a page: opening it, finding its elements on the page, real touches on them.
import { run, waitForState, assert } from './harness.mjs';
import { touchPoints } from './touch.mjs';

// A case that cannot run against this build (told apart from a failure).
export class SkipCase extends Error {}

export const VIEWPORTS = {
  phone: { width: 390, height: 844 },
  tablet: { width: 820, height: 1180 },
  desktop: { width: 1280, height: 800 },
};

// Every node that reaches the speakers also feeds one analyser, so a test can hear the page.
function listenToTheOutput() {
  const connect = AudioNode.prototype.connect;
  window.bajkolinHeard = { analysers: [] };
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const analyser = target.context.createAnalyser();
      analyser.fftSize = 2048;
      connect.call(this, analyser);
      window.bajkolinHeard.analysers.push(analyser);
    }
    return connect.call(this, target, ...rest);
  };
  // The loudest sample the analysers see now (0 = silence).
  window.bajkolinHeard.peak = () => {
    let peak = 0;
    const data = new Float32Array(2048);
    for (const a of window.bajkolinHeard.analysers) {
      a.getFloatTimeDomainData(data);
      for (const v of data) peak = Math.max(peak, Math.abs(v));
    }
    return peak;
  };
}

export async function newAppContext(browser, { viewport = VIEWPORTS.desktop, touch = true, scale = 1 } = {}) {
  const context = await browser.newContext({ viewport, hasTouch: touch, isMobile: false, deviceScaleFactor: scale });
  // Nothing leaves the machine: links the app opens are seen, not fetched.
  await context.route(/^(?!http:\/\/127\.0\.0\.1)/, (route) => route.fulfill({ status: 204, body: '' }));
  await context.addInitScript(listenToTheOutput);
  return context;
}

// What a first start shows before the stories (intro, lock screen, tutorial, news), stood
// aside as the desktop tests do; set while the launch screen is still up.
const FIRST_START = ['isIntroOptionActive false', 'isLockScreen false', 'isTutorialBeenPlayed true',
  'isNewStuffPanelShownOnce true', 'isPresentBoxChecked true', 'isBackgroudModeBoxChecked true'];

export async function skipIntro(page) {
  for (const s of FIRST_START) await run(page, `set DataManager.${s}`);
}

// Loads the page and waits until the main screen is up.
export async function openApp(context, url, { quiet = true } = {}) {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') console.log(`page: ${m.text()}`); });
  await page.goto(url);
  if (!(await page.evaluate(() => typeof window.bajkolin === 'object'))) {
    throw new SkipCase('the page has no automation driver (window.bajkolin): not the web build of this tree');
  }
  await page.evaluate(() => window.bajkolin.ready);
  if (quiet) await skipIntro(page);
  await waitForState(page, 'element MainPanel', (e) => e && e.visible, 'the main screen', 120000);
  // The delayed start (words, favourites, titles) is over once the first tile has its title.
  await waitForState(page, 'element MainPanel.childrenObjectsInSv0[0]/Button/Title',
    (e) => e && typeof e.text === 'string' && e.text.length > 0, 'the stories to be listed', 120000);
  return page;
}

// Layout units of the app to CSS pixels of the page.
export async function toPage(page, rect) {
  const canvas = await page.locator('#canvas').boundingBox();
  // A full-screen panel that is shown spans the whole canvas in layout units.
  let full = null;
  for (const panel of ['MainPanel', 'StoryPanel', 'ProfilePanel', 'NewProfilePanel', 'BookPanel']) {
    full = await run(page, `element ${panel}`);
    if (full && full.rect) break;
  }
  const s = canvas.width / full.rect[2];
  return { x: canvas.x + (rect[0] + rect[2] / 2) * s, y: canvas.y + (rect[1] + rect[3] / 2) * s };
}

export async function tapElement(page, name) {
  const element = await waitForState(page, `element ${name}`, (e) => e && e.visible && e.interactable !== false,
    `${name} to take a tap`);
  const at = await toPage(page, element.rect);
  // A finger rests a few frames (Playwright's touchscreen.tap lifts it in the same task).
  await touchPoints(page, [at], { holdFrames: 3 });
  return element;
}
