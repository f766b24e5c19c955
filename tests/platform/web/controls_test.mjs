// The player's controls on the page, from the keyboard and the bar: P and Space pause
// play and a press plays on, M mutes the music and is remembered over a reload, F11 puts
// the page in full screen and takes it out, a game left full screen asks again at the
// player's first press, N starts a new stream, the bar's Pause and Mute buttons do
// what their keys do and show it, G's speed and C's calm motion are kept, and calm
// motion follows the browser's reduced motion until the player chooses. Each test has a browser context of its own, so that
// what one keeps in localStorage no other sees.
// Usage: node --test tests/platform/web/controls_test.mjs (BUILD_WEB_DIR, ARTIFACT_DIR from the environment).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { canvasBrightness, checkBuild, closeAll, eventually, framesPass, inLens, launch, look, lookQuietly, newTab,
         saveScreenshot, startServer, urlOf, waitForPlay, waitForReady, waitMs, within } from './page_support.mjs';

let server;
let browser;

before(async () => {
  await checkBuild();
  server = await startServer();
  browser = await launch();
});

after(closeAll);

// The middle of the lens: pale water in play, darkened while paused (render/overlay_draw.cpp).
const lensMiddle = [290, 234, 300, 300];
// The corner where the muted speaker's plate is drawn.
const speakerCorner = [14, 716, 60, 40];
// The music's fades (platform/music_player.h): in over 400 ms, out over 300 ms.
const fadeInMs = 400;

// A tab in a context of its own, on the title.
async function openTab(log) {
  const context = await browser.createBrowserContext();
  const tab = await newTab(context, log);
  await tab.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
  return { context, tab };
}

// Two presses on the canvas, once the set-up is done, reach play; the first starts the
// audio. Then waits for the music to be heard in full.
async function openInPlay(log) {
  const opened = await openTab(log);
  const { tab } = opened;
  await waitForReady(tab);
  await tab.mouse.click(60, 700);
  await tab.mouse.click(60, 700);
  await waitForPlay(tab);
  await eventually(async () => (await gain(tab)) === 1, 'the music did not rise to be heard');
  return opened;
}

// The music's gain now, or null before the music has started.
const gain = (tab) => tab.evaluate(() => window.Module.plasmoriaAudio?.gain?.gain.value ?? null);
const places = async (tab) => JSON.stringify((await look(tab)).cells);
const settingsKept = (tab) => tab.evaluate(() => localStorage.getItem('plasmoria-settings'));
const pressedOf = (tab, id) => tab.$eval(`#${id}`, (button) => button.getAttribute('aria-pressed'));

test('P pauses play: the cells stand still, the lens darkens, the music falls silent; P plays on', async () => {
  const log = [];
  const { context, tab } = await openInPlay(log);
  await eventually(async () => (await look(tab)).cells.some(inLens), 'no cell in the lens');
  await eventually(async () => await canvasBrightness(tab, ...lensMiddle) > 0.7, 'no pale lens in play');
  await tab.keyboard.press('p');
  await eventually(async () => (await look(tab)).paused, 'P did not pause');
  const still = await places(tab);
  await framesPass(tab, 60);
  assert.equal(await places(tab), still, 'the cells moved over 60 frames paused');
  const paused = await look(tab);
  assert.equal(paused.paused, true);
  assert.equal(paused.playing, true);
  await eventually(async () => (await gain(tab)) === 0, 'the music was still heard while paused');
  await eventually(async () => await canvasBrightness(tab, ...lensMiddle) < 0.6, 'the lens was not darkened');
  assert.equal(await pressedOf(tab, 'pause'), 'true', 'the bar\'s Pause button does not show the pause');
  await saveScreenshot(tab, 'web-key-paused');

  await tab.keyboard.press('p');
  await eventually(async () => !(await look(tab)).paused, 'P again did not play on');
  await eventually(async () => (await places(tab)) !== still, 'the cells stood still after P again');
  await eventually(async () => (await gain(tab)) === 1, 'the music did not come back');
  assert.equal(await pressedOf(tab, 'pause'), 'false');

  // Space pauses as P does, and a press on the field plays on (and does nothing else).
  await tab.keyboard.press('Space');
  await eventually(async () => (await look(tab)).paused, 'Space did not pause');
  await tab.mouse.click(60, 700);
  await eventually(async () => !(await look(tab)).paused, 'a press did not play on');
  assert.equal((await look(tab)).playing, true);
  await context.close();
  assert.deepEqual(log, []);
});

test('M mutes the music on any screen, is kept, and a reload starts muted', async () => {
  const log = [];
  const { context, tab } = await openInPlay(log);
  assert.equal((await look(tab)).calm, false, 'calm motion without the browser asking for reduced motion');
  const speaker = await canvasBrightness(tab, ...speakerCorner);
  await tab.keyboard.press('m');
  await eventually(async () => (await look(tab)).muted, 'M did not mute');
  await eventually(async () => (await gain(tab)) === 0, 'the music was still heard after M');
  assert.match(await settingsKept(tab) ?? '', /^muted yes$/m);
  assert.equal(await pressedOf(tab, 'mute'), 'true', 'the bar\'s Mute button does not show the mute');
  // Muting is not pausing: play goes on, and the field says it is muted in its corner.
  assert.equal((await look(tab)).paused, false);
  await eventually(async () => Math.abs(await canvasBrightness(tab, ...speakerCorner) - speaker) > 0.05,
                   'no muted speaker in the corner');
  await saveScreenshot(tab, 'web-muted');

  await tab.reload({ waitUntil: 'load', timeout: waitMs });
  await waitForReady(tab);
  assert.equal((await look(tab)).muted, true, 'the reload forgot the mute');
  // The first press starts the audio and the music, silent.
  await tab.mouse.click(60, 700);
  await tab.waitForFunction(() => window.Module.plasmoriaAudio?.source !== undefined &&
                            window.Module.plasmoriaAudio.context.state === 'running', { timeout: waitMs });
  // Twice the fade-in on the audio's own clock, over which music heard would have risen.
  const started = await tab.evaluate(() => window.Module.plasmoriaAudio.context.currentTime);
  await tab.waitForFunction((until) => window.Module.plasmoriaAudio.context.currentTime >= until,
                            { timeout: waitMs }, started + 2 * fadeInMs / 1000);
  assert.equal(await gain(tab), 0, 'the music rose although the game was muted');
  // On the instructions, M turns the sound back on.
  assert.equal((await look(tab)).screen, 1);
  await tab.keyboard.press('m');
  await eventually(async () => !(await look(tab)).muted, 'M on the instructions did not unmute');
  await eventually(async () => (await gain(tab)) === 1, 'the music did not rise after M');
  assert.match(await settingsKept(tab) ?? '', /^muted no$/m);
  assert.equal(await pressedOf(tab, 'mute'), 'false');
  await context.close();
  assert.deepEqual(log, []);
});

test('calm motion is on where the browser asks for reduced motion, until C; G\'s speed is kept', async () => {
  const log = [];
  const context = await browser.createBrowserContext();
  const tab = await newTab(context, log);
  await tab.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  await tab.goto(urlOf(server), { waitUntil: 'load', timeout: waitMs });
  await waitForReady(tab);
  let shown = await look(tab);
  assert.equal(shown.calm, true, 'no calm motion under prefers-reduced-motion');
  assert.equal(shown.speed, 100);
  assert.equal(await settingsKept(tab), null, 'the browser\'s preference is no choice to keep');
  // On the title: G for the speed, C for calm motion, each kept at once.
  await tab.keyboard.press('g');
  await eventually(async () => (await look(tab)).speed === 75, 'G did not slow the game');
  await tab.keyboard.press('c');
  await eventually(async () => (await look(tab)).calm === false, 'C did not turn calm motion off');
  await saveScreenshot(tab, 'web-title-choices');
  assert.match(await settingsKept(tab) ?? '', /^speed 75$/m);
  assert.match(await settingsKept(tab) ?? '', /^calm-motion no$/m);
  // The player's choice stands over the browser's preference.
  await tab.reload({ waitUntil: 'load', timeout: waitMs });
  await waitForReady(tab);
  shown = await look(tab);
  assert.equal(shown.calm, false, 'the reload took the browser\'s preference over the player\'s choice');
  assert.equal(shown.speed, 75, 'the reload forgot the speed');
  await context.close();
  assert.deepEqual(log, []);
});

// Headless Chromium grants the page's full screen (the document's fullscreenElement and
// its events) while its window keeps its size: what is checked is the page's side, that
// F11 reaches the game and the game asks the browser, and the setting kept.
test('F11 puts the page in full screen and F11 again takes it out, the setting kept', async () => {
  const log = [];
  const { context, tab } = await openInPlay(log);
  // The button follows the browser's fullscreenchange, which may come a frame after the
  // element: each check waits for its own condition.
  await tab.keyboard.press('F11');
  await tab.waitForFunction(() => document.fullscreenElement === document.documentElement, { timeout: waitMs });
  await eventually(async () => (await pressedOf(tab, 'full-screen')) === 'true', 'the button did not show full screen');
  await eventually(async () => /^full-screen yes$/m.test(await settingsKept(tab) ?? ''), 'full screen was not kept');
  await tab.keyboard.press('F11');
  await tab.waitForFunction(() => document.fullscreenElement === null, { timeout: waitMs });
  await eventually(async () => (await pressedOf(tab, 'full-screen')) === 'false', 'the button still showed full screen');
  await eventually(async () => /^full-screen no$/m.test(await settingsKept(tab) ?? ''), 'the window was not kept');
  // The keys went to the game and nowhere else: play goes on, unpaused.
  const now = await look(tab);
  assert.equal(now.playing, true);
  assert.equal(now.paused, false);
  await context.close();
  assert.deepEqual(log, []);
});

test('a game left in full screen asks for it again at the player\'s first press, quietly before', async () => {
  const log = [];
  const { context, tab } = await openTab(log);
  await tab.evaluate(() => localStorage.setItem('plasmoria-settings', 'muted no\nfull-screen yes\n'));
  // A new document: nothing the test did before counts as the player's activation, and
  // the look below lends none.
  await tab.reload({ waitUntil: 'load', timeout: waitMs });
  // The set-up has asked for full screen, and the page holds the request for the player.
  let quiet = null;
  assert.ok(await within(waitMs, async () => (quiet = await lookQuietly(tab))?.ready === true &&
                         quiet.fullScreenWaiting), 'the set-up asked for no full screen, or the page did not wait');
  assert.equal(quiet.activated, false, 'the test lent the page an activation');
  assert.equal(quiet.fullScreen, false, 'full screen before any press');
  assert.deepEqual(log, [], 'the page asked for full screen before a press');
  await tab.mouse.click(60, 700);
  await tab.waitForFunction(() => document.fullscreenElement === document.documentElement, { timeout: waitMs });
  // The press did what a press on the title does besides.
  await eventually(async () => (await look(tab)).screen === 1, 'the press left no title');
  await context.close();
  assert.deepEqual(log, []);
});

test('N with nothing bred starts a new stream at once: new first cells, nothing bred, play going on', async () => {
  const log = [];
  const { context, tab } = await openInPlay(log);
  // Paused first, so that no cell of the old stream can leave or die by itself: only a
  // new stream takes them all away.
  await tab.keyboard.press('p');
  let before;
  await eventually(async () => (before = await look(tab)).paused && before.cells.length > 0, 'no paused stream');
  assert.deepEqual(before.bred, [0, 0]);
  const old = new Set(before.cells.map((cell) => cell.serial));
  const newest = Math.max(...old);
  await tab.keyboard.press('n');
  let after;
  await eventually(async () => {
    after = await look(tab);
    return after.cells.length > 0 && after.cells.every((cell) => cell.serial > newest);
  }, `N did not replace the cells (${[...old].join(', ')})`);
  assert.deepEqual(after.bred, [0, 0]);
  assert.equal(after.paused, false, 'the new stream began paused');
  assert.equal(after.stream, 0, 'the new stream is not flowing');
  // The targets are chosen anew, and may by chance be the same pair.
  for (const target of after.targets) assert.ok(Number.isInteger(target) && target >= 0, `target ${target}`);
  await eventually(async () => (await places(tab)) !== JSON.stringify(after.cells), 'the new stream stood still');
  await context.close();
  assert.deepEqual(log, []);
});

test('the bar\'s Pause and Mute buttons pause and mute the game, and show it pressed; focused, the game keeps its keys', async () => {
  const log = [];
  const { context, tab } = await openInPlay(log);
  const toggles = [['pause', 'paused'], ['mute', 'muted']];
  for (const [id, state] of toggles) {
    for (const on of [true, false]) {
      await tab.click(`#${id}`);
      await eventually(async () => (await look(tab))[state] === on, `the ${id} button left ${state} ${!on}`);
      await eventually(async () => (await pressedOf(tab, id)) === String(on), `the ${id} button is not shown ${on}`);
      await eventually(async () => (await gain(tab)) === (on ? 0 : 1), `the music does not follow the ${id} button`);
    }
  }
  // The buttons handed the keys back to the game: P pauses again.
  await tab.keyboard.press('p');
  await eventually(async () => (await look(tab)).paused, 'P after the buttons did not pause');
  // A bar button focused by the keyboard keeps Enter (it presses it), and the game's
  // keys still reach the game: M mutes, P plays on.
  await tab.focus('#mute');
  await tab.keyboard.press('Enter');
  await eventually(async () => (await look(tab)).muted, 'Enter on the focused Mute button did not mute');
  await tab.keyboard.press('m');
  await eventually(async () => !(await look(tab)).muted, 'M on a focused bar button did not reach the game');
  await tab.keyboard.press('p');
  await eventually(async () => !(await look(tab)).paused, 'P on a focused bar button did not reach the game');
  assert.equal(await tab.evaluate(() => document.activeElement.id), 'mute', 'the keys moved the focus');
  await context.close();
  assert.deepEqual(log, []);
});

// A shared run's link: the page checks the replay in its address in the browser and says
// so, "verified: ..." for a desktop's replay, or why not for one with a flipped byte.
test('A #replay= link is verified in the page, and a damaged one refused with its reason', async () => {
  const { readFileSync } = await import('node:fs');
  const { join } = await import('node:path');
  const { sourceDir } = await import('./page_support.mjs');
  const bytes = readFileSync(join(sourceDir, 'tests/data/replays/held-drag-pause-notebook.plrp'));
  const flipped = Buffer.from(bytes);
  flipped[60] ^= 0x55;
  const cases = [
    [bytes, 'verified: 1797601176, targets 5 and 6, not finished after 0:38'],
    [flipped, 'does not verify: damaged'],
  ];
  for (const [replay, said] of cases) {
    const context = await browser.createBrowserContext();
    const tab = await newTab(context, []);
    await tab.goto(urlOf(server, `/#replay=${replay.toString('base64url')}`), { waitUntil: 'load', timeout: waitMs });
    await tab.waitForFunction(() => !document.querySelector('#replay-verdict').hidden, { timeout: waitMs });
    const line = await tab.$eval('#replay-verdict', (verdict) => verdict.textContent);
    await saveScreenshot(tab, `replay-link-${said.startsWith('verified') ? 'verified' : 'refused'}`);
    assert.ok(line.startsWith(said), line);
    await context.close();
  }
});
