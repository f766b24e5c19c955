// The web build's start in headless Chromium: the time from navigation to the first
// title frame, with the browser's cache off so that every run downloads everything.
// Usage: node bench/web/first_frame.mjs [BUILD_WEB_DIR] [RUNS]
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from '../../tests/platform/web/chromium.mjs';
import { serve } from '../../tools/web_server.mjs';

const [buildDir = 'build-web', runsText = '10'] = process.argv.slice(2);
if (!existsSync(join(buildDir, 'plasmoria.js'))) {
  console.log(`first title frame: skipped, no web build in ${buildDir} (make web)`);
  process.exit(0);
}
const server = await serve(buildDir);
const chromium = await launchChromium();
const times = [];
try {
  for (let run = 0; run < Number(runsText); ++run) {
    const tab = await chromium.browser.newPage();
    await tab.setViewport({ width: 1024, height: 768 });
    await tab.setCacheEnabled(false);
    await tab.goto(`http://127.0.0.1:${server.address().port}/`);
    await tab.waitForFunction(() => window.plasmoriaFirstFrameMs !== undefined, { timeout: 60000 });
    // performance.now() counts from the navigation's start.
    times.push(await tab.evaluate(() => window.plasmoriaFirstFrameMs));
    await tab.close();
  }
} finally {
  await chromium.close();
  server.close();
}
const sorted = [...times].sort((a, b) => a - b);
const median = sorted[Math.floor(sorted.length / 2)];
console.log(`first title frame after navigation: median ${median.toFixed(0)} ms, ` +
            `min ${sorted[0].toFixed(0)}, max ${sorted[sorted.length - 1].toFixed(0)} (${times.length} runs, ` +
            'first run in a new browser included)');
