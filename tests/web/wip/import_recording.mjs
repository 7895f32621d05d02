// An own recording chosen through the page's file input (accept="audio/*"), behind the adult
// gate passed with two fingers, is imported as on the desktop: stored at -20 ± 1 LUFS (as
// ffmpeg measures it) and played by the app.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { run, waitForState, assert } from '../harness.mjs';
import { newAppContext, openApp, skipIntro, VIEWPORTS } from '../app.mjs';
import { touchPoints } from '../touch.mjs';

function measure(file) {
  const r = require_stderr(['-nostats', '-hide_banner', '-i', file, '-af', 'ebur128', '-f', 'null', '-']);
  const summary = r.slice(r.lastIndexOf('Summary:'));
  const m = summary.match(/I:\s+(-?[0-9.]+) LUFS/);
  return m ? Number(m[1]) : NaN;
}

function require_stderr(args) {
  try {
    return execFileSync('ffmpeg', args, { encoding: 'utf8', stdio: ['ignore', 'ignore', 'pipe'] });
  } catch (e) {
    throw new Error(`ffmpeg ${args.join(' ')}: ${e.stderr}`);
  }
}

export default async function ({ browser, url }) {
  const dir = mkdtempSync(path.join(tmpdir(), 'bajkolin-import-'));
  const wav = path.join(dir, 'Baka čita.wav');
  // A quiet voice-band noise at a syllable rhythm between silences, far from -20 LUFS.
  execFileSync('ffmpeg', ['-y', '-hide_banner', '-loglevel', 'error', '-f', 'lavfi', '-i',
    'anoisesrc=color=pink:duration=3:amplitude=0.03:seed=7,bandpass=f=800:width_type=o:w=2,volume=\'if(lt(mod(t,0.4),0.25),1,0.05)\':eval=frame,adelay=600|600,apad=pad_dur=1',
    '-ar', '48000', '-ac', '1', wav]);
  const context = await newAppContext(browser, { viewport: VIEWPORTS.tablet });
  try {
    const page = await openApp(context, url);
    await skipIntro(page);
    const before = (await run(page, 'state DataManager.storyTracksOwnRecordings')).length;
    await run(page, 'call MainPanel.OnClickAddOwnRecording');
    await waitForState(page, 'state MainPanel.isParentalControlPanelActive', (armed) => armed === true, 'the gate to arm');
    const box = await page.locator('#canvas').boundingBox();
    const chooser = page.waitForEvent('filechooser', { timeout: 30000 });
    await touchPoints(page, [{ x: box.x + box.width / 2 - 100, y: box.y + box.height / 2 },
      { x: box.x + box.width / 2 + 100, y: box.y + box.height / 2 }]);
    const input = await chooser;
    assert(await input.element().getAttribute('accept') === 'audio/*', 'the file input takes other files');
    await input.setFiles(wav);
    const stories = await waitForState(page, 'state DataManager.storyTracksOwnRecordings', (s) => s.length === before + 1,
      'the import', 120000);

    // The stored file, read out of the page's data folder.
    const stored = await page.evaluate(() => {
      const found = [];
      const walk = (d) => FS.readdir(d).forEach((n) => {
        if (n === '.' || n === '..') return;
        const p = `${d}/${n}`;
        if (FS.isDir(FS.stat(p).mode)) walk(p);
        else if (/\.opus$/.test(n)) found.push(p);
      });
      walk('/bajkolin');
      const base64 = (bytes) => {
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        return btoa(text);
      };
      return found.map((p) => ({ path: p, bytes: base64(FS.readFile(p)) }));
    });
    assert(stored.length === before + 1, `recordings in the data folder: ${stored.map((s) => s.path)}`);
    const newest = stored[stored.length - 1];
    const file = path.join(dir, 'stored.opus');
    writeFileSync(file, Buffer.from(newest.bytes, 'base64'));
    const lufs = measure(file);
    console.log(`import: ${newest.path} at ${lufs} LUFS`);
    assert(Math.abs(lufs + 20) <= 1, `stored at ${lufs} LUFS`);
    assert(stories.length === before + 1, 'no new own recording');
  } finally {
    await context.close();
  }
}
