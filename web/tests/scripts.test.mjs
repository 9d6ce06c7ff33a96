// The same clicks and typing in the page as in vardel-script: every box the script looks
// at, every message box and every address opened must read the same.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';

import { control, launch, nativeDriver, openPlanner, repository, serve } from './browser.mjs';

const scripts = [
  ['growth example', join(repository, 'tests', 'scripts', 'growth_example.txt')],
  ['school worked example', join(repository, 'tests', 'scripts', 'school_worked_example.txt')],
  ['three heroes', join(repository, 'tests', 'scripts', 'three_heroes.txt')],
  ['boxes and windows', join(repository, 'web', 'tests', 'scripts', 'boxes_and_windows.txt')],
  ['typing rules', join(repository, 'web', 'tests', 'scripts', 'typing_rules.txt')],
  ['undo, redo and hero codes', join(repository, 'web', 'tests', 'scripts', 'undo_and_codes.txt')],
];

// The commands both sides run: what a user does and looks at (state, dump and layout are
// the driver's own views).
function commands(path) {
  return readFileSync(path, 'utf8').split('\n').map((line) => line.replace(/\r$/, ''))
    .filter((line) => line && !line.startsWith('#') && !/^(state|dump|layout)$/.test(line));
}

// The main window's controls as the driver's dump lists them.
function mainWindowControls() {
  const folder = mkdtempSync(join(tmpdir(), 'vardel-native-'));
  try {
    writeFileSync(join(folder, 'script.txt'), 'dump\n');
    const out = execFileSync(nativeDriver, ['--dir', folder, join(folder, 'script.txt')], { encoding: 'utf8' });
    return out.split('\n').filter((line) => / text=/.test(line) && !line.startsWith('MainWindow ')).map((line) => line.split(' ')[0]);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// `look` stands for a show of every control of the main window.
function expandLooks(lines) {
  if (!lines.includes('look')) return lines;
  const names = mainWindowControls();
  return lines.flatMap((line) => (line === 'look' ? names.map((name) => `show ${name}`) : [line]));
}

// The driver's lines that the page must reproduce.
function driverTranscript(lines) {
  const folder = mkdtempSync(join(tmpdir(), 'vardel-native-'));
  try {
    const script = join(folder, 'script.txt');
    writeFileSync(script, `${lines.join('\n')}\n`);
    const out = execFileSync(nativeDriver, ['--dir', folder, script], { encoding: 'utf8' });
    return out.split('\n').filter((line) => /^(message |open |\S+ (text|title)=)/.test(line));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

function quote(text) {
  return `"${text.replace(/[\\"\r\n\t]/g, (c) => ({ '\\': '\\\\', '"': '\\"', '\r': '\\r', '\n': '\\n', '\t': '\\t' })[c])}"`;
}

function decodeTyped(text) {
  return text.replace(/\\([\\rnts])/g, (_, c) => ({ '\\': '\\', r: '\r', n: '\n', t: '\t', s: ' ' })[c]);
}

function target(name) {
  const dot = name.indexOf('.');
  return dot < 0 ? ['MainWindow', name] : [name.slice(0, dot), name.slice(dot + 1)];
}

// Brings the control's tab page to the front, as a user would before touching it.
async function reach(page, window, name) {
  const number = await control(page, window, name).evaluate((node) => {
    const holder = node.closest('.page');
    return holder && holder.hidden ? Number(holder.dataset.page) : 0;
  });
  if (number) await page.locator(`.window[data-window="${window}"] .tab .strip button`).nth(number - 1).click();
}

async function showLine(page, name) {
  const [window, controlName] = target(name);
  if (await page.locator(`.window[data-window="${name}"]`).count()) {
    const frame = page.locator(`.window[data-window="${name}"]`);
    const title = await frame.locator('.titlebar .title').textContent();
    const pin = await frame.locator('.titlebar .pin').textContent();
    return `${name} title=${quote(title)} topmost=${pin ? 1 : 0}`;
  }
  return control(page, window, controlName).evaluate((node, [shownName, quoteSource]) => {
    const quoteText = new Function(`return ${quoteSource}`)();
    const kind = node.classList;
    let text = '';
    if (node.matches('input[type=text], textarea')) text = node.value.replace(/\r?\n/g, '\r\n');
    else if (kind.contains('group')) text = node.querySelector('.legend').textContent;
    else if (kind.contains('button') || kind.contains('check')) text = node.querySelector('span').textContent;
    else if (!kind.contains('picture') && !kind.contains('tab') && node.type !== 'date') text = node.textContent;
    let line = `${shownName} text=${quoteText(text)} visible=${'hidden' in node.dataset ? 0 : 1} enabled=${kind.contains('disabled') ? 0 : 1}`;
    if (kind.contains('check')) line += ` ticked=${node.querySelector('input').checked ? 1 : 0}`;
    if (kind.contains('picture')) line += ` picture=${node.dataset.picture || 'none'}`;
    return line;
  }, [name, quote.toString()]);
}

// Closes every message box the action brought, in order, and writes its line.
async function takeBoxes(page, transcript) {
  for (;;) {
    const box = page.locator('#boxes.shown .box');
    if (!(await box.count())) return;
    const flags = await box.getAttribute('data-flags');
    const title = await box.locator('.title').textContent();
    const text = (await box.locator('.text').textContent()).replace(/\n/g, '\r\n');
    transcript.push(`message ${flags} ${quote(title)} ${quote(text)}`);
    await box.locator('.buttons button', { hasText: '确定' }).click();
  }
}

async function pageTranscript(page, lines) {
  const transcript = [];
  const idle = () => page.evaluate(() => window.vardelIdle());
  for (const line of lines) {
    const [command, name, ...rest] = line.split(' ');
    const [window, controlName] = name ? target(name) : [];
    if (command === 'undo' || command === 'redo') {
      // Pressed where the last action left the focus (often in a box, whose own undo must not run).
      await page.keyboard.press(command === 'undo' ? 'Control+z' : 'Control+y');
    } else if (command === 'pastecode') {
      await page.keyboard.press('Control+Shift+V');
      await page.locator('#prompt.shown textarea').fill(name);
      await page.locator('#prompt.shown button', { hasText: '读取' }).click();
    } else if (command === 'type') {
      await reach(page, window, controlName);
      await control(page, window, controlName).fill(decodeTyped(rest.join(' ')));
    } else if (command === 'click') {
      await reach(page, window, controlName);
      await control(page, window, controlName).click();
    } else if (command === 'close') {
      await page.locator(`.window[data-window="${name}"] .closebox`).click();
    }
    await idle();
    await takeBoxes(page, transcript);
    for (const url of await page.evaluate(() => window.opened.splice(0))) transcript.push(`open ${quote(url)}`);
    if (command === 'show') transcript.push(await showLine(page, name));
  }
  return transcript;
}

describe('scripts in the page and in vardel-script', () => {
  let server;
  let browser;
  before(async () => {
    server = await serve();
    browser = await launch();
    await browser.context.addInitScript(() => {
      window.opened = [];
      window.open = (url) => { window.opened.push(url); return null; };
    });
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  for (const [name, path] of scripts) {
    it(name, async () => {
      const lines = expandLooks(commands(path));
      const expected = driverTranscript(lines);
      const page = await browser.context.newPage();
      try {
        await openPlanner(page, server.url);
        assert.deepEqual(await pageTranscript(page, lines), expected);
      } finally {
        await page.close();
      }
    });
  }

  it('复制英雄代码 gives the driver\'s code, on the clipboard or shown when the clipboard is refused', async () => {
    const steps = ['type 编辑框2 阿速', 'type 编辑框7 41', 'type 编辑框4 31'];
    const folder = mkdtempSync(join(tmpdir(), 'vardel-native-'));
    let code;
    try {
      writeFileSync(join(folder, 'script.txt'), `${steps.join('\n')}\ncopycode\n`);
      const out = execFileSync(nativeDriver, ['--dir', folder, join(folder, 'script.txt')], { encoding: 'utf8' });
      code = /^code (\S+)$/m.exec(out)[1];
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(server.url).origin });
    for (const refused of [false, true]) {
      const page = await browser.context.newPage();
      try {
        if (refused) {
          await page.addInitScript(() => {
            navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
          });
        }
        await openPlanner(page, server.url);
        await pageTranscript(page, steps);
        await page.keyboard.press('Control+Shift+C');
        await page.evaluate(() => window.vardelIdle());
        if (refused) {
          await page.waitForSelector('#prompt.shown');
          const shown = await page.locator('#prompt input').evaluateAll((inputs) => inputs.map((i) => i.value));
          assert.deepEqual(shown, [code, `${server.url}#hero=${code}`]);
        } else {
          await page.waitForFunction(() => document.getElementById('note').textContent.includes('已复制'));
          assert.equal(await page.evaluate(() => navigator.clipboard.readText()), code);
        }
      } finally {
        await page.close();
      }
    }
  });

  // A link's hero is read as the driver's pastecode reads the code; a broken one gives the
  // same box and leaves the window as it was.
  const code = 'VD1.BLCiy9kDMzAwAjMxAjMxAjMxAjQxAJBevAAAAABvY2kq';
  const links = [
    ['a link opens its hero', code, false],
    ['a link with one letter changed', `${code.slice(0, 12)}A${code.slice(13)}`, true],
    ['a link cut short', code.slice(0, 20), true],
    ['a link of another version', code.replace('VD1.', 'VD2.'), true],
  ];
  for (const [title, link, broken] of links) {
    it(title, async () => {
      const shows = mainWindowControls().map((name) => `show ${name}`);
      const expected = driverTranscript([`pastecode ${link}`, ...shows]);
      assert.equal(expected.some((line) => line.startsWith('message ')), broken);
      const page = await browser.context.newPage();
      try {
        await openPlanner(page, `${server.url}#hero=${link}`);
        await page.evaluate(() => window.vardelIdle());
        const transcript = [];
        await takeBoxes(page, transcript);
        assert.deepEqual(await pageTranscript(page, shows), expected.filter((line) => !line.startsWith('message ')));
        assert.deepEqual(transcript, expected.filter((line) => line.startsWith('message ')));
        assert.equal(await page.evaluate(() => window.location.hash), '');
      } finally {
        await page.close();
      }
    });
  }
});
