// A child made through the form, a favourite and a story left halfway are all there after
// the page is reloaded (the data folder lives in IndexedDB).
import { run, waitForState, assert } from '../harness.mjs';
import { newAppContext, openApp, skipIntro, tapElement, VIEWPORTS } from '../app.mjs';
import { openNewProfileForm, fillNewProfile } from '../profile.mjs';
import { waitForSaved } from '../saved.mjs';

export default async function ({ browser, url }) {
  const context = await newAppContext(browser, { viewport: VIEWPORTS.tablet });
  try {
    let page = await openApp(context, url);
    await skipIntro(page);
    const before = (await run(page, 'state DataManager.profiles')).length;
    await openNewProfileForm(page);
    await fillNewProfile(page);
    await tapElement(page, 'NewProfilePanel.confirmButton');
    const profiles = await waitForState(page, 'state DataManager.profiles', (p) => p.length === before + 1, 'the new child');
    const child = profiles[profiles.length - 1];
    const active = await run(page, 'state DataManager.activeProfileIndex');

    await run(page, 'set DataManager.selectedStoryType 0');
    await run(page, 'set DataManager.selectedStoryId 2');
    await run(page, 'call MainPanel.OnClickSetStoryFavorited');
    const favourites = await run(page, 'state DataManager.storyTracksFavoriteStories');
    assert(favourites.length > 0, 'no favourite was set');

    await tapElement(page, 'MainPanel.childrenObjectsInSv0[0]/Button');
    await waitForState(page, 'element StoryPanel.yellowPlayButton', (e) => e.visible && e.interactable, 'the player');
    await tapElement(page, 'StoryPanel.yellowPlayButton');
    const playing = await waitForState(page, 'state AudioManager.musicSource', (m) => m.isPlaying, 'the story to play');
    await waitForState(page, 'state AudioManager.musicSource', (m) => m.time > playing.time + 2, 'two seconds of the story');
    await run(page, 'call StoryPanel.BackToMainMenu');
    const positions = await waitForState(page, 'state StoryPositionManager.storyPositions',
      (p) => Array.isArray(p) ? p.length > 0 : p && Object.keys(p).length > 0, 'the place in the story');
    await waitForSaved(page);

    await page.close();
    page = await openApp(context, url);
    const again = await run(page, 'state DataManager.profiles');
    assert(JSON.stringify(again[again.length - 1]) === JSON.stringify(child), `the child after a reload: ${JSON.stringify(again[again.length - 1])}`);
    assert((await run(page, 'state DataManager.activeProfileIndex')) === active, 'another child is active after the reload');
    assert(JSON.stringify(await run(page, 'state DataManager.storyTracksFavoriteStories')) === JSON.stringify(favourites), 'favourites lost');
    assert(JSON.stringify(await run(page, 'state StoryPositionManager.storyPositions')) === JSON.stringify(positions), 'the place in the story lost');
  } finally {
    await context.close();
  }
}
