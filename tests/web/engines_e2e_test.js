// The page end to end in one browser engine (chromium, firefox or webkit; engines.js), the
// same steps in each: the start question and its three ways on (No: in the page; Yes:
// fullscreen; Yes where fullscreen is refused: the windowed offer), sound running after the
// answer, the start view and driving, the four cameras, the service worker controlling the
// page, the WebGL context lost and restored while steering, a built-in track from the
// chooser, and F12 ending the drive. The pictures are checked with the desktop programs'
// scene checks. Touch is not tested here: neither Firefox's nor WebKit's driver sends touch
// events (touch_e2e_test.js tests it in Chromium).
//
//   node engines_e2e_test.js ENGINE SITE_DIR VERSION SHOTS_DIR TRACKS_DIR
// The pictures, and what WebKit's driver says, go to SHOTS_DIR/ENGINE.
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, waitFor, ok: okLine, check: checkLine } = require('./browser');
const { openEngine } = require('./engines');
const { sceneCheck, minimapShows } = require('./picture_checks');

const [engineName, site, version, shotsRoot, tracks] = process.argv.slice(2);
const shots = path.join(shotsRoot, engineName);
fs.mkdirSync(shots, { recursive: true });

// Every line names the engine it was seen in.
const ok = (what) => okLine(`${engineName}: ${what}`);
const check = (condition, what) => checkLine(condition, `${engineName}: ${what}`);

let shotNumber = 0;
async function shoot(engine, label) {
  const file = path.join(shots, `${String(++shotNumber).padStart(2, '0')}-${label.replace(/\W+/g, '-')}.png`);
  await engine.canvasShot(file);
  return file;
}

// Takes pictures until the scene check `name` passes on one (with `before` for the checks
// that compare two), a condition with a deadline.
async function waitForScene(engine, name, label, before) {
  let last;
  await waitFor(label, async () => {
    last = await shoot(engine, label);
    return before ? sceneCheck(name, before, last) : sceneCheck(name, last);
  }, 30000, 100);
  ok(label);
  return last;
}

// A camera key counts when a frame sees it held, as a player's press always is: held until
// the picture shows the camera.
async function holdUntilScene(engine, key, name, label, before) {
  await engine.keyDown(key);
  try {
    return await waitForScene(engine, name, label, before);
  } finally {
    await engine.keyUp(key);
  }
}

const frames = (engine) => engine.evaluate(() => Module._webFramesDrawn());
const heading = (engine) => engine.evaluate(() => Module._webCarState(4));
const visible = (engine, selector) =>
  engine.evaluate((wanted) => { const e = document.querySelector(wanted); return !!e && !e.hidden; },
                  selector);

async function someFrames(engine, count) {
  const now = await frames(engine);
  await waitFor(`${count} frames`, async () => (await frames(engine)) >= now + count);
}

// Opens the page and waits for the start question; errors the page meets from then on are
// kept in window.pageErrors.
async function open(engine, url) {
  await engine.goto(url);
  await engine.evaluate(() => {
    window.pageErrors = [];
    addEventListener('error', (event) => pageErrors.push(String(event.message)));
    addEventListener('unhandledrejection', (event) => pageErrors.push(String(event.reason)));
  });
  return dialog(engine);
}

async function dialog(engine) {
  await waitFor('a dialog', () => visible(engine, '#dialog'));
  return engine.evaluate(() => ({
    title: document.getElementById('dialog-title').textContent,
    text: document.getElementById('dialog-text').textContent,
    buttons: [...document.querySelectorAll('#dialog-buttons button')].map((b) => b.textContent),
  }));
}

// Answers the dialog with a click on its button LABEL, as a player does.
async function answer(engine, label) {
  const index = await engine.evaluate((wanted) =>
    [...document.querySelectorAll('#dialog-buttons button')].findIndex((b) => b.textContent === wanted),
  label);
  if (index < 0) throw new Error(`no button ${label}`);
  await engine.click(`#dialog-buttons button:nth-child(${index + 1})`);
}

async function driveStarted(engine) {
  await waitFor('frames to be drawn', async () => (await frames(engine)) > 10);
}

async function endDrive(engine) {
  await engine.press('F12');
  await waitFor('the end of the drive', () => visible(engine, '#ended'));
  ok('F12 ends the drive');
}

async function noPageErrors(engine) {
  const errors = await engine.evaluate(() => pageErrors);
  check(errors.length === 0, `no page errors${errors.length ? `: ${errors.join('; ')}` : ''}`);
}

// The browser lets the page's sound start on the answer's click: its audio context runs and
// the sound button says so.
async function soundRunning(engine) {
  let state;
  await waitFor('the sound to run', async () => {
    state = await engine.evaluate(() => [Module.soundTap ? Module.soundTap.context.state : 'none',
                                         document.getElementById('sound').textContent]);
    return state[0] === 'running' && state[1] === 'Sound: on';
  }).catch((error) => {
    throw new Error(`${error.message} (the audio context: ${state[0]}, the button: ${state[1]})`);
  });
  ok('the answer\'s click starts the sound: its audio context runs, the button says "Sound: on"');
}

async function serviceWorker(engine) {
  await waitFor('the service worker to control the page',
                () => engine.evaluate(() => !!navigator.serviceWorker && navigator.serviceWorker.controller !== null));
  const state = await engine.evaluate(async () =>
    (await navigator.serviceWorker.getRegistration()).active.state);
  check(state === 'activated', 'the service worker is registered, active and controls the page');
}

// The scripts of the site that restore the picture after a lost WebGL context listen for the
// event that gives it back; a site without one cannot pass the step, so it is skipped, said.
function siteRestoresContext() {
  return fs.readdirSync(site).filter((name) => /\.(js|html)$/.test(name))
    .some((name) => fs.readFileSync(path.join(site, name), 'utf8').includes('webglcontextrestored'));
}

// While steering: the context taken away (as a phone does to a page in the background) and
// given back; then the whole scene is drawn again and steering turns the view. The heading-up
// camera turns with the car, so steering turns the view wherever the car stands (the follow
// camera moves only with the car, which may stand against a wall).
async function contextLoss(engine) {
  if (!siteRestoresContext()) {
    console.log(`skipped: ${engineName}: the WebGL context lost and restored: no script of ` +
                'the site listens for webglcontextrestored');
    return;
  }
  await holdUntilScene(engine, 'F4', 'scene_check', 'before the context is lost: the heading-up camera');
  await engine.evaluate(() => {
    const canvas = document.getElementById('canvas');
    window.contextEvents = [];
    for (const type of ['webglcontextlost', 'webglcontextrestored']) {
      canvas.addEventListener(type, () => contextEvents.push(type));
    }
    window.contextLoser = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
  });
  await engine.keyDown('ArrowLeft');
  try {
    await engine.evaluate(() => contextLoser.loseContext());
    await waitFor('the context to be lost',
                  () => engine.evaluate(() => contextEvents.includes('webglcontextlost')));
    await engine.evaluate(() => contextLoser.restoreContext());
    await waitFor('the context to be restored (the page must cancel webglcontextlost to have it back)',
                  () => engine.evaluate(() => contextEvents.includes('webglcontextrestored')));
  } finally {
    await engine.keyUp('ArrowLeft');
  }
  await someFrames(engine, 10);
  const drawn = await waitForScene(engine, 'scene_check', 'after the context came back, the scene is drawn again');
  await holdUntilScene(engine, 'ArrowLeft', 'scene_check_moved', 'after the context came back, steering turns the view', drawn);
}

async function builtInTrack(engine) {
  const speedway = path.join(tracks, 'speedway.txt');
  await engine.click('.track-choice[data-track="speedway"]');
  let said = '';
  await waitFor('the minimap to show the Speedway', async () => {
    let shown;
    // The car's mark stands on the start tile: at the top of its pulse it hides the line.
    ({ shown, said } = minimapShows(await shoot(engine, 'speedway'), speedway, '--marker'));
    return shown;
  }, 30000, 200).catch((error) => { throw new Error(`${error.message}: ${said}`); });
  ok('a built-in track chosen from the chooser is driven: the minimap shows the Speedway');
}

// No: the game in the page, and everything but fullscreen on it.
async function inThePage(engine, url) {
  const question = await open(engine, url);
  check(question.title === 'Start FullScreen?' &&
        question.text === 'Would You Like To Run In Fullscreen Mode?' &&
        question.buttons.join() === 'Yes,No', 'the start question, its title and buttons');
  const footer = await engine.evaluate(() => document.getElementById('version').textContent);
  check(footer === `Drive ${version}`, `the footer shows the version (${footer})`);
  await answer(engine, 'No');
  await driveStarted(engine);
  check(await engine.evaluate(() => document.fullscreenElement === null), 'No: the game in the page');
  await soundRunning(engine);

  const start = await waitForScene(engine, 'scene_check', 'the start view');
  await holdUntilScene(engine, 'ArrowUp', 'scene_check_moved', 'Up drives: the view moves', start);
  await holdUntilScene(engine, 'F2', 'scene_check_chase', 'F2: the chase camera');
  await holdUntilScene(engine, 'F3', 'scene_check_overview', 'F3: the overview camera');
  // Turned: the heading-up camera turns with the car, so the car points up the screen with
  // its exhaust behind it as at the start; the follow camera does not turn.
  const before = await heading(engine);
  await engine.keyDown('ArrowLeft');
  await waitFor('the car to turn', async () => Math.abs((await heading(engine)) - before) > 0.6);
  await engine.keyUp('ArrowLeft');
  const headingUp = await holdUntilScene(engine, 'F4', 'scene_check', 'F4: the heading-up camera, the car turned');
  await holdUntilScene(engine, 'F1', 'scene_check_moved', 'F1: the follow camera, the view turned', headingUp);

  await serviceWorker(engine);
  await contextLoss(engine);
  await builtInTrack(engine);
  await endDrive(engine);
  await noPageErrors(engine);
}

// Yes: the canvas fills the screen until the drive ends.
async function fullscreen(engine, url) {
  await open(engine, url);
  await answer(engine, 'Yes');
  await driveStarted(engine);
  await waitFor('fullscreen', () => engine.evaluate(() =>
    document.fullscreenElement === document.getElementById('canvas')));
  ok('Yes: the canvas is fullscreen');
  await someFrames(engine, 10);
  await endDrive(engine);
  await waitFor('fullscreen to end', () => engine.evaluate(() => document.fullscreenElement === null));
  ok('the end of the drive leaves fullscreen');
  await noPageErrors(engine);
}

// Yes where the browser refuses fullscreen: the offer of the game in a window, taken.
async function windowedOffer(engine, url) {
  await open(engine, url);
  await engine.evaluate(() => {
    Element.prototype.requestFullscreen = () => Promise.reject(new TypeError('refused'));
  });
  await answer(engine, 'Yes');
  const offer = await dialog(engine);
  check(offer.title === 'Open GL' && offer.buttons.join() === 'Yes,No',
        'Yes, fullscreen refused: the windowed-mode offer');
  await answer(engine, 'Yes');
  await driveStarted(engine);
  await waitForScene(engine, 'scene_check', 'the offer taken: the game in the page');
  await noPageErrors(engine);
}

async function main() {
  const { server, url } = await serve(site);
  const started = Date.now();
  const engine = await openEngine(engineName, path.join(shots, 'driver.log'));
  console.log(`${engineName}: started in ${((Date.now() - started) / 1000).toFixed(1)} s`);
  try {
    await inThePage(engine, url);
    await fullscreen(engine, url);
    await windowedOffer(engine, url);
  } finally {
    // A failure to close says so, but never hides the failure that ended the run.
    await engine.close().catch((error) => console.error(`${engineName}: closing: ${error.message}`));
    server.close();
  }
  console.log(`${engineName}: all checks passed in ${((Date.now() - started) / 1000).toFixed(1)} s`);
}

main().catch((error) => { console.error(error.message || error); process.exit(1); });
