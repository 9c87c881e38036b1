// Measures the page on a phone, in Debian's headless Chromium with a phone's device
// emulation (SwiftShader WebGL 2):
//   - touch to the first frame that uses it: a finger put on Accelerate (a CDP touch event)
//     until the end of the first frame tick whose key table holds Up, against the same for a
//     key press of Up; SAMPLES of each, at random moments between two ticks; timed from the
//     moment the event is sent to the browser (the browser's own way to the page included),
//     and from the moment the page hears it (the page's and the game's part alone);
//   - page opened to the first frame, the question answered as it shows: a first visit (no
//     service worker yet), and a second visit with the network down (from its cache);
//   - the site's size, every file gzipped.
//
//   node bench/web_touch_measure.js SITE_DIR [SAMPLES]   (SITE_DIR built with the test hooks,
//   as build/web-test/site; needs tests/web's npm ci first)
'use strict';
const {
  serve, launch, waitFor, devices: KnownDevices, reportSiteSize
} = require('../tests/web/browser');

const site = process.argv[2];
const samples = Number(process.argv[3] || 100);
const VK_UP = 0x26;
const phone = KnownDevices['iPhone 13 landscape'];

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}
const ms = (value) => `${value.toFixed(1)} ms`;

// Installed before the page's scripts: answers No as the question shows, and notes when the
// first frame is drawn (milliseconds from the page's opening).
function answerAtOnce() {
  window.firstFrame = null;
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return module; },
    set(value) {
      module = value;
      value.onFrame = () => { window.firstFrame ??= performance.now(); };
    },
  });
  new MutationObserver(() => {
    const dialog = document.getElementById('dialog');
    const no = document.querySelector('#dialog-buttons button:last-child');
    if (dialog && !dialog.hidden && no && window.firstFrame === null) no.click();
  }).observe(document, { subtree: true, attributes: true, childList: true });
}

async function openToFirstFrame(browser, url) {
  const page = await browser.newPage();
  await page.emulate(phone);
  await page.evaluateOnNewDocument(answerAtOnce);
  await page.goto(url);
  const first = await waitFor('the first frame', () => page.evaluate(() => window.firstFrame));
  return { page, first };
}

// In the page: for each press, when the page heard it and when the first frame tick whose key
// table holds the key ended (milliseconds since the epoch, the clock node keeps too).
function watchPresses(key) {
  const now = () => performance.timeOrigin + performance.now();
  window.presses = [];
  let heard = null;
  const note = () => { if (heard === null) heard = now(); };
  document.addEventListener('pointerdown', note, true);
  window.addEventListener('keydown', note, true);
  Module.onFrame = () => {
    if (heard !== null && Module._webKeyHeld(key)) {
      presses.push({ heard, frame: now() });
      heard = null;
    }
  };
}

// SAMPLES presses at random moments: from the moment each is sent to the browser, and from
// the moment the page hears it, to the end of the first frame that uses it.
async function pressLatencies(page, press, release) {
  const { performance } = require('perf_hooks');
  const sent = [];
  await page.evaluate(() => { presses = []; });
  for (let sample = 0; sample < samples; ++sample) {
    await new Promise((resolve) => setTimeout(resolve, Math.random() * 15));
    sent.push(performance.timeOrigin + performance.now());
    await press();
    await waitFor('the frame that uses it', () =>
      page.evaluate((n) => presses.length > n, sample));
    await release();
    await waitFor('the key let go', () => page.evaluate((key) => !Module._webKeyHeld(key), VK_UP));
  }
  const presses = await page.evaluate(() => presses);
  return { sent: presses.map((p, i) => p.frame - sent[i]),
           heard: presses.map((p) => p.frame - p.heard) };
}

async function main() {
  reportSiteSize(site);

  const { server, network, url } = await serve(site);
  const browser = await launch();
  try {
    const visit = await openToFirstFrame(browser, url);
    console.log(`page opened to first frame, first visit: ${ms(visit.first)}`);
    await waitFor('the service worker', () =>
      visit.page.evaluate(() => navigator.serviceWorker.controller !== null));

    const page = visit.page;
    await page.evaluate(watchPresses, VK_UP);
    const cdp = await page.createCDPSession();
    const accelerate = await page.$eval('#accelerate', (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2, id: 1 };
    });
    const touch = await pressLatencies(page,
      () => cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [accelerate] }),
      () => cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }));
    const keys = await pressLatencies(page,
      () => page.keyboard.down('ArrowUp'), () => page.keyboard.up('ArrowUp'));
    const report = (what, values) => console.log(
      `  ${what} (${values.length}): median ${ms(percentile(values, 0.5))}, ` +
      `95th percentile ${ms(percentile(values, 0.95))}`);
    console.log('to the first frame that uses it:');
    report('touch on Accelerate, from sent', touch.sent);
    report('key press of Up, from sent', keys.sent);
    report('touch on Accelerate, from heard by the page', touch.heard);
    report('key press of Up, from heard by the page', keys.heard);
    await page.close();

    network.up = false;
    const offline = await openToFirstFrame(browser, url);
    console.log(`page opened to first frame, second visit offline: ${ms(offline.first)}`);
    await offline.page.close();
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
