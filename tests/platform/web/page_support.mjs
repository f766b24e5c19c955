// What the page tests share: the build folder, a server and browsers that are closed
// after the file's tests, tabs that log every console message, the game's look at its
// cells, and waiting for a condition within a time limit.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdir, writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { chromiumPath, launchChromium } from './chromium.mjs';
import { serve } from '../../../tools/web_server.mjs';

export const sourceDir = resolve(new URL('.', import.meta.url).pathname, '../../..');
export const buildDir = resolve(process.env.BUILD_WEB_DIR ?? 'build-web');
export const artifactDir = resolve(process.env.ARTIFACT_DIR ?? join(buildDir, 'test-artifacts'));
export const waitMs = 60000;  // the longest any one condition is waited for (SwiftShader is slow)

// The controls bar's width beside the picture on a desktop (platform/web/index.html: 32 px buttons
// and 6 px around them): a tab this much wider than 1024 shows the canvas at 1:1.
export const desktopBar = 44;

const closing = [];

// Checks that the build and the browser are there; makes the artifact folder.
export async function checkBuild() {
  for (const file of ['index.html', 'sw.js', 'plasmoria.js', 'plasmoria.wasm']) {
    assert.ok(existsSync(join(buildDir, file)), `${file} missing in ${buildDir}: run make web first`);
  }
  assert.ok(existsSync(chromiumPath), `no browser at ${chromiumPath} (Debian package chromium)`);
  await mkdir(artifactDir, { recursive: true });
}

// A server of the build on a free port (options: see tools/web_server.mjs), closed by closeAll.
export async function startServer(options = {}) {
  const server = await serve(buildDir, 0, options);
  closing.push(async () => {
    server.closeAllConnections();
    await new Promise((done) => server.close(done));
  });
  return server;
}

export const urlOf = (server, path = '/') => `http://127.0.0.1:${server.address().port}${path}`;

// A browser with a fresh profile, closed by closeAll.
export async function launch(extraArgs = []) {
  const chromium = await launchChromium(extraArgs);
  closing.push(() => chromium.close());
  return chromium.browser;
}

export async function closeAll() {
  while (closing.length > 0) await closing.pop()();
}

// A new tab whose console messages, page errors and failed requests go to `log`.
export async function newTab(browser, log, viewport = { width: 1024 + desktopBar, height: 768 }) {
  const tab = await browser.newPage();
  await tab.setViewport(viewport);
  tab.on('console', (message) => log.push(`${message.type()}: ${message.text()}`));
  tab.on('pageerror', (error) => log.push(`pageerror: ${error.message}`));
  tab.on('requestfailed', (request) => log.push(`requestfailed: ${request.url()}`));
  return tab;
}

export async function saveScreenshot(tab, name) {
  const file = join(artifactDir, `${name}.png`);
  await writeFile(file, await tab.screenshot());
  return file;
}

// The cells as the game holds them now (platform/web/main.cpp, plasmoriaLookAtCells).
export function look(tab) {
  return tab.evaluate(() => {
    window.Module._plasmoriaLookAtCells();
    return window.Module.plasmoriaCells;
  });
}

// The same look without lending the page the player's activation: puppeteer's evaluate
// counts as a user gesture, which a test of what waits for the player's first press
// must not give. Reads the page through the DevTools protocol as a bare script.
export async function lookQuietly(tab) {
  const session = await tab.createCDPSession();
  try {
    const { result, exceptionDetails } = await session.send('Runtime.evaluate', {
      expression: `(() => {
        const module = window.Module;
        if (!module || module.calledRun !== true) return null;
        module._plasmoriaLookAtCells();
        return Object.assign({}, module.plasmoriaCells, {
          fullScreen: document.fullscreenElement !== null, activated: navigator.userActivation.hasBeenActive,
          fullScreenWaiting: !!(module.plasmoriaFullScreen && module.plasmoriaFullScreen.waiting),
        });
      })()`,
      returnByValue: true, userGesture: false,
    });
    if (exceptionDetails) throw new Error(`the quiet look failed: ${exceptionDetails.text}`);
    return result.value;
  } finally {
    await session.detach();
  }
}

// Mean brightness, 0 .. 1, of a rectangle of the canvas (its own pixels) as it shows now.
export function canvasBrightness(tab, x, y, width, height) {
  return tab.evaluate((x, y, width, height) => {
    const copy = document.createElement('canvas');
    copy.width = width;
    copy.height = height;
    const context = copy.getContext('2d');
    context.drawImage(document.getElementById('canvas'), x, y, width, height, 0, 0, width, height);
    const data = context.getImageData(0, 0, width, height).data;
    let sum = 0;
    for (let i = 0; i < data.length; i += 4) sum += data[i] + data[i + 1] + data[i + 2];
    return sum / (3 * 255 * width * height);
  }, x, y, width, height);
}

// Waits for the page's condition; when it does not come, fails saying where the page's
// downloads and the game stood.
async function waitForPage(tab, what, condition) {
  try {
    await tab.waitForFunction(condition, { timeout: waitMs, polling: 50 });
  } catch (error) {
    const state = await tab.evaluate(() => JSON.stringify({
      progress: document.getElementById('progress').textContent.trim(),
      error: document.getElementById('fetch-error').hidden ? '' : document.getElementById('fetch-error').textContent.trim(),
      titleIn: window.Module?.plasmoriaTitleIn, picturesIn: window.Module?.plasmoriaPicturesIn,
      running: window.Module?.calledRun === true,
    })).catch((problem) => problem.message);
    assert.fail(`${what}: ${error.message}; the page: ${state}`);
  }
}

export const waitForTitle = (tab) => waitForPage(tab, 'no title', () => window.plasmoriaFirstFrameMs !== undefined);
// The game's exports answer once its runtime has started (Module.calledRun).
export const waitForReady = (tab) => waitForPage(tab, 'no set-up', () => {
  if (!window.Module || !window.Module.calledRun) return false;
  window.Module._plasmoriaLookAtCells();
  return window.Module.plasmoriaCells.ready;
});
export const waitForPlay = (tab) => waitForPage(tab, 'no play', () => {
  window.Module._plasmoriaLookAtCells();
  return window.Module.plasmoriaCells.playing;
});

// The lens as the view mask draws it: a circle around this middle, in canvas pixels,
// with some room left inside its rim.
export const lens = { x: 440, y: 384, radius: 330 };
export const inLens = (cell) => Math.hypot(cell.x - lens.x, cell.y - lens.y) < lens.radius;

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Whether the promise settles true within waitMs. The time limit's own timer is cleared
// either way: left running, it would keep the test file's process alive after its tests.
async function inTime(promise) {
  let timer;
  const late = new Promise((done) => { timer = setTimeout(() => done(false), waitMs); });
  try {
    return await Promise.race([promise, late]);
  } finally {
    clearTimeout(timer);
  }
}

// Waits until the page has drawn `count` more animation frames (the game's frames come
// with them), within waitMs: a span measured in the frames that could have changed it.
export async function framesPass(tab, count) {
  const passed = tab.evaluate((frames) => new Promise((done) => {
    const step = () => (--frames <= 0 ? done(true) : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), count);
  if (!(await inTime(passed))) assert.fail(`${count} frames were not drawn within ${waitMs / 1000} s`);
}

// Waits until the page has run `count` turns of its own timers, each 16 ms after the one
// before, within waitMs: where its animation frames have stopped (a hidden tab), a span
// measured in what the page still runs, and so what could have moved anything there.
export async function timersPass(tab, count) {
  const passed = tab.evaluate((turns) => new Promise((done) => {
    const turn = () => (--turns <= 0 ? done(true) : setTimeout(turn, 16));
    setTimeout(turn, 16);
  }), count);
  if (!(await inTime(passed))) assert.fail(`${count} timer turns did not pass within ${waitMs / 1000} s`);
}

// Whether the condition comes true within ms, looked at every 50 ms.
export async function within(ms, condition) {
  const deadline = Date.now() + ms;
  for (;;) {
    if (await condition()) return true;
    if (Date.now() > deadline) return false;
    await sleep(50);
  }
}

export async function eventually(condition, what) {
  if (!(await within(waitMs, condition))) assert.fail(`${what} within ${waitMs / 1000} s`);
}

// The canvas's box in the tab, CSS pixels.
export const canvasBox = (tab) => tab.$eval('#canvas', (canvas) => {
  const rect = canvas.getBoundingClientRect();
  return { x: rect.x, y: rect.y, width: rect.width, height: rect.height };
});

// The tab's point over a pixel of the 1024x768 picture (the canvas has the CSS size times
// the device pixel ratio, and the picture fills it).
export const toTab = (box, point) => ({ x: box.x + point.x * box.width / 1024, y: box.y + point.y * box.height / 768 });
