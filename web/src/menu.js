// The main window's menu bar: menus that open on a click, entries with their shortcut shown
// beside them. The shortcuts themselves are the page's (app.js), so they work with the menu shut.
const el = (tag, className, parent) => {
  const node = document.createElement(tag);
  if (className) node.className = className;
  parent?.appendChild(node);
  return node;
};

// menus: [{ title, items: [{ name, label, keys, run, disabled, hint } or '-'], opening }]
// opening(entries), when given, runs as the menu opens, with its entries by name.
export function buildMenuBar(frame, menus) {
  const bar = el('div', 'menubar', frame);
  bar.setAttribute('role', 'menubar');
  const close = () => bar.querySelectorAll('.menu.open').forEach((m) => m.classList.remove('open'));
  for (const { title, items, opening } of menus) {
    const menu = el('div', 'menu', bar);
    const opener = el('button', '', menu);
    opener.type = 'button';
    opener.textContent = title.replace(/\(&(\w)\)/, '($1)');
    const list = el('div', 'items', menu);
    const entries = {};
    list.setAttribute('role', 'menu');
    opener.addEventListener('click', () => {
      const wasOpen = menu.classList.contains('open');
      close();
      if (wasOpen) return;
      menu.classList.add('open');
      opening?.(entries);
    });
    for (const item of items) {
      if (item === '-') {
        el('hr', '', list);
        continue;
      }
      const entry = el('button', '', list);
      entry.type = 'button';
      entry.setAttribute('role', 'menuitem');
      entry.dataset.menu = item.name;
      entries[item.name] = entry;
      el('span', '', entry).textContent = item.label;
      if (item.keys) el('span', 'keys', entry).textContent = item.keys;
      entry.disabled = Boolean(item.disabled);
      if (item.hint) entry.title = item.hint;
      entry.addEventListener('click', () => {
        close();
        item.run();
      });
    }
  }
  document.addEventListener('click', (event) => { if (!bar.contains(event.target)) close(); });
  document.addEventListener('keydown', (event) => { if (event.key === 'Escape') close(); });
  return bar;
}
