// The browser tests need playwright-core (npm ci in tests/web, which tools/setup.sh test does)
// and Debian's chromium; without them a test is skipped (exit 77), not failed, so a native
// build's suite runs anywhere.
import { existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';

export function dependenciesOrSkip() {
  const missing = [];
  if (!existsSync(new URL('./node_modules/playwright-core/package.json', import.meta.url))) {
    missing.push('playwright-core (npm ci --prefix tests/web)');
  }
  try {
    execFileSync('sh', ['-c', 'command -v chromium'], { stdio: 'ignore' });
  } catch {
    missing.push('chromium (apt-get install chromium)');
  }
  if (missing.length) {
    console.error(`skipped: missing ${missing.join(', ')}`);
    process.exit(77);
  }
}
