// Frames a second of the play field, the desktop's build in a window on this X display
// against the web's build in headless Chromium, one after the other in the same run, at
// the population the game starts with and at 100 cells. The desktop build draws with
// Mesa's llvmpipe; Chromium draws WebGL twice: with SwiftShader, as in the tests, and
// through ANGLE on Mesa's llvmpipe (OpenGL ES over EGL), the desktop's own rasterizer,
// which leaves what the web build itself costs.
// The machine's load drifts over minutes, so the three take turns, ROUNDS times for
// SECONDS each, and the medians are compared.
// At 100 cells a floor takes its turns beside the game: the same fill (four blended
// textured quads over the whole window) from a bare GLUT program and a bare WebGL page
// (fill_floor.cpp, fill_floor.html), no game code in either. Its browser-to-desktop ratio
// is what each browser's rasterizer and presentation cost by themselves; the game's
// ratio divided by the floor's is what the web build adds to that.
// Usage: node bench/frames/frame_rate.mjs [BUILD_DIR] [BUILD_WEB_DIR] [SECONDS] [ROUNDS]
// (from the repository root, with DISPLAY set: make bench runs it under Xvfb).
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { launchChromium } from '../../tests/platform/web/chromium.mjs';
import { serve } from '../../tools/web_server.mjs';

const [buildDir = 'build', webDir = 'build-web', secondsText = '4', roundsText = '5'] = process.argv.slice(2);
const rounds = Number(roundsText);
const seconds = Number(secondsText);
const native = join(buildDir, 'bench', 'play_frames');
const nativeFloor = join(buildDir, 'bench', 'fill_floor');
for (const [file, how] of [[native, 'make build'], [nativeFloor, 'make build'],
                           [join(webDir, 'bench', 'play_frames.js'), 'make web'],
                           [join(webDir, 'bench', 'fill_floor.html'), 'make web']]) {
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

const floorQuads = 4;
// A subject is a number of cells or 'floor'.
const nativeRate = (subject) =>
  framesPerSecond(execFileSync(subject === 'floor' ? nativeFloor : native,
                               [String(subject === 'floor' ? floorQuads : subject), String(seconds)], { encoding: 'utf8' }));

const server = await serve(webDir);
const browsers = { SwiftShader: await launchChromium(), llvmpipe: await launchChromium([], { angle: 'gl-egl' }) };
async function webRate(chromium, subject) {
  const tab = await chromium.browser.newPage();
  await tab.setViewport({ width: 1024, height: 768 });
  const errors = [];
  tab.on('pageerror', (error) => errors.push(error.message));
  tab.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  const page = subject === 'floor' ? `fill_floor.html?quads=${floorQuads}&` : `?cells=${subject}&`;
  await tab.goto(`http://127.0.0.1:${server.address().port}/bench/${page}seconds=${seconds}`);
  await tab.waitForFunction(() => window.plasmoriaBench !== undefined, { timeout: (seconds + 60) * 1000 });
  const line = await tab.evaluate(() => window.plasmoriaBench);
  await tab.close();
  if (errors.length > 0) throw new Error(`the page reported: ${errors.join('; ')}`);
  return framesPerSecond(line);
}

// The WebGL renderer a browser draws with.
async function rendererOf(chromium) {
  const tab = await chromium.browser.newPage();
  const renderer = await tab.evaluate(() => {
    const gl = document.createElement('canvas').getContext('webgl');
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'no WebGL';
  });
  await tab.close();
  return renderer;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const report = (what, rates) => {
  const desktop = median(rates.desktop);
  const ratios = {};
  let line = `${what}, median of ${rounds} turns of ${seconds} s: desktop ${desktop.toFixed(1)} frames/s`;
  for (const name of Object.keys(browsers)) {
    const rate = median(rates[name]);
    ratios[name] = rate / desktop;
    line += `; browser with ${name} ${rate.toFixed(1)} (${ratios[name].toFixed(2)} x)`;
  }
  console.log(line);
  console.log(`  each turn: ${Object.entries(rates).map(([name, list]) => `${name} ${list.map((r) => r.toFixed(1)).join(' ')}`).join('; ')}`);
  return ratios;
};

try {
  for (const [name, chromium] of Object.entries(browsers)) console.log(`browser with ${name}: ${await rendererOf(chromium)}`);
  // 5 cells: the population a game starts with.
  for (const cells of [5, 100]) {
    const subjects = cells === 100 ? [cells, 'floor'] : [cells];
    const rates = Object.fromEntries(subjects.map((subject) => [subject, { desktop: [] }]));
    for (let round = 0; round < rounds; ++round) {
      for (const subject of subjects) rates[subject].desktop.push(nativeRate(subject));
      for (const [name, chromium] of Object.entries(browsers)) {
        for (const subject of subjects) (rates[subject][name] ??= []).push(await webRate(chromium, subject));
      }
    }
    const game = report(`frame rate at ${cells} cells`, rates[cells]);
    if (rates.floor) {
      const floor = report(`floor (${floorQuads} blended quads over the window, no game code)`, rates.floor);
      console.log(`  the game's ratio against the floor's: ${Object.keys(browsers)
        .map((name) => `${name} ${(game[name] / floor[name]).toFixed(2)}`).join('; ')}`);
    }
  }
} finally {
  for (const chromium of Object.values(browsers)) await chromium.close();
  server.close();
}
