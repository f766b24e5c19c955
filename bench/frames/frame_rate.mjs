// Frames a second of the play field, the desktop's build in a window on this X display
// against the web's build in headless Chromium, one after the other in the same run, at
// the population the game starts with and at 100 cells. The desktop build draws with
// Mesa's llvmpipe; Chromium draws WebGL twice: with SwiftShader, as in the tests, and
// through ANGLE on Mesa's llvmpipe (OpenGL ES over EGL), the desktop's own rasterizer,
// which leaves what the web build itself costs.
// The machine's load drifts over minutes, so the three take turns, ROUNDS times for
// SECONDS each, and the medians are compared.
// Usage: node bench/frames/frame_rate.mjs [BUILD_DIR] [BUILD_WEB_DIR] [SECONDS] [ROUNDS]
// (from the repository root, with DISPLAY set: make bench runs it under Xvfb).
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from '../../tests/web/chromium.mjs';
import { serve } from '../../tools/web_server.mjs';

const [buildDir = 'build', webDir = 'build-web', secondsText = '4', roundsText = '5'] = process.argv.slice(2);
const rounds = Number(roundsText);
const seconds = Number(secondsText);
const native = join(buildDir, 'bench', 'play_frames');
for (const [file, how] of [[native, 'make build'], [join(webDir, 'bench', 'play_frames.js'), 'make web']]) {
  if (!existsSync(file)) {
    console.log(`frame rate: skipped, no ${file} (${how})`);
    process.exit(0);
  }
}

const framesPerSecond = (line) => {
  const match = /([\d.]+) frames\/s/.exec(line ?? '');
  if (!match) throw new Error(`no frame rate in "${line}"`);
  return Number(match[1]);
};

const nativeRate = (cells) =>
  framesPerSecond(execFileSync(native, [String(cells), String(seconds)], { encoding: 'utf8' }));

const server = await serve(webDir);
const browsers = { SwiftShader: await launchChromium(), llvmpipe: await launchChromium([], { angle: 'gl-egl' }) };
async function webRate(chromium, cells) {
  const tab = await chromium.browser.newPage();
  await tab.setViewport({ width: 1024, height: 768 });
  const errors = [];
  tab.on('pageerror', (error) => errors.push(error.message));
  tab.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  await tab.goto(`http://127.0.0.1:${server.address().port}/bench/?cells=${cells}&seconds=${seconds}`);
  await tab.waitForFunction(() => window.plasmoriaBench !== undefined, { timeout: (seconds + 60) * 1000 });
  const line = await tab.evaluate(() => window.plasmoriaBench);
  const renderer = await tab.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl');
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'no WebGL';
  });
  await tab.close();
  if (errors.length > 0) throw new Error(`the page reported: ${errors.join('; ')}`);
  return { rate: framesPerSecond(line), renderer };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

try {
  // 5 cells: the population a game starts with.
  for (const cells of [5, 100]) {
    const rates = { desktop: [] };
    for (let round = 0; round < rounds; ++round) {
      rates.desktop.push(nativeRate(cells));
      for (const [name, chromium] of Object.entries(browsers)) {
        const { rate, renderer } = await webRate(chromium, cells);
        if (cells === 5 && round === 0) console.log(`browser with ${name}: ${renderer}`);
        (rates[name] ??= []).push(rate);
      }
    }
    const desktop = median(rates.desktop);
    let line = `frame rate at ${cells} cells, median of ${rounds} turns of ${seconds} s: desktop ${desktop.toFixed(1)} frames/s`;
    for (const name of Object.keys(browsers)) {
      const rate = median(rates[name]);
      line += `; browser with ${name} ${rate.toFixed(1)} (${(rate / desktop).toFixed(2)} x)`;
    }
    console.log(line);
    console.log(`  each turn: ${Object.entries(rates).map(([name, list]) => `${name} ${list.map((r) => r.toFixed(1)).join(' ')}`).join('; ')}`);
  }
} finally {
  for (const chromium of Object.values(browsers)) await chromium.close();
  server.close();
}
