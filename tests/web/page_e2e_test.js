// The game's page end to end in headless Chromium: the start question, the scene (the same
// screenshot checks as the desktop programs), driving, cameras, a hidden tab, fullscreen
// granted and refused, the failure text without WebGL 2, the end of the drive, and a scripted
// game pad; the page's Content-Security-Policy, with nothing the page does breaking it.
//
//   node page_e2e_test.js SITE_DIR VERSION SHOTS_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const {
  serve, launch, waitFor, ok, check, frames, ticks, visible, hideTab
} = require('./browser');
const { sceneCheck } = require('./picture_checks');

const [site, version, shots] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });

let shotNumber = 0;
async function shoot(page, name) {
  const file = path.join(shots, `${String(++shotNumber).padStart(2, '0')}-${name}.png`);
  await (await page.$('#canvas')).screenshot({ path: file });
  return file;
}

// Takes screenshots until `name` passes on one (a condition, with a deadline).
async function waitForScene(page, name, label, before) {
  let last;
  await waitFor(label, async () => {
    last = await shoot(page, label);
    return before ? sceneCheck(name, before, last) : sceneCheck(name, last);
  }, 30000, 100);
  ok(label);
  return last;
}

async function someFrames(page) {
  const now = await frames(page);
  await waitFor('a few frames', async () => (await frames(page)) > now + 3);
}

async function dialog(page) {
  await waitFor('a dialog', () => visible(page, '#dialog'));
  return page.evaluate(() => ({
    title: document.getElementById('dialog-title').textContent,
    text: document.getElementById('dialog-text').textContent,
    buttons: [...document.querySelectorAll('#dialog-buttons button')].map((b) => b.textContent),
  }));
}

async function answer(page, label) {
  const buttons = await page.$$('#dialog-buttons button');
  for (const button of buttons) {
    if ((await button.evaluate((b) => b.textContent)) === label) {
      await button.click();
      return;
    }
  }
  throw new Error(`no button ${label}`);
}

// Every breach of the page's Content-Security-Policy, as the browser reports it.
function watchPolicy() {
  window.policyViolations = [];
  document.addEventListener('securitypolicyviolation', (event) => {
    policyViolations.push(`${event.violatedDirective} ${event.blockedURI} ` +
                          `${event.sourceFile}:${event.lineNumber}`);
  });
}

async function openPage(browser, url, prepare) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.setViewport({ width: 1024, height: 768 });
  await page.evaluateOnNewDocument(watchPolicy);
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.goto(url);
  return page;
}

async function driveStarted(page) {
  await waitFor('frames to be drawn', async () => (await frames(page)) > 10);
}

async function endDrive(page) {
  await page.keyboard.press('F12');
  await waitFor('the end of the drive', () => visible(page, '#ended'));
  check(await page.$eval('#canvas', (c) => c.hidden), 'F12 ends the drive: the ended panel shows');
}

async function windowed(browser, url) {
  const page = await openPage(browser, url);
  const question = await dialog(page);
  check(question.title === 'Start FullScreen?' &&
        question.text === 'Would You Like To Run In Fullscreen Mode?' &&
        question.buttons.join() === 'Yes,No', 'the start question, its title and buttons');
  const footer = await page.$eval('#version', (element) => element.textContent);
  check(footer === `Drive ${version}`, `the footer shows the version (${footer})`);
  await answer(page, 'No');
  await driveStarted(page);
  check(await page.evaluate(() => document.fullscreenElement === null), 'No: not fullscreen');
  const size = await page.$eval('#canvas', (c) => [c.width, c.height, c.clientWidth, c.clientHeight]);
  check(size.join() === '800,600,800,600', 'an 800x600 canvas');

  // Keys: the game's are kept from the browser, every other is left alone.
  await page.evaluate(() => {
    window.keysSeen = {};
    window.addEventListener('keydown', (event) => { keysSeen[event.code] = event.defaultPrevented; });
  });
  const start = await waitForScene(page, 'scene_check', 'start view');
  // The whole page as a player sees it (the README's picture of the web game).
  await (await page.$('main')).screenshot({ path: path.join(shots, 'page.png') });
  for (const key of ['KeyA', 'Tab']) await page.keyboard.press(key);
  await page.keyboard.down('ArrowUp');
  await waitForScene(page, 'scene_check_moved', 'Up moves the view', start);
  await page.keyboard.up('ArrowUp');
  const seen = await page.evaluate(() => keysSeen);
  check(seen.ArrowUp === true && seen.KeyA === false && seen.Tab === false,
        `only the game's keys are captured (${JSON.stringify(seen)})`);

  // A camera key counts when a frame sees it held, as a player's press always is: held
  // until the picture shows the camera (a tap between two frames would be missed).
  const holdUntil = async (key, check, label) => {
    await page.keyboard.down(key);
    await waitForScene(page, check, label);
    await page.keyboard.up(key);
  };
  await holdUntil('F2', 'scene_check_chase', 'F2: the chase camera');
  // C is a press, not a hold: one tap, however short, steps to the next camera.
  await page.keyboard.press('KeyC');
  await waitForScene(page, 'scene_check_overview', 'C: from the chase camera to the overview');
  await holdUntil('F2', 'scene_check_chase', 'F2: the chase camera again');
  await holdUntil('F3', 'scene_check_overview', 'F3: the overview camera');
  await page.keyboard.down('F1');
  await someFrames(page);
  await page.keyboard.up('F1');

  // Escape asks before it ends the drive, and Escape again keeps driving.
  await page.keyboard.press('Escape');
  const asked = await dialog(page);
  check(asked.title === 'End the drive?' && asked.buttons.join() === 'End the drive,Keep driving',
        `Escape asks first (${JSON.stringify(asked)})`);
  await page.keyboard.press('Escape');
  await waitFor('the question to go', async () => !(await visible(page, '#dialog')));
  const keptAt = await frames(page);
  await waitFor('frames after Escape twice', async () => (await frames(page)) > keptAt + 10);
  check(!(await page.$eval('#canvas', (c) => c.hidden)), 'Escape twice: the drive goes on');

  // A hidden tab is a minimised window: no frames until it shows again.
  const showTab = await hideTab(page);
  // The timer goes on ticking (as slowly as the browser lets a hidden tab's timers run):
  // a few ticks after hiding, the frames have not moved on.
  const pausedAt = await frames(page);
  const ticksAt = await ticks(page);
  await waitFor('ticks in the hidden tab', async () => (await ticks(page)) >= ticksAt + 3);
  const stillAt = await frames(page);
  check(stillAt <= pausedAt + 1, `a hidden tab draws no frames (${pausedAt} then ${stillAt})`);
  await showTab();
  await waitFor('frames again', async () => (await frames(page)) > stillAt + 10);
  ok('frames go on when the tab shows again');

  // The policy: the site's own files only, no inline script or style, no eval but the
  // compiling of WebAssembly; the game, its sound worklet and the service worker run under it.
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]',
                                  (meta) => meta.content).catch(() => '');
  const directives = new Map(policy.split(';').map((part) => part.trim().split(/\s+/))
    .map(([name, ...values]) => [name, values.join(' ')]));
  check(directives.get('default-src') === "'self'" &&
        directives.get('script-src') === "'self' 'wasm-unsafe-eval'" &&
        directives.get('style-src') === "'self'" && directives.get('object-src') === "'none'" &&
        !/unsafe-inline|'unsafe-eval'|\*|data:|blob:/.test(policy),
        `the page's Content-Security-Policy (${policy})`);
  await waitFor('the sound worklet', () => page.evaluate(() => !!Module.soundTap));
  await page.evaluate(() => navigator.serviceWorker.ready);
  const violations = await page.evaluate(() => policyViolations);
  check(violations.length === 0,
        `the game, its sound worklet and the service worker run within it (${violations})`);

  await endDrive(page);
  await page.click('#again');
  await dialog(page);
  ok('"Drive again" asks the start question again');
  // This time Escape's question is answered: the drive ends.
  await answer(page, 'No');
  await driveStarted(page);
  await page.keyboard.press('Escape');
  await dialog(page);
  await answer(page, 'End the drive');
  await waitFor('the end of the drive', () => visible(page, '#ended'));
  ok('Escape, then "End the drive": the drive ends');
  check(page.errors.length === 0, `no page errors ${page.errors.join('; ')}`);
  await page.close();
}

async function fullscreenGranted(browser, url) {
  const page = await openPage(browser, url);
  await dialog(page);
  await answer(page, 'Yes');
  await driveStarted(page);
  const state = await page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const style = getComputedStyle(canvas);
    return { full: document.fullscreenElement === canvas, width: canvas.width,
             height: canvas.height, fit: style.objectFit, cursor: canvas.style.cursor,
             shown: canvas.clientWidth === innerWidth && canvas.clientHeight === innerHeight };
  });
  check(state.full && state.shown && state.fit === 'contain' && state.width === 800 &&
        state.height === 600 && state.cursor === 'none',
        `Yes: the canvas fills the screen at 4:3 with its 800x600 buffer (${JSON.stringify(state)})`);
  await endDrive(page);
  await waitFor('fullscreen to end', () => page.evaluate(() => document.fullscreenElement === null));
  ok('the end of the drive leaves fullscreen');
  await page.close();
}

const refuseFullscreen = () => {
  Element.prototype.requestFullscreen = () => Promise.reject(new TypeError('refused'));
};

async function fullscreenRefused(browser, url) {
  let page = await openPage(browser, url, refuseFullscreen);
  await dialog(page);
  await answer(page, 'Yes');
  const offer = await dialog(page);
  check(offer.title === 'Open GL' && offer.text ===
        'The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?' &&
        offer.buttons.join() === 'Yes,No', 'refused fullscreen: the windowed-mode offer');
  await answer(page, 'Yes');
  await driveStarted(page);
  await waitForScene(page, 'scene_check', 'the offer accepted: the game in the page');
  await page.close();

  page = await openPage(browser, url, refuseFullscreen);
  await dialog(page);
  await answer(page, 'Yes');
  await dialog(page);
  await answer(page, 'No');
  const notice = await dialog(page);
  check(notice.title === 'ERROR' && notice.text === 'Program Will Now Close.' &&
        notice.buttons.join() === 'OK', 'the offer declined: "Program Will Now Close."');
  await answer(page, 'OK');
  await waitFor('the end of the drive', () => visible(page, '#ended'));
  check((await frames(page)) === 0, 'the offer declined: the drive ends without a frame');
  await page.close();
}

async function noWebGL2(browser, url) {
  const page = await openPage(browser, url, () => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  await waitFor('the failure text', () => visible(page, '#failure'));
  const text = await page.$eval('#failure-text', (element) => element.textContent);
  check(/WebGL 2/.test(text) && !(await visible(page, '#dialog')),
        `without WebGL 2 the page says so and asks nothing (${text})`);
  await page.close();
}

// A game pad in the standard layout in place of the browser's list, before the page loads;
// scriptedPad.set(button, pressed) presses and releases its buttons. Next to it a pad listing
// more buttons than any has, its B held: the page must pass it over (or B would ease off).
const scriptedPad = () => {
  const button = (pressed = false) => ({ pressed, touched: pressed, value: pressed ? 1 : 0 });
  const pad = { id: 'scripted pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
                axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => button()) };
  const oversized = { ...pad, id: 'oversized pad', index: 1,
                      buttons: Array.from({ length: 100 }, (_, index) => button(index === 1)) };
  window.scriptedPad = {
    set(index, pressed) { pad.buttons[index] = button(pressed); pad.timestamp += 1; },
  };
  navigator.getGamepads = () => [pad, oversized, null, null];
};

async function gamePad(browser, url) {
  const page = await openPage(browser, url, scriptedPad);
  await dialog(page);
  await answer(page, 'No');
  await driveStarted(page);
  const press = (button, pressed) => page.evaluate((b, p) => scriptedPad.set(b, p), button, pressed);

  const start = await waitForScene(page, 'scene_check', 'pad: start view');
  await press(0, true);
  await waitForScene(page, 'scene_check_moved', 'pad: holding A moves the view', start);
  await press(0, false);
  await press(5, true);
  await waitForScene(page, 'scene_check_chase', 'pad: the right shoulder button, the chase camera');
  await press(5, false);
  await someFrames(page);
  await press(5, true);
  await waitForScene(page, 'scene_check_overview', 'pad: pressed again, the overview camera');
  await press(5, false);

  await press(8, true);
  await waitFor('the end of the drive', () => visible(page, '#ended'));
  ok('pad: Back held ends the drive');
  check(page.errors.length === 0, `pad: no page errors ${page.errors.join('; ')}`);
  await page.close();
}

async function main() {
  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    await windowed(browser, url);
    await fullscreenGranted(browser, url);
    await fullscreenRefused(browser, url);
    await noWebGL2(browser, url);
    await gamePad(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('web page: all checks passed');
}

main().catch((error) => { console.error(error.message || error); process.exit(1); });
