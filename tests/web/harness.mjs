// What every browser test shares: Debian's chromium found on PATH, the web build served by
// tools/web/serve.py on a free port, and waits on the app's own state (never on the clock).
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, existsSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* not this name */ }
  }
  throw new Error('no chromium on PATH (apt-get install chromium)');
}

export function chromiumArgs() {
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--autoplay-policy=no-user-gesture-required', '--use-fake-ui-for-media-stream'];
  // Chromium refuses to run as root inside its sandbox.
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  return args;
}

// Until the server has written the port it took; it exits at once on a missing build.
async function waitForPort(server, portFile) {
  for (;;) {
    if (existsSync(portFile)) return Number(readFileSync(portFile, 'utf8').trim());
    if (server.exitCode !== null) throw new Error(`serve.py exited with ${server.exitCode}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

export async function startServer(root) {
  const dir = mkdtempSync(path.join(tmpdir(), 'bajkolin-web-'));
  const portFile = path.join(dir, 'port');
  const server = spawn('python3', [path.join(repo, 'tools/web/serve.py'), '--port', '0', '--root', root,
    '--port-file', portFile], { stdio: ['ignore', 'ignore', 'inherit'] });
  const port = await waitForPort(server, portFile);
  return {
    url: `http://127.0.0.1:${port}/`,
    async stop() {
      server.kill('SIGTERM');
      if (server.exitCode === null) await new Promise((r) => server.once('exit', r));
      rmSync(dir, { recursive: true, force: true });
    },
  };
}

export async function launchBrowser() {
  return chromium.launch({ executablePath: findChromium(), args: chromiumArgs(), headless: true });
}

// One automation command through the page's driver; the JSON line parsed (null for a
// command that prints nothing).
export async function run(page, command) {
  const line = await page.evaluate((c) => window.bajkolin.run(c), command);
  return line === '' ? null : JSON.parse(line);
}

// Polls the driver until check(answer) holds; the limit only ends a broken run.
export async function waitForState(page, command, check, what, limitMs = 60000) {
  const deadline = Date.now() + limitMs;
  let last;
  for (;;) {
    last = await run(page, command);
    if (check(last)) return last;
    if (Date.now() > deadline) throw new Error(`waited for ${what}; last "${command}": ${JSON.stringify(last)}`);
    await page.waitForTimeout(25);
  }
}

export function assert(condition, message) {
  if (!condition) throw new Error(message);
}
