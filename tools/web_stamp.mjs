// Lays out the web build's site: every file the page loads gets a name that carries a hash
// of its content (files/NAME.HASH.EXT, served with a year's cache), and the page
// (index.html), the web manifest and the service worker (sw.js, whose name must stay) are
// written with those names in them. `make web` runs it after linking; the page tests run
// it again to make a second build.
// Usage: node tools/web_stamp.mjs SOURCE_DIR BUILD_DIR [NOTE]
//   SOURCE_DIR: the repository (platform/web/, images/, audio/); BUILD_DIR: holds plasmoria.js and
//   plasmoria.wasm, and receives the site. NOTE, when given, is added to the page script,
//   so that the build differs from one without it (the update test's second build).
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, extname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { withoutAlpha } from './png_without_alpha.mjs';

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);

// The stage a data file loads in: the title's picture with the code, the other pictures
// (all that the set-up and the play field draw), then the sounds.
function stageOf(path) {
  if (path === 'images/titlescreen.png' || path === 'images/2x/titlescreen.png') return 'title';
  return path.startsWith('audio/') ? 'sounds' : 'pictures';
}

export function stamp(sourceDir, buildDir, note = '') {
  const out = join(buildDir, 'files');
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const urls = {};  // what each source is called now, by a short name
  const put = (bytes, name) => {
    const ext = extname(name);
    const url = `files/${basename(name, ext)}.${hashOf(bytes)}${ext}`;
    writeFileSync(join(buildDir, url), bytes);
    return url;
  };

  const entries = [];
  const add = (bytes, name, fields) => {
    const url = put(bytes, name);
    entries.push({ ...fields, url, bytes: bytes.length });
    return url;
  };
  add(readFileSync(join(buildDir, 'plasmoria.js')), 'plasmoria.js', { path: 'plasmoria.js', kind: 'script', stage: 'title' });
  add(readFileSync(join(buildDir, 'plasmoria.wasm')), 'plasmoria.wasm', { path: 'plasmoria.wasm', kind: 'wasm', stage: 'title' });
  // The game's data by the path it reads, the screens in a variant for each input: the
  // touch variants (platform/web/images/NAME_touch.png) speak of taps. The pictures of
  // the 2x set (images/2x/) carry scale 2: the page downloads them only when it draws
  // with them, in place of the 1x pictures they stand for.
  for (const [folder, scale] of [['images', 1], ['images/2x', 2], ['audio', 1]]) {
    const touchFolder = join(sourceDir, 'platform', 'web', folder);
    for (const name of readdirSync(join(sourceDir, folder)).sort()) {
      const path = `${folder}/${name}`;
      if (name === 'icon.png' || !existsFile(join(sourceDir, path))) continue;
      const touchName = name.replace(/\.png$/, '_touch.png');
      const touch = join(touchFolder, touchName);
      // A 2x screen without a touch variant of its own is the mouse's alone: a finger
      // keeps the 1x touch screen, which speaks of taps.
      const mouseOnly = scale !== 1 && existsFile(join(sourceDir, 'platform', 'web', 'images', touchName));
      const variants = folder !== 'audio' && existsFile(touch) ? [['mouse', join(sourceDir, path)], ['touch', touch]]
                                                               : [[mouseOnly ? 'mouse' : undefined, join(sourceDir, path)]];
      for (const [input, file] of variants) {
        const bytes = folder !== 'audio' ? opaqueAsRgb(readFileSync(file), buildDir) : readFileSync(file);
        add(bytes, `${scale === 1 ? '' : `${scale}x-`}${basename(file)}`,
            { path, stage: stageOf(path), ...(input ? { input } : {}), ...(scale === 1 ? {} : { scale }) });
      }
    }
  }

  // The icons: the favicon is the window's icon; the manifest's are made by tools/icon.py.
  const icon = put(readFileSync(join(sourceDir, 'images', 'icon.png')), 'icon.png');
  const icon192 = put(readFileSync(join(sourceDir, 'platform', 'web', 'icons', 'icon-192.png')), 'icon-192.png');
  const icon512 = put(readFileSync(join(sourceDir, 'platform', 'web', 'icons', 'icon-512.png')), 'icon-512.png');
  const manifest = put(Buffer.from(JSON.stringify({
    name: 'Plasmoria',
    short_name: 'Plasmoria',
    description: 'Breed the cells of the stream under a microscope lens.',
    start_url: '../',
    scope: '../',
    display: 'fullscreen',
    orientation: 'landscape',
    theme_color: '#0b2a33',
    background_color: '#000000',
    icons: [
      { src: basename(icon192), sizes: '192x192', type: 'image/png', purpose: 'any' },
      { src: basename(icon512), sizes: '512x512', type: 'image/png', purpose: 'any' },
    ],
  }, null, 2) + '\n'), 'manifest.webmanifest');
  // The page's own script is in the page: one round trip less before the downloads start.
  const pageScript = readFileSync(join(sourceDir, 'platform', 'web', 'page.js'), 'utf8') + (note ? `// ${note}\n` : '');

  // The build's name: a hash of everything the page loads.
  const all = [...entries.map((entry) => entry.url), icon, icon192, icon512, manifest];
  const build = hashOf(all.join('\n') + pageScript);
  const files = { build, entries, icon, manifest };
  const page = readFileSync(join(sourceDir, 'platform', 'web', 'index.html'), 'utf8')
    .replace('%FILES%', () => JSON.stringify(files).replace(/</g, '\\u003c'))
    .replace('%PAGE_JS%', () => pageScript.replace(/<\/script/gi, '<\\/script'))
    // The title's poster in the page itself: it shows with the page, before any download.
    .replace('%POSTER%', () => `data:image/webp;base64,${readFileSync(join(sourceDir, 'platform', 'web', 'images', 'poster.webp')).toString('base64')}`);
  writeFileSync(join(buildDir, 'index.html'), page);
  const worker = readFileSync(join(sourceDir, 'platform', 'web', 'sw.js'), 'utf8')
    .replace('%BUILD%', build)
    .replace('%FILES%', JSON.stringify(all))
    .replace('%ENTRIES%', JSON.stringify(entries.map((entry) => entry.url)));
  writeFileSync(join(buildDir, 'sw.js'), worker);
  return { build, files: all };
}

// A picture whose pixels are all opaque goes out without its alpha channel (the screens
// and the background: a tenth fewer bytes); the rewrite takes seconds, so it is kept in
// BUILD_DIR/.opaque-pictures/ by the source's hash.
function opaqueAsRgb(bytes, buildDir) {
  const kept = join(buildDir, '.opaque-pictures', `${createHash('sha256').update(bytes).digest('hex')}.png`);
  if (existsSync(kept)) return readFileSync(kept);
  const rewritten = withoutAlpha(bytes);
  mkdirSync(join(buildDir, '.opaque-pictures'), { recursive: true });
  writeFileSync(kept, rewritten);
  return rewritten;
}

function existsFile(path) {
  try {
    return statSync(path).isFile();
  } catch {
    return false;
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [sourceDir, buildDir, note = ''] = process.argv.slice(2);
  if (!sourceDir || !buildDir) {
    console.error('usage: node tools/web_stamp.mjs SOURCE_DIR BUILD_DIR [NOTE]');
    process.exit(2);
  }
  const { build, files } = stamp(sourceDir, buildDir, note);
  console.log(`web_stamp: build ${build}, ${files.length} files under ${join(buildDir, 'files')}`);
}
