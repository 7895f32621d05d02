// A second tab of the same site says in Croatian that Bajkolin is open in another tab, does
// not start, and leaves the saved data as it was.
import { assert } from '../harness.mjs';
import { newAppContext, openApp, skipIntro } from '../app.mjs';
import { savedData, waitForSaved } from '../saved.mjs';

export default async function ({ browser, url }) {
  const context = await newAppContext(browser);
  try {
    const first = await openApp(context, url);
    await skipIntro(first);
    await waitForSaved(first);
    const before = await savedData(first);

    const second = await context.newPage();
    await second.goto(url);
    await second.waitForSelector('#second-tab', { state: 'visible', timeout: 60000 });
    const text = await second.locator('#second-tab').innerText();
    assert(text.includes('Bajkolin je već otvoren u drugoj kartici'), `refusal reads: ${text}`);
    const status = await second.evaluate(() => window.bajkolin.status());
    assert(status.refused && !status.started, `second tab: ${JSON.stringify(status)}`);
    const refusedRun = await second.evaluate(() => window.bajkolin.run('state Platform.time').then(() => 'ran', (e) => String(e)));
    assert(refusedRun.includes('drugoj kartici'), `the second tab's driver: ${refusedRun}`);
    await second.close();

    await waitForSaved(first);
    const after = await savedData(first);
    assert(JSON.stringify(after) === JSON.stringify(before), 'the saved data changed while the second tab was open');
  } finally {
    await context.close();
  }
}
