// The page on phones and tablets, in Chromium's device emulation with CDP touch events: the
// layout on several devices, each touch control doing what its key does, several fingers at
// once, nothing left held whatever takes the fingers away, a random storm of touches, and
// the same drive by touch as by keyboard to the bit.
//
//   node touch_e2e_test.js SITE_DIR SHOTS_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const {
  serve, launch, waitFor, devices: KnownDevices, ok, check, frames, visible, hideTab, driveInputs
} = require('./browser');

const [site, shots] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });

// The game's keys as virtual-key codes, and the touch controls that hold them.
const VK = { left: 0x25, up: 0x26, right: 0x27, down: 0x28, f1: 0x70, f2: 0x71, f3: 0x72, f4: 0x73 };
const gameKeys = Object.values(VK);
const holdControls = ['steer-left', 'steer-right', 'accelerate', 'ease-off'];
const labels = {
  'steer-left': 'Steer left', 'steer-right': 'Steer right', accelerate: 'Accelerate',
  'ease-off': 'Ease off', 'next-camera': 'Next camera', 'end-drive': 'End the drive',
};

// Device scale 1: the same layout in CSS pixels, cheaper screenshots.
const device = (name) => {
  const known = KnownDevices[name];
  return { ...known, viewport: { ...known.viewport, deviceScaleFactor: 1 } };
};
const phonePortrait = device('Pixel 5');
const phoneLandscape = device('iPhone 13 landscape');
const profiles = [
  { name: 'phone in portrait', device: phonePortrait },
  // The notch and the home bar of a phone held sideways.
  { name: 'phone in landscape', device: phoneLandscape,
    insets: { top: 0, left: 47, right: 47, bottom: 21 } },
  { name: 'tablet in landscape', device: device('iPad Mini landscape') },
  { name: 'tablet in portrait', device: device('iPad Pro 11') },
];

const carState = (page) => page.evaluate(() => [0, 1, 2, 3, 4, 5].map((f) => Module._webCarState(f)));
const speed = async (page) => { const s = await carState(page); return Math.hypot(s[2], s[3]); };
const keysHeld = (page) => page.evaluate(
  (keys) => keys.filter((key) => Module._webKeyHeld(key)), gameKeys);

async function someFrames(page, count = 3) {
  const now = await frames(page);
  await waitFor(`${count} frames`, async () => (await frames(page)) >= now + count);
}

// Fingers on the screen through CDP: every event lists all the fingers down, as a touch
// screen reports them.
class Fingers {
  constructor(cdp) { this.cdp = cdp; this.down = new Map(); }
  points() { return [...this.down].map(([id, [x, y]]) => ({ id, x, y })); }
  async send(type) { await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: this.points() }); }
  async press(id, x, y) { this.down.set(id, [x, y]); await this.send('touchStart'); }
  async move(id, x, y) { this.down.set(id, [x, y]); await this.send('touchMove'); }
  async lift(id) { this.down.delete(id); await this.send('touchEnd'); }
  async cancel() { this.down.clear(); await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] }); }
  async liftAll() { for (const id of [...this.down.keys()]) await this.lift(id); }
}

async function centre(page, id) {
  return page.$eval(`#${id}`, (element) => {
    const r = element.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
}

async function openOn(browser, url, profile) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.emulate(profile.device);
  page.cdp = await page.createCDPSession();
  if (profile.insets) {
    await page.cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: profile.insets });
  }
  await page.goto(url);
  page.fingers = new Fingers(page.cdp);
  return page;
}

// Answers the start question by touch, as a player would: No, the game in the page.
async function startDrive(page) {
  await waitFor('the start question', () => visible(page, '#dialog'));
  const [x, y] = await page.$eval('#dialog-buttons button:last-child', (button) => {
    const r = button.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
  await page.touchscreen.tap(x, y);
  await waitFor('frames to be drawn', async () => (await frames(page)) > 10);
}

// Where everything lies, in CSS pixels, and what the screen lets the page use.
function measureLayout() {
  const probe = document.createElement('div');
  probe.style.cssText = 'position: fixed; padding: env(safe-area-inset-top) ' +
      'env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.body.appendChild(probe);
  const style = getComputedStyle(probe);
  const inset = { top: parseFloat(style.paddingTop), right: parseFloat(style.paddingRight),
                  bottom: parseFloat(style.paddingBottom), left: parseFloat(style.paddingLeft) };
  probe.remove();
  const box = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  return {
    width: innerWidth, height: innerHeight, inset, scale: visualViewport.scale,
    scrollWidth: document.documentElement.scrollWidth,
    scrollHeight: document.documentElement.scrollHeight,
    canvas: box(document.getElementById('canvas')),
    // The game's controls; the page's toolbar (the sound button) sits among them.
    controls: [...document.querySelectorAll('.controls button')]
        .filter((button) => !button.closest('#toolbar')).map((button) => ({
      id: button.id, label: button.getAttribute('aria-label'),
      shown: button.getClientRects().length > 0, ...box(button) })),
  };
}

const inside = (box, layout) =>
  box.left >= layout.inset.left - 0.5 && box.top >= layout.inset.top - 0.5 &&
  box.right <= layout.width - layout.inset.right + 0.5 &&
  box.bottom <= layout.height - layout.inset.bottom + 0.5;
const overlaps = (a, b) =>
  a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

async function layoutOn(browser, url, profile) {
  const page = await openOn(browser, url, profile);
  await startDrive(page);
  const layout = await page.evaluate(measureLayout);
  const { canvas } = layout;
  const what = `${profile.name} (${layout.width}x${layout.height})`;
  check(layout.width === profile.device.viewport.width && layout.scrollWidth <= layout.width &&
        layout.scrollHeight <= layout.height && layout.scale === 1,
        `${what}: laid out at the device's width, no scrolling, zoom 1`);
  check(inside(canvas, layout) && Math.abs(canvas.width * 3 - canvas.height * 4) <= 3 &&
        canvas.width <= 800 && canvas.width >= Math.min(800, layout.width, layout.height) * 0.6,
        `${what}: the whole canvas on screen at 4:3 (${canvas.width}x${canvas.height})`);
  // The six controls, and the page's own buttons the toolbar brings among them.
  const controls = layout.controls;
  const named = controls.filter((c) => labels[c.id]);
  check(named.length === 6 && named.every((c) => c.label === labels[c.id] && c.shown),
        `${what}: the six controls, each named`);
  const bad = controls.filter((c) => c.shown && (c.width < 44 || c.height < 44 ||
                                                 !inside(c, layout) || overlaps(c, canvas)));
  check(bad.length === 0, `${what}: every control at least 44x44, inside the safe area, off ` +
        `the picture ${bad.map((c) => JSON.stringify(c)).join(' ')}`);
  const [left] = await centre(page, 'steer-left');
  const [right] = await centre(page, 'accelerate');
  check(left < layout.width / 2 && right > layout.width / 2,
        `${what}: steering on the left, the pedals on the right`);

  // A double tap and a pinch on the picture zoom nothing.
  const [x, y] = [canvas.left + canvas.width / 2, canvas.top + canvas.height / 2];
  await page.touchscreen.tap(x, y);
  await page.touchscreen.tap(x, y);
  await page.fingers.press(1, x - 20, y);
  await page.fingers.press(2, x + 20, y);
  for (let step = 1; step <= 5; ++step) {
    await page.fingers.move(1, x - 20 - step * 15, y);
    await page.fingers.move(2, x + 20 + step * 15, y);
  }
  await page.fingers.liftAll();
  await someFrames(page);
  const after = await page.evaluate(() => [visualViewport.scale, scrollX, scrollY]);
  check(after.join() === '1,0,0', `${what}: a double tap and a pinch leave zoom and scroll alone`);
  // That is the picture's and the controls' own doing: the page lets a player zoom the rest
  // (headless Chromium's synthetic pinch zooms no page at all, so this is read, not tried).
  const zoom = await page.evaluate(() => ({
    viewport: document.querySelector('meta[name=viewport]').content,
    kept: [...document.querySelectorAll('#canvas, .controls')]
      .every((element) => getComputedStyle(element).touchAction === 'none'),
    page: [document.documentElement, document.body, document.getElementById('stage')]
      .map((element) => getComputedStyle(element).touchAction),
  }));
  check(zoom.kept && zoom.page.every((value) => value === 'auto') &&
        !/user-scalable|maximum-scale/.test(zoom.viewport),
        `${what}: only the picture and the controls keep the fingers (${zoom.page}; ` +
        `${zoom.viewport})`);
  if (profile.device === phoneLandscape) {
    await page.screenshot({ path: path.join(shots, 'phone.png') });
  }
  check(page.errors.length === 0, `${what}: no page errors ${page.errors.join('; ')}`);
  await page.close();
}

// A desktop shows no touch controls until a touch is seen: with a mouse, never; with a touch
// screen beside it (the mouse the primary pointer), from the first tap on.
async function desktop(browser, url) {
  // The six named game controls; the page's toolbar (Tracks, Sound) joins them on a touch screen.
  const shown = (page) => page.$$eval('.controls button[aria-label]', (buttons) =>
    buttons.filter((b) => !b.closest('#toolbar') && b.getClientRects().length > 0).length);
  const canvasSize = (page) => page.$eval('#canvas', (c) => `${c.clientWidth}x${c.clientHeight}`);
  let page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(url);
  await waitFor('the start question', () => visible(page, '#dialog'));
  await page.click('#dialog-buttons button:last-child');
  await waitFor('frames to be drawn', async () => (await frames(page)) > 10);
  await page.mouse.click(400, 300);
  check((await shown(page)) === 0 && (await canvasSize(page)) === '800x600',
        'a desktop with a mouse: no touch controls, the 800x600 canvas');
  await page.close();

  page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const matchMedia = window.matchMedia.bind(window);
    window.matchMedia = (query) =>
      /pointer: coarse/.test(query) ? { matches: false, media: query } : matchMedia(query);
  });
  await page.emulate({ userAgent: await browser.userAgent(),
                       viewport: { width: 1024, height: 768, hasTouch: true } });
  await page.goto(url);
  await waitFor('the start question', () => visible(page, '#dialog'));
  check((await shown(page)) === 0, 'a desktop with a touch screen: no controls before a touch');
  const button = await page.$('#dialog-buttons button:last-child');
  await button.tap();
  await waitFor('frames to be drawn', async () => (await frames(page)) > 10);
  await waitFor('the controls', async () => (await shown(page)) === 6);
  check((await canvasSize(page)) === '800x600',
        'a desktop with a touch screen: the first tap answers and brings the controls');
  await page.close();
}

// Yes on a phone: the whole page fills the screen, controls and all, and asks for landscape.
async function fullscreenOnAPhone(browser, url) {
  const page = await browser.newPage();
  await page.emulate(phonePortrait);
  await page.evaluateOnNewDocument(() => {
    window.locked = [];
    if (screen.orientation) {
      screen.orientation.lock = (orientation) => { locked.push(orientation); return Promise.resolve(); };
    }
  });
  await page.goto(url);
  await waitFor('the start question', () => visible(page, '#dialog'));
  await (await page.$('#dialog-buttons button:first-child')).tap();
  await waitFor('frames to be drawn', async () => (await frames(page)) > 10);
  const state = await page.evaluate(() => ({
    page: document.fullscreenElement === document.documentElement, locked: window.locked.join() }));
  const layout = await page.evaluate(measureLayout);
  check(state.page && state.locked === 'landscape' && inside(layout.canvas, layout) &&
        layout.controls.every((c) => c.shown && inside(c, layout) && !overlaps(c, layout.canvas)),
        `Yes on a phone: the page fullscreen with its controls, landscape asked for ` +
        `(${JSON.stringify(state)})`);
  await page.close();

  // A phone's browser with no Fullscreen API at all: Yes gets the offer to play in the page.
  const noFullscreen = await browser.newPage();
  const errors = [];
  noFullscreen.on('pageerror', (error) => errors.push(error.message));
  await noFullscreen.emulate(phonePortrait);
  await noFullscreen.evaluateOnNewDocument(() => {
    Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false });
    delete Element.prototype.requestFullscreen;
  });
  await noFullscreen.goto(url);
  await waitFor('the start question', () => visible(noFullscreen, '#dialog'));
  await (await noFullscreen.$('#dialog-buttons button:first-child')).tap();
  await waitFor('the windowed offer', () => noFullscreen.evaluate(() =>
    document.getElementById('dialog-title').textContent === 'Open GL'));
  await (await noFullscreen.$('#dialog-buttons button:first-child')).tap();
  await waitFor('frames to be drawn', async () => (await frames(noFullscreen)) > 10);
  check(errors.length === 0 &&
        (await noFullscreen.evaluate(() => document.fullscreenElement)) === null,
        `no Fullscreen API: Yes, then the offer accepted, plays in the page ${errors.join('; ')}`);
  await noFullscreen.close();
}

// Holds `id` with finger `finger`; resolves once the game holds the key.
async function hold(page, finger, id, key) {
  const [x, y] = await centre(page, id);
  await page.fingers.press(finger, x, y);
  await waitFor(`${id} held`, async () => (await keysHeld(page)).includes(key));
}

async function noKeyHeld(page, what) {
  await someFrames(page);
  const held = await waitFor(`no key held (${what})`, async () => {
    await someFrames(page, 1);
    return (await keysHeld(page)).length === 0 ? 'none' : null;
  }, 5000);
  check(held === 'none', `${what}: no key held`);
}

async function controlsByTouch(browser, url) {
  const page = await openOn(browser, url, profiles[1]);
  await startDrive(page);
  const fingers = page.fingers;

  await hold(page, 1, 'accelerate', VK.up);
  await waitFor('the car to move', async () => (await speed(page)) > 0.05);
  ok('Accelerate moves the car');
  const heading = (await carState(page))[4];
  await hold(page, 2, 'steer-left', VK.left);
  await waitFor('the car to turn', async () => Math.abs((await carState(page))[4] - heading) > 0.2);
  check((await keysHeld(page)).sort().join() === [VK.left, VK.up].sort().join(),
        'Steer left while accelerating (two fingers) turns the car');
  await page.screenshot({ path: path.join(shots, 'phone-driving.png') });

  // The steering finger slides over to Steer right: the hold goes with it.
  const [fromX, fromY] = await centre(page, 'steer-left');
  const [toX, toY] = await centre(page, 'steer-right');
  for (let step = 1; step <= 4; ++step) {
    await fingers.move(2, fromX + (toX - fromX) * step / 4, fromY + (toY - fromY) * step / 4);
  }
  await waitFor('the hold to move', async () =>
    (await keysHeld(page)).sort().join() === [VK.up, VK.right].sort().join());
  ok('a finger sliding from Steer left to Steer right moves the hold');
  await fingers.liftAll();
  await noKeyHeld(page, 'both fingers lifted');

  // Ease off slows the car.
  const before = await speed(page);
  await hold(page, 1, 'ease-off', VK.down);
  await waitFor('the car to slow', async () => (await speed(page)) < before * 0.5);
  await fingers.liftAll();
  ok('Ease off slows the car');

  // Next camera: F2 (the chase camera) from the first, and round the four.
  const [cx, cy] = await centre(page, 'next-camera');
  const cameras = [];
  for (let press = 0; press < 4; ++press) {
    const was = await page.evaluate(() => Module._webCameraMode());
    await page.touchscreen.tap(cx, cy);
    await waitFor('the camera to change', async () =>
      (await page.evaluate(() => Module._webCameraMode())) !== was);
    cameras.push(await page.evaluate(() => Module._webCameraMode()));
  }
  check(cameras.join() === '1,2,3,0', `Next camera steps round the cameras (${cameras})`);

  await nothingSticks(page);
  await endTheDrive(page);
  check(page.errors.length === 0, `controls: no page errors ${page.errors.join('; ')}`);
  await page.close();
}

// Whatever takes the fingers away lets go of what they held, while they are still down.
async function nothingSticks(page) {
  const cases = [
    ['a cancelled touch', () => page.fingers.cancel()],
    ['the window blurred', () => page.evaluate(() => window.dispatchEvent(new Event('blur')))],
    ['the page hidden', async () => {
      await (await hideTab(page))();
    }],
    ['the phone turned', async () => {
      await page.emulate(phonePortrait);
      await someFrames(page);
      await page.emulate(phoneLandscape);
    }],
  ];
  for (const [what, event] of cases) {
    await hold(page, 1, 'accelerate', VK.up);
    await hold(page, 2, 'steer-right', VK.right);
    await waitFor('some speed', async () => (await speed(page)) > 0.05);
    await event();
    await noKeyHeld(page, `${what}, fingers still down`);
    await waitFor('the car to come to rest', async () => (await speed(page)) < 0.002, 60000);
    ok(`${what}: the car comes to rest`);
    await page.fingers.liftAll();
  }

  // A random storm of presses, slides and lifts over the controls with up to three fingers.
  let seed = 17;
  const random = () => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648; };
  const targets = [];
  for (const id of holdControls) targets.push(await centre(page, id));
  targets.push(await centre(page, 'canvas'));
  const somewhere = () => {
    const [x, y] = targets[Math.floor(random() * targets.length)];
    return [x + (random() - 0.5) * 30, y + (random() - 0.5) * 30];
  };
  let touches = 0;
  for (let step = 0; step < 150; ++step) {
    const down = [...page.fingers.down.keys()];
    const roll = random();
    if (down.length < 3 && (down.length === 0 || roll < 0.4)) {
      const free = [1, 2, 3].find((id) => !down.includes(id));
      await page.fingers.press(free, ...somewhere());
      ++touches;
    } else if (roll < 0.75) {
      await page.fingers.move(down[Math.floor(random() * down.length)], ...somewhere());
    } else {
      await page.fingers.lift(down[Math.floor(random() * down.length)]);
    }
    if (step % 10 === 0) await someFrames(page, 1);
  }
  await page.fingers.liftAll();
  await noKeyHeld(page, `150 random steps (${touches} touches) ending with no finger down`);
}

async function endTheDrive(page) {
  const [x, y] = await centre(page, 'end-drive');
  const ask = async () => {
    await page.touchscreen.tap(x, y);
    await waitFor('the question', () => visible(page, '#dialog'));
    return page.$eval('#dialog-title', (element) => element.textContent);
  };
  const answer = async (label) => {
    const button = await page.evaluateHandle((text) =>
      [...document.querySelectorAll('#dialog-buttons button')].find((b) => b.textContent === text), label);
    const [bx, by] = await button.evaluate((b) => {
      const r = b.getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    });
    await page.touchscreen.tap(bx, by);
  };
  check((await ask()) === 'End the drive?', 'End the drive asks first');
  await answer('Keep driving');
  await someFrames(page, 10);
  check(!(await visible(page, '#ended')), 'Keep driving: the drive goes on');
  await hold(page, 1, 'accelerate', VK.up);
  await ask();
  await answer('End the drive');
  await waitFor('the end of the drive', () => visible(page, '#ended'));
  check(await page.$eval('#canvas', (canvas) => canvas.hidden), 'End the drive, confirmed, ends it');
  check((await page.evaluate(() => document.querySelectorAll('.held').length)) === 0,
        'the end of the drive lets go of the control still held');
  await page.fingers.liftAll();
}

async function sameDriveByTouchAndKeyboard(browser, url) {
  // Accelerate, steer both ways into the walls, ease off, coast: 400 ticks.
  const inputs = [];
  const add = (mask, ticks) => { for (let i = 0; i < ticks; ++i) inputs.push(mask); };
  add(4, 60); add(4 | 1, 45); add(4, 30); add(4 | 2, 70); add(0, 20); add(2, 15);
  add(4 | 1, 80); add(8, 25); add(8 | 1, 10); add(4, 25); add(0, 20);
  const results = {};
  for (const how of ['keyboard', 'touch']) {
    const page = await openOn(browser, url, profiles[1]);
    await startDrive(page);
    results[how] = await page.evaluate(driveInputs, inputs, how, -1);
    check(page.errors.length === 0, `${how} drive: no page errors ${page.errors.join('; ')}`);
    await page.close();
  }
  const { keyboard, touch } = results;
  check(JSON.stringify(keyboard.start) === JSON.stringify(touch.start) &&
        keyboard.end[0] !== keyboard.start[0],
        `both drives start from the same state and the car moves (${keyboard.end})`);
  check(JSON.stringify(keyboard.end) === JSON.stringify(touch.end),
        `the same ${inputs.length} ticks of inputs by touch and by keyboard give the same car ` +
        `state to the bit (${JSON.stringify(touch.end)})`);
}

async function main() {
  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    await desktop(browser, url);
    for (const profile of profiles) await layoutOn(browser, url, profile);
    await fullscreenOnAPhone(browser, url);
    await controlsByTouch(browser, url);
    await sameDriveByTouchAndKeyboard(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('touch: all checks passed');
}

main().catch((error) => { console.error(error.message || error); process.exit(1); });
