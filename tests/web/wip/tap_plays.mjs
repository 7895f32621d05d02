// A real touch on a story tile opens the player; a touch on play starts the story: the
// mixer's position moves on, the page's sound is not silence, and the browser's media
// controls show the story's title and cover.
import { run, waitForState, assert } from '../harness.mjs';
import { newAppContext, openApp, skipIntro, tapElement, VIEWPORTS } from '../app.mjs';

export default async function ({ browser, url }) {
  const context = await newAppContext(browser, { viewport: VIEWPORTS.tablet });
  try {
    const page = await openApp(context, url);
    await skipIntro(page);
    await tapElement(page, 'MainPanel.childrenObjectsInSv0[0]/Button');
    await waitForState(page, 'element StoryPanel.yellowPlayButton', (e) => e.visible && e.interactable, 'the play button');
    await tapElement(page, 'StoryPanel.yellowPlayButton');
    const first = await waitForState(page, 'state AudioManager.musicSource', (m) => m.isPlaying, 'the story to play');
    await waitForState(page, 'state AudioManager.musicSource', (m) => m.time > first.time + 0.5, 'the position to move on');

    // The speakers get sound: the analysers on SDL's output see samples above the noise floor.
    await page.waitForFunction(() => window.bajkolinHeard.peak() > 0.01, null, { timeout: 30000, polling: 50 });

    const title = (await run(page, 'element StoryPanel.titleText')).text;
    const media = await page.evaluate(async () => {
      const m = navigator.mediaSession.metadata;
      if (!m) return null;
      const art = m.artwork[0];
      const blob = art ? await (await fetch(art.src)).blob() : null;
      const picture = blob ? await createImageBitmap(blob) : null;
      const same = blob && Module.bajkolinCoverPath
        ? new Uint8Array(await blob.arrayBuffer()).every((b, i, all) => all.length === FS.readFile(Module.bajkolinCoverPath).length && b === FS.readFile(Module.bajkolinCoverPath)[i])
        : false;
      return { title: m.title, state: navigator.mediaSession.playbackState, width: picture ? picture.width : 0, same, cover: Module.bajkolinCoverPath };
    });
    assert(media, 'no media session metadata');
    assert(media.title === title, `media title "${media.title}", player shows "${title}"`);
    assert(media.state === 'playing', `media state ${media.state}`);
    assert(media.width > 0 && media.same, `cover not the story's picture: ${JSON.stringify(media)}`);
  } finally {
    await context.close();
  }
}
