// The windows as the tables draw them, on a wide and a narrow screen, and the page without
// a network once it has been visited.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, it } from 'node:test';

import { control, launch, nativeDriver, openPlanner, serve, site } from './browser.mjs';

// vardel-script's `layout` after the script: NAME -> [left, top, width, height].
function driverLayout(script) {
  const folder = mkdtempSync(join(tmpdir(), 'vardel-native-'));
  try {
    writeFileSync(join(folder, 'script.txt'), `${script}layout\n`);
    const out = execFileSync(nativeDriver, ['--dir', folder, join(folder, 'script.txt')], { encoding: 'utf8' });
    const rects = new Map();
    for (const line of out.split('\n')) {
      const match = /^(\S+) \S+ \S+ (-?\d+),(-?\d+),(\d+),(\d+)$/.exec(line);
      if (match) rects.set(match[1], match.slice(2).map(Number));
    }
    return rects;
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// Every control's box relative to the element that holds it, hidden controls and pages
// shown for the measurement: NAME -> [left, top, width, height].
function pageLayout(page) {
  return page.evaluate(() => {
    const rects = {};
    const hiddenPages = [...document.querySelectorAll('.tab .page[hidden]')];
    const hiddenControls = [...document.querySelectorAll('[data-hidden]')];
    hiddenPages.forEach((p) => { p.hidden = false; });
    hiddenControls.forEach((c) => { delete c.dataset.hidden; });
    for (const frame of document.querySelectorAll('#desk .window:not([hidden])')) {
      const prefix = frame.dataset.window === 'MainWindow' ? '' : `${frame.dataset.window}.`;
      for (const node of frame.querySelectorAll('[data-name]')) {
        const box = node.getBoundingClientRect();
        const holder = node.parentElement.getBoundingClientRect();
        rects[prefix + node.dataset.name] = [box.left - holder.left, box.top - holder.top, box.width, box.height];
      }
    }
    hiddenPages.forEach((p) => { p.hidden = true; });
    hiddenControls.forEach((c) => { c.dataset.hidden = ''; });
    return rects;
  });
}

function assertSameLayout(actual, expected) {
  assert.deepEqual(Object.keys(actual).sort(), [...expected.keys()].sort());
  for (const [name, rect] of expected) {
    const off = actual[name].some((value, i) => Math.abs(value - rect[i]) > 1);
    assert.ok(!off, `${name}: page ${actual[name].map((v) => v.toFixed(1))}, table ${rect}`);
  }
}

describe('the page', () => {
  it('puts every control at its table rectangle, in both windows', async () => {
    const server = await serve();
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openPlanner(page, server.url);
      assertSameLayout(await pageLayout(page), driverLayout(''));
      // The menu bar sits above the client area, outside it, and the desk makes room for it.
      const menu = await page.evaluate(() => {
        const frame = document.querySelector('.window[data-window="MainWindow"]');
        const box = (node) => node.getBoundingClientRect();
        return {
          menus: [...frame.querySelectorAll('.menubar > .menu > button')].map((b) => b.textContent),
          barBottom: box(frame.querySelector('.menubar')).bottom,
          titleBottom: box(frame.querySelector('.titlebar')).bottom,
          clientTop: box(frame.querySelector('.client')).top,
          clientBottom: box(frame.querySelector('.client')).bottom,
          deskBottom: box(document.querySelector('#desk')).bottom,
        };
      });
      assert.deepEqual(menu.menus, ['英雄(H)', '帮助(A)']);
      assert.ok(menu.barBottom > menu.titleBottom && menu.barBottom <= menu.clientTop, JSON.stringify(menu));
      assert.ok(menu.clientBottom <= menu.deskBottom + 1, JSON.stringify(menu));
      // 撤销 and 重做 are greyed while there is nothing to undo or redo.
      const historyEntries = async () => {
        await page.locator('.menubar .menu > button', { hasText: '英雄' }).click();
        await page.evaluate(() => window.vardelIdle());
        const disabled = await page.locator('.menubar [data-menu="undo"], .menubar [data-menu="redo"]')
          .evaluateAll((entries) => entries.map((entry) => entry.disabled));
        await page.keyboard.press('Escape');
        return disabled;
      };
      assert.deepEqual(await historyEntries(), [true, true]);
      await control(page, 'MainWindow', '编辑框7').fill('5');
      assert.deepEqual(await historyEntries(), [false, true]);
      await page.keyboard.press('Control+z');
      assert.deepEqual(await historyEntries(), [true, false]);
      await control(page, 'MainWindow', '按钮10').click();
      await page.evaluate(() => window.vardelIdle());
      assertSameLayout(await pageLayout(page), driverLayout('click 按钮10\n'));
    } finally {
      await browser.close();
      await server.close();
    }
  });

  it('scales to a narrow screen without moving a control, and a tap is a click', async () => {
    const server = await serve();
    const browser = await launch({ viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true });
    try {
      const page = await browser.context.newPage();
      await openPlanner(page, server.url);
      const frame = await page.locator('.window[data-window="MainWindow"]').boundingBox();
      assert.ok(frame.x >= 0 && frame.x + frame.width <= 360, `window at ${frame.x}, ${frame.width} wide`);
      const scale = frame.width / (await page.locator('.window[data-window="MainWindow"]').evaluate((n) => n.offsetWidth));
      assert.ok(scale < 0.75, `scale ${scale}`);
      // Relative to the window, a control sits where the table puts it, scaled.
      assertSameLayout(await pageLayout(page).then((rects) => Object.fromEntries(Object.entries(rects)
        .map(([name, r]) => [name, r.map((v) => v / scale)]))), driverLayout(''));
      // Typed key by key, each key's answer coming back while the next is typed.
      await control(page, 'MainWindow', '编辑框5').pressSequentially('1a2b3c4d5e6f7g8h');
      await page.evaluate(() => window.vardelIdle());
      assert.equal(await control(page, 'MainWindow', '编辑框5').inputValue(), '12345678');
      await control(page, 'MainWindow', '连续攻击1').tap();
      await page.evaluate(() => window.vardelIdle());
      assert.equal(await control(page, 'MainWindow', '连续攻击1').locator('input').isChecked(), true);
    } finally {
      await browser.close();
      await server.close();
    }
  });

  it('starts and assesses a hero with the server gone, after the first visit', async () => {
    const server = await serve();
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openPlanner(page, server.url);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
      await server.close();
      await page.reload();
      await page.waitForSelector('html[data-ready="1"]', { timeout: 30000 });
      for (const [box, text] of [['编辑框7', '10'], ['编辑框4', '40'], ['编辑框5', '30'], ['编辑框6', '30'], ['编辑框1', '300']])
        await control(page, 'MainWindow', box).fill(text);
      await control(page, 'MainWindow', '按钮1').click();
      await page.evaluate(() => window.vardelIdle());
      assert.equal(await control(page, 'MainWindow', '编辑框3').inputValue(), '10.11111111111');
    } finally {
      await browser.close();
      await server.close();
    }
  });

  it('offers to reload when a new version of the page has been cached', async () => {
    const copy = mkdtempSync(join(tmpdir(), 'vardel-site-'));
    cpSync(site, copy, { recursive: true });
    const server = await serve(copy);
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openPlanner(page, server.url);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
      assert.equal(await page.locator('#update').isHidden(), true);
      const worker = join(copy, 'sw.js');
      writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const kVersion = '([^']*)'/, "const kVersion = '$1-next'"));
      await page.reload();
      await page.waitForSelector('#update:not([hidden])', { timeout: 30000 });
      await Promise.all([page.waitForEvent('load'), page.click('#reload')]);
      await page.waitForSelector('html[data-ready="1"]');
      assert.ok((await page.evaluate(() => caches.keys())).some((name) => name.endsWith('-next')));
      assert.equal(await page.locator('#update').isHidden(), true);
    } finally {
      await browser.close();
      await server.close();
      rmSync(copy, { recursive: true, force: true });
    }
  });

  it('hands the feedback to the mail program as a mailto: address and says so', async () => {
    const server = await serve();
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openPlanner(page, server.url);
      // Where the page sends the player: recorded instead of followed.
      await page.evaluate(() => {
        window.mailtos = [];
        Object.defineProperty(window, 'vardelMailTo', { value: (url) => window.mailtos.push(url) });
      });
      await control(page, 'MainWindow', '按钮10').click();
      await page.evaluate(() => window.vardelIdle());
      await control(page, 'FeedbackWindow', '编辑框12').fill('好用 & 谢谢');
      await control(page, 'FeedbackWindow', '按钮5').click();
      await page.evaluate(() => window.vardelIdle());
      const [address] = await page.evaluate(() => window.mailtos);
      assert.match(address, /^mailto:[^?]+@[^?]+\?subject=[^&]+&body=/);
      assert.match(decodeURIComponent(address.slice(address.indexOf('&body=') + 6)), /好用 & 谢谢/);
      assert.match(await page.locator('#note').textContent(), /邮件程序/);
      assert.equal(await page.locator('#boxes.shown .box').count(), 1);
    } finally {
      await browser.close();
      await server.close();
    }
  });

  it('ends the planner on 退出 and on the main window\'s close box, and opens it again', async () => {
    const server = await serve();
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await openPlanner(page, server.url);
      for (const end of [() => control(page, 'MainWindow', '按钮11').click(),
        () => page.locator('.window[data-window="MainWindow"] .closebox').click()]) {
        await end();
        await page.evaluate(() => window.vardelIdle());
        await page.waitForSelector('#ended');
        assert.equal(await page.locator('.window[data-window="MainWindow"]').isHidden(), true);
        await Promise.all([page.waitForEvent('load'), page.click('#ended button')]);
        await page.waitForSelector('html[data-ready="1"]');
        assert.equal(await page.locator('.window[data-window="MainWindow"]').isVisible(), true);
      }
    } finally {
      await browser.close();
      await server.close();
    }
  });
});
