// The page's two budgets, in one run: node bench/page-budgets.mjs [SITE_FOLDER] [ROUNDS]
//  - everything the first visit transfers, each file counted gzipped (gzip -9): <= 500 KB;
//  - from navigation to a window that takes input, against a floor page (a static HTML page
//    with one Chinese label), both first visits in fresh browser profiles, alternating:
//    median ratio <= 2.
// Prints the figures; exits 1 when a budget is exceeded.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { startServer } from '../serve.mjs';
import { launch, site as builtSite } from '../tests/browser.mjs';

const site = process.argv[2] ?? builtSite;
const rounds = Number(process.argv[3] ?? 9);
const kTransferBudget = 500 * 1024;
const kTimeBudget = 2;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstVisitTransfer() {
  const served = [];
  const server = await startServer({ root: site, onServe: (path, file) => served.push([path, file]) });
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready="1"]');
    await page.evaluate(() => window.vardelIdle());
    // The service worker's own downloads belong to the first visit too.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    let count = -1;
    while (count !== served.length) {
      count = served.length;
      await new Promise((resolve) => setTimeout(resolve, 1000));
    }
  } finally {
    await browser.close();
    await server.close();
  }
  const sizes = new Map();
  let total = 0;
  for (const [path, file] of served) {
    const size = gzipSync(readFileSync(file), { level: 9 }).length;
    total += size;
    sizes.set(path, (sizes.get(path) ?? 0) + size);
  }
  return { total, requests: served.length, sizes };
}

async function timeToInput(url, readyScript) {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    await page.goto(url);
    return await page.evaluate(readyScript);
  } finally {
    await browser.close();
  }
}

const floorFolder = mkdtempSync(join(tmpdir(), 'vardel-floor-'));
writeFileSync(join(floorFolder, 'index.html'),
  '<!doctype html>\n<html lang="zh-CN"><head><meta charset="utf-8"><title>floor</title></head>\n<body><label>英雄名称</label></body></html>\n');

try {
  const transfer = await firstVisitTransfer();
  const floorServer = await startServer({ root: floorFolder });
  const pageServer = await startServer({ root: site });
  const floor = [];
  const planner = [];
  try {
    for (let round = 0; round < rounds; ++round) {
      floor.push(await timeToInput(floorServer.url, async () => {
        if (document.readyState !== 'complete') await new Promise((resolve) => addEventListener('load', resolve));
        return performance.now();
      }));
      planner.push(await timeToInput(pageServer.url, async () => {
        while (window.vardelReadyAt === undefined) await new Promise((resolve) => setTimeout(resolve, 5));
        return window.vardelReadyAt;
      }));
    }
  } finally {
    await floorServer.close();
    await pageServer.close();
  }
  const ratio = median(planner) / median(floor);
  const largest = [...transfer.sizes].sort((a, b) => b[1] - a[1]).slice(0, 5)
    .map(([path, size]) => `${path} ${(size / 1024).toFixed(1)} KB`).join(', ');
  console.log(`page first visit: ${(transfer.total / 1024).toFixed(1)} KB gzipped in ${transfer.requests} requests ` +
    `(budget ${kTransferBudget / 1024} KB); largest: ${largest}`);
  console.log(`navigation to input, median of ${rounds}: page ${median(planner).toFixed(0)} ms, ` +
    `floor page ${median(floor).toFixed(0)} ms, ratio ${ratio.toFixed(2)} (budget ${kTimeBudget})`);
  if (transfer.total > kTransferBudget || ratio > kTimeBudget) process.exitCode = 1;
} finally {
  rmSync(floorFolder, { recursive: true, force: true });
}
