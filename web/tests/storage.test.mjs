// Heroes kept in the browser: saved, found again after a reload; vardel.sch imported and
// exported byte for byte; files that are no profile refused with nothing stored lost.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, truncateSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, beforeEach, describe, it } from 'node:test';

import { control, launch, nativeDriver, nativeRoster, openPlanner, repository, serve } from './browser.mjs';

const fixture = readFileSync(join(repository, 'web', 'tests', 'fixtures', 'vardel.sch'));
const idle = (page) => page.evaluate(() => window.vardelIdle());

async function closeBoxes(page, answer = '确定') {
  const texts = [];
  while (await page.locator('#boxes.shown .box').count()) {
    texts.push(await page.locator('#boxes .box .text').textContent());
    await page.locator('#boxes .box .buttons button', { hasText: answer }).click();
  }
  return texts;
}

async function exported(page, button = '#export') {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  return readFileSync(await download.path());
}

async function importBytes(page, name, buffer) {
  await page.setInputFiles('#import-file', { name, mimeType: 'application/octet-stream', buffer });
}

async function loadHero(page, name) {
  await control(page, 'MainWindow', '编辑框2').fill(name);
  await control(page, 'MainWindow', '按钮3').click();
  await idle(page);
  await closeBoxes(page);
  return control(page, 'MainWindow', '编辑框7').inputValue();
}

describe('heroes in the browser', () => {
  let server;
  let browser;
  let page;
  before(async () => { server = await serve(); });
  after(async () => { await server?.close(); });
  // Each case in a browser profile of its own: nothing stored carries over.
  beforeEach(async () => {
    browser = await launch();
    page = await browser.context.newPage();
    await openPlanner(page, server.url);
  });

  it('a hero saved in the page loads by name after a reload', async () => {
    try {
      await control(page, 'MainWindow', '编辑框2').fill('阿速');
      await control(page, 'MainWindow', '编辑框7').fill('41');
      await control(page, 'MainWindow', '按钮4').click();
      await idle(page);
      assert.match((await closeBoxes(page))[0], /阿速/);
      await page.reload();
      await page.waitForSelector('html[data-ready="1"]');
      assert.equal(await loadHero(page, '阿速'), '41');
    } finally {
      await browser.close();
    }
  });

  it('two tabs saving in turn keep each other\'s heroes', async () => {
    try {
      const other = await browser.context.newPage();
      await openPlanner(other, server.url);
      for (const [tab, name] of [[page, '甲'], [other, '乙'], [page, '丙']]) {
        await control(tab, 'MainWindow', '编辑框2').fill(name);
        await control(tab, 'MainWindow', '按钮4').click();
        await idle(tab);
        await closeBoxes(tab);
      }
      const text = new TextDecoder('gbk').decode(await exported(other));
      for (const name of ['甲', '乙', '丙']) assert.ok(text.includes(`[英雄名称:${name}]`), text);
    } finally {
      await browser.close();
    }
  });

  it('keeps a guild plan file under its Chinese name, with the desktop\'s bytes', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'vardel-native-'));
    try {
      writeFileSync(join(folder, 'script.txt'), 'type 组合框1 天下会\nclick 按钮31\n');
      execFileSync(nativeDriver, ['--dir', folder, join(folder, 'script.txt')]);
      const desktop = readFileSync(join(folder, '天下会公会方案.sch'));

      await page.locator('.tab .strip button').nth(4).click();
      await control(page, 'MainWindow', '组合框1').fill('天下会');
      await control(page, 'MainWindow', '按钮31').click();
      await idle(page);
      await closeBoxes(page);
      await page.reload();
      await page.waitForSelector('html[data-ready="1"]');
      const stored = await page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('vardel', 1);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const get = open.result.transaction('files').objectStore('files').get('天下会公会方案.sch');
          get.onsuccess = () => resolve(get.result ? [...get.result] : null);
        };
      }));
      assert.deepEqual(Buffer.from(stored ?? []), desktop);
    } finally {
      rmSync(folder, { recursive: true, force: true });
      await browser.close();
    }
  });

  it('imports and exports the same bytes, asks before replacing heroes and keeps a copy', async () => {
    try {
      await control(page, 'MainWindow', '编辑框2').fill('旧英雄');
      await control(page, 'MainWindow', '按钮4').click();
      await idle(page);
      await closeBoxes(page);
      const before = await exported(page);

      await importBytes(page, 'vardel.sch', fixture);
      await page.waitForSelector('#boxes.shown');
      assert.match(await page.locator('#boxes .box .text').textContent(), /副本/);
      await closeBoxes(page, '导入');
      await page.waitForFunction(() => document.getElementById('note').textContent.includes('已导入'));

      assert.deepEqual(await exported(page), fixture);
      assert.equal(await loadHero(page, '小龙女'), '12');
      assert.deepEqual(await exported(page, '#export-copy'), before);
      // Kept across a reload.
      await page.reload();
      await page.waitForSelector('html[data-ready="1"]');
      assert.deepEqual(await exported(page), fixture);
    } finally {
      await browser.close();
    }
  });

  it('英雄名册 shows the stored heroes as vardel-roster lists them', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'vardel-native-'));
    try {
      writeFileSync(join(folder, 'vardel.sch'), fixture);
      const expected = JSON.parse(execFileSync(nativeRoster, ['--dir', folder, '--json'], { encoding: 'utf8' }));
      assert.ok(expected.length > 1);

      await page.keyboard.press('Control+r');
      await page.waitForSelector('#prompt.shown');
      assert.equal(await page.locator('#prompt .roster tbody tr').count(), 0);
      await page.locator('#prompt.shown button', { hasText: '关闭' }).click();

      await importBytes(page, 'vardel.sch', fixture);
      await page.waitForFunction(() => document.getElementById('note').textContent.includes('已导入'));
      await page.locator('.menubar .menu > button', { hasText: '英雄' }).click();
      await page.locator('.menubar [data-menu="roster"]').click();
      await page.waitForSelector('#prompt.shown .roster');
      const shown = await page.evaluate(() => {
        const keys = [...document.querySelectorAll('#prompt .roster th')].map((th) => th.dataset.key);
        return [...document.querySelectorAll('#prompt .roster tbody tr')].map((tr) => {
          const row = { triggers: [] };
          [...tr.cells].forEach((cell, i) => {
            if (keys[i].startsWith('trigger_')) row.triggers.push(cell.textContent);
            else row[keys[i]] = cell.textContent;
          });
          return row;
        });
      });
      assert.deepEqual(shown, expected);
    } finally {
      rmSync(folder, { recursive: true, force: true });
      await browser.close();
    }
  });

  it('refuses files that are not vardel.sch, and keeps what is stored', async () => {
    try {
      await importBytes(page, 'vardel.sch', fixture);
      await page.waitForFunction(() => document.getElementById('note').textContent.includes('已导入'));
      for (const [name, bytes] of [
        ['picture.png', Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d])],
        ['notes.txt', Buffer.from('no sections here\r\n')],
      ]) {
        await importBytes(page, name, bytes);
        await page.waitForSelector('#boxes.shown');
        assert.match((await closeBoxes(page))[0], /不是英雄配置文件/);
        assert.deepEqual(await exported(page), fixture);
      }
      // Over 50 MB: refused before it is read (a sparse file, so the test writes nothing).
      const folder = mkdtempSync(join(tmpdir(), 'vardel-huge-'));
      try {
        const huge = join(folder, 'vardel.sch');
        writeFileSync(huge, '[a]\r\n');
        truncateSync(huge, 50 * 1024 * 1024 + 1);
        await page.setInputFiles('#import-file', huge);
        await page.waitForSelector('#boxes.shown');
        assert.match((await closeBoxes(page))[0], /超过 50 MB/);
        assert.deepEqual(await exported(page), fixture);
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    } finally {
      await browser.close();
    }
  });

  it('reads invalid GBK as the desktop does, saying so, and exports it unchanged', async () => {
    try {
      // [阿\xFF] with a=1 under it.
      const odd = Buffer.from([0x5b, 0xb0, 0xa2, 0xff, 0x5d, 0x0d, 0x0a, 0x61, 0x3d, 0x31, 0x0d, 0x0a]);
      await importBytes(page, 'vardel.sch', odd);
      await page.waitForSelector('#boxes.shown');
      assert.match((await closeBoxes(page))[0], /不是 GBK/);
      assert.deepEqual(await exported(page), odd);
    } finally {
      await browser.close();
    }
  });

  it('a save the browser cannot store says so, and nothing half-written is kept', async () => {
    try {
      const cdp = await browser.context.newCDPSession(page);
      const origin = new URL(server.url).origin;
      await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
      // The store opened afresh sees the new quota.
      await page.reload();
      await page.waitForSelector('html[data-ready="1"]');
      await control(page, 'MainWindow', '编辑框2').fill('阿速');
      await control(page, 'MainWindow', '按钮4').click();
      await idle(page);
      const boxes = await closeBoxes(page);
      assert.match(boxes[0], /阿速/);
      assert.match(boxes.at(-1), /没有存入浏览器/);
      // Until the page closes the hero is still there to export.
      assert.ok((await exported(page)).length > 0);

      await cdp.send('Storage.overrideQuotaForOrigin', { origin });
      await page.reload();
      await page.waitForSelector('html[data-ready="1"]');
      await page.click('#export');
      // The box comes once the worker has answered.
      await page.waitForSelector('#boxes.shown');
      assert.match((await closeBoxes(page))[0], /还没有保存过英雄/);
    } finally {
      await browser.close();
    }
  });
});
