// Builds the planner's windows from its window tables and keeps them in the state the worker
// reports: every control at its table position and size, relative to its parent (a tab page's
// controls relative to the tab control itself, whose strip the table leaves room for).

const kTabStripHeight = 18;

function el(tag, className, parent) {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (parent) parent.appendChild(node);
  return node;
}

function place(node, [left, top, width, height]) {
  Object.assign(node.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
}

// The first `limit` characters (0: no limit) of the digits or of everything, as the form
// counts them; the worker filters again, this only spares a flicker.
export function filterTyped(row, text) {
  let chars = [...text];
  if (row.digitsOnly) chars = chars.filter((c) => c >= '0' && c <= '9');
  if (row.maxLength > 0) chars = chars.slice(0, row.maxLength);
  return chars.join('');
}

// Texts the form keeps with CR LF; a text box shows LF.
const shownLines = (text) => text.replace(/\r\n/g, '\n');
const formLines = (text) => text.replace(/\r?\n/g, '\r\n');

// The menu bar's height in style.css.
const kMenuBarHeight = 20;

export class FormView {
  // send(message fields...) hands one action to the worker; pictures maps a picture's name
  // to its file.
  // menuBar(frame), when given, builds the main window's menu bar into its frame.
  constructor(desk, tables, { send, pictures, skinImage, menuBar }) {
    this.desk = desk;
    this.menuBar = menuBar;
    this.send = send;
    this.pictures = pictures;
    this.skinImage = skinImage;
    this.tabPages = tables.tabPages;
    this.windows = new Map();
    for (const spec of tables.windows) this.windows.set(spec.name, this.buildWindow(spec));
  }

  buildWindow(spec) {
    const frame = el('div', 'window', this.desk);
    frame.dataset.window = spec.name;
    frame.hidden = true;
    const bar = el('div', 'titlebar', frame);
    const title = el('span', 'title', bar);
    const pin = el('span', 'pin', bar);
    const closeBox = el('button', 'closebox', bar);
    closeBox.type = 'button';
    closeBox.textContent = '×';
    closeBox.title = '关闭';
    closeBox.addEventListener('click', () => this.send('close', spec.name));
    // The main window's menu bar sits between the title bar and the client area, outside it.
    const menuBar = this.windows.size === 0 && this.menuBar ? this.menuBar(frame) : null;
    const client = el('div', 'client', frame);
    client.style.width = `${spec.clientWidth}px`;
    client.style.height = `${spec.clientHeight}px`;
    const view = { spec, frame, title, pin, client, menuBar, controls: new Map(), tab: null, blocker: null };
    for (const row of spec.controls) view.controls.set(row.name, this.buildControl(view, row));
    // Tab follows the table's focus order; read-only boxes take the focus only from a click.
    spec.focus.forEach((name, i) => {
      const control = view.controls.get(name);
      if (control) (control.input ?? control.node).tabIndex = i + 1;
    });
    for (const control of view.controls.values()) if (control.row.readOnly) control.node.tabIndex = -1;
    for (const name of spec.raised) {
      const control = view.controls.get(name);
      if (control) control.node.style.zIndex = '1';
    }
    return view;
  }

  containerOf(view, row) {
    if (row.parent === view.spec.name) return view.client;
    if (view.tab && row.parent.startsWith(`${view.tab.name}:`)) {
      return view.tab.pages[Number(row.parent.slice(view.tab.name.length + 1)) - 1] ?? view.client;
    }
    const holder = view.controls.get(row.parent);
    return holder ? holder.node : view.client;  // a table error: keep the control visible
  }

  buildControl(view, row) {
    const windowName = view.spec.name;
    const container = this.containerOf(view, row);
    const control = { row, node: null, input: null, text: null };
    const clickOn = (node, type = 'click') =>
      node.addEventListener(type, (event) => {
        if (type === 'pointerdown' && event.button !== 0) return;
        if (type === 'click' && row.kind === 'check') event.preventDefault();
        this.send('click', windowName, row.name);
      });
    let node;
    switch (row.kind) {
      case 'tab': {
        node = el('div', 'ctl tab', container);
        el('div', 'pane', node);
        const strip = el('div', 'strip', node);
        const pages = [];
        const headers = [];
        this.tabPages.forEach((caption, i) => {
          const header = el('button', '', strip);
          header.type = 'button';
          header.textContent = caption;
          header.setAttribute('role', 'tab');
          header.addEventListener('click', () => this.showPage(view, i + 1));
          headers.push(header);
          const page = el('div', 'page', node);
          page.dataset.page = String(i + 1);
          pages.push(page);
        });
        view.tab = { name: row.name, pages, headers };
        this.showPage(view, 1);
        break;
      }
      case 'group':
        node = el('div', 'ctl group', container);
        el('div', 'frame', node);
        control.text = el('span', 'legend', node);
        break;
      case 'label':
        node = el('div', 'ctl label', container);
        control.text = node;
        break;
      case 'statusbar':
        node = el('div', 'ctl statusbar', container);
        control.text = node;
        break;
      case 'button':
        node = el('button', 'ctl button', container);
        node.type = 'button';
        control.text = el('span', '', node);
        clickOn(node);
        break;
      case 'check': {
        node = el('label', 'ctl check', container);
        control.input = el('input', '', node);
        control.input.type = 'checkbox';
        control.text = el('span', '', node);
        clickOn(node);
        break;
      }
      case 'picture':
        node = el('div', 'ctl picture', container);
        break;
      case 'date':
        node = el('input', 'ctl edit', container);
        node.type = 'date';
        control.input = node;
        break;
      default: {  // edit, combo
        const multi = row.kind === 'edit' && row.multiLine;
        node = el(multi ? 'textarea' : 'input', 'ctl edit', container);
        if (!multi) node.type = 'text';
        if (row.readOnly) node.readOnly = true;
        if (row.centred) node.classList.add('centred');
        if (row.verticalScroll) node.classList.add('scroll');
        if (row.digitsOnly) node.inputMode = 'numeric';
        node.spellcheck = false;
        node.autocomplete = 'off';
        control.input = node;
        // Answers come back while the player types on: only the answer to the last text
        // typed may change what the box shows, or the caret would jump back.
        control.typing = 0;
        const typed = () => {
          const filtered = filterTyped(row, node.value);
          if (filtered !== node.value) node.value = filtered;
          control.typing += 1;
          this.send('type', windowName, row.name, multi ? formLines(filtered) : filtered)
            .finally(() => { control.typing -= 1; });
        };
        node.addEventListener('input', (event) => { if (!event.isComposing) typed(); });
        node.addEventListener('compositionend', typed);
      }
    }
    node.dataset.name = row.name;
    if (row.mouseDown) {
      clickOn(node, 'pointerdown');
      node.classList.add('link');
    }
    place(node, row.rect);
    control.node = node;
    return control;
  }

  showPage(view, number) {
    view.tab.pages.forEach((page, i) => { page.hidden = i + 1 !== number; });
    view.tab.headers.forEach((header, i) => header.setAttribute('aria-selected', String(i + 1 === number)));
  }

  // One event of the worker's answer.
  apply(event) {
    const view = this.windows.get(event.w);
    if (!view) return;
    if (event.e === 'window') this.applyWindow(view, event);
    else if (event.e === 'control') this.applyControl(view, event);
    else if (event.e === 'hover') this.attachHover(view, event);
  }

  applyWindow(view, state) {
    view.frame.hidden = !state.open || !state.visible;
    view.title.textContent = state.title;
    view.pin.textContent = state.topmost ? '总在最前' : '';
    view.modal = state.open && state.modal;
    this.arrange();
  }

  // Windows sit where the desk has room: the main window at the top left, a modal window
  // over the middle of it, the windows behind a modal one held.
  arrange() {
    const main = [...this.windows.values()][0];
    let width = main.spec.clientWidth + 2;
    let height = main.spec.clientHeight + 24 + (main.menuBar ? kMenuBarHeight : 0);
    const modal = [...this.windows.values()].find((v) => v.modal);
    for (const view of this.windows.values()) {
      if (view === main) {
        view.frame.style.left = '0px';
        view.frame.style.top = '0px';
      } else {
        const left = Math.max(0, Math.round((main.spec.clientWidth - view.spec.clientWidth) / 2));
        view.frame.style.left = `${left}px`;
        view.frame.style.top = '24px';
        view.frame.style.zIndex = '2';
        if (!view.frame.hidden) {
          width = Math.max(width, left + view.spec.clientWidth + 2);
          height = Math.max(height, 24 + view.spec.clientHeight + 24);
        }
      }
      const held = modal && modal !== view;
      if (held && !view.blocker) view.blocker = el('div', 'blocker', view.frame);
      if (!held && view.blocker) {
        view.blocker.remove();
        view.blocker = null;
      }
    }
    this.size = { width, height };
    this.onResize?.();
  }

  applyControl(view, state) {
    const control = view.controls.get(state.n);
    if (!control) return;
    const { row, node, input } = control;
    if (state.visible) delete node.dataset.hidden;
    else node.dataset.hidden = '';
    const disabled = !state.enabled;
    node.classList.toggle('disabled', disabled);
    if ('disabled' in node) node.disabled = disabled;
    if (input && input !== node) input.disabled = disabled;
    switch (row.kind) {
      case 'check':
        control.text.textContent = state.text;
        input.checked = state.ticked;
        break;
      case 'picture': this.applyPicture(control, state.picture); break;
      case 'tab': case 'date': break;
      case 'edit': case 'combo': {
        const shown = row.multiLine ? shownLines(state.text) : state.text;
        if (control.typing > 1) break;
        if (input.value !== shown) input.value = shown;
        if (row.multiLine) {
          if (state.caret === 0) input.scrollTop = 0;
          else if (state.caret >= shown.length) input.scrollTop = input.scrollHeight;
        }
        break;
      }
      default:
        if (control.text.textContent !== state.text) control.text.textContent = state.text;
        if (control.hover) this.drawHover(control);
    }
  }

  applyPicture(control, name) {
    if (control.picture === name) return;
    control.picture = name;
    control.node.dataset.picture = name;
    const file = this.pictures[name];
    // The picture's own image goes under the controls it holds (the weapons on the rack).
    if (!control.image) {
      control.image = document.createElement('img');
      control.image.alt = '';
      control.image.draggable = false;
      control.node.prepend(control.image);
    }
    control.image.hidden = !file;
    if (file) control.image.src = file;
    else control.image.removeAttribute('src');
  }

  // A button that draws its own look from the skin picture, in the plan the core worked out
  // for each of its states.
  attachHover(view, event) {
    const control = view.controls.get(event.n);
    if (!control || control.row.kind !== 'button') return;
    if (control.hover) {
      control.hover.plans = event.plans;
      this.drawHover(control);
      return;
    }
    const node = control.node;
    const canvas = el('canvas', '', node);
    canvas.width = control.row.rect[2];
    canvas.height = control.row.rect[3];
    control.hover = { plans: event.plans, canvas, state: 1, inside: false, pressed: false };
    node.classList.add('drawn');
    const redraw = () => this.drawHover(control);
    node.addEventListener('pointerenter', () => { control.hover.inside = true; redraw(); });
    node.addEventListener('pointerleave', () => { control.hover.inside = false; control.hover.pressed = false; redraw(); });
    node.addEventListener('pointerdown', () => { control.hover.pressed = true; redraw(); });
    node.addEventListener('pointerup', () => { control.hover.pressed = false; redraw(); });
    node.addEventListener('focus', redraw);
    node.addEventListener('blur', redraw);
    if (this.skinImage.complete) redraw();
    else this.skinImage.addEventListener('load', redraw, { once: true });
  }

  drawHover(control) {
    const { hover, node } = control;
    const state = node.disabled ? 3 : hover.pressed ? 2 : hover.inside ? 4 : document.activeElement === node ? 5 : 1;
    const plan = hover.plans[state];
    const g = hover.canvas.getContext('2d');
    g.clearRect(0, 0, hover.canvas.width, hover.canvas.height);
    if (!this.skinImage.complete || !this.skinImage.naturalWidth) return;
    for (const [sx, sy, w, h, x, y] of plan.copies) g.drawImage(this.skinImage, sx, sy, w, h, x, y, w, h);
    const [left, top, right] = plan.rect;
    g.fillStyle = `rgb(${plan.colour.join(',')})`;
    g.font = getComputedStyle(node).font;
    g.textAlign = 'center';
    g.textBaseline = 'top';
    g.fillText(plan.caption, (left + right) / 2, top, right - left);
  }
}
