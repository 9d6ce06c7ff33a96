// The planner runs here, off the page's thread. Its folder is a memory file system; the
// worker keeps the .sch files of it in IndexedDB, writing every file that changed after
// each action in one transaction, so a save that cannot be stored leaves the stored file
// as it was.
import createModule from './vardel-web.js';

const kFolder = '/vardel';
const kHeroFile = 'vardel.sch';
const kCopyPrefix = 'vardel-before-import-';
const kSeparator = '\x1f';

let db = null;
let storageProblem = '';
let call = null;
let FS = null;
const stored = new Map();  // file name to the bytes IndexedDB holds
// Every store of files also writes a new mark under this key: a tab whose mark is still the
// stored one has nothing to take in.
const kMarkKey = 'mark';
let mark = null;

function request(req) {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

async function openStore() {
  const open = indexedDB.open('vardel', 1);
  open.onupgradeneeded = () => open.result.createObjectStore('files');
  return request(open);
}

function put(files) {
  return new Promise((resolve, reject) => {
    const tx = db.transaction('files', 'readwrite');
    const store = tx.objectStore('files');
    for (const [name, bytes] of files) store.put(bytes, name);
    const next = `${Date.now()}-${Math.random()}`;
    store.put(next, kMarkKey);
    tx.oncomplete = () => {
      mark = next;
      resolve();
    };
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error ?? new Error('aborted'));
  });
}

const same = (a, b) => a && b && a.length === b.length && a.every((byte, i) => byte === b[i]);

function folderFiles() {
  return FS.readdir(kFolder)
    .filter((name) => name.endsWith('.sch'))
    .map((name) => [name, FS.readFile(`${kFolder}/${name}`)]);
}

// Takes in what another tab of the page has stored since: every action works on the files
// as they are stored now, so two tabs saving heroes in turn keep each other's heroes.
async function refresh() {
  if (!db) return;
  const found = await request(db.transaction('files').objectStore('files').get(kMarkKey));
  if (found === mark) return;
  const store = db.transaction('files').objectStore('files');
  const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
  mark = found;
  keys.forEach((name, i) => {
    if (!name.endsWith('.sch') || same(stored.get(name), values[i])) return;
    stored.set(name, values[i]);
    FS.writeFile(`${kFolder}/${name}`, values[i]);
  });
}

// One tab at a time reads, changes and stores the files.
const withFiles = (work) => (self.navigator?.locks ? navigator.locks.request('vardel-files', work) : work());

// Stores every file the last action changed. The answer names the problem, if any.
async function sync() {
  const changed = folderFiles().filter(([name, bytes]) => !same(stored.get(name), bytes));
  if (!changed.length) return '';
  if (!db) return storageProblem || 'denied';
  try {
    await put(changed);
    for (const [name, bytes] of changed) stored.set(name, bytes);
    return '';
  } catch (error) {
    return error?.name === 'QuotaExceededError' ? 'full' : String(error?.message ?? error);
  }
}

function events(message) {
  return JSON.parse(call(message));
}

async function start() {
  try {
    db = await openStore();
    const store = db.transaction('files').objectStore('files');
    const [keys, values, found] = await Promise.all([
      request(store.getAllKeys()), request(store.getAll()), request(store.get(kMarkKey))]);
    keys.forEach((key, i) => { if (key.endsWith('.sch')) stored.set(key, values[i]); });
    mark = found;
  } catch (error) {
    db = null;
    storageProblem = 'denied';
  }
  const module = await createModule();
  FS = module.FS;
  FS.mkdirTree(kFolder);
  for (const [name, bytes] of stored) FS.writeFile(`${kFolder}/${name}`, bytes);
  call = module.cwrap('vardel_web_call', 'string', ['string']);
  return { storage: storageProblem, copies: [...stored.keys()].filter((n) => n.startsWith(kCopyPrefix)) };
}

function stamp() {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}${two(d.getSeconds())}`;
}

let offered = null;  // the bytes of an import waiting for the player's yes

const handlers = {
  start: async () => ({ ...(await start()), events: events('start') }),
  call: ({ fields }) => withFiles(async () => {
    await refresh();
    const answer = events(fields.join(kSeparator));
    return { events: answer, storage: await sync() };
  }),
  inspect: ({ bytes }) => withFiles(async () => {
    await refresh();
    FS.writeFile('/import.sch', bytes);
    const verdict = events(`inspect${kSeparator}/import.sch`);
    FS.unlink('/import.sch');
    offered = verdict.accepted ? bytes : null;
    let existing = false;
    try { existing = FS.stat(`${kFolder}/${kHeroFile}`).size > 0; } catch { existing = false; }
    return { verdict, existing };
  }),
  take: () => withFiles(async () => {
    await refresh();
    if (!offered) return { storage: 'nothing offered' };
    const files = [];
    let copy = '';
    try {
      const old = FS.readFile(`${kFolder}/${kHeroFile}`);
      if (old.length) {
        copy = `${kCopyPrefix}${stamp()}.sch`;
        files.push([copy, old]);
      }
    } catch { /* no file yet */ }
    files.push([kHeroFile, offered]);
    // Stored first: a failure leaves both the stored file and the planner's file as they were.
    if (db) {
      try {
        await put(files);
      } catch (error) {
        return { storage: error?.name === 'QuotaExceededError' ? 'full' : String(error?.message ?? error) };
      }
    }
    for (const [name, bytes] of files) {
      FS.writeFile(`${kFolder}/${name}`, bytes);
      if (db) stored.set(name, bytes);
    }
    offered = null;
    return { storage: db ? '' : storageProblem, copy };
  }),
  copies: async () => ({ copies: [...stored.keys()].filter((n) => n.startsWith(kCopyPrefix)) }),
  read: ({ name }) => withFiles(async () => {
    await refresh();
    try { return { bytes: FS.readFile(`${kFolder}/${name}`) }; } catch { return { bytes: null }; }
  }),
};

// One message at a time, in the order they came.
let queue = Promise.resolve();
self.onmessage = ({ data }) => {
  queue = queue.then(async () => {
    let answer;
    try {
      answer = await handlers[data.type](data);
    } catch (error) {
      answer = { failure: String(error?.stack ?? error) };
    }
    self.postMessage({ id: data.id, ...answer });
  });
};
