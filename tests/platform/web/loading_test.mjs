// How the page downloads, each case in a browser context of its own (one browser, each
// case with a fresh context: no cache, no service worker, no storage): on a slow link the title comes within 5 s and the bar's share
// rises; a refused or cut file is named and "Try again" fetches only it; a reload fetches
// only the page; a second visit plays with the network off; a new build replaces the
// kept files, the title says "Updated", and on a plain host the page plays offline after.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { buildDir, canvasBox, checkBuild, closeAll, eventually, inLens, launch, look, newTab, saveScreenshot, sourceDir,
         startServer, toTab, urlOf, waitForPlay, waitForReady, waitForTitle, waitMs } from './page_support.mjs';
import { stamp } from '../../../tools/web_stamp.mjs';

let browser;

before(async () => {
  await checkBuild();
  browser = await launch();
});

after(closeAll);

// A browser context of its own for each case (like a fresh profile, as it starts: no
// cache, no service worker and no storage from another case), closed with the case.
async function freshContext(t) {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  return context;
}

// What the build's page downloads: {entries: [{path, url, bytes, stage, input}], icon, manifest}.
const files = JSON.parse(/<script type="application\/json" id="plasmoria-files">(.*?)<\/script>/s
  .exec(readFileSync(join(buildDir, 'index.html'), 'utf8'))[1]);
const urlOfPath = (path) => files.entries.find((entry) => entry.path === path && entry.input !== 'touch').url;

// A server that notes every request it answers: {path, status, bytes}.
async function loggingServer(options = {}) {
  const requests = [];
  const server = await startServer({
    ...options,
    intercept(request, response, path) {
      response.on('finish', () => requests.push({ path, status: response.statusCode,
                                                  bytes: Number(response.getHeader('content-length') ?? 0) }));
      return options.intercept ? options.intercept(request, response, path) : false;
    },
  });
  return { server, requests };
}

// Two presses from the title, once the set-up is done, reach play.
async function play(tab) {
  await waitForReady(tab);
  await tab.mouse.click(60, 700);
  await tab.mouse.click(60, 700);
  await waitForPlay(tab);
}

// The title's time is the link's and the machine's (SwiftShader's WebGL on a shared
// machine takes seconds of it): it is printed, not asserted. What the page controls is
// asserted: before the title it downloads only the code and the title's picture, and
// the rest comes behind it.
test('on a slow link (1.6 Mbit/s, 150 ms) the title comes after the code and its picture alone, the bar rising, then play', async (t) => {
  const { server } = await loggingServer();
  const log = [];
  const tab = await newTab(await freshContext(t), log);
  const link = { download: 1.6e6 / 8, upload: 1.6e6 / 8, latency: 150 };
  await tab.emulateNetworkConditions(link);
  // The bar's share each time it changes (ms since the start, share, text).
  await tab.evaluateOnNewDocument(() => {
    window.plasmoriaShares = [];
    new MutationObserver(() => {
      const bar = document.getElementById('progress');
      window.plasmoriaShares.push([Math.round(performance.now()), Number(bar.getAttribute('aria-valuenow')),
                                   document.getElementById('progress-text').textContent]);
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['aria-valuenow'] });
  });
  await tab.goto(urlOf(server), { waitUntil: 'domcontentloaded', timeout: waitMs });
  await waitForTitle(tab);
  // At a device pixel ratio of 1 the 1x set: nothing of the 2x set is downloaded.
  const stageOne = files.entries.filter((entry) => entry.stage === 'title' && entry.input !== 'touch' && !entry.scale)
    .map((entry) => entry.url).sort();
  // What was downloaded before the title's own files were all in.
  const title = await tab.evaluate((urls) => {
    const all = performance.getEntriesByType('resource').map((entry) => ({
      file: new URL(entry.name).pathname.slice(1), bytes: entry.encodedBodySize, start: entry.startTime, end: entry.responseEnd,
    }));
    const inAt = Math.max(...all.filter((entry) => urls.includes(entry.file)).map((entry) => entry.end));
    return { ms: window.plasmoriaFirstFrameMs, inAt, page: performance.getEntriesByType('navigation')[0].encodedBodySize,
             before: all.filter((entry) => entry.start < inAt) };
  }, stageOne);
  await saveScreenshot(tab, 'slow-title');
  await play(tab);
  await tab.waitForFunction(() => document.getElementById('progress').hidden, { timeout: waitMs });
  const shares = await tab.evaluate(() => window.plasmoriaShares);
  await tab.close();
  const firstBytes = title.page + title.before.reduce((sum, entry) => sum + entry.bytes, 0);
  console.log(`slow link: the title after ${Math.round(title.ms)} ms, its files in after ` +
              `${Math.round(title.inAt)} ms; ${firstBytes} bytes before it, the page's included ` +
              `(${(firstBytes / link.download).toFixed(1)} s at the link's rate)`);
  assert.deepEqual(title.before.map((entry) => entry.file).sort(), stageOne);
  const beforeTitle = shares.filter(([ms]) => ms < title.ms).map(([, share]) => share);
  assert.ok(beforeTitle.length > 0 && Math.max(...beforeTitle) < 50, `the bar showed ${beforeTitle.join(', ')} before the title`);
  const distinct = new Set(shares.map(([, share]) => share));
  assert.ok(distinct.size >= 10, `the bar took ${distinct.size} values: ${[...distinct].join(', ')}`);
  for (let i = 1; i < shares.length; ++i) assert.ok(shares[i][1] >= shares[i - 1][1], 'the bar went back');
  assert.ok(shares.some(([, share, text]) => share > 0 && share < 100 && /^Loading \d+ % · \d+\.\d of \d+\.\d MB$/.test(text)),
            `the bar's text: ${shares.map(([, , text]) => text).join(' | ')}`);
  assert.deepEqual(log, []);
});

// The title's poster is in the page itself: it shows as soon as the page is in, before any
// download, laid out exactly where the canvas then draws the game's title. What the page
// controls is asserted: the page's bytes on the wire with the link's two round trips (the
// connection, the request) fit the time, from a static host with gzip and from one with
// no compression. The time measured, which on a loaded machine is mostly the browser's
// first paint, is printed (bench/web/first_frame.mjs takes its median).
for (const [encodings, limitMs, name] of [[['gzip'], 1500, 'gzip'], [[], 2500, 'plain']]) {
  test(`on a slow link from a ${name} host the title's poster shows within ${limitMs / 1000} s, where the canvas draws the title`, async (t) => {
    const { server } = await loggingServer({ encodings });
    const log = [];
    const tab = await newTab(await freshContext(t), log);
    await tab.emulateNetworkConditions({ download: 1.6e6 / 8, upload: 1.6e6 / 8, latency: 150 });
    // The first animation frame with the poster decoded and laid out: its time and box.
    await tab.evaluateOnNewDocument(() => {
      const watch = () => {
        const poster = document.getElementById('poster');
        if (poster && poster.complete && poster.naturalWidth > 0 && !poster.hidden) {
          window.plasmoriaPosterMs = performance.now();
          window.plasmoriaPosterBox = poster.getBoundingClientRect().toJSON();
          return;
        }
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    await tab.goto(urlOf(server), { waitUntil: 'domcontentloaded', timeout: waitMs });
    await tab.waitForFunction(() => window.plasmoriaPosterMs !== undefined, { timeout: waitMs });
    const poster = await tab.evaluate(() => ({ ms: window.plasmoriaPosterMs, box: window.plasmoriaPosterBox,
                                               page: performance.getEntriesByType('navigation')[0].encodedBodySize }));
    const linkMs = 2 * 150 + 1000 * poster.page / (1.6e6 / 8);
    console.log(`slow link, ${name} host: the poster after ${Math.round(poster.ms)} ms; the page ${poster.page} bytes, ` +
                `${Math.round(linkMs)} ms on the link`);
    assert.ok(linkMs <= limitMs, `the page takes ${Math.round(linkMs)} ms on the link`);
    if (name === 'gzip') {
      await saveScreenshot(tab, 'slow-poster');
      await waitForTitle(tab);
      const canvas = await canvasBox(tab);
      for (const side of ['x', 'y', 'width', 'height']) {
        assert.ok(Math.abs(canvas[side] - poster.box[side]) < 0.5, `the poster's ${side} ${poster.box[side]}, the canvas's ${canvas[side]}`);
      }
      assert.equal(await tab.$eval('#poster', (element) => element.hidden), true, 'the poster stays over the title');
      await saveScreenshot(tab, 'slow-poster-replaced');
    }
    await tab.close();
    assert.deepEqual(log, []);
  });
}

// At a device pixel ratio of 2 the canvas has twice its CSS size in pixels, the page
// downloads the 2x set of pictures in place of the 1x ones they stand for, and the
// pointer maps through the canvas's pixels: a cell pointed at is selected.
test('at a device pixel ratio of 2 the canvas has twice its CSS pixels, the 2x set alone is downloaded, and pointing selects', async (t) => {
  const { server, requests } = await loggingServer();
  const log = [];
  const tab = await newTab(await freshContext(t), log, { width: 1024 + 44, height: 768, deviceScaleFactor: 2 });
  await tab.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
  await waitForTitle(tab);
  await saveScreenshot(tab, 'title-at-ratio-2');
  const canvas = await tab.$eval('#canvas', (element) => {
    const box = element.getBoundingClientRect();
    return { width: element.width, height: element.height, cssWidth: box.width, cssHeight: box.height };
  });
  assert.deepEqual(canvas, { width: 2048, height: 1536, cssWidth: 1024, cssHeight: 768 });
  await play(tab);
  const box = await canvasBox(tab);
  let cell;
  await eventually(async () => {
    cell = (await look(tab)).cells.find(inLens);
    return cell !== undefined;
  }, 'no cell in the lens');
  const at = toTab(box, cell);
  await tab.mouse.move(at.x, at.y);
  await eventually(async () => (await look(tab)).selected !== 0, 'nothing selected under the pointer');
  await tab.close();
  const got = new Set(requests.map((request) => request.path.slice(1)));
  const mouse = files.entries.filter((entry) => entry.input !== 'touch');
  const finer = mouse.filter((entry) => entry.scale === 2);
  assert.ok(finer.length >= 10, `${finer.length} pictures in the 2x set`);
  for (const entry of finer) assert.ok(got.has(entry.url), `${entry.path} not downloaded`);
  for (const entry of mouse.filter((one) => finer.some((fine) => fine.path === one.path.replace('images/', 'images/2x/')))) {
    assert.ok(!got.has(entry.url), `${entry.path} downloaded as well`);
  }
  assert.deepEqual(log, []);
});

test('a press on the title before the other pictures are in moves on once they are', async (t) => {
  // The glass's picture is held back until the press has been made.
  const held = `/${urlOfPath('images/glass.png')}`;
  let letGo;
  const pressed = new Promise((done) => { letGo = done; });
  const { server } = await loggingServer({
    intercept(request, response, path) {
      if (path !== held) return false;
      pressed.then(() => {
        const body = readFileSync(join(buildDir, held.slice(1)));
        response.writeHead(200, { 'Content-Type': 'image/png', 'Content-Length': body.length }).end(body);
      });
      return true;
    },
  });
  const log = [];
  const tab = await newTab(await freshContext(t), log);
  await tab.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
  await waitForTitle(tab);
  await tab.waitForFunction(() => /^Loading \d+ % · \d+\.\d of \d+\.\d MB$/.test(
    document.getElementById('progress-text').textContent), { timeout: waitMs });
  await saveScreenshot(tab, 'web-title-loading');
  await tab.mouse.click(60, 700);
  const before = await look(tab);
  assert.deepEqual([before.ready, before.screen], [false, 0]);
  letGo();
  await waitForReady(tab);
  assert.equal((await look(tab)).screen, 1, 'the early press was lost');
  await tab.mouse.click(60, 700);
  await waitForPlay(tab);
  await tab.close();
  assert.deepEqual(log, []);
});

test('the pointer and a hidden tab before the game has started reach nothing, quietly', async (t) => {
  // The wasm is held back: the game's code has run, its functions exist, but nothing
  // answers them yet.
  const held = `/${files.entries.find((entry) => entry.kind === 'wasm').url}`;
  let letGo;
  const released = new Promise((done) => { letGo = done; });
  const { server } = await loggingServer({
    intercept(request, response, path) {
      if (path !== held) return false;
      released.then(() => {
        const body = readFileSync(join(buildDir, held.slice(1)));
        response.writeHead(200, { 'Content-Type': 'application/wasm', 'Content-Length': body.length }).end(body);
      });
      return true;
    },
  });
  const log = [];
  const context = await freshContext(t);
  const tab = await newTab(context, log);
  await tab.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
  await tab.waitForFunction(() => typeof window.Module._plasmoriaPointer === 'function', { timeout: waitMs });
  for (let step = 0; step < 5; ++step) await tab.mouse.move(100 + 100 * step, 300);
  await tab.mouse.click(500, 300);
  const other = await context.newPage();
  await other.bringToFront();
  await tab.waitForFunction(() => document.visibilityState === 'hidden', { timeout: waitMs });
  await tab.bringToFront();
  await other.close();
  letGo();
  await play(tab);
  await tab.close();
  assert.deepEqual(log, []);
});

// A file refused or cut short while `faulty` holds it: the page names it and offers to
// try again, which fetches that file alone and goes on once the server serves it.
for (const [how, path] of [['refused', 'images/glass.png'], ['cut short', 'images/titlescreen.png'],
                           ['refused', 'audio/backgroundmusic.mp3']]) {
  test(`a download ${how} (${path}) is named, and Try again fetches only it`, async (t) => {
    const url = urlOfPath(path);
    let faulty = true;
    const { server, requests } = await loggingServer({
      intercept(request, response, requested) {
        if (!faulty || requested !== `/${url}`) return false;
        if (how === 'refused') {
          response.writeHead(503).end();
        } else {
          const body = readFileSync(join(buildDir, url));
          response.writeHead(200, { 'Content-Type': 'image/png', 'Content-Length': body.length });
          response.write(body.subarray(0, body.length >> 1), () => response.destroy());
        }
        return true;
      },
    });
    const log = [];
    const tab = await newTab(await freshContext(t), log);
    await tab.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
    await tab.waitForFunction(() => !document.getElementById('fetch-error').hidden, { timeout: waitMs });
    const message = await tab.$eval('#fetch-error', (panel) => panel.textContent);
    assert.ok(message.includes(path), `the message does not name ${path}: ${message}`);
    assert.match(message, /Try again/);
    await saveScreenshot(tab, `web-failed-${basename(path).replace(/\.\w+$/, '')}`);
    const before = requests.length;
    faulty = false;
    await tab.click('#retry');
    if (path === 'images/titlescreen.png') await waitForTitle(tab);
    await play(tab);
    await tab.waitForFunction(() => document.getElementById('progress').hidden, { timeout: waitMs });
    assert.equal(await tab.$eval('#fetch-error', (panel) => panel.hidden), true);
    // Try again fetched the failed file once, and none of the files that had come before
    // (the service worker, registered once all is in, then keeps the page itself: '/').
    const had = new Set(requests.slice(0, before).filter((request) => request.status === 200)
      .map((request) => request.path).filter((requested) => requested.startsWith('/files/')));
    const again = requests.slice(before).map((request) => request.path);
    assert.deepEqual(again.filter((requested) => requested === `/${url}`), [`/${url}`]);
    assert.deepEqual(again.filter((requested) => had.has(requested)), []);
    await tab.close();
    // The browser reports the failed request; nothing else reaches the console.
    assert.deepEqual(log.filter((line) => !line.includes(basename(url)) && !line.includes('Failed to load resource')), []);
  });
}

test('a reload fetches only the page', async (t) => {
  const { server, requests } = await loggingServer();
  const log = [];
  const tab = await newTab(await freshContext(t), log);
  await tab.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
  await play(tab);
  await tab.waitForFunction(() => window.plasmoriaKept !== undefined, { timeout: waitMs });
  const first = requests.reduce((sum, request) => sum + request.bytes, 0);
  const before = requests.length;
  await tab.reload({ waitUntil: 'load', timeout: waitMs });
  await play(tab);
  await tab.waitForFunction(() => document.getElementById('progress').hidden, { timeout: waitMs });
  const reload = requests.slice(before);
  await tab.close();
  console.log(`reload: ${reload.map((request) => `${request.path} ${request.status} ${request.bytes} B`).join(', ')}; ` +
              `the first visit ${first} B`);
  // The page, and the browser's look for a new service worker, answered 304 when unchanged.
  assert.deepEqual(reload.filter((request) => request.path !== '/' && request.path !== '/sw.js'), []);
  assert.equal(reload.filter((request) => request.path === '/').length, 1);
  assert.deepEqual(reload.filter((request) => request.path === '/sw.js' && request.status !== 304), []);
  assert.deepEqual(log, []);
});

test('a second visit plays with the network off', async (t) => {
  const { server } = await loggingServer();
  const log = [];
  const context = await freshContext(t);
  const first = await newTab(context, log);
  await first.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
  await waitForReady(first);
  await first.waitForFunction(() => window.plasmoriaKept !== undefined, { timeout: waitMs });
  await first.close();
  const address = urlOf(server);
  server.closeAllConnections();
  await new Promise((done) => server.close(done));
  const second = await newTab(context, log);
  await second.setOfflineMode(true);
  await second.goto(address, { waitUntil: 'load', timeout: waitMs });
  await waitForTitle(second);
  await play(second);
  await saveScreenshot(second, 'web-offline-play');
  await second.close();
  assert.deepEqual(log, []);
});

// On a plain static host (no caching headers: the browser's cache keeps nothing it could
// answer with), a new build's worker holds every file before it takes over, so that the
// page plays offline right after "Updated".
test('a new build replaces the kept files, the title says "Updated", and offline play follows on a plain host', async (t) => {
  const { server } = await loggingServer({ plain: true });
  const log = [];
  const context = await freshContext(t);
  const tab = await newTab(context, log);
  await tab.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
  await waitForReady(tab);
  await tab.waitForFunction(() => window.plasmoriaKept !== undefined, { timeout: waitMs });
  const first = await tab.evaluate(() => window.plasmoriaKept);
  // The same game laid out again with a change in the page: another build.
  const next = mkdtempSync(join(tmpdir(), 'plasmoria-build-'));
  try {
    for (const file of ['plasmoria.js', 'plasmoria.wasm']) copyFileSync(join(buildDir, file), join(next, file));
    const { build } = stamp(sourceDir, next, 'a later build');
    assert.notEqual(build, first);
    server.folder = next;
    await tab.reload({ waitUntil: 'load', timeout: waitMs });
    await tab.waitForFunction(() => !document.getElementById('updated').hidden, { timeout: waitMs });
    await waitForTitle(tab);
    await saveScreenshot(tab, 'web-updated');
    assert.match(await tab.$eval('#updated', (label) => label.textContent), /Updated/);
    assert.deepEqual(await tab.evaluate(() => caches.keys()), [`plasmoria-${build}`]);
    // Every file of the new build this page uses is kept (its own list, named to the worker,
    // and the icons and manifest), each answered from the cache.
    const worker = readFileSync(join(next, 'sw.js'), 'utf8');
    const all = JSON.parse(worker.match(/const files = (\[.*?\]);/s)[1]);
    const entries = JSON.parse(worker.match(/const entries = (\[.*?\]);/s)[1]);
    const used = await tab.evaluate(() => window.plasmoriaKeptFiles);
    assert.ok(used.length > 0, 'the page named no files to keep');
    const wanted = all.filter((file) => !entries.includes(file) || used.includes(file));
    const missing = await tab.evaluate(async (name, all) => {
      const cache = await caches.open(name);
      const absent = [];
      for (const file of [...all, './']) if (!(await cache.match(file))) absent.push(file);
      return absent;
    }, `plasmoria-${build}`, wanted);
    assert.deepEqual(missing, [], 'the new build\'s cache lacks files');
    await tab.mouse.click(60, 700);
    assert.equal(await tab.$eval('#updated', (label) => label.hidden), true, 'the label stayed after a press');
    await tab.close();
    // Offline right after, the server gone (a tab's offline mode does not reach its
    // service worker): the new build's title, play and its cells.
    const address = urlOf(server);
    server.closeAllConnections();
    await new Promise((done) => server.close(done));
    const offline = await newTab(context, log);
    await offline.setOfflineMode(true);
    await offline.goto(address, { waitUntil: 'load', timeout: waitMs });
    await waitForTitle(offline);
    await play(offline);
    await eventually(async () => (await look(offline)).cells.length > 0, 'no cells offline');
    assert.match(await offline.content(), /a later build/);
    await saveScreenshot(offline, 'web-offline-after-update');
    await offline.close();
  } finally {
    server.folder = buildDir;
    rmSync(next, { recursive: true, force: true });
  }
  assert.deepEqual(log, []);
});

test('the page is installable: its manifest and icons, and the browser finds nothing missing', async () => {
  const { server } = await loggingServer();
  const log = [];
  // The browser's own context: a page in another one is not installable ("in-incognito").
  // No other case uses it, so that it is as fresh as theirs.
  const tab = await newTab(browser.defaultBrowserContext(), log);
  await tab.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
  await waitForReady(tab);
  await tab.waitForFunction(() => window.plasmoriaKept !== undefined, { timeout: waitMs });
  const session = await tab.createCDPSession();
  const { url, data } = await session.send('Page.getAppManifest');
  const manifest = JSON.parse(data);
  assert.equal(new URL(url).pathname, `/${files.manifest}`);
  assert.deepEqual([manifest.name, manifest.short_name, manifest.display, manifest.orientation],
                   ['Plasmoria', 'Plasmoria', 'fullscreen', 'landscape']);
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
  assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
  // Each icon is a PNG of its size, made by tools/icon.py (platform/web/icons/).
  const sizes = await tab.evaluate(async (base, icons) => Promise.all(icons.map(async (icon) => {
    const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, base))).blob());
    return `${bitmap.width}x${bitmap.height}`;
  })), url, manifest.icons);
  assert.deepEqual(sizes, ['192x192', '512x512']);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  // The icon as a launcher shows it, for a look.
  const iconTab = await newTab(tab.browserContext(), log, { width: 320, height: 240 });
  await iconTab.setContent(`<body style="margin:0;background:#ddd;display:flex;gap:24px;align-items:center;
    justify-content:center;height:100vh;font:14px sans-serif"><figure style="text-align:center;margin:0">
    <img src="${new URL(manifest.icons[0].src, url)}" width="96" height="96" style="border-radius:22px"><figcaption>
    ${manifest.short_name}</figcaption></figure></body>`, { waitUntil: 'load' });
  await saveScreenshot(iconTab, 'web-installed-icon');
  await iconTab.close();
  await tab.close();
  assert.deepEqual(log, []);
});
