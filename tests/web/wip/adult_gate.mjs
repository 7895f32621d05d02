// The adult gate on a touch screen: one finger closes it and nothing leaves the app; two
// real touch points at once pass it, and the browser opens the gift page in a new tab.
import { run, waitForState, assert } from '../harness.mjs';
import { newAppContext, openApp, skipIntro, VIEWPORTS } from '../app.mjs';
import { touchPoints } from '../touch.mjs';

async function openGate(page) {
  await run(page, 'call MainPanel.OnClickGoToPresentBoxUrl');
  await waitForState(page, 'state MainPanel.isParentalControlPanelActive', (armed) => armed === true, 'the gate to arm');
}

export default async function ({ browser, url }) {
  const context = await newAppContext(browser, { viewport: VIEWPORTS.tablet });
  try {
    const page = await openApp(context, url);
    await skipIntro(page);
    const gift = (await run(page, 'state Platform.settings')).giftPageLink;
    assert(gift, 'no gift page link in the settings');
    const box = await page.locator('#canvas').boundingBox();
    const middle = { x: box.x + box.width / 2, y: box.y + box.height / 2 };

    await openGate(page);
    const linksBefore = (await run(page, 'state Platform.links')).length;
    await touchPoints(page, [middle]);
    await waitForState(page, 'element MainPanel.parentalControlPanel', (e) => !e.visible, 'one finger to close the gate');
    assert((await run(page, 'state Platform.links')).length === linksBefore, 'one finger let a link out');

    await openGate(page);
    const opened = context.waitForEvent('page', { timeout: 30000 });
    await touchPoints(page, [{ x: middle.x - 120, y: middle.y }, { x: middle.x + 120, y: middle.y }]);
    const links = await waitForState(page, 'state Platform.links', (l) => l.length === linksBefore + 1, 'two fingers to pass the gate');
    assert(links[links.length - 1] === gift, `opened ${links[links.length - 1]}, not the gift page`);
    const tab = await opened;
    await tab.waitForURL((u) => u.href.startsWith(gift.split('?')[0]), { timeout: 30000 });
  } finally {
    await context.close();
  }
}
