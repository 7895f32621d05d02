// Filling the profile form as a finger would: the gender, then the first offered entry of
// every list; what was chosen comes back for checks.
import { run, waitForState, assert } from './harness.mjs';
import { tapElement } from './app.mjs';

const KINDS = 14;

export async function openNewProfileForm(page) {
  await run(page, 'call MainPanel.OpenProfilePanel');
  await run(page, 'call ProfilePanel.OnClickOpenNewProfilePanel');
  await waitForState(page, 'element NewProfilePanel.chooseGenderPanel', (e) => e.visible, 'the profile form');
}

async function firstOfferedRow(page) {
  for (let i = 0; i < 500; ++i) {
    const row = await run(page, `element NewProfilePanel.childrenObjectsInSv[${i}]`);
    if (!row) break;
    if (row.visible) return i;
  }
  throw new Error('the list offers nothing');
}

// Fills every row (girl); leaves the confirm button to the caller.
export async function fillNewProfile(page) {
  await tapElement(page, 'NewProfilePanel.chooseGenderPanel/Holder/GirlButton');
  await waitForState(page, 'element NewProfilePanel.genderBox', (e) => e.visible, 'the form rows');
  for (let k = 0; k < KINDS; ++k) {
    const row = await run(page, `element NewProfilePanel.entityRows[${k}]/Button`);
    if (!row || !row.visible) continue;
    await run(page, `tap NewProfilePanel.entityRows[${k}]/Button`);
    await waitForState(page, 'element NewProfilePanel.entityListPanel', (e) => e.visible, `list ${k}`);
    await run(page, `tap NewProfilePanel.childrenObjectsInSv[${await firstOfferedRow(page)}]`);
    await waitForState(page, 'element NewProfilePanel.entityListPanel', (e) => !e.visible, `list ${k} to close`);
  }
  const confirm = await waitForState(page, 'element NewProfilePanel.confirmButton', (e) => e.interactable,
    'the confirm button to allow the profile');
  assert(confirm.visible, 'no confirm button');
}
