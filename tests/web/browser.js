// Shared by the web tests and measurements: a static server for a folder on a free local
// port, and Debian's Chromium, headless, drawing WebGL 2 in software. Nothing is downloaded:
// the machine's network may be closed, so everything that would reach out is switched off.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

// Serves `folder` on 127.0.0.1 at a port the system picks; resolves to { server, url,
// network }. network.up = false makes every request fail as with no network (the connection
// is dropped unanswered), network.hangs = true leaves every request unanswered, until set
// back. server.closeAllConnections() lets go of requests left hanging. Every answer says
// no-store, so nothing is kept between runs, unless `keepable` (a page said no-store is never
// kept in the browser's back-forward cache): then no-cache.
function serve(folder, { keepable = false } = {}) {
  const root = path.resolve(folder);
  const network = { up: true, hangs: false };
  const server = http.createServer((request, response) => {
    if (!network.up) {
      request.socket.destroy();
      return;
    }
    if (network.hangs) return;
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': keepable ? 'no-cache' : 'no-store',
      });
      response.end(data);
    });
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      resolve({ server, network, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

async function launch(extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'drive-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: profile,
    protocolTimeout: 60000,
    args: [
      '--no-sandbox',
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
      '--window-size=1024,768',
      ...extraArgs,
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Polls `check` (an async function) until it returns a truthy value or `milliseconds` pass
// (generous: the machine running the tests may be busy with other work).
async function waitFor(what, check, milliseconds = 30000, interval = 50) {
  const deadline = Date.now() + milliseconds;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, interval));
  }
}

// RMS of the last 2048 samples the page sent to its output (read from the analyser the page
// puts between its sound worklet and the speakers); -1 before the sound has started.
const soundLevel = (page) => page.evaluate(() => {
  if (!Module.soundTap) return -1;
  const samples = new Float32Array(Module.soundTap.fftSize);
  Module.soundTap.getFloatTimeDomainData(samples);
  let sum = 0;
  for (const s of samples) sum += s * s;
  return Math.sqrt(sum / samples.length);
});

// What every page test prints: "ok: WHAT" for each step that passed; a check that does not
// hold ends the test with "FAIL: WHAT".
function ok(what) { console.log(`ok: ${what}`); }
function check(condition, what) {
  if (!condition) throw new Error(`FAIL: ${what}`);
  ok(what);
}

// The page as the tests read it: frames drawn, timer ticks delivered, an element shown.
const frames = (page) => page.evaluate(() => Module._webFramesDrawn());
const ticks = (page) => page.evaluate(() => Module._webTicksDelivered());
const visible = (page, selector) =>
  page.$eval(selector, (element) => !element.hidden).catch(() => false);

// Answers the start question (not a notice before it) with No.
async function answerNo(page) {
  await waitFor('the start question', async () =>
    (await visible(page, '#dialog')) &&
    (await page.$eval('#dialog-title', (element) => element.textContent)) === 'Start FullScreen?');
  const buttons = await page.$$('#dialog-buttons button');
  for (const button of buttons) {
    if ((await button.evaluate((b) => b.textContent)) === 'No') return button.click();
  }
  throw new Error('no button No');
}

// Holds `key` until `count` more frames have been drawn.
async function holdFor(page, key, count) {
  await page.keyboard.down(key);
  const start = await frames(page);
  await waitFor(`${count} frames with ${key} held`, async () => (await frames(page)) > start + count);
  await page.keyboard.up(key);
}

// Hides the page's tab behind a new one, as switching tabs does. Returns what shows it again:
// the page brought to the front and the other tab closed, once the page says it shows.
async function hideTab(page) {
  const other = await page.browser().newPage();
  await other.bringToFront();
  await waitFor('the tab to be hidden', () => page.evaluate(() => document.hidden));
  return async () => {
    await page.bringToFront();
    await other.close();
    await waitFor('the tab to show', () => page.evaluate(() => !document.hidden));
  };
}

// Chromium's device emulation profiles (phones, tablets) by name.
const devices = puppeteer.KnownDevices;

// Says each file of the site at `site` with its size, plain and gzipped (as a server would
// send it), then the whole site's gzipped size; returns that.
function reportSiteSize(site) {
  let total = 0;
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    total += gzipped;
    console.log(`${name}: ${bytes.length} bytes, ${gzipped} gzipped`);
  }
  console.log(`the whole site, gzipped: ${total} bytes (${(total / 1024).toFixed(1)} KiB)`);
  return total;
}

// Runs in the page (page.evaluate(driveInputs, inputs, how, lossAt)): one drive's inputs tick
// by tick, each a mask of 1 left, 2 right, 4 up and 8 down given on a frame for the next, by
// keyboard events (how 'keyboard') or by touches on the controls ('touch'). At tick `lossAt`
// the page's `losing` (its WEBGL_lose_context) loses the context. Resolves to the car's state
// before the first input and after the last.
function driveInputs(inputs, how, lossAt) {
  const keys = { 1: 'ArrowLeft', 2: 'ArrowRight', 4: 'ArrowUp', 8: 'ArrowDown' };
  const ids = { 1: 'steer-left', 2: 'steer-right', 4: 'accelerate', 8: 'ease-off' };
  const state = () => [0, 1, 2, 3, 4, 5].map((field) => Module._webCarState(field));
  const start = state();
  let tick = 0;
  let held = 0;
  return new Promise((resolve) => {
    Module.onFrame = () => {
      if (tick === lossAt) losing.loseContext();
      if (tick === inputs.length) {
        Module.onFrame = null;
        resolve({ start, end: state() });
        return;
      }
      const next = inputs[tick++];
      for (const bit of [1, 2, 4, 8]) {
        if ((held & bit) === (next & bit)) continue;
        const down = (next & bit) !== 0;
        if (how === 'keyboard') {
          window.dispatchEvent(new KeyboardEvent(down ? 'keydown' : 'keyup',
                                                 { code: keys[bit], key: keys[bit], bubbles: true }));
        } else {
          document.getElementById(ids[bit]).dispatchEvent(new PointerEvent(
              down ? 'pointerdown' : 'pointerup',
              { pointerId: 10 + bit, pointerType: 'touch', bubbles: true, cancelable: true }));
        }
      }
      held = next;
    };
  });
}

module.exports = {
  serve, launch, waitFor, devices, soundLevel, ok, check, frames, ticks, visible, answerNo, holdFor,
  hideTab, driveInputs, reportSiteSize
};
