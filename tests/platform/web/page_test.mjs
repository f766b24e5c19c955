// The web build in Debian's headless Chromium, drawing through SwiftShader's WebGL, with a
// mouse: the page loads without a console message, shows the title, answers a click and
// the first press's audio; Escape closes what is open and pauses, and the end button asks
// before it ends the stream, which "Play again" follows with a new one in the same page.
// Usage: node --test tests/platform/web/page_test.mjs (BUILD_WEB_DIR, ARTIFACT_DIR from the environment).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFile, writeFile } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { artifactDir, buildDir, canvasBox, canvasBrightness, checkBuild, closeAll, desktopBar, eventually, inLens,
         launch, lens, look, newTab, sleep, sourceDir, toTab, urlOf, waitMs, waitForPlay, waitForReady, waitForTitle,
         within, startServer } from './page_support.mjs';

let server;
let browser;
let page;
const messages = [];  // every console message and page error, as "type: text"

before(async () => {
  await checkBuild();
  server = await startServer();
  browser = await launch();
  page = await open(browser, 1024 + desktopBar, 768, messages);
});

after(closeAll);

// A tab of this size on the page, every console message and error going to `log`.
async function open(into, width, height, log) {
  const tab = await newTab(into, log, { width, height });
  await tab.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
  return tab;
}

async function saveScreenshot(name) {
  const file = join(artifactDir, `${name}.png`);
  await writeFile(file, await page.screenshot());
  return file;
}

const tolerance = 8;  // levels a channel may differ by, as in the GL tests

// Compares what the canvas shows with a screen picture drawn as the desktop draws it: the
// whole picture over the 1024x768 picture area, sampled with GL_LINEAR (columns 1:1,
// rows from 1,024 to 768 between texel centres). Returns the pixels off by more than
// the tolerance, and writes a picture of them (red) when there are any. Rows from
// `rows` down are left out.
async function pixelsOffFrom(pictureFile, name, rows = 768) {
  const shot = await page.screenshot({ clip: { x: 0, y: 0, width: 1024, height: 768 }, encoding: 'base64' });
  const picture = (await readFile(pictureFile)).toString('base64');
  const result = await page.evaluate(async (shotData, pictureData, limit, compared) => {
    const pixelsOf = async (data) => {
      const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes]), { colorSpaceConversion: 'none' });
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const shown = await pixelsOf(shotData);
    const source = await pixelsOf(pictureData);
    const marks = new Uint8ClampedArray(shown.data.length);
    let off = 0;
    let worst = 0;
    for (let y = 0; y < compared; ++y) {
      const v = Math.min(Math.max((y + 0.5) * source.height / 768 - 0.5, 0), source.height - 1);
      const row0 = Math.floor(v);
      const row1 = Math.min(row0 + 1, source.height - 1);
      const f = v - row0;
      for (let x = 0; x < 1024; ++x) {
        let bad = false;
        for (let c = 0; c < 3; ++c) {
          const above = source.data[(row0 * source.width + x) * 4 + c];
          const below = source.data[(row1 * source.width + x) * 4 + c];
          const expected = above + (below - above) * f;
          const difference = Math.abs(shown.data[(y * 1024 + x) * 4 + c] - expected);
          worst = Math.max(worst, difference);
          if (difference > limit + 0.5) bad = true;
        }
        marks.set(bad ? [255, 0, 0, 255] : [0, 0, 0, 255], (y * 1024 + x) * 4);
        if (bad) ++off;
      }
    }
    let marked = '';
    if (off > 0) {
      const canvas = new OffscreenCanvas(1024, 768);
      canvas.getContext('2d').putImageData(new ImageData(marks, 1024, 768), 0, 0);
      const blob = await canvas.convertToBlob({ type: 'image/png' });
      const bytes = new Uint8Array(await blob.arrayBuffer());
      for (let i = 0; i < bytes.length; i += 8192) marked += String.fromCharCode(...bytes.subarray(i, i + 8192));
      marked = btoa(marked);
    }
    return { off, worst: Math.round(worst), marked };
  }, shot, picture, tolerance, rows);
  if (result.off > 0) {
    await writeFile(join(artifactDir, `${name}-off.png`), Buffer.from(result.marked, 'base64'));
    await writeFile(join(artifactDir, `${name}-shown.png`), Buffer.from(shot, 'base64'));
  }
  return result;
}

test('the page shows the title without any console message', async () => {
  assert.equal(await page.title(), 'Plasmoria');
  await waitForTitle(page);
  assert.equal(await page.$eval('#canvas', (canvas) => canvas.hidden), false);
  assert.deepEqual(await canvasBox(page), { x: 0, y: 0, width: 1024, height: 768 });
  assert.equal(await page.$eval('#loading', (panel) => panel.hidden), true);
  await saveScreenshot('web-title');
  // The set-up game adds its daily stream's line at the title's foot (rows 730 on).
  const { off, worst } = await pixelsOffFrom(join(sourceDir, 'images/titlescreen.png'), 'web-title', 730);
  assert.equal(off, 0, `${off} pixels of the title are off by more than ${tolerance} levels (worst ${worst})`);
  assert.deepEqual(messages, []);
});

test('the first click starts the Web Audio music, decodes the chimes and shows the instructions', async () => {
  await waitForReady(page);
  await page.mouse.click(512, 384);
  await page.waitForFunction(() => {
    const audio = window.Module.plasmoriaAudio;
    return audio?.context?.state === 'running' && audio.music !== undefined;
  }, { timeout: waitMs });
  // To the sample: a decoder that kept the MP3's encoder delay and padding would add
  // 25 to 50 ms of silence at every wrap of the loop.
  const [seconds, rate] = await page.evaluate(() => [window.Module.plasmoriaAudio.music.duration,
                                                     window.Module.plasmoriaAudio.music.sampleRate]);
  assert.ok(Math.abs(seconds - 64) <= 1 / rate, `the music lasts ${seconds} s, not 64 s`);
  const channels = await page.evaluate(() => window.Module.plasmoriaAudio.music.numberOfChannels);
  assert.equal(channels, 2);
  // Both chimes are decoded too, ready for the first bred target and the finish.
  const sounds = { './audio/chime.wav': 1.6, './audio/finish.wav': 2.8 };
  await page.waitForFunction((names) => names.every((name) => window.Module.plasmoriaAudio.sounds?.[name]),
                              { timeout: waitMs }, Object.keys(sounds));
  for (const [name, expected] of Object.entries(sounds)) {
    const duration = await page.evaluate((file) => window.Module.plasmoriaAudio.sounds[file].duration, name);
    assert.ok(Math.abs(duration - expected) < 0.01, `${name} lasts ${duration} s, not ${expected} s`);
  }
  // The next frame draws the instructions; SwiftShader may take a while to show it.
  const instructions = join(sourceDir, 'images/instructions.png');
  let result = await pixelsOffFrom(instructions, 'web-instructions');
  const deadline = Date.now() + waitMs;
  while (result.off > 0 && Date.now() < deadline) result = await pixelsOffFrom(instructions, 'web-instructions');
  await saveScreenshot('web-instructions');
  assert.equal(result.off, 0, `${result.off} pixels of the instructions are off by more than ${tolerance} levels`);
  assert.deepEqual(messages, []);
});


// The cells as the game holds them now (platform/web/main.cpp, plasmoriaLookAtCells).
async function cells() {
  return page.evaluate(() => {
    window.Module._plasmoriaLookAtCells();
    return window.Module.plasmoriaCells;
  });
}

// Mean brightness, 0 .. 1, of a rectangle of the canvas as it shows now.
const brightness = (x, y, width, height) => canvasBrightness(page, x, y, width, height);


test('the second click starts play, and the stream carries cells into the lens', async () => {
  // The instructions are dark; the middle of the lens in play is pale water.
  assert.ok(await brightness(290, 234, 300, 300) < 0.7, 'the instructions were not showing');
  await page.mouse.click(60, 700);
  await eventually(async () => await brightness(290, 234, 300, 300) > 0.7, 'no pale lens');
  await eventually(async () => (await cells()).cells.some(inLens), 'no cell in the lens');
  await saveScreenshot('web-play');
  assert.deepEqual(messages, []);
});

// The farthest a cell swims in one frame, in canvas pixels: its own 5 world units a
// second and the stream's 8, over the longest step the clock takes (0.12 s), at 10.24
// pixels a world unit; and a pixel for rounding.
const oneSwim = (5 + 8) * 0.12 * 10.24 + 1;

test('a cell pressed and dragged slowly follows the pointer, and held still stays under it', async () => {
  const report = [];
  let kept = false;
  // A held cell can still die, refusing a mate: each attempt takes another cell.
  for (let attempt = 1; attempt <= 10 && !kept; ++attempt) {
    let inView = [];
    await eventually(async () => (inView = (await cells()).cells.filter(
      (cell) => Math.hypot(cell.x - lens.x, cell.y - lens.y) < 220)).length > 0, 'no cell in the middle of the lens');
    const target = inView[0];
    await page.mouse.move(target.x, target.y, { steps: 4 });
    await page.mouse.down();
    // The press takes the cell whose pick box holds the pointer, wherever it has swum
    // since the look; each frame puts it back at its offset from the pointer.
    let now;
    await within(3000, async () => (now = await cells()).held !== 0);
    const serial = now.held;
    if (serial === 0) {
      report.push(`attempt ${attempt}: the press at (${target.x.toFixed(0)}, ${target.y.toFixed(0)}) took no cell`);
      await page.mouse.up();
      continue;
    }
    const place = () => now.cells.find((cell) => cell.serial === serial);
    // The held cell's offset from the pointer, as the drag keeps it.
    const offset = { x: now.anchor.x - target.x, y: now.anchor.y - target.y };
    // Slowly, 80 pixels toward the lens's middle, a few pixels a frame.
    const towards = Math.sign(lens.x - target.x) || 1;
    const end = { x: target.x + 80 * towards, y: target.y };
    for (let step = 1; step <= 20; ++step) {
      await page.mouse.move(target.x + 4 * step * towards, target.y);
      await sleep(50);
    }
    let lost = '';
    const still = Date.now();
    while (!lost && Date.now() - still < 2000) {
      await sleep(200);
      now = await cells();
      const cell = place();
      if (!cell) {
        lost = 'it died';
      } else if (now.held !== serial) {
        lost = `the drag let go of it for ${now.held}`;
      } else if (Math.hypot(now.anchor.x - end.x - offset.x, now.anchor.y - end.y - offset.y) > 2) {
        lost = `the drag put it at (${now.anchor.x.toFixed(0)}, ${now.anchor.y.toFixed(0)}), ` +
               `(${(end.x + offset.x).toFixed(0)}, ${(end.y + offset.y).toFixed(0)}) expected`;
      } else if (Math.hypot(cell.x - now.anchor.x, cell.y - now.anchor.y) > oneSwim) {
        // Between two frames a held cell is where the drag put it plus one frame's swim.
        lost = `it was drawn at (${cell.x.toFixed(0)}, ${cell.y.toFixed(0)}), ` +
               `${Math.hypot(cell.x - now.anchor.x, cell.y - now.anchor.y).toFixed(0)} pixels from where the drag put it`;
      }
    }
    await saveScreenshot('web-held');
    await page.mouse.up();
    if (!lost) assert.ok(await within(3000, async () => (await cells()).held === 0), 'the release did not let the cell go');
    report.push(`attempt ${attempt}: cell ${serial} ${lost ? `lost: ${lost}` : 'kept'}`);
    kept = !lost;
  }
  assert.ok(kept, `no cell stayed under the pointer: ${report.join('; ')}`);
  assert.deepEqual(messages, []);
});

test('a hovered cell shows its likeness beside the targets, and open water the hint', async () => {
  // The opaque panel between the two targets: the hint "Point at a cell" until a cell is
  // picked, the likeness table while one is. A frame after the pick shows it.
  const panel = [866, 286, 128, 188];
  const frameDrawn = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const pickedAt = async (x, y, wanted) => {
    await page.mouse.move(x, y, { steps: 4 });
    let selected = 0;
    await within(2000, async () => wanted(selected = (await cells()).selected));
    await frameDrawn();
    return selected;
  };
  // A corner of the field beyond the lens, where no cell is picked.
  await eventually(async () => (await pickedAt(20, 20, (serial) => serial === 0)) === 0,
                   'a cell stayed picked over the corner');
  const hint = await brightness(...panel);
  await saveScreenshot('web-hint');
  let likeness;
  for (let attempt = 0; attempt < 10 && likeness === undefined; ++attempt) {
    const inView = (await cells()).cells.filter(inLens);
    const picked = inView.length > 0 && (await pickedAt(inView[0].x, inView[0].y, (serial) => serial !== 0));
    if (picked) likeness = await brightness(...panel);
  }
  assert.ok(likeness !== undefined, 'no hovered cell was picked');
  await saveScreenshot('web-likeness');
  assert.ok(Math.abs(likeness - hint) > 0.01, `the panel kept its look (brightness ${hint} and ${likeness})`);
  assert.deepEqual(messages, []);
});

test('Escape closes the keys list, then the notebook, and play goes on; with nothing open it pauses', async () => {
  const moving = async (what) => {
    const before = JSON.stringify((await look(page)).cells);
    await eventually(async () => JSON.stringify((await look(page)).cells) !== before, `play did not go on ${what}`);
  };
  await page.keyboard.press('F1');
  await eventually(async () => (await look(page)).keys, 'F1 showed no keys');
  await page.keyboard.press('l');
  await eventually(async () => (await look(page)).notebook, 'L opened no notebook');
  await page.keyboard.press('Escape');
  await eventually(async () => !(await look(page)).keys, 'Escape left the keys list');
  assert.equal((await look(page)).notebook, true, 'one Escape closed the notebook too');
  await page.keyboard.press('Escape');
  await eventually(async () => !(await look(page)).notebook, 'Escape left the notebook');
  assert.equal((await look(page)).paused, false);
  await moving('after the notebook');
  await page.keyboard.press('Escape');
  await eventually(async () => (await look(page)).paused, 'Escape with nothing open did not pause');
  assert.equal(await page.$eval('#pause', (button) => button.getAttribute('aria-pressed')), 'true');
  assert.equal(await page.$eval('#ended', (panel) => panel.hidden), true, 'Escape ended the game');
  await page.keyboard.press('p');
  await moving('after P');
  assert.deepEqual(messages, []);
});

test('the end button asks "End this stream?", and "Play again" starts a new stream with nothing downloaded', async () => {
  const requests = [];
  const note = (request) => requests.push(request.url());
  page.on('request', note);
  const streams = (await look(page)).streams;
  // Escape, or "Keep playing", answers no: play goes on as it was.
  await page.click('#end-stream');
  await page.waitForFunction(() => document.getElementById('end-question').open, { timeout: waitMs });
  assert.match(await page.$eval('#end-question', (dialog) => dialog.textContent), /End this stream\?/);
  await saveScreenshot('web-end-question');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.getElementById('end-question').open, { timeout: waitMs });
  let now = await look(page);
  assert.deepEqual([now.playing, now.paused, now.streams], [true, false, streams], 'Escape on the question ended something');
  const before = JSON.stringify(now.cells);
  await eventually(async () => JSON.stringify((await look(page)).cells) !== before, 'play did not go on after the question');
  await page.click('#end-stream');
  await page.waitForFunction(() => document.getElementById('end-question').open, { timeout: waitMs });
  await page.click('#end-yes');
  await page.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: waitMs });
  assert.equal(await page.$eval('#canvas', (canvas) => canvas.hidden), true);
  assert.match(await page.$eval('#ended', (panel) => panel.textContent), /ended/);
  await saveScreenshot('web-ended');
  await page.click('#again');
  await waitForPlay(page);
  await eventually(async () => (await look(page)).streams === streams + 1, 'Play again started no new stream');
  now = await look(page);
  assert.deepEqual([now.paused, now.bred], [false, [0, 0]]);
  const fresh = JSON.stringify(now.cells);
  await eventually(async () => JSON.stringify((await look(page)).cells) !== fresh, 'the new stream does not flow');
  assert.equal(await page.$eval('#ended', (panel) => panel.hidden), true);
  assert.equal(await page.evaluate(() => window.Module.plasmoriaAudio.context.state), 'running');
  page.off('request', note);
  assert.deepEqual(requests, [], 'Play again downloaded');
  assert.deepEqual(messages, []);
});

test('the finish shows its banner over the lens and both slots done', async () => {
  // The benchmark's page draws the play field with the game's own frame; with ?finish it
  // shows the finish as a player reaches it, after 83.4 s of play.
  const log = [];
  const shots = {};
  for (const [name, query] of [['web-finish', '&finish=83.4'], ['web-before-finish', '']]) {
    const tab = await browser.newPage();
    await tab.setViewport({ width: 1024, height: 768 });
    tab.on('console', (message) => log.push(`${message.type()}: ${message.text()}`));
    tab.on('pageerror', (error) => log.push(`pageerror: ${error.message}`));
    await tab.goto(`http://127.0.0.1:${server.address().port}/bench/?cells=12&seconds=1${query}`, { timeout: waitMs });
    await tab.waitForFunction(() => window.plasmoriaBench !== undefined, { timeout: waitMs });
    shots[name] = await tab.screenshot({ encoding: 'base64' });
    await writeFile(join(artifactDir, `${name}.png`), Buffer.from(shots[name], 'base64'));
    await tab.close();
  }
  // The banner: a dark plate across the lens's upper half, its text pale; the done
  // plates: the top of each slot.
  const darkShare = await page.evaluate(async (finished, before) => {
    const share = async (data, x, y, width, height) => {
      const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes]));
      const canvas = new OffscreenCanvas(width, height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, x, y, width, height, 0, 0, width, height);
      const pixels = context.getImageData(0, 0, width, height).data;
      let dark = 0;
      for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] < 150) ++dark;
      return dark / (width * height);
    };
    return {
      banner: [await share(finished, 110, 262, 660, 46), await share(before, 110, 262, 660, 46)],
      slot: [await share(finished, 862, 58, 120, 24), await share(before, 862, 58, 120, 24)],
    };
  }, shots['web-finish'], shots['web-before-finish']);
  assert.ok(darkShare.banner[0] > 0.5 && darkShare.banner[1] < 0.2,
            `banner dark shares ${darkShare.banner} (with the finish, without)`);
  assert.ok(darkShare.slot[0] > darkShare.slot[1] + 0.2, `slot dark shares ${darkShare.slot}`);
  assert.deepEqual(log, []);
});

test('a wide tab letterboxes the canvas, centred at 4:3 beside the controls, and the pointer still finds the cells', async () => {
  const log = [];
  const wide = await open(browser, 1280, 720, log);
  await waitForTitle(wide);
  const box = await canvasBox(wide);
  // 960 by 720, and the bar's 44 pixels beside it, the two centred together.
  assert.deepEqual(box, { x: (1280 - 960 - desktopBar) / 2, y: 0, width: 960, height: 720 });
  const bar = await wide.$eval('#controls', (controls) => controls.getBoundingClientRect().toJSON());
  assert.ok(bar.x >= box.x + box.width, `the bar (${bar.x}) lies over the picture`);
  const look = () => wide.evaluate(() => {
    window.Module._plasmoriaLookAtCells();
    return window.Module.plasmoriaCells;
  });
  // Presses count once the set-up is done; then two reach play.
  await waitForReady(wide);
  await wide.mouse.click(box.x + 40, 700);
  await wide.mouse.click(box.x + 40, 700);
  await waitForPlay(wide);
  // Hovering a cell in the lens picks that cell: the pointer is mapped through the
  // letterbox (the cell may swim on between the look and the hover: then another try).
  let picked = false;
  const deadline = Date.now() + waitMs;
  while (!picked && Date.now() < deadline) {
    const cell = (await look()).cells.find(inLens);
    if (!cell) {
      await sleep(200);
      continue;
    }
    const point = toTab(box, cell);
    await wide.mouse.move(point.x, point.y, { steps: 3 });
    picked = await within(2000, async () => (await look()).selected === cell.serial);
  }
  await writeFile(join(artifactDir, 'web-letterbox.png'), await wide.screenshot());
  await wide.close();
  assert.ok(picked, 'no hovered cell was picked in the letterboxed canvas');
  assert.deepEqual(log, []);
});

test('without WebGL the page says so instead of loading the game', async () => {
  const log = [];
  const tab = await open(await launch(['--disable-3d-apis']), 1024, 768, log);
  // The page looks for WebGL once it has painted the title's poster.
  await tab.waitForFunction(() => !document.getElementById('no-webgl').hidden, { timeout: waitMs });
  assert.equal(await tab.$eval('#canvas', (canvas) => canvas.hidden), true);
  assert.match(await tab.$eval('#no-webgl', (panel) => panel.textContent), /WebGL/);
  // The downloads that started meanwhile are stopped: the game's code never runs.
  assert.equal(await tab.evaluate(() => document.querySelectorAll('script[src]').length), 0);
  assert.equal(await tab.evaluate(() => window.Module._plasmoriaPointer), undefined);
  await writeFile(join(artifactDir, 'web-no-webgl.png'), await tab.screenshot());
  assert.deepEqual(log.filter((line) => !line.startsWith('requestfailed:')), []);
});

test('a mouse player downloads at most 4 MB, gzipped', () => {
  // The page and what it downloads for a mouse at one picture pixel a screen pixel (the
  // touch screens and the 2x set are other variants).
  const page = readFileSync(join(buildDir, 'index.html'), 'utf8');
  const files = JSON.parse(/<script type="application\/json" id="plasmoria-files">(.*?)<\/script>/s.exec(page)[1]);
  const urls = files.entries.filter((entry) => entry.input !== 'touch' && !entry.scale).map((entry) => entry.url);
  const bytes = [...urls, files.icon, 'index.html'].reduce(
    (sum, file) => sum + gzipSync(readFileSync(join(buildDir, file)), { level: 9 }).length, 0);
  assert.ok(bytes <= 4e6, `${bytes} bytes gzipped`);
});

test('the controls bar hides, giving the picture its room, and stays hidden after a reload', async () => {
  const log = [];
  const tab = await open(browser, 1024, 768, log);
  await waitForTitle(tab);
  const shown = await canvasBox(tab);
  assert.equal(shown.width, 1024 - desktopBar);
  await tab.click('#hide-controls');
  assert.equal((await canvasBox(tab)).width, 1024);
  const visible = await tab.$$eval('#controls button', (all) => all.filter((button) => button.offsetParent !== null)
    .map((button) => button.getAttribute('aria-label')));
  assert.deepEqual(visible, ['Show the controls']);
  await tab.reload({ waitUntil: 'load', timeout: waitMs });
  await waitForTitle(tab);
  assert.equal((await canvasBox(tab)).width, 1024);
  await tab.click('#hide-controls');
  assert.equal((await canvasBox(tab)).width, 1024 - desktopBar);
  await tab.close();
  assert.deepEqual(log, []);
});
