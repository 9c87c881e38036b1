// The page's tracks in headless Chromium: a small loop drawn in the editor by clicks, a faulty
// tile marked with the program's words, the loop driven (the game's minimap shows it) without
// reloading the game, saved and loaded as a file, its link opened in a fresh page (the same
// track, after the start question), a broken link, and a built-in track from the chooser;
// on a phone held sideways, the same by touch in the panel the toolbar opens. What the page
// keeps in the browser: the editor's track back after a reload, a track kept under its name
// listed, driven and deleted, damaged entries dropped with a line; and storage refused or
// full, said in a line while the editor goes on working.
//
//   node tracks_e2e_test.js SITE_DIR SHOTS_DIR ORIGINAL_TRACK_FILE
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, launch, waitFor, devices, ok, check, frames, visible } = require('./browser');
const { minimapShows: minimapTiles } = require('./picture_checks');

const [site, shots, originalTrack] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });

const textOf = (page, selector) => page.$eval(selector, (element) => element.textContent);

async function openPage(browser, url) {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.setViewport({ width: 1024, height: 1400 });
  await page.goto(url);
  return page;
}

async function dialog(page) {
  await waitFor('a dialog', () => visible(page, '#dialog'));
  return page.evaluate(() => ({
    title: document.getElementById('dialog-title').textContent,
    text: document.getElementById('dialog-text').textContent,
  }));
}

async function answer(page, label) {
  await page.evaluate((wanted) => {
    const button = [...document.querySelectorAll('#dialog-buttons button')]
      .find((b) => b.textContent === wanted);
    if (!button) throw new Error(`no button ${wanted}`);
    button.click();
  }, label);
}

async function startDriving(page) {
  const question = await dialog(page);
  check(question.title === 'Start FullScreen?', 'the start question');
  await answer(page, 'No');
  await waitFor('frames to be drawn', async () => (await frames(page)) > 10);
}

// Waits until the game's minimap shows the track of `file`, tile by tile.
async function minimapShows(page, file, label) {
  let said = '';
  await waitFor(`the minimap to show ${label}`, async () => {
    const shot = path.join(shots, `tracks-${label}.png`);
    // At the drawing buffer's 800x600 where the page shows the canvas smaller (a phone).
    const box = await (await page.$('#canvas')).boundingBox();
    await page.screenshot({ path: shot, clip: { ...box, scale: 800 / box.width } });
    let shown;
    ({ shown, said } = minimapTiles(shot, file, box.width < 799 ? '--scaled' : ''));
    return shown;
  }, 30000, 200).catch((error) => { throw new Error(`${error.message}: ${said}`); });
  ok(`the game's minimap shows ${label}`);
}

// Clicks the button and measures the time to the next frame, which is on the new track.
const switchTrack = (page, selector) => page.evaluate((button) => {
  const started = performance.now();
  const before = Module._webFramesDrawn();
  document.querySelector(button).click();
  return new Promise((resolve) => {
    (function poll() {
      if (Module._webFramesDrawn() > before) resolve(performance.now() - started);
      else setTimeout(poll, 1);
    })();
  });
}, selector);

// A click, or a tap on a page opened on a phone.
async function press(page, selector) {
  if (page.touch) await (await page.$(selector)).tap();
  else await page.click(selector);
}

const choose = (page, tile) => press(page, `#track-palette button[data-tile="${tile}"]`);

// Clicks (or taps) the middle of the editor's tile at (row from the north, column).
async function put(page, row, column) {
  const grid = await page.$('#track-grid');
  await grid.evaluate((element) => element.scrollIntoView({ block: 'nearest' }));
  const box = await grid.boundingBox();
  const tile = box.width / 16;
  const [x, y] = [box.x + (column + 0.5) * tile, box.y + (row + 0.5) * tile];
  if (page.touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

// The red of the fault mark on the tile's edge, read back from the editor's canvas.
const markedRed = (page, row, column) => page.$eval('#track-grid', (canvas, r, c) => {
  const tile = canvas.width / 16;
  const [red, green, blue] = canvas.getContext('2d')
    .getImageData(Math.floor(c * tile + 1.5), Math.floor((r + 0.5) * tile), 1, 1).data;
  return red > 200 && green < 100 && blue < 100;
}, row, column);

// Draws a small loop on a cleared grid, one tile at a time, checking the fault the last but
// one leaves (the open end, on the grid line that is the file's line `faultLine`); returns
// the loop's track file.
async function drawLoop(page, fileName, faultLine) {
  const loop = [['R', 1, 1], ['-', 1, 2], ['L', 1, 3], ['^', 2, 1], ['|', 2, 3],
                ['r', 3, 1], ['-', 3, 2]];
  for (const [tile, row, column] of loop) {
    await choose(page, tile);
    await put(page, row, column);
  }
  // One tile short of a loop: the check names the open end, as the program would, and
  // marks its tile.
  const words = await textOf(page, '#track-check');
  check(words === `line ${faultLine}, column 4: the road leaves south into an empty tile`,
        `the check as you draw: "${words}"`);
  check(await markedRed(page, 2, 3), 'the faulty tile is marked');
  check(await page.$eval('#track-drive', (b) => b.disabled), 'a faulty track cannot be driven');

  await choose(page, 'l');
  await put(page, 3, 3);
  const sound = await textOf(page, '#track-check');
  check(/^Sound/.test(sound) && !(await markedRed(page, 2, 3)), `closed: "${sound}"`);
  const trackFile = path.join(shots, fileName);
  fs.writeFileSync(trackFile, await page.evaluate(() => driveTracks.fileText()));
  return trackFile;
}

async function drawAndDrive(browser, url) {
  const page = await openPage(browser, url);
  await waitFor('the tracks section', () => visible(page, '#tracks'));
  const choices = await page.$$eval('.track-choice', (buttons) =>
    buttons.map((b) => [b.dataset.track, b.querySelector('canvas') !== null]));
  check(choices.length >= 5 && choices.every(([, picture]) => picture),
        `the chooser lists the built-in tracks with pictures (${choices.map(([id]) => id)})`);
  await startDriving(page);

  await page.click('#track-clear');
  await page.type('#track-name', 'Small loop');
  const trackFile = await drawLoop(page, 'small-loop.txt', 4);

  // Driven at once, in the running game.
  const switchMs = await switchTrack(page, '#track-drive');
  console.log(`switching tracks: ${switchMs.toFixed(1)} ms to the first frame on the new track`);
  await minimapShows(page, trackFile, 'the drawn loop');
  await page.screenshot({ path: path.join(shots, 'tracks.png'),
                          clip: await (await page.$('#tracks')).boundingBox() });

  // Saved as the program's file format, and loaded back.
  await page.evaluate(() => {
    URL.createObjectURL = (blob) => { window.savedBlob = blob; return 'blob:saved'; };
  });
  await page.click('#track-save');
  const saved = await page.evaluate(() => window.savedBlob.text());
  check(saved === '# name: Small loop\n' + '.'.repeat(16) + '\n.R-L' + '.'.repeat(12) +
        '\n.^.|' + '.'.repeat(12) + '\n.r-l' + '.'.repeat(12) + '\n' +
        ('.'.repeat(16) + '\n').repeat(12), 'Save file writes the track file');
  const broken = path.join(shots, 'broken.txt');
  fs.writeFileSync(broken, saved.replace('.r-l', '.r-.'));
  await (await page.$('#track-load')).uploadFile(broken);
  await waitFor('the loaded file\'s fault', async () =>
    (await textOf(page, '#track-check')).startsWith('broken.txt: '));
  check(await textOf(page, '#track-check') ===
        'broken.txt: line 4, column 4: the road leaves south into an empty tile',
        'Load file: a faulty file is named with the program\'s words');
  const large = path.join(shots, 'large.txt');
  fs.writeFileSync(large, '#'.repeat(1 << 22));
  await (await page.$('#track-load')).uploadFile(large);
  await waitFor('the large file\'s fault', async () =>
    (await textOf(page, '#track-check')) === 'large.txt: the file is larger than 64 KB');
  ok('Load file: a 4 MB file is refused by its size');
  await (await page.$('#track-load')).uploadFile(trackFile);
  await waitFor('the loaded file', async () => /^Sound/.test(await textOf(page, '#track-check')));
  ok('Load file: the saved file loads as a sound track');

  await page.click('#track-copy');
  const link = await page.$eval('#track-link', (field) => field.value);
  const fragment = link.slice(link.indexOf('#'));
  check(/^#track=1\.[A-Za-z0-9_-]{130}\.Small%20loop$/.test(fragment) && fragment.length < 200,
        `Copy link: ${fragment.length} characters (${fragment})`);
  check(page.errors.length === 0, `no page errors ${page.errors.join('; ')}`);
  await page.close();
  return { link, trackFile };
}

async function openLink(browser, link, trackFile) {
  const page = await openPage(browser, link);
  await startDriving(page);
  await minimapShows(page, trackFile, 'the link\'s track');
  const file = await page.evaluate(() => driveTracks.fileText());
  check(file === fs.readFileSync(trackFile, 'utf8'),
        'the editor holds the link\'s track');
  check(page.errors.length === 0, `no page errors ${page.errors.join('; ')}`);
  await page.close();
}

async function brokenLink(browser, url) {
  const page = await openPage(browser, `${url}#track=1.AAAA`);
  const notice = await dialog(page);
  check(notice.title === 'Track link' && notice.text ===
        'This link\'s track cannot be driven: the link\'s track is cut short or too long ' +
        '(4 characters where there should be 130).\nThe drive takes the built-in track instead.',
        `a broken link says what is wrong (${notice.text})`);
  await answer(page, 'OK');
  await startDriving(page);
  await minimapShows(page, originalTrack, 'the built-in track after a broken link');

  // Built-in tracks from the chooser, while driving.
  const times = [];
  const work = [];
  for (const id of ['grand-tour', 'octagon', 'esses', 'original', 'speedway']) {
    times.push(await switchTrack(page, `.track-choice[data-track="${id}"]`));
    work.push(await page.evaluate(() => driveTracks.lastSwitchMilliseconds));
  }
  const shown = (list) => list.map((t) => t.toFixed(1)).join(', ');
  console.log(`switching to each built-in track: ${shown(times)} ms to the first frame on it ` +
              `(the switch itself ${shown(work)} ms)`);
  const speedway = path.join(path.dirname(originalTrack), 'speedway.txt');
  await minimapShows(page, speedway, 'the Speedway, chosen');

  // A link pasted over the page's own while driving: its track is driven.
  await page.click('.track-choice[data-track="grand-tour"]');
  const grandTourLink = await page.evaluate(() => location.hash);
  await page.click('.track-choice[data-track="original"]');
  await minimapShows(page, originalTrack, 'the original, chosen again');
  await page.evaluate((hash) => { location.hash = hash; }, grandTourLink);
  await minimapShows(page, path.join(path.dirname(originalTrack), 'grand-tour.txt'),
                     'the Grand Tour, its link pasted');
  check(page.errors.length === 0, `no page errors ${page.errors.join('; ')}`);
  await page.close();
}

// A phone held sideways: the touch layout never scrolls, so the tracks are a panel over the
// game, opened from the toolbar. A built-in track chosen by a tap, a loop drawn by taps on
// tiles that lie over the steering controls, and driven; no key is held at any point.
async function onAPhone(browser, url) {
  const phone = devices['iPhone 13 landscape'];
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.touch = true;
  await page.emulate({ ...phone, viewport: { ...phone.viewport, deviceScaleFactor: 1 } });
  const cdp = await page.createCDPSession();
  const insets = { top: 0, left: 47, right: 47, bottom: 21 };
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await page.goto(url);
  await dialog(page);
  await press(page, '#dialog-buttons button:last-child');
  await waitFor('frames to be drawn', async () => (await frames(page)) > 10);
  const keys = [0x25, 0x26, 0x27, 0x28, 0x70, 0x71, 0x72, 0x73];
  const keysHeld = () => page.evaluate((all) => all.filter((key) => Module._webKeyHeld(key)), keys);
  const panelOpen = () => page.$eval('#tracks', (section) => section.getClientRects().length > 0);

  check(!(await panelOpen()), 'on a phone: the tracks are not under the game but behind a button');
  await press(page, '#tracks-button');
  const layout = await page.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    return { width: innerWidth, height: innerHeight, panel: box('tracks'), grid: box('track-grid'),
             close: box('tracks-close') };
  });
  const { panel, grid, close } = layout;
  check(panel.left === 0 && panel.top === 0 && panel.width === layout.width &&
        panel.height === layout.height && grid.left >= insets.left && close.top >= insets.top &&
        close.right <= layout.width - insets.right && grid.width / 16 >= 20,
        `on a phone: the panel covers the screen, its parts in the safe area, tiles of ` +
        `${(grid.width / 16).toFixed(1)} px`);

  await press(page, '.track-choice[data-track="speedway"]');
  check(!(await panelOpen()), 'on a phone: a built-in track chosen by a tap closes the panel');
  await minimapShows(page, path.join(path.dirname(originalTrack), 'speedway.txt'),
                     'the Speedway, tapped on a phone');

  await press(page, '#tracks-button');
  await press(page, '#track-clear');
  const trackFile = await drawLoop(page, 'phone-loop.txt', 3);
  check((await keysHeld()).length === 0, 'on a phone: taps in the panel hold no key');
  await page.screenshot({ path: path.join(shots, 'phone-tracks.png') });
  await press(page, '#track-drive');
  check(!(await panelOpen()), 'on a phone: "Drive this track" closes the panel');
  await minimapShows(page, trackFile, 'the loop drawn on a phone');
  check((await keysHeld()).length === 0, 'on a phone: no key held after the drive starts');
  check(page.errors.length === 0, `no page errors ${page.errors.join('; ')}`);
  await page.close();
}

// Opens the page in a browser context of its own (storage of its own), ready to drive.
async function ownProfile(browser, url, prepare) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.setViewport({ width: 1024, height: 1400 });
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.goto(url);
  await startDriving(page);
  await waitFor('the tracks section', () => visible(page, '#tracks'));
  page.closeAll = () => context.close();
  return page;
}

async function reload(page) {
  await page.reload();
  await startDriving(page);
  await waitFor('the tracks section', () => visible(page, '#tracks'));
}

const ownListed = (page) => page.$$eval('.track-own', (boxes) => boxes.map((b) => b.dataset.own));

async function keptInTheBrowser(browser, url) {
  const page = await ownProfile(browser, url);
  await page.click('#track-clear');
  await page.type('#track-name', 'Kept loop');
  const trackFile = await drawLoop(page, 'kept-loop.txt', 4);
  const drawn = fs.readFileSync(trackFile, 'utf8');
  await reload(page);
  check(await page.evaluate(() => driveTracks.fileText()) === drawn &&
        await page.$eval('#track-name', (field) => field.value) === 'Kept loop',
        'the track drawn (never saved nor driven) is back in the editor after a reload');
  // A built-in track chosen over it: the drawn one, kept nowhere else, can be brought back.
  await page.click('.track-choice[data-track="octagon"]');
  check(await textOf(page, '#track-kept') ===
        'The track you were drawing was replaced.Bring it back',
        'a track chosen over the drawn one offers to bring it back');
  await page.click('#track-kept button');
  check(await page.evaluate(() => driveTracks.fileText()) === drawn, 'and brings it back');

  await page.click('#track-keep');
  check(await textOf(page, '#track-kept') === 'Kept \u201cKept loop\u201d in your tracks.',
        'Keep in my tracks says so');
  await reload(page);
  check((await ownListed(page)).join() === 'Kept loop', 'the kept track is listed after a reload');
  await page.click('#track-clear');
  await page.click('.track-own[data-own="Kept loop"] .track-choice');
  await minimapShows(page, trackFile, 'a kept track, chosen');
  await page.click('.track-own[data-own="Kept loop"] .track-delete');
  check((await ownListed(page)).length === 0 &&
        await textOf(page, '#track-kept') === 'Deleted \u201cKept loop\u201d.Undo',
        'Delete takes the kept track from the chooser, with Undo');
  await page.click('#track-kept button');
  check((await ownListed(page)).join() === 'Kept loop', 'Undo brings it back');
  await page.click('.track-own[data-own="Kept loop"] .track-delete');
  await reload(page);
  check((await ownListed(page)).length === 0, 'a deleted track stays deleted after a reload');

  // What is read back is checked before use: a damaged or foreign entry is dropped with a
  // line, the rest kept.
  const cases = [
    ['drive.editorTrack', 'a track of another page',
     'The track kept from your last visit could not be read and was dropped.'],
    ['drive.ownTracks', '{"not": "a list"',
     'Your kept tracks could not be read and were dropped.'],
    ['drive.ownTracks', JSON.stringify([drawn, 42, drawn.replace('.r-l', '.r-.')]),
     '2 kept tracks could not be read and were dropped.'],
  ];
  for (const [key, value, line] of cases) {
    await page.evaluate((k, v) => localStorage.setItem(k, v), key, value);
    await reload(page);
    check(await textOf(page, '#track-kept') === line, `${key} = ${value.slice(0, 30)}: "${line}"`);
  }
  check((await ownListed(page)).join() === 'Kept loop' &&
        await page.evaluate(() => JSON.parse(localStorage.getItem('drive.ownTracks')).length) === 1,
        'the sound entry is listed, the others dropped from storage');
  check(page.errors.length === 0, `no page errors ${page.errors.join('; ')}`);
  await page.closeAll();
}

// Storage refused (localStorage itself, or each write) or full: one line says so, and the
// editor draws, checks and keeps as before for as long as the page is open (and drives: the
// page's storage plays no part in that, so once is enough).
async function storageRefused(browser, url) {
  const refused = 'This browser does not let the page keep your tracks (private browsing, or ' +
                  'site data blocked): what you draw is lost when the page closes.';
  const full = 'The browser\'s storage for this page is full: your latest changes to the ' +
               'tracks are not kept.';
  const cases = [
    ['localStorage throws', refused, () => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('The operation is insecure.', 'SecurityError'); } });
    }],
    ['setItem refused', refused, () => {
      Storage.prototype.setItem = () => { throw new DOMException('Refused', 'SecurityError'); };
    }],
    ['setItem over quota', full, () => {
      Storage.prototype.setItem = () => {
        throw new DOMException('Quota exceeded', 'QuotaExceededError');
      };
    }],
  ];
  for (const [index, [what, line, prepare]] of cases.entries()) {
    const page = await ownProfile(browser, url, prepare);
    await page.click('#track-clear');
    await page.type('#track-name', 'Unkept');
    const trackFile = await drawLoop(page, `unkept-${index}.txt`, 4);
    check(await textOf(page, '#track-storage') === line, `${what}: "${line}"`);
    await page.click('#track-keep');
    check((await ownListed(page)).join() === 'Unkept', `${what}: a track kept for this visit`);
    if (index === 0) {
      await page.click('#track-drive');
      await minimapShows(page, trackFile, `the loop drawn with ${what}`);
    }
    check(page.errors.length === 0, `${what}: no page errors ${page.errors.join('; ')}`);
    await page.closeAll();
  }
}

async function main() {
  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    const { link, trackFile } = await drawAndDrive(browser, url);
    await openLink(browser, link, trackFile);
    await brokenLink(browser, url);
    await onAPhone(browser, url);
    await keptInTheBrowser(browser, url);
    await storageRefused(browser, url);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('web tracks: all checks passed');
}

main().catch((error) => { console.error(error.message || error); process.exit(1); });
