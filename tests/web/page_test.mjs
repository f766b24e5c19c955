// The web build in Debian's headless Chromium, drawing through SwiftShader's WebGL: the
// page loads without a console message, shows the title, answers a click and the first
// press's audio, and shows its end page after Escape.
// Usage: node --test tests/web/page_test.mjs (BUILD_WEB_DIR, ARTIFACT_DIR from the environment).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from '../../tools/web_server.mjs';

const buildDir = resolve(process.env.BUILD_WEB_DIR ?? 'build-web');
const artifactDir = resolve(process.env.ARTIFACT_DIR ?? join(buildDir, 'test-artifacts'));
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
const waitMs = 60000;  // the longest any one condition is waited for (SwiftShader is slow)

let server;
let browser;
let profile;
let page;
const messages = [];  // every console message and page error, as "type: text"

before(async () => {
  for (const file of ['index.html', 'plasmoria.js', 'plasmoria.wasm', 'plasmoria.data']) {
    assert.ok(existsSync(join(buildDir, file)), `${file} missing in ${buildDir}: run make web first`);
  }
  assert.ok(existsSync(chromium), `no browser at ${chromium} (Debian package chromium)`);
  await mkdir(artifactDir, { recursive: true });
  server = await serve(buildDir);
  profile = await mkdtemp(join(tmpdir(), 'plasmoria-chromium-'));
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--window-size=1024,768'],
  });
  page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
  page.on('pageerror', (error) => messages.push(`pageerror: ${error.message}`));
  page.on('requestfailed', (request) => messages.push(`requestfailed: ${request.url()}`));
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: 'load', timeout: waitMs });
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) await rm(profile, { recursive: true, force: true });
});

async function saveScreenshot(name) {
  const file = join(artifactDir, `${name}.png`);
  await writeFile(file, await page.screenshot());
  return file;
}

// The canvas's pixel at (x, y) of its 1024x768, as the screen shows it.
async function canvasPixel(x, y) {
  const shot = await page.screenshot({ clip: { x, y, width: 1, height: 1 }, encoding: 'base64', type: 'png' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(1, 1);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return Array.from(context.getImageData(0, 0, 1, 1).data.slice(0, 3));
  }, shot);
}

test('the page shows the title without any console message', async () => {
  assert.equal(await page.title(), 'Plasmoria');
  await page.waitForFunction(() => window.plasmoriaFirstFrameMs !== undefined, { timeout: waitMs });
  assert.equal(await page.$eval('#canvas', (canvas) => canvas.hidden), false);
  assert.equal(await page.$eval('#loading', (panel) => panel.hidden), true);
  const shot = await saveScreenshot('web-title');
  // The title is no blank canvas: its corners and middle differ from the clear colour.
  const samples = [await canvasPixel(10, 10), await canvasPixel(512, 384), await canvasPixel(1000, 700)];
  assert.ok(samples.some((rgb) => rgb.some((c) => c < 240)), `the title looks blank: ${JSON.stringify(samples)} (${shot})`);
  assert.deepEqual(messages, []);
});

test('the first click starts the Web Audio music and shows the instructions', async () => {
  const before = await canvasPixel(512, 384);
  await page.mouse.click(512, 384);
  await page.waitForFunction(() => {
    const audio = window.Module.plasmoriaAudio;
    return audio?.context?.state === 'running' && audio.music !== undefined;
  }, { timeout: waitMs });
  const seconds = await page.evaluate(() => window.Module.plasmoriaAudio.music.duration);
  assert.ok(Math.abs(seconds - 64) < 0.1, `the music lasts ${seconds} s, not 64 s`);
  const channels = await page.evaluate(() => window.Module.plasmoriaAudio.music.numberOfChannels);
  assert.equal(channels, 2);
  let after = before;
  const deadline = Date.now() + waitMs;
  while (Date.now() < deadline && JSON.stringify(after) === JSON.stringify(before)) {
    after = await canvasPixel(512, 384);
  }
  await saveScreenshot('web-instructions');
  assert.notDeepEqual(after, before, 'the click did not change the screen');
  assert.deepEqual(messages, []);
});

test('Escape ends the game and the page says how to play again', async () => {
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: waitMs });
  assert.equal(await page.$eval('#canvas', (canvas) => canvas.hidden), true);
  const text = await page.$eval('#ended', (panel) => panel.textContent);
  assert.match(text, /ended/);
  assert.match(text, /play again/i);
  await page.waitForFunction(() => window.Module.plasmoriaAudio.context.state === 'closed', { timeout: waitMs });
  await saveScreenshot('web-ended');
  assert.deepEqual(messages, []);
});
