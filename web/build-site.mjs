// Puts the page together: node build-site.mjs REPOSITORY MODULE_FOLDER SITE_FOLDER.
// The view and its worker, the WebAssembly module (vardel-web.js, vardel-web.wasm), the
// pictures, the icons, the first paint (the window tables, the main window as it opens and
// the pictures under the names the planner gives them) and the service worker with this
// version's files.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [repository, moduleFolder, site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node build-site.mjs REPOSITORY MODULE_FOLDER SITE_FOLDER');
  process.exit(2);
}
const sourceFolder = join(repository, 'web', 'src');
const resources = join(repository, 'resources');

rmSync(site, { recursive: true, force: true });
mkdirSync(join(site, 'pictures'), { recursive: true });
mkdirSync(join(site, 'icons'), { recursive: true });

for (const name of readdirSync(sourceFolder)) if (name !== 'sw.js') copyFileSync(join(sourceFolder, name), join(site, name));

// The module and its glue carry their content's hash in their names, so a server may let
// browsers keep them for good; the glue and the worker are told the new names.
const contentName = (name, bytes) => name.replace(/\.(\w+)$/, `.${createHash('sha256').update(bytes).digest('hex').slice(0, 12)}.$1`);
const wasm = readFileSync(join(moduleFolder, 'vardel-web.wasm'));
const wasmName = contentName('vardel-web.wasm', wasm);
writeFileSync(join(site, wasmName), wasm);
const glue = readFileSync(join(moduleFolder, 'vardel-web.js'), 'utf8').replaceAll('"vardel-web.wasm"', `"${wasmName}"`);
if (!glue.includes(wasmName)) throw new Error('the glue no longer names vardel-web.wasm');
const glueName = contentName('vardel-web.js', glue);
writeFileSync(join(site, glueName), glue);
const workerCode = readFileSync(join(sourceFolder, 'worker.js'), 'utf8');
if (!workerCode.includes("'./vardel-web.js'")) throw new Error('the worker no longer imports ./vardel-web.js');
writeFileSync(join(site, 'worker.js'), workerCode.replace("'./vardel-web.js'", `'./${glueName}'`));
for (const name of readdirSync(join(resources, 'icons'))) copyFileSync(join(resources, 'icons', name), join(site, 'icons', name));

// The picture list of the desktop build: <file alias="pictures/NAME">pictures/FILE</file>.
const pictures = {};
const qrc = readFileSync(join(resources, 'resources.qrc'), 'utf8');
for (const [, alias, file] of qrc.matchAll(/<file alias="pictures\/([^"]+)">pictures\/([^<]+)<\/file>/g)) {
  copyFileSync(join(resources, 'pictures', file), join(site, 'pictures', file));
  pictures[alias.replace(/\.jpg$/, '')] = `pictures/${file}`;
}

// The window as the planner opens it, worked out now by the module itself, so the page draws
// it and takes input before the module has loaded in the browser.
globalThis.importScripts = () => {};  // the module is built for a worker
globalThis.self = { location: { href: pathToFileURL(join(moduleFolder, 'vardel-web.js')).href } };
const { default: createModule } = await import(pathToFileURL(join(moduleFolder, 'vardel-web.js')).href);
const planner = await createModule({ wasmBinary: readFileSync(join(moduleFolder, 'vardel-web.wasm')) });
const call = planner.cwrap('vardel_web_call', 'string', ['string']);
const firstPaint = { tables: JSON.parse(call('tables')), events: JSON.parse(call('start')), pictures };
writeFileSync(join(site, 'first-paint.json'), JSON.stringify(firstPaint));

function listFiles(folder, prefix = '') {
  return readdirSync(join(folder, prefix), { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? listFiles(folder, join(prefix, entry.name)) : [join(prefix, entry.name)]);
}
const files = listFiles(site).sort();
const hash = createHash('sha256');
for (const file of files) hash.update(file).update(readFileSync(join(site, file)));
hash.update(readFileSync(join(sourceFolder, 'sw.js')));
const version = hash.digest('hex').slice(0, 16);
// Cached at once: the page, its module and what the main window shows as it opens. The other
// pictures and icons are cached the first time the page uses them, which keeps the first visit
// small.
const shownAtStart = new Set(firstPaint.events.filter((e) => e.picture).map((e) => pictures[e.picture]));
const atOnce = files.filter((f) => !/^(pictures|icons)\//.test(f) || shownAtStart.has(f) ||
  f === 'pictures/hover-skin.bmp' || f === 'icons/vardel-32.png');
const worker = readFileSync(join(sourceFolder, 'sw.js'), 'utf8')
  .replace('@VERSION@', version)
  .replace('/*FILES*/[]', JSON.stringify(['./', ...atOnce], null, 1));
writeFileSync(join(site, 'sw.js'), worker);
writeFileSync(join(site, 'version.txt'), `${version}\n`);
console.log(`site ${site}: ${files.length + 1} files, version ${version}`);
