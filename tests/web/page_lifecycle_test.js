// The page through what a phone does to it, in headless Chromium: its WebGL context taken away
// (WEBGL_lose_context) and given back while driving: the drive pauses, its sound fades, and
// it is drawn again as it was, the minimap marker pulsing and steering moving the view; the
// same inputs tick by tick give the same car with and without the loss, and the recording of
// the drive with it verifies in the Linux program. A context that stays away gets a notice
// with a button to reload. An audio context that will not run makes the sound button say so,
// and the next click brings the sound. A page frozen and resumed (Chromium's lifecycle states)
// goes on driving, with sound, its held keys let go; so does one put away in the back-forward
// cache and brought back.
//
//   node page_lifecycle_test.js SITE_DIR NATIVE_DRIVE WORK_DIR
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const {
  serve, launch, waitFor, soundLevel: level, ok, check, frames, ticks, visible, hideTab, driveInputs
} = require('./browser');

const [site, nativeDrive, work] = process.argv.slice(2);

const VK_UP = 0x26;

// Reads the next frame the game draws, right after it is drawn (the drawing buffer holds it
// until the browser shows it), and sums it up as the scene checks of the desktop programs
// look at a screenshot: pixels of the floor, the walls, the exhaust's textured glow behind the
// car, the minimap's lines and its marker, a hash of the minimap, and where the walls are.
// Screenshots of a busy machine's headless browser can take most of a minute each; this
// takes a frame.
const installFrameReader = () => {
  const canvas = document.getElementById('canvas');
  const near = (pixels, i, [r, g, b], fuzz) => {
    const dr = pixels[i] - r, dg = pixels[i + 1] - g, db = pixels[i + 2] - b;
    return Math.sqrt((dr * dr + dg * dg + db * db) / 3) <= fuzz * 255;
  };
  // x, y from the top left, as in a screenshot; WebGL's rows run from the bottom.
  const count = (pixels, [x0, y0, w, h], colour, fuzz) => {
    let n = 0;
    for (let y = y0; y < y0 + h; ++y) {
      for (let x = x0; x < x0 + w; ++x) {
        if (near(pixels, ((599 - y) * 800 + x) * 4, colour, fuzz)) ++n;
      }
    }
    return n;
  };
  const summary = (pixels) => {
    let minimapHash = 2166136261;
    for (let y = 0; y < 150; ++y) {
      for (let x = 630; x < 800; ++x) {
        const i = ((599 - y) * 800 + x) * 4;
        minimapHash = Math.imul(minimapHash ^ (pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16),
                                16777619);
      }
    }
    const walls = new Uint8Array(620 * 600);
    for (let y = 0; y < 600; ++y) {
      for (let x = 0; x < 620; ++x) walls[y * 620 + x] = near(pixels, ((599 - y) * 800 + x) * 4, [255, 255, 255], 0.03) ? 1 : 0;
    }
    return {
      floor: count(pixels, [0, 0, 800, 600], [0, 0, 77], 0.03),
      walls: count(pixels, [0, 0, 620, 600], [255, 255, 255], 0.03),
      glow: count(pixels, [385, 305, 30, 90], [255, 255, 150], 0.22),
      minimapLines: count(pixels, [630, 0, 170, 150], [255, 255, 0], 0.03),
      marker: count(pixels, [630, 0, 170, 150], [0, 255, 0], 0.03),
      minimapHash,
      walls_: walls,
    };
  };
  window.nextFrame = () => new Promise((resolve) => {
    const previous = Module.onFrame;
    Module.onFrame = (milliseconds) => {
      Module.onFrame = previous;
      if (previous) previous(milliseconds);
      const gl = canvas.getContext('webgl2');
      const pixels = new Uint8Array(800 * 600 * 4);
      gl.readPixels(0, 0, 800, 600, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      const frame = summary(pixels);
      window.theseWalls = frame.walls_;
      delete frame.walls_;
      resolve(frame);
    };
  });
  // How many pixels changed between wall and not wall from the frame kept to the last read.
  window.keepWalls = () => { window.keptWalls = theseWalls; };
  window.wallsMoved = () => {
    let n = 0;
    for (let i = 0; i < theseWalls.length; ++i) n += theseWalls[i] !== keptWalls[i] ? 1 : 0;
    return n;
  };
};
const nextFrame = (page) => page.evaluate(() => nextFrame());

// The whole scene is drawn (the thresholds of the desktop programs' scene check).
function wholeScene(frame) {
  return frame.floor >= 200000 && frame.walls >= 4000 && frame.glow >= 100 &&
         frame.minimapLines >= 800 && frame.marker >= 4;
}

const soundWords = (page) => page.$eval('#sound', (button) => button.textContent);

// The canvas's context, its loss and return as the browser would do them, and what the page
// saw of them.
const watchContext = () => {
  const canvas = document.getElementById('canvas');
  window.contextEvents = [];
  canvas.addEventListener('webglcontextlost', () => contextEvents.push(['lost', performance.now()]));
  canvas.addEventListener('webglcontextrestored',
                          () => contextEvents.push(['restored', performance.now()]));
  window.losing = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
};
const loseContext = (page) => page.evaluate(() => losing.loseContext());
const restoreContext = (page) => page.evaluate(() => losing.restoreContext());
const contextEvents = (page) => page.evaluate(() => contextEvents.map((event) => event[0]).join());

async function openPage(browser, url, prepare) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.setViewport({ width: 1024, height: 768 });
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.goto(url);
  return page;
}

async function startDrive(page) {
  await waitFor('the start question', () => visible(page, '#dialog'));
  await page.click('#dialog-buttons button:last-child');  // No: in the page
  await waitFor('frames to be drawn', async () => (await frames(page)) > 10);
  await page.evaluate(watchContext);
  await page.evaluate(installFrameReader);
}

// While the context is away: the timer goes on ticking (0.8 s of its ticks) and no frame is
// drawn.
async function stayLost(page) {
  await waitFor('the loss to reach the page', async () => (await contextEvents(page)) === 'lost');
  const framesAt = await frames(page);
  const ticksAt = await ticks(page);
  await waitFor('0.8 s of ticks while lost', async () => (await ticks(page)) >= ticksAt + 53);
  const framesAfter = await frames(page);
  check(framesAfter <= framesAt + 1,
        `no frame is drawn while the context is lost (${framesAt}, then ${framesAfter})`);
}

async function lostAndRestored(browser, url) {
  const page = await openPage(browser, url);
  await startDrive(page);
  await waitFor('the sound', async () => (await level(page)) > 0.01);
  const before = await nextFrame(page);
  check(wholeScene(before), `before the loss, the whole scene (${JSON.stringify(before)})`);

  await loseContext(page);
  await stayLost(page);
  await waitFor('the sound to fade while lost', async () => (await level(page)) < 0.001);
  ok('the sound fades while the context is lost');
  check(!(await visible(page, '#context-lost')), 'no notice within the first second');

  await restoreContext(page);
  await waitFor('the context back', async () => (await contextEvents(page)) === 'lost,restored');
  // The whole scene again: floor, walls, the car's exhaust glowing with its sprite, the
  // minimap, its marker pulsing from frame to frame.
  const back = await nextFrame(page);
  check(wholeScene(back), `restored: the whole scene is drawn again (${JSON.stringify(back)})`);
  await waitFor('the minimap marker to pulse', async () =>
    (await nextFrame(page)).minimapHash !== back.minimapHash, 10000, 0);
  ok('restored: the minimap marker pulses');
  await waitFor('the sound back', async () => (await level(page)) > 0.01);
  ok('restored: the sound is back');
  await page.evaluate(() => keepWalls());
  await page.keyboard.down('ArrowUp');
  await page.keyboard.down('ArrowLeft');
  let moved = 0;
  await waitFor('the view to turn', async () => {
    await nextFrame(page);
    moved = await page.evaluate(() => wallsMoved());
    return moved >= 2000;
  }, 10000, 0);
  await page.keyboard.up('ArrowLeft');
  await page.keyboard.up('ArrowUp');
  ok(`restored: driving and steering move the view (${moved} wall pixels changed)`);
  check(!(await visible(page, '#context-lost')), 'no notice once the context is back');
  check(page.errors.length === 0, `no page errors ${page.errors.join('; ')}`);
  await page.close();
}

async function sameDriveWithTheLoss(browser, url) {
  // Accelerate, steer into a wall and away, ease off: the loss comes in the middle of a turn,
  // with two keys held.
  const inputs = [];
  const add = (mask, count) => { for (let i = 0; i < count; ++i) inputs.push(mask); };
  add(4, 60); add(4 | 1, 60); add(4, 30); add(4 | 2, 70); add(8, 30); add(0, 20);
  const lossAt = 90;
  const results = {};
  for (const how of ['without', 'with']) {
    const page = await openPage(browser, url);
    await startDrive(page);
    const script = page.evaluate(driveInputs, inputs, 'keyboard', how === 'with' ? lossAt : -1);
    if (how === 'with') {
      await stayLost(page);
      await restoreContext(page);
    }
    results[how] = await script;
    await page.keyboard.press('F12');
    await waitFor('the end of the drive', () => visible(page, '#ended'));
    if (how === 'with') {
      const file = path.join(work, 'lost-context.drv');
      fs.writeFileSync(file, Buffer.from(await page.evaluate(() => driveRecordings.savedBytes())));
      const answer = execFileSync(nativeDrive, ['--verify', file], { encoding: 'utf8' });
      check(/the same drive: \d{3,} ticks/.test(answer),
            `the recording of the drive with the loss verifies in the Linux program: every ` +
            `state hash as the same keys give without it (${answer.trim()})`);
    }
    check(page.errors.length === 0, `${how} the loss: no page errors ${page.errors.join('; ')}`);
    await page.close();
  }
  const { with: lost, without } = results;
  check(JSON.stringify(lost.start) === JSON.stringify(without.start) &&
        without.end[0] !== without.start[0], `both drives start alike and the car moves`);
  check(JSON.stringify(lost.end) === JSON.stringify(without.end),
        `the same ${inputs.length} ticks of keys give the same car to the bit with a lost ` +
        `context in the middle as without (${JSON.stringify(lost.end)})`);
}

async function contextStaysAway(browser, url) {
  const page = await openPage(browser, url);
  await startDrive(page);
  await loseContext(page);
  await waitFor('the loss to reach the page', async () => (await contextEvents(page)) === 'lost');
  await waitFor('the notice', () => visible(page, '#context-lost'), 15000);
  const after = await page.evaluate(() => performance.now() - contextEvents[0][1]);
  const notice = await page.$eval('#context-lost', (element) => element.textContent);
  check(after >= 4900 && /Reload/.test(notice),
        `a context not back within 5 s: a notice with a button to reload (after ${Math.round(after)} ms)`);
  await Promise.all([page.waitForNavigation(), page.click('#context-reload')]);
  await waitFor('the start question again', () => visible(page, '#dialog'));
  ok('its button reloads the page');
  await page.close();
}

// The audio context stays "suspended" and its resume never settles (as in a browser with no
// audio device); once allowSound() is called, the next resume starts it.
const refuseSound = () => {
  let refused = true;
  let allowed = false;
  const state = Object.getOwnPropertyDescriptor(BaseAudioContext.prototype, 'state').get;
  Object.defineProperty(BaseAudioContext.prototype, 'state', {
    configurable: true,
    get() { return refused ? 'suspended' : state.call(this); },
  });
  const resume = AudioContext.prototype.resume;
  AudioContext.prototype.resume = function() {
    if (!allowed) return new Promise(() => {});
    refused = false;
    return resume.call(this);
  };
  window.allowSound = () => { allowed = true; };
};

async function soundThatCannotRun(browser, url) {
  const page = await openPage(browser, url, refuseSound);
  await startDrive(page);
  await waitFor('the button to say so', async () => (await soundWords(page)) === 'Sound: unavailable');
  ok('a context that does not run: "Sound: unavailable"');
  await page.click('#sound');
  await page.keyboard.press('KeyA');
  check((await soundWords(page)) === 'Sound: unavailable',
        'a click on it and a key try again, and mute nothing');
  await page.evaluate(() => allowSound());
  await page.click('#sound');  // the next click tries again, and now the context runs
  await waitFor('the button to say on', async () => (await soundWords(page)) === 'Sound: on');
  await waitFor('the sound', async () => (await level(page)) > 0.01);
  ok('allowed, the next click starts it: "Sound: on", and it is heard');
  await page.keyboard.press('KeyM');
  await waitFor('muted', async () => (await soundWords(page)) === 'Sound: off');
  await page.keyboard.press('KeyM');
  await waitFor('unmuted', async () => (await soundWords(page)) === 'Sound: on');
  ok('M mutes and unmutes as before');
  check(page.errors.length === 0, `no page errors ${page.errors.join('; ')}`);
  await page.close();
}

async function frozenAndResumed(browser, url) {
  const page = await openPage(browser, url);
  await startDrive(page);
  await waitFor('the sound', async () => (await level(page)) > 0.01);
  await page.keyboard.down('ArrowUp');
  await waitFor('Up held', () => page.evaluate((key) => Module._webKeyHeld(key) === 1, VK_UP));
  const cdp = await page.createCDPSession();
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  // How long the page stays frozen (nothing in it runs meanwhile, so there is nothing to wait on).
  await new Promise((resolve) => setTimeout(resolve, 500));
  await cdp.send('Page.setWebLifecycleState', { state: 'active' });
  // Chromium freezes a page by hiding it first, and resumes it hidden: it shows again when
  // its tab is switched to.
  await (await hideTab(page))();
  const at = await frames(page);
  await waitFor('frames after the freeze', async () => (await frames(page)) > at + 10);
  ok('resumed: the drive goes on');
  check(await page.evaluate((key) => Module._webKeyHeld(key) === 0, VK_UP),
        'the key held when the page froze is let go');
  await page.keyboard.up('ArrowUp');
  await waitFor('the sound running again', () => page.evaluate(() => Module.sound.state() === 'running'));
  await waitFor('the sound', async () => (await level(page)) > 0.01);
  check((await soundWords(page)) === 'Sound: on', 'resumed: the sound runs and the button says so');
  check(page.errors.length === 0, `no page errors ${page.errors.join('; ')}`);
  await page.close();
}

// Put away in the back-forward cache and back: the drive goes on where it was, with sound,
// the key held when it went let go.
async function backForwardCache(browser, url) {
  const page = await openPage(browser, url, () => {
    window.shown = [];
    window.addEventListener('pageshow', (event) => shown.push(event.persisted));
  });
  await startDrive(page);
  await waitFor('the sound', async () => (await level(page)) > 0.01);
  await page.evaluate(() => { window.sameDocument = true; });
  await page.keyboard.down('ArrowUp');
  await waitFor('Up held', () => page.evaluate((key) => Module._webKeyHeld(key) === 1, VK_UP));
  await page.goto(`${url}manifest.webmanifest`);
  await page.goBack();
  check(await page.evaluate(() => window.sameDocument === true && shown.join() === 'false,true'),
        'back: the page comes from the back-forward cache (pageshow, persisted)');
  const at = await frames(page);
  await waitFor('frames after coming back', async () => (await frames(page)) > at + 10);
  ok('back: the drive goes on');
  check(await page.evaluate((key) => Module._webKeyHeld(key) === 0, VK_UP),
        'the key held when the page went is let go');
  await page.keyboard.up('ArrowUp');
  await waitFor('the sound', async () => (await level(page)) > 0.01);
  check((await soundWords(page)) === 'Sound: on', 'back: the sound runs and the button says so');
  check(page.errors.length === 0, `no page errors ${page.errors.join('; ')}`);
  await page.close();
}

async function main() {
  const { server, url } = await serve(site);
  const keepable = await serve(site, { keepable: true });
  const browser = await launch();
  try {
    await lostAndRestored(browser, url);
    await sameDriveWithTheLoss(browser, url);
    await contextStaysAway(browser, url);
    await soundThatCannotRun(browser, url);
    await frozenAndResumed(browser, url);
    await backForwardCache(browser, keepable.url);
  } finally {
    await browser.close();
    server.close();
    keepable.server.close();
  }
  console.log('the page through a phone\'s life: all checks passed');
}

main().catch((error) => { console.error(error.message || error); process.exit(1); });
