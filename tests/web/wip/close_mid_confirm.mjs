// The tab closed at a random moment of a profile confirm, 50 times: every next start finds
// the children as before the confirm or as after it, never a mix, and no file moved aside.
import { run, waitForState, assert } from '../harness.mjs';
import { newAppContext, openApp, skipIntro, tapElement, VIEWPORTS } from '../app.mjs';
import { openNewProfileForm, fillNewProfile } from '../profile.mjs';
import { savedData } from '../saved.mjs';

const ROUNDS = Number(process.env.BAJKOLIN_CLOSE_ROUNDS || 50);

// A fixed seed, so that a failing round comes back at the same moment.
function randomFrom(seed) {
  let s = seed >>> 0;
  return () => ((s = Math.imul(s ^ (s >>> 15), 0x2c1b3c6d) + 0x6d2b79f5 >>> 0) / 2 ** 32);
}

export default async function ({ browser, url }) {
  const random = randomFrom(37);
  const context = await newAppContext(browser, { viewport: VIEWPORTS.tablet });
  try {
    let page = await openApp(context, url);
    await skipIntro(page);
    let known = await run(page, 'state DataManager.profiles');
    let outcomes = { before: 0, after: 0 };
    for (let round = 0; round < ROUNDS; ++round) {
      await openNewProfileForm(page);
      await fillNewProfile(page);
      const expected = (await run(page, 'state DataManager.profiles')).slice(-1)[0];
      const waitMs = Math.floor(random() * 60);
      await tapElement(page, 'NewProfilePanel.confirmButton');
      // The confirm runs in the next frame and its save right after: close somewhere in there.
      await page.waitForTimeout(waitMs);
      await page.close({ runBeforeUnload: false });

      page = await openApp(context, url);
      const now = await run(page, 'state DataManager.profiles');
      const data = await savedData(page);
      const aside = Object.keys(data).filter((p) => p.endsWith('.bad'));
      assert(!aside.length, `round ${round}: files moved aside: ${aside}`);
      if (JSON.stringify(now) === JSON.stringify(known)) {
        outcomes.before += 1;
      } else {
        assert(now.length === known.length + 1 && JSON.stringify(now.slice(0, -1)) === JSON.stringify(known),
          `round ${round} (closed after ${waitMs} ms): children neither before nor after: ${JSON.stringify(now)}`);
        assert(JSON.stringify(now[now.length - 1]) === JSON.stringify(expected), `round ${round}: the new child differs`);
        outcomes.after += 1;
      }
      known = now;
    }
    console.log(`closed mid confirm: ${outcomes.before} before, ${outcomes.after} after`);
  } finally {
    await context.close();
  }
}
