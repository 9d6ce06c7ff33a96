// The page: starts the planner's worker, builds the windows, shows the message boxes in
// order, and keeps the buttons beside the window (import and export of vardel.sch).
import { buildMenuBar } from './menu.js';
import { FormView } from './view.js';

const kLargestImport = 50 * 1024 * 1024;
const kErrorIcon = 16;
const kWarningIcon = 48;

const $ = (id) => document.getElementById(id);
const worker = new Worker(new URL('./worker.js', import.meta.url), { type: 'module' });
let nextId = 1;
const waiting = new Map();
worker.onmessage = ({ data }) => {
  const resolve = waiting.get(data.id);
  waiting.delete(data.id);
  resolve?.(data);
};
function ask(type, extra = {}) {
  const id = nextId++;
  return new Promise((resolve) => {
    waiting.set(id, resolve);
    worker.postMessage({ id, type, ...extra });
  });
}

// ---- message boxes: one at a time, in order; the windows take no input meanwhile ----

const boxQueue = [];
let boxShown = false;

const icons = {
  [kErrorIcon]: '<svg class="icon" viewBox="0 0 32 32"><circle cx="16" cy="16" r="15" fill="#d62d20"/><path d="M10 10l12 12M22 10L10 22" stroke="#fff" stroke-width="3.5" stroke-linecap="round"/></svg>',
  [kWarningIcon]: '<svg class="icon" viewBox="0 0 32 32"><path d="M16 2L31 29H1z" fill="#f5c211" stroke="#8a6d00"/><rect x="14.5" y="10" width="3" height="11" fill="#000"/><rect x="14.5" y="23" width="3" height="3" fill="#000"/></svg>',
};

// A box as the desktop's: the title, the text, the icon of its flags and buttons.
// Resolves with the index of the button pressed.
function showBox({ title, text, flags = 0, buttons = ['确定'] }) {
  return new Promise((resolve) => {
    boxQueue.push({ title, text, flags, buttons, resolve });
    if (!boxShown) nextBox();
  });
}

function nextBox() {
  const boxes = $('boxes');
  const box = boxQueue.shift();
  boxShown = Boolean(box);
  boxes.classList.toggle('shown', boxShown);
  // Neither a click nor the keyboard reaches the windows while a box is open.
  $('stage').inert = boxShown;
  $('beside').inert = boxShown;
  boxes.replaceChildren();
  if (!box) return;
  const frame = document.createElement('div');
  frame.className = 'box window';
  frame.setAttribute('role', 'alertdialog');
  frame.style.position = 'static';
  frame.innerHTML = '<div class="titlebar"><span class="title"></span></div><div class="body"><span class="text"></span></div><div class="buttons"></div>';
  frame.querySelector('.title').textContent = box.title;
  frame.querySelector('.text').textContent = box.text.replace(/\r\n/g, '\n');
  const icon = icons[box.flags & 0xf0];
  if (icon) frame.querySelector('.body').insertAdjacentHTML('afterbegin', icon);
  frame.dataset.flags = String(box.flags);
  box.buttons.forEach((caption, i) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = caption;
    button.addEventListener('click', () => {
      box.resolve(i);
      nextBox();
    });
    frame.querySelector('.buttons').appendChild(button);
  });
  boxes.appendChild(frame);
  frame.querySelector('.buttons button').focus();
}

const note = (text) => { $('note').textContent = text; };

// ---- storage ----

const storageTexts = {
  denied: '浏览器不允许本页保存文件（例如无痕浏览）：这次的改动只保存到关闭页面为止。请用“导出 vardel.sch”另存一份。',
  full: '浏览器的存储空间已满：这次的改动没有存入浏览器，之前存下的文件保持原样。请腾出空间，或用“导出 vardel.sch”另存一份。',
};

function tellStorage(problem) {
  if (!problem) return;
  showBox({
    title: '无法保存',
    text: storageTexts[problem] ?? `这次的改动没有存入浏览器（${problem}），之前存下的文件保持原样。请用“导出 vardel.sch”另存一份。`,
    flags: kErrorIcon,
  });
}

// ---- the planner ----

let view = null;
let ended = false;

function applyEvents(events) {
  for (const event of events) {
    switch (event.e) {
      case 'message': showBox({ title: event.title, text: event.text, flags: event.flags }); break;
      case 'url':
        // Only web addresses leave the page; anything else would run in the browser's hands.
        if (/^https?:\/\//i.test(event.url)) window.open(event.url, '_blank', 'noopener');
        else console.warn(`not opened: ${event.url}`);
        break;
      case 'mail':
        // The tests record the address instead of following it.
        if (window.vardelMailTo) window.vardelMailTo(event.url);
        else window.location.href = event.url;
        note('意见已交给你的邮件程序：请在那里发出这封邮件（浏览器不能直接发信）。');
        break;
      case 'skin': {
        const colours = { 1: '#7b9ebd', 2: '#a4b97f', 3: '#c6c5d7' };
        document.documentElement.style.setProperty('--frame', colours[event.style] ?? colours[1]);
        break;
      }
      case 'code': offerCode(event.code); break;
      case 'exit': programEnded(); break;
      case 'error': console.warn(event.message); break;
      default: view.apply(event);
    }
  }
}

function programEnded() {
  ended = true;
  for (const frame of document.querySelectorAll('#desk .window')) frame.hidden = true;
  const p = document.createElement('p');
  p.id = 'ended';
  p.innerHTML = '程序已退出。 <button type="button">重新打开</button>';
  p.querySelector('button').addEventListener('click', () => window.location.reload());
  $('desk').appendChild(p);
}

// Actions go to the worker in order; each answer is applied before the next is sent.
let chain = Promise.resolve();
function send(...fields) {
  if (ended) return chain;
  chain = chain.then(async () => {
    const answer = await ask('call', { fields });
    applyEvents(answer.events ?? []);
    tellStorage(answer.storage);
  });
  return chain;
}

function fit() {
  if (!view?.size) return;
  const stage = $('stage');
  const room = stage.clientWidth - 16;
  const scale = Math.min(1, room / view.size.width);
  const desk = $('desk');
  desk.style.width = `${view.size.width}px`;
  desk.style.height = `${view.size.height}px`;
  desk.style.transform = scale < 1 ? `scale(${scale})` : '';
  stage.style.height = `${Math.ceil(view.size.height * scale) + 8}px`;
}

// The window is drawn from the first paint that came with the page and takes input at
// once; the actions wait for the planner's worker, whose own start follows the same steps.
async function start() {
  const painting = fetch('first-paint.json', { mode: 'cors', credentials: 'same-origin' }).then((r) => r.json());
  const skinImage = new Image();
  skinImage.src = 'pictures/hover-skin.bmp';
  const started = ask('start');
  chain = Promise.all([started, painting]).then(([answer, firstPaint]) => {
    if (answer.failure) throw new Error(answer.failure);
    // The window shows the first paint already; what the player typed meanwhile stays.
    const painted = new Set(firstPaint.events.map((event) => JSON.stringify(event)));
    applyEvents(answer.events.filter((event) => !painted.has(JSON.stringify(event))));
    $('export-copy').hidden = !answer.copies.length;
    tellStorage(answer.storage);
  });
  chain.catch((error) => {
    ended = true;
    note(`载入失败：${error.message}`);
  });
  const firstPaint = await painting;
  $('loading').remove();
  view = new FormView($('desk'), firstPaint.tables, { send, pictures: firstPaint.pictures, skinImage, menuBar });
  view.onResize = fit;
  window.addEventListener('resize', fit);
  applyEvents(firstPaint.events);
  document.documentElement.dataset.ready = '1';
  window.vardelReadyAt = performance.now();
  // For the browser tests: resolves once every action sent so far has been answered.
  window.vardelIdle = () => chain;
  readLink();
  window.addEventListener('hashchange', readLink);
}

// ---- the menu bar: hero codes and links, undo and redo, about ----

const heroLink = (code) => `${location.origin}${location.pathname}#hero=${code}`;

// "…#hero=CODE" reads the code into the window as 从英雄代码读取 does; the address keeps no
// code afterwards, so a reload shows the stored heroes and not the link's again.
function readLink() {
  if (!location.hash.startsWith('#hero=')) return;
  const code = location.hash.slice('#hero='.length);
  history.replaceState(null, '', location.pathname + location.search);
  send('pastecode', code);
}

// A small window of the page's own, over the windows as a message box is.
function showPrompt({ title, text, fields = [], content = null, buttons }) {
  return new Promise((resolve) => {
    const overlay = $('prompt');
    const frame = document.createElement('div');
    frame.className = 'box window prompt';
    frame.setAttribute('role', 'dialog');
    frame.style.position = 'static';
    frame.innerHTML = '<div class="titlebar"><span class="title"></span></div><div class="body"><span class="text"></span></div><div class="buttons"></div>';
    frame.querySelector('.title').textContent = title;
    frame.querySelector('.text').textContent = text;
    const inputs = fields.map(({ value = '', readOnly = false, multiLine = false }) => {
      const input = document.createElement(multiLine ? 'textarea' : 'input');
      input.value = value;
      input.readOnly = readOnly;
      input.spellcheck = false;
      if (readOnly) input.addEventListener('focus', () => input.select());
      frame.querySelector('.body').appendChild(input);
      return input;
    });
    if (content) frame.querySelector('.body').appendChild(content);
    const done = (i) => {
      overlay.classList.remove('shown');
      overlay.replaceChildren();
      $('stage').inert = boxShown;
      $('beside').inert = boxShown;
      resolve({ button: i, values: inputs.map((input) => input.value) });
    };
    buttons.forEach((caption, i) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = caption;
      button.addEventListener('click', () => done(i));
      frame.querySelector('.buttons').appendChild(button);
    });
    frame.addEventListener('keydown', (event) => { if (event.key === 'Escape') done(buttons.length - 1); });
    overlay.replaceChildren(frame);
    overlay.classList.add('shown');
    $('stage').inert = true;
    $('beside').inert = true;
    const first = inputs[0] ?? frame.querySelector('.buttons button');
    first.focus();
    inputs[0]?.select();
  });
}

const promptShown = () => $('prompt').classList.contains('shown');

// The code goes to the clipboard; when the browser refuses it, the code and its link are shown
// to be selected and copied by hand.
async function offerCode(code) {
  try {
    if (!navigator.clipboard) throw new Error('no clipboard');
    await navigator.clipboard.writeText(code);
    note('英雄代码已复制到剪贴板。');
    const link = document.createElement('button');
    link.type = 'button';
    link.textContent = '复制链接';
    link.addEventListener('click', () => {
      navigator.clipboard.writeText(heroLink(code)).then(
        () => note('英雄链接已复制到剪贴板。'),
        () => showCode(code));
    });
    $('note').append(' ', link);
  } catch {
    showCode(code);
  }
}

function showCode(code) {
  return showPrompt({
    title: '复制英雄代码',
    text: '浏览器不让本页写剪贴板：请选中下面的英雄代码（或链接）复制。',
    fields: [{ value: code, readOnly: true }, { value: heroLink(code), readOnly: true }],
    buttons: ['关闭'],
  });
}

async function pasteCode() {
  const { button, values } = await showPrompt({
    title: '从英雄代码读取',
    text: '请把英雄代码（或英雄链接）粘贴到这里：',
    fields: [{ multiLine: true }],
    buttons: ['读取', '取消'],
  });
  if (button === 0) send('pastecode', values[0]);
}

// The heroes stored in this browser, assessed as the desktop's roster assesses them.
function showRoster() {
  if (ended) return chain;
  chain = chain.then(async () => {
    const { events: roster } = await ask('call', { fields: ['roster'] });
    if (roster.failure) {
      showBox({ title: '英雄名册', text: `读不了浏览器里的 vardel.sch：${roster.failure}`, flags: kErrorIcon });
      return;
    }
    const holder = document.createElement('div');
    holder.className = 'roster';
    const table = document.createElement('table');
    const head = table.createTHead().insertRow();
    roster.headers.forEach((header, i) => {
      const cell = document.createElement('th');
      cell.textContent = header;
      cell.dataset.key = roster.keys[i];
      head.appendChild(cell);
    });
    const body = table.createTBody();
    for (const row of roster.rows) {
      const line = body.insertRow();
      for (const text of row) line.insertCell().textContent = text;
    }
    holder.appendChild(table);
    showPrompt({
      title: '英雄名册',
      text: roster.rows.length ? '' : '浏览器里还没有保存过英雄。',
      content: holder,
      buttons: ['关闭'],
    });
  });
  return chain;
}

function about() {
  if (ended) return chain;
  chain = chain.then(async () => {
    const { events: { version, licence } } = await ask('call', { fields: ['about'] });
    showBox({ title: '关于', text: `Vardel成长规划 ${version}\n英雄保存在：这个浏览器（本页地址的浏览器存储）\n许可：${licence}` });
  });
  return chain;
}

// 撤销 and 重做 greyed when there is nothing to undo or redo, as on the desktop.
function greyHistory(entries) {
  if (ended) return;
  chain = chain.then(async () => {
    const { events: history } = await ask('call', { fields: ['history'] });
    entries.undo.disabled = !history.undo;
    entries.redo.disabled = !history.redo;
  });
}

const menuEntries = [
  { title: '英雄(&H)', items: [
    { name: 'copyCode', label: '复制英雄代码', keys: 'Ctrl+Shift+C', run: () => send('copycode') },
    { name: 'pasteCode', label: '从英雄代码读取', keys: 'Ctrl+Shift+V', run: pasteCode },
    '-',
    { name: 'undo', label: '撤销', keys: 'Ctrl+Z', run: () => send('undo') },
    { name: 'redo', label: '重做', keys: 'Ctrl+Y', run: () => send('redo') },
    '-',
    { name: 'roster', label: '英雄名册…', keys: 'Ctrl+R', run: showRoster },
  ], opening: greyHistory },
  { title: '帮助(&A)', items: [{ name: 'about', label: '关于', run: about }] },
];

function menuBar(frame) {
  return buildMenuBar(frame, menuEntries);
}

// The menu's shortcuts, taken before a box's own handling: Ctrl+Z and Ctrl+Y undo the
// window's steps, not the browser's typing in one box.
const shortcuts = {
  'ctrl+shift+c': () => send('copycode'),
  'ctrl+shift+v': pasteCode,
  'ctrl+z': () => send('undo'),
  'ctrl+y': () => send('redo'),
  'ctrl+r': showRoster,
};
document.addEventListener('keydown', (event) => {
  if (!view || ended || boxShown || promptShown() || event.altKey || event.isComposing) return;
  if (!(event.ctrlKey || event.metaKey)) return;
  const run = shortcuts[`ctrl+${event.shiftKey ? 'shift+' : ''}${event.key.toLowerCase()}`];
  if (!run) return;
  event.preventDefault();
  event.stopPropagation();
  run();
}, true);

// ---- beside the window: import and export ----

function download(bytes, name) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

async function exportFile(name, saveAs) {
  await chain;
  const { bytes } = await ask('read', { name });
  if (!bytes) {
    showBox({ title: '导出', text: '还没有保存过英雄：没有 vardel.sch 可以导出。', flags: kWarningIcon });
    return;
  }
  download(bytes, saveAs);
}

async function importFile(file) {
  await chain;
  if (file.size > kLargestImport) {
    showBox({ title: '无法导入', text: `“${file.name}”超过 50 MB，不是 vardel.sch，没有导入。`, flags: kErrorIcon });
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  const { verdict, existing } = await ask('inspect', { bytes });
  if (!verdict.accepted) {
    showBox({ title: '无法导入', text: `“${file.name}”不是英雄配置文件（vardel.sch），没有导入。浏览器里的英雄保持原样。`, flags: kErrorIcon });
    return;
  }
  if (existing) {
    const choice = await showBox({
      title: '导入 vardel.sch',
      text: '导入会换掉浏览器里现有的英雄。现有的 vardel.sch 会另存一份副本，可用“导出导入前的副本”取回。要导入吗？',
      flags: kWarningIcon,
      buttons: ['导入', '取消'],
    });
    if (choice !== 0) return;
  }
  const taken = await ask('take');
  if (taken.storage) {
    tellStorage(taken.storage);
    if (taken.storage !== 'denied') return;
  }
  if (taken.copy) {
    lastCopy = taken.copy;
    $('export-copy').hidden = false;
  }
  note(`已导入“${file.name}”。`);
  if (verdict.invalidGbk) {
    showBox({
      title: '导入 vardel.sch',
      text: '文件里有些字节不是 GBK 文字，已照桌面版的读法原样读入：这些地方的名字可能显示为乱码。',
      flags: kWarningIcon,
    });
  }
}

let lastCopy = '';
$('import').addEventListener('click', () => $('import-file').click());
$('import-file').addEventListener('change', () => {
  const file = $('import-file').files[0];
  $('import-file').value = '';
  if (file) importFile(file);
});
$('export').addEventListener('click', () => exportFile('vardel.sch', 'vardel.sch'));
$('export-copy').addEventListener('click', async () => {
  if (!lastCopy) {
    const { copies } = await ask('copies');
    lastCopy = copies.sort().at(-1) ?? '';
  }
  if (lastCopy) exportFile(lastCopy, lastCopy);
});

// ---- offline: the service worker, and the quiet line of a new version ----

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').then((registration) => {
    const offer = (incoming) => {
      $('update').hidden = false;
      $('reload').onclick = () => incoming.postMessage('take-over');
    };
    if (registration.waiting && navigator.serviceWorker.controller) offer(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const incoming = registration.installing;
      incoming?.addEventListener('statechange', () => {
        if (incoming.state === 'installed' && navigator.serviceWorker.controller) offer(incoming);
      });
    });
  }).catch(() => {});
  let reloading = false;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (!$('update').hidden && !reloading) {
      reloading = true;
      window.location.reload();
    }
  });
}

start();
