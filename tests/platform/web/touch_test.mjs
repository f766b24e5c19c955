// The page on an emulated phone (touch, device pixel ratio 2), held sideways and upright:
// taps move through the screens, a finger held on a cell keeps it, a tap carries one and
// the next puts it down, the controls bar
// beside the picture has finger-sized named buttons that give the game their keys, an
// upright phone is asked to turn, and nothing reaches the console. Then, on a desktop
// tab: Enter and Space move on, the keys alone (Tab, Enter, arrows) play to a child,
// axe-core finds no violation of any level, and a hidden tab stops the audio's clock and
// play and shows the Pause button pressed. By touch alone the notebook opens from the bar,
// keeps a page and goes back to play.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { canvasBox, checkBuild, closeAll, eventually, framesPass, inLens, launch, lens, look, newTab, saveScreenshot, sleep,
         sourceDir, startServer, timersPass, toTab, urlOf, waitForPlay, waitForReady, waitForTitle, waitMs,
         within } from './page_support.mjs';

let server;
let browser;

before(async () => {
  await checkBuild();
  server = await startServer();
  browser = await launch();
});

after(closeAll);

// The keys the bar's buttons give, by the buttons' names (platform/web/index.html).
const keyOfButton = { Pause: 112, Mute: 109, 'New stream': 110, 'Lab notebook': 108 };

async function phone(width, height, log) {
  const tab = await newTab(browser, log, { width, height });
  await tab.emulate({
    viewport: { width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: width > height },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
  });
  await tab.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
  await waitForTitle(tab);
  return tab;
}

// The bar's buttons: name, box (CSS pixels), key.
const buttons = (tab) => tab.$$eval('#controls button', (all) => all.map((button) => ({
  name: button.getAttribute('aria-label'), key: button.dataset.key ? Number(button.dataset.key) : null,
  box: button.getBoundingClientRect().toJSON(), shown: button.offsetParent !== null,
})));

const tapAt = async (tab, point) => tab.touchscreen.tap(point.x, point.y);

for (const [width, height] of [[844, 390], [390, 844]]) {
  const upright = height > width;
  test(`a ${width}x${height} phone: taps reach play, a held finger keeps a cell, the bar's buttons give their keys`, async () => {
    const log = [];
    const tab = await phone(width, height, log);
    assert.equal(await tab.evaluate(() => matchMedia('(pointer: coarse)').matches), true, 'no coarse pointer');
    const box = await canvasBox(tab);

    // Upright, the page asks to turn the phone, over the dimmed picture; a tap plays on.
    assert.equal(await tab.$eval('#turn', (prompt) => prompt.hidden), !upright);
    if (upright) {
      assert.match(await tab.$eval('#turn', (prompt) => prompt.textContent), /Turn your phone for a bigger view/);
      await saveScreenshot(tab, 'phone-portrait-turn');
      await tapAt(tab, { x: width / 2, y: height / 2 });
      await tab.waitForFunction(() => document.getElementById('turn').hidden, { timeout: waitMs });
      assert.equal(await look(tab).then((cells) => cells.screen), 0, 'the tap on the prompt reached the game');
    }

    // The bar: beside the picture, each button named and at least 44 pixels square (the
    // Share button shows only once a run is finished).
    const bar = (await buttons(tab)).filter((button) => button.shown);
    assert.equal(bar.length, 7);
    for (const button of bar) {
      assert.ok(button.name, 'a button without a name');
      assert.ok(button.box.width >= 44 && button.box.height >= 44,
                `${button.name}: ${button.box.width}x${button.box.height} CSS pixels`);
      const beside = upright ? button.box.y >= box.y + box.height : button.box.x >= box.x + box.width;
      assert.ok(beside, `${button.name} lies over the picture`);
    }

    // Taps move through the screens (presses count once the set-up is done).
    await waitForReady(tab);
    const corner = toTab(box, { x: 60, y: 700 });
    await tapAt(tab, corner);
    await eventually(async () => (await look(tab)).screen === 1, 'no instructions after a tap');
    await tapAt(tab, corner);
    await waitForPlay(tab);

    // A finger held on a cell keeps it for 2 s, where the drag puts it.
    let kept = false;
    const report = [];
    for (let attempt = 1; attempt <= 10 && !kept; ++attempt) {
      let inView = [];
      await eventually(async () => (inView = (await look(tab)).cells.filter(
        (cell) => Math.hypot(cell.x - lens.x, cell.y - lens.y) < 220)).length > 0, 'no cell in the middle of the lens');
      const finger = toTab(box, inView[0]);
      await tab.touchscreen.touchStart(finger.x, finger.y);
      let now;
      await within(3000, async () => (now = await look(tab)).held !== 0);
      const serial = now.held;
      if (serial === 0) {
        await tab.touchscreen.touchEnd();
        report.push(`attempt ${attempt}: the touch took no cell`);
        continue;
      }
      const anchor = now.anchor;
      let lost = '';
      const start = Date.now();
      while (!lost && Date.now() - start < 2000) {
        await sleep(200);
        now = await look(tab);
        if (!now.cells.some((cell) => cell.serial === serial)) lost = 'it died';
        else if (now.held !== serial) lost = `the finger let go of it for ${now.held}`;
        else if (Math.hypot(now.anchor.x - anchor.x, now.anchor.y - anchor.y) > 2) lost = 'the drag moved it';
      }
      if (!upright && !lost) await saveScreenshot(tab, 'phone-landscape-held');
      await tab.touchscreen.touchEnd();
      if (!lost) assert.ok(await within(3000, async () => (await look(tab)).held === 0), 'lifting the finger kept the cell');
      report.push(`attempt ${attempt}: cell ${serial} ${lost ? `lost: ${lost}` : 'kept'}`);
      kept = !lost;
    }
    assert.ok(kept, `no cell stayed under the finger: ${report.join('; ')}`);
    if (!upright) await saveScreenshot(tab, 'phone-landscape-play');

    // Sideways: a tap on a cell picks it up with no finger held; a tap 150 picture pixels
    // away puts it down there, and it drifts on with the stream.
    if (!upright) {
      let carried = '';
      const tries = [];
      for (let attempt = 1; attempt <= 10 && !carried; ++attempt) {
        let inView = [];
        await eventually(async () => (inView = (await look(tab)).cells.filter(
          (cell) => Math.hypot(cell.x - lens.x, cell.y - lens.y) < 200)).length > 0, 'no cell in the middle of the lens');
        const cell = inView[0];
        await tapAt(tab, toTab(box, cell));
        let now;
        await within(3000, async () => (now = await look(tab)).carried);
        if (!now.carried) {
          tries.push(`attempt ${attempt}: the tap carried no cell`);
          continue;
        }
        const serial = now.held;
        const to = { x: cell.x + (cell.x > lens.x ? -150 : 150), y: cell.y };
        await sleep(2000);
        now = await look(tab);
        if (now.held !== serial || !now.carried) {
          tries.push(`attempt ${attempt}: cell ${serial} let go of (${now.held}; a refused mating kills it)`);
          if (now.carried) await tapAt(tab, toTab(box, to));
          continue;
        }
        await saveScreenshot(tab, 'phone-landscape-carried');
        await tapAt(tab, toTab(box, to));
        await within(3000, async () => !(now = await look(tab)).carried);
        assert.equal(now.carried, false, 'the second tap left the cell carried');
        assert.equal(now.held, 0, 'the second tap left a drag');
        const put = now.cells.find((each) => each.serial === serial);
        if (!put) {
          tries.push(`attempt ${attempt}: cell ${serial} died as it was put down`);
          continue;
        }
        assert.ok(Math.hypot(put.x - to.x, put.y - to.y) < 60,
                  `cell ${serial} put down at (${put.x}, ${put.y}), not at the tap (${to.x}, ${to.y})`);
        let drifted = false;
        await within(5000, async () => {
          const later = (await look(tab)).cells.find((each) => each.serial === serial);
          drifted = !later || later.x < put.x - 5;
          return drifted;
        });
        assert.ok(drifted, `cell ${serial} stayed where the tap put it`);
        carried = `cell ${serial} carried from (${cell.x}, ${cell.y}) and put down at (${put.x}, ${put.y})`;
      }
      assert.ok(carried, `no tap carried a cell: ${tries.join('; ')}`);
    }

    // Each button gives the game its key, through the keyboard's handler.
    const keysBefore = await tab.evaluate(() => (window.Module.plasmoriaKeys || []).length);
    const order = ['Pause', 'Mute', 'New stream', 'Lab notebook'];
    for (const name of order) {
      const button = bar.find((each) => each.name === name);
      assert.equal(button.key, keyOfButton[name], `${name} gives ${button.key}`);
      await tapAt(tab, { x: button.box.x + button.box.width / 2, y: button.box.y + button.box.height / 2 });
    }
    const keys = await tab.evaluate(() => window.Module.plasmoriaKeys);
    assert.deepEqual(keys.slice(keysBefore), order.map((name) => keyOfButton[name]));
    await eventually(async () => (await look(tab)).notebook, 'the notebook button opened no notebook');
    await tab.close();
    assert.deepEqual(log, []);
  });
}

// The keyboard alone plays on: Tab to a cell, Enter picks it up, the arrows carry it to
// the nearest other cell until a child of the player's is bred (or it dies: Tab on).
async function playToAChildWithKeys(tab) {
  const held = new Set();
  const hold = async (want) => {
    for (const key of ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown']) {
      if (want.has(key) && !held.has(key)) await tab.keyboard.down(key);
      if (!want.has(key) && held.has(key)) await tab.keyboard.up(key);
    }
    held.clear();
    for (const key of want) held.add(key);
  };
  let now = await look(tab);
  let tabs = 0;
  let carries = 0;
  let screenshot = false;
  const start = Date.now();
  while (now.children === 0 && Date.now() - start < 45000) {
    if (!now.carried) {
      await hold(new Set());
      await tab.keyboard.press('Tab');
      await tab.keyboard.press('Enter');
      tabs += 1;
      await within(1000, async () => (now = await look(tab)).carried);
      carries += now.carried ? 1 : 0;
      continue;
    }
    const carried = now.cells.find((cell) => cell.serial === now.held);
    const others = now.cells.filter((cell) => cell.serial !== now.held && inLens(cell));
    if (!carried || others.length === 0) {
      now = await look(tab);
      continue;
    }
    const partner = others.reduce((a, b) => (Math.hypot(a.x - carried.x, a.y - carried.y) <=
                                             Math.hypot(b.x - carried.x, b.y - carried.y) ? a : b));
    const want = new Set();
    if (partner.x < carried.x - 8) want.add('ArrowLeft');
    if (partner.x > carried.x + 8) want.add('ArrowRight');
    if (partner.y < carried.y - 8) want.add('ArrowUp');  // picture pixels grow downwards
    if (partner.y > carried.y + 8) want.add('ArrowDown');
    await hold(want);
    if (!screenshot && want.size > 0) {
      await saveScreenshot(tab, 'keyboard-carried');
      screenshot = true;
    }
    now = await look(tab);
  }
  await hold(new Set());
  assert.ok(now.children > 0, `no child bred with the keys in 45 s: ${tabs} Tab and Enter, ${carries} carried`);
  return `${tabs} Tab and Enter, ${carries} carried`;
}


// Every text the latest frame wrote, checked against the least readable size at the
// picture's size in the tab: capitals of 6.5 CSS pixels, a line (the glyphs' font size,
// 36/26 of the capitals in the game's glyph atlas) of 9.
async function textsTooSmall(tab, box, what) {
  const texts = await tab.evaluate(() => {
    window.Module._plasmoriaLookAtTexts();
    return window.Module.plasmoriaTexts;
  });
  assert.ok(texts.length > 0, `${what}: no text drawn`);
  const scale = box.width / 1024;  // CSS pixels a picture pixel
  return texts.filter((text) => text.capitals * scale < 6.5 || text.capitals * 36 / 26 * scale < 9)
    .map((text) => `${what}: "${text.text}" ${(text.capitals * scale).toFixed(2)} CSS px capitals`);
}

test('by touch alone: the notebook from the bar, a page saved and back to play, in words for a finger', async () => {
  const log = [];
  const tab = await phone(844, 390, log);
  const box = await canvasBox(tab);
  await waitForReady(tab);
  const corner = toTab(box, { x: 60, y: 700 });
  await tapAt(tab, corner);
  await eventually(async () => (await look(tab)).screen === 1, 'no instructions after a tap');
  await tapAt(tab, corner);
  await waitForPlay(tab);
  assert.equal((await look(tab)).touch, true, 'the game does not know the finger');
  await saveScreenshot(tab, 'phone-landscape-words');
  const small = [];
  // A cell pointed at shows its likeness on the plaque, in letters large enough too.
  let likeness = false;
  for (let attempt = 1; attempt <= 8 && !likeness; ++attempt) {
    let inView = [];
    await eventually(async () => (inView = (await look(tab)).cells.filter(
      (cell) => Math.hypot(cell.x - lens.x, cell.y - lens.y) < 250)).length > 0, 'no cell in the middle of the lens');
    const finger = toTab(box, inView[0]);
    await tab.touchscreen.touchStart(finger.x, finger.y);
    if (await within(3000, async () => (await look(tab)).selected !== 0)) {
      await framesPass(tab, 2);
      small.push(...await textsTooSmall(tab, box, 'the likeness'));
      await saveScreenshot(tab, 'phone-landscape-likeness');
      likeness = true;
    }
    await tab.touchscreen.touchEnd();
  }
  assert.ok(likeness, 'no touched cell showed its likeness');
  await framesPass(tab, 2);
  small.push(...await textsTooSmall(tab, box, 'in play'));
  const centre = async (selector) => tab.$eval(selector, (element) => {
    const rect = element.getBoundingClientRect();
    return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2, width: rect.width, height: rect.height };
  });
  // A touch player's message: the pause says to tap.
  await tapAt(tab, await centre('#pause'));
  await eventually(async () => (await look(tab)).paused, 'the Pause button did not pause');
  await framesPass(tab, 5);
  await saveScreenshot(tab, 'phone-landscape-paused');
  small.push(...await textsTooSmall(tab, box, 'paused'));
  await tapAt(tab, await centre('#pause'));
  await eventually(async () => !(await look(tab)).paused, 'the Pause button did not play on');

  await tapAt(tab, await centre('#notebook'));
  await eventually(async () => (await look(tab)).notebook, 'the bar opened no notebook');
  await tab.waitForFunction(() => !document.getElementById('notebook-buttons').hidden, { timeout: waitMs });
  assert.equal(await tab.$eval('#notebook', (button) => button.getAttribute('aria-pressed')), 'true');
  await framesPass(tab, 5);
  await saveScreenshot(tab, 'phone-landscape-notebook');
  small.push(...await textsTooSmall(tab, box, 'the notebook'));
  assert.deepEqual(small, [], 'texts too small to read at 844x390');
  for (const id of ['#notebook-back', '#notebook-save']) {
    const button = await centre(id);
    assert.ok(button.width >= 44 && button.height >= 44, `${id}: ${button.width}x${button.height} CSS pixels`);
  }
  const saved = log.length;
  await tapAt(tab, await centre('#notebook-save'));
  await eventually(async () => log.slice(saved).some((line) => /notebook page saved: plasmoria-notebook-.*\.png/.test(line)),
                   'Save page kept no page');
  assert.equal((await look(tab)).notebook, true, 'saving closed the notebook');
  await tapAt(tab, await centre('#notebook-back'));
  await eventually(async () => !(await look(tab)).notebook, 'Back to play left the notebook open');
  await tab.waitForFunction(() => document.getElementById('notebook-buttons').hidden, { timeout: waitMs });
  const now = await look(tab);
  assert.equal(now.paused, false);
  const before = JSON.stringify(now.cells);
  await eventually(async () => JSON.stringify((await look(tab)).cells) !== before, 'play did not go on');
  await tab.close();
  assert.deepEqual(log.filter((line) => !/notebook page saved/.test(line)), []);
});

test('on a desktop tab, Enter then Enter reaches play, Space moves on too, and the keys alone play to a child', async () => {
  const log = [];
  for (const key of ['Enter', 'Space']) {
    const tab = await newTab(browser, log);
    await tab.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
    await waitForReady(tab);
    await tab.keyboard.press(key);
    await eventually(async () => (await look(tab)).screen === 1, `${key} left no title`);
    await tab.keyboard.press(key);
    await waitForPlay(tab);
    if (key === 'Enter') {
      // The right arrow held carries a cell right at its steady pace (184 picture pixels a second).
      let moved = '';
      for (let attempt = 1; attempt <= 5 && !moved; ++attempt) {
        await tab.keyboard.press('Tab');
        await tab.keyboard.press('Enter');
        let now;
        if (!(await within(3000, async () => (now = await look(tab)).carried))) continue;
        const serial = now.held;
        const from = now.cells.find((cell) => cell.serial === serial);
        await tab.keyboard.down('ArrowRight');
        await within(3000, async () => {
          const at = (now = await look(tab)).cells.find((cell) => cell.serial === serial);
          return !at || !now.carried || at.x - from.x > 90;
        });
        await tab.keyboard.up('ArrowRight');
        const to = now.cells.find((cell) => cell.serial === serial);
        if (now.carried && to && to.x - from.x > 90) {
          await saveScreenshot(tab, 'keyboard-carried');
          moved = `cell ${serial} from x ${from.x} to ${to.x}`;
        }
        await tab.keyboard.press('Enter');
        assert.ok(await within(3000, async () => !(await look(tab)).carried), 'Enter left the cell carried');
      }
      assert.ok(moved, 'the right arrow never carried a cell right');
      console.log(`keys: ${moved}; to a child: ${await playToAChildWithKeys(tab)}`);
      // Escape with a cell carried puts it down and plays on.
      await tab.keyboard.press('Tab');
      await tab.keyboard.press('Enter');
      if (await within(3000, async () => (await look(tab)).carried)) {
        await tab.keyboard.press('Escape');
        assert.ok(await within(3000, async () => !(await look(tab)).carried), 'Escape left the cell carried');
        assert.equal(await tab.$eval('#ended', (ended) => ended.hidden), true, 'Escape with a cell carried ended the game');
      }
    }
    await tab.close();
  }
  assert.deepEqual(log, []);
});

test('axe-core finds no violation of any level on the title, in play, over the notebook and the keys, at the end', async () => {
  const log = [];
  const axe = join(sourceDir, 'node_modules', 'axe-core', 'axe.min.js');
  const check = async (tab, what) => {
    if (!(await tab.evaluate(() => window.axe !== undefined))) await tab.addScriptTag({ path: axe });
    // Every rule axe-core has, best practices included, whatever their level.
    const violations = await tab.evaluate(async () => (await window.axe.run(document)).violations.map(
      (violation) => `${violation.id} (${violation.impact}): ${violation.nodes.map((node) => node.target).join(', ')}`));
    assert.deepEqual(violations, [], what);
  };
  const desktop = await newTab(browser, log);
  await desktop.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
  await waitForReady(desktop);
  await check(desktop, 'the title');
  assert.equal(await desktop.$eval('#canvas', (canvas) => [canvas.getAttribute('role'), canvas.getAttribute('aria-label')].join()),
               'application,Plasmoria, the game');
  await desktop.keyboard.press('Enter');
  await desktop.keyboard.press('Enter');
  await waitForPlay(desktop);
  await check(desktop, 'in play');
  await desktop.keyboard.press('l');
  await eventually(async () => (await look(desktop)).notebook, 'L opened no notebook');
  await check(desktop, 'the notebook');
  await desktop.keyboard.press('Escape');
  await desktop.keyboard.press('F1');
  await eventually(async () => (await look(desktop)).keys && !(await look(desktop)).notebook, 'F1 showed no keys');
  await check(desktop, 'the keys');
  await desktop.click('#end-stream');
  await desktop.waitForFunction(() => document.getElementById('end-question').open, { timeout: waitMs });
  await check(desktop, 'the question');
  await desktop.click('#end-yes');
  await desktop.waitForFunction(() => !document.getElementById('ended').hidden, { timeout: waitMs });
  await check(desktop, 'the end');
  await desktop.close();
  const upright = await phone(390, 844, log);
  await check(upright, 'the turn prompt');
  await upright.close();
  assert.deepEqual(log, []);
});

test('a hidden tab suspends the audio and stops play until the player presses', async () => {
  const log = [];
  const tab = await newTab(browser, log);
  await tab.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
  await waitForReady(tab);
  await tab.mouse.click(60, 700);
  await tab.mouse.click(60, 700);
  await waitForPlay(tab);
  await tab.waitForFunction(() => window.Module.plasmoriaAudio.music !== undefined &&
                            window.Module.plasmoriaAudio.context.state === 'running', { timeout: waitMs });
  const audioTime = () => tab.evaluate(() => window.Module.plasmoriaAudio.context.currentTime);
  const places = async () => JSON.stringify((await look(tab)).cells);
  // Another tab in front hides this one.
  const other = await browser.newPage();
  await other.bringToFront();
  await tab.waitForFunction(() => document.visibilityState === 'hidden' &&
                            window.Module.plasmoriaAudio.context.state === 'suspended', { timeout: waitMs });
  const hidden = { audio: await audioTime(), cells: await places() };
  // Its frames have stopped; 90 turns of its timers (1.5 s and more) pass, over which
  // nothing may move.
  await timersPass(tab, 90);
  assert.equal(await audioTime(), hidden.audio, 'the audio clock ran on in the hidden tab');
  assert.equal(await places(), hidden.cells, 'the cells moved in the hidden tab');
  // Back in front: still paused, and says so, until the player presses.
  await tab.bringToFront();
  await other.close();
  await tab.waitForFunction(() => document.visibilityState === 'visible' &&
                            !document.getElementById('paused').hidden, { timeout: waitMs });
  assert.equal(await tab.$eval('#pause', (button) => button.getAttribute('aria-pressed')), 'true',
               'the Pause button does not show the hidden tab\'s pause');
  // Its frames run again: over 30 of them (half a second and more) nothing may move.
  await framesPass(tab, 30);
  assert.equal(await audioTime(), hidden.audio, 'the audio went on before a press');
  assert.equal(await places(), hidden.cells, 'play went on before a press');
  await saveScreenshot(tab, 'web-paused');
  await tab.click('#go-on');
  await tab.waitForFunction(() => window.Module.plasmoriaAudio.context.state === 'running', { timeout: waitMs });
  await eventually(async () => (await places()) !== hidden.cells, 'play did not go on after the press');
  assert.equal(await tab.$eval('#paused', (overlay) => overlay.hidden), true);
  await tab.close();
  assert.deepEqual(log, []);
});
