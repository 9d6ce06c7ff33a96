// Shared by the browser tests: the built site, a static server of it, headless Chromium.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { startServer } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const repository = resolve(here, '..', '..');
export const site = process.env.VARDEL_SITE ?? join(repository, 'build-web', 'site');
export const nativeDriver = process.env.VARDEL_NATIVE_DRIVER ?? join(repository, 'build', 'src', 'script', 'vardel-script');
export const nativeRoster = process.env.VARDEL_NATIVE_ROSTER ?? join(repository, 'build', 'src', 'roster_window', 'vardel-roster');

export const chromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// A browser with a profile of its own, removed when it is closed.
export async function launch(options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'vardel-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.VARDEL_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: chromiumFlags,
    viewport: { width: 900, height: 700 },
    acceptDownloads: true,
    ...options,
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export const serve = (root = site) => startServer({ root });

// The page opened and its planner running.
export async function openPlanner(page, url) {
  await page.goto(url);
  await page.waitForSelector('html[data-ready="1"]', { timeout: 30000 });
}

// The control's element in the page.
export const control = (page, window, name) => page.locator(`.window[data-window="${window}"] [data-name="${name}"]`);
