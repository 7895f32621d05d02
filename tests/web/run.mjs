// Runs browser test cases against a web build:
//   node tests/web/run.mjs [--root build/web] case...   (cases are files of tests/web/cases/)
// Exit 0 when all pass, 1 on a failure, 77 (skipped under ctest) without a build to test.
import { existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { dependenciesOrSkip } from './deps.mjs';

dependenciesOrSkip();
const { repo, startServer, launchBrowser } = await import('./harness.mjs');

const argv = process.argv.slice(2);
let root = path.join(repo, 'build/web');
const names = [];
for (let i = 0; i < argv.length; ++i) {
  if (argv[i] === '--root') root = path.resolve(argv[++i]);
  else if (argv[i] !== '--wip') names.push(argv[i]);
}
// tests/web/wip/ holds cases still being brought up against the web build; ctest runs only cases/.
const casesDir = path.join(repo, argv.includes('--wip') ? 'tests/web/wip' : 'tests/web/cases');
const all = readdirSync(casesDir).filter((f) => f.endsWith('.mjs')).map((f) => f.slice(0, -4)).sort();
const chosen = names.length ? names : all;
for (const n of chosen) {
  if (!all.includes(n)) {
    console.error(`no case "${n}" (have: ${all.join(', ')})`);
    process.exit(2);
  }
}
if (!existsSync(path.join(root, 'index.html'))) {
  console.error(`skipped: no web build in ${root}`);
  process.exit(77);
}

const server = await startServer(root);
const browser = await launchBrowser();
const { SkipCase } = await import('./app.mjs');
let failed = 0;
let skipped = 0;
try {
  for (const name of chosen) {
    const { default: testCase } = await import(path.join(casesDir, `${name}.mjs`));
    const started = Date.now();
    try {
      await testCase({ browser, url: server.url, root });
      console.log(`ok ${name} (${Date.now() - started} ms)`);
    } catch (error) {
      if (error instanceof SkipCase) {
        skipped += 1;
        console.log(`skipped ${name}: ${error.message}`);
        continue;
      }
      failed += 1;
      console.log(`FAILED ${name}: ${error.stack || error}`);
    }
  }
} finally {
  await browser.close();
  await server.stop();
}
process.exit(failed ? 1 : skipped === chosen.length ? 77 : 0);
