// The web build's start in headless Chromium: the time from navigation to the first
// title frame, with the browser's cache and the service worker bypassed so that every run
// downloads everything; then the same on a slow link (1.6 Mbit/s, 150 ms latency) beside
// its floor, the time the same link takes to bring the page and the files the title
// waits for (the code and the title's picture) into a bare tab, and their ratio; and on
// that link the title's poster (in the page itself) from a static host with gzip and from
// one with no compression, beside the time the link takes to bring the page.
// Usage: node bench/web/first_frame.mjs [BUILD_WEB_DIR] [RUNS]
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from '../../tests/platform/web/chromium.mjs';
import { serve } from '../../tools/web_server.mjs';

const [buildDir = 'build-web', runsText = '10'] = process.argv.slice(2);
if (!existsSync(join(buildDir, 'plasmoria.js'))) {
  console.log(`first title frame: skipped, no web build in ${buildDir} (make web)`);
  process.exit(0);
}
const slowLink = { download: 1.6e6 / 8, upload: 1.6e6 / 8, latency: 150 };
// The files the title waits for, a mouse player's (tools/web_stamp.mjs lists them in the page).
const files = JSON.parse(/<script type="application\/json" id="plasmoria-files">(.*?)<\/script>/s
  .exec(readFileSync(join(buildDir, 'index.html'), 'utf8'))[1]);
const titleFiles = files.entries.filter((entry) => entry.stage === 'title' && entry.input !== 'touch' && !entry.scale)
  .map((entry) => entry.url);

const server = await serve(buildDir);
const address = `http://127.0.0.1:${server.address().port}/`;
// Plain static hosts: one that sends gzip, one that compresses nothing.
const hosts = { gzip: await serve(buildDir, 0, { encodings: ['gzip'] }), plain: await serve(buildDir, 0, { encodings: [] }) };
const chromium = await launchChromium();

async function freshTab(link) {
  const tab = await chromium.browser.newPage();
  await tab.setViewport({ width: 1068, height: 768 });
  await tab.setCacheEnabled(false);
  await tab.setBypassServiceWorker(true);
  if (link) await tab.emulateNetworkConditions(link);
  return tab;
}

// ms from navigation to the first title frame (performance.now() counts from there).
async function titleMs(link) {
  const tab = await freshTab(link);
  await tab.goto(address);
  await tab.waitForFunction(() => window.plasmoriaFirstFrameMs !== undefined, { timeout: 120000 });
  const ms = await tab.evaluate(() => window.plasmoriaFirstFrameMs);
  await tab.close();
  return ms;
}

// ms the link takes to bring the page, then the title's files together, into a bare tab
// of the same origin (the service worker's script, shown as text).
async function floorMs(link) {
  const tab = await freshTab(link);
  await tab.goto(`${address}sw.js`);
  const ms = await tab.evaluate(async (urls) => {
    const start = performance.now();
    await (await fetch('./', { cache: 'no-store' })).arrayBuffer();
    await Promise.all(urls.map(async (url) => (await fetch(url, { cache: 'no-store' })).arrayBuffer()));
    return performance.now() - start + performance.getEntriesByType('navigation')[0].requestStart;
  }, titleFiles);
  await tab.close();
  return ms;
}

// ms from navigation to the first frame that paints the poster, and the page's bytes.
async function posterMs(link, host) {
  const tab = await freshTab(link);
  await tab.evaluateOnNewDocument(() => {
    const watch = () => {
      const poster = document.getElementById('poster');
      if (poster && poster.complete && poster.naturalWidth > 0 && !poster.hidden) {
        window.plasmoriaPosterMs = performance.now();
        return;
      }
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  await tab.goto(`http://127.0.0.1:${host.address().port}/`, { waitUntil: 'domcontentloaded' });
  await tab.waitForFunction(() => window.plasmoriaPosterMs !== undefined, { timeout: 120000 });
  const result = await tab.evaluate(() => ({ ms: window.plasmoriaPosterMs,
                                             bytes: performance.getEntriesByType('navigation')[0].encodedBodySize }));
  await tab.close();
  return result;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const runs = Number(runsText);
const fast = [];
const slow = [];
const floor = [];
const posters = { gzip: [], plain: [] };
let pageBytes = {};
try {
  for (let run = 0; run < 3; ++run) {
    for (const [name, host] of Object.entries(hosts)) {
      const { ms, bytes } = await posterMs(slowLink, host);
      posters[name].push(ms);
      pageBytes[name] = bytes;
    }
  }
  for (let run = 0; run < runs; ++run) fast.push(await titleMs(null));
  // The slow link and its floor take turns, so that both meet the same load.
  for (let run = 0; run < Math.max(3, Math.ceil(runs / 3)); ++run) {
    slow.push(await titleMs(slowLink));
    floor.push(await floorMs(slowLink));
  }
} finally {
  await chromium.close();
  server.close();
  for (const host of Object.values(hosts)) host.close();
}
for (const [name, times] of Object.entries(posters)) {
  const linkMs = 2 * slowLink.latency + 1000 * pageBytes[name] / slowLink.download;
  console.log(`on that link from a ${name} host: the title's poster after median ${median(times).toFixed(0)} ms ` +
              `(${times.map((ms) => ms.toFixed(0)).join(', ')}); the page ${pageBytes[name]} bytes, ` +
              `${linkMs.toFixed(0)} ms on the link (goal: ${name === 'gzip' ? 1500 : 2500} ms)`);
}
const sorted = [...fast].sort((a, b) => a - b);
console.log(`first title frame after navigation: median ${median(fast).toFixed(0)} ms, ` +
            `min ${sorted[0].toFixed(0)}, max ${sorted[sorted.length - 1].toFixed(0)} (${fast.length} runs, ` +
            'first run in a new browser included)');
console.log(`on a 1.6 Mbit/s link with 150 ms latency: title after median ${median(slow).toFixed(0)} ms, ` +
            `its files alone ${median(floor).toFixed(0)} ms (the floor), ratio ${(median(slow) / median(floor)).toFixed(2)} ` +
            `(${slow.length} runs each)`);
