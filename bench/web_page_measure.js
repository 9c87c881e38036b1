// Measures the game's page as a player meets it, in Debian's headless Chromium (SwiftShader
// WebGL 2): the time from opening the page to the start question, from the answer to the
// first frame, and from opening to the first frame with an instant answer; then, windowed,
// the frame rate over SECONDS seconds on the 15 ms timer, the frame-to-frame period and the
// time each frame's work takes on the page (the timer tick: drawFrame, then the swap);
// and the site's download size, gzipped.
//
//   node bench/web_page_measure.js SITE_DIR [SECONDS]   (needs tests/web's npm ci first)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, waitFor } = require('../tests/web/browser');

const site = process.argv[2];
const seconds = Number(process.argv[3] || 10);

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

// Installed before the page's own scripts: catches the page's Module as it is made, to watch
// its frames, and notes when the question shows and when it is answered.
function instrument() {
  window.measure = { frames: [], question: null, answer: null };
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return module; },
    set(value) {
      module = value;
      value.onFrame = (milliseconds) =>
        measure.frames.push({ at: performance.now(), took: milliseconds });
    },
  });
  document.addEventListener('click', () => { measure.answer ??= performance.now(); }, true);
  new MutationObserver(() => {
    const dialog = document.getElementById('dialog');
    if (dialog && !dialog.hidden) measure.question ??= performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['hidden'] });
}

async function main() {
  let total = 0;
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const gzipped = zlib.gzipSync(bytes, { level: 9 }).length;
    total += gzipped;
    console.log(`${name}: ${bytes.length} bytes, ${gzipped} gzipped`);
  }
  console.log(`site download, gzipped: ${total} bytes (${(total / 1024).toFixed(1)} KiB)`);

  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    // Twice: in a browser just started (its GPU process starting too), then in the same
    // browser again, as a player opening the link in a running browser.
    let page;
    for (const run of ['browser just started', 'browser already running']) {
      if (page) await page.close();
      page = await browser.newPage();
      await page.setViewport({ width: 1024, height: 768 });
      await page.evaluateOnNewDocument(instrument);
      await page.goto(url);
      await waitFor('the question', () => page.evaluate(() => measure.question !== null));
      const buttons = await page.$$('#dialog-buttons button');
      await buttons[1].click();  // No: the game in the page
      await waitFor('the first frame', () => page.evaluate(() => measure.frames.length > 0));
      const start = await page.evaluate(() => ({
        question: measure.question, answer: measure.answer, first: measure.frames[0].at,
        firstWork: measure.frames[0].took,
      }));
      console.log(`${run}:`);
      console.log(`  page opened to start question: ${start.question.toFixed(0)} ms`);
      console.log(`  answer to first frame: ${(start.first - start.answer).toFixed(1)} ms ` +
                  `(the first frame's own work: ${start.firstWork.toFixed(1)} ms)`);
      console.log(`  page opened to first frame (answered as the question showed): ` +
                  `${(start.first - (start.answer - start.question)).toFixed(0)} ms`);
    }

    // Let it settle, then count.
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const from = await page.evaluate(() => measure.frames.length);
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const frames = await page.evaluate((from) => measure.frames.slice(from), from);
    const elapsed = (frames[frames.length - 1].at - frames[0].at) / 1000;
    const rate = (frames.length - 1) / elapsed;
    const periods = frames.slice(1).map((frame, i) => frame.at - frames[i].at);
    const took = frames.map((frame) => frame.took);
    console.log(`frames a second over ${elapsed.toFixed(1)} s: ${rate.toFixed(2)} ` +
                `(goal 66.67; ${((rate / (1000 / 15) - 1) * 100).toFixed(2)}%)`);
    console.log(`frame period: median ${percentile(periods, 0.5).toFixed(2)} ms, ` +
                `99th percentile ${percentile(periods, 0.99).toFixed(2)} ms`);
    console.log(`frame work (timer tick, drawFrame and swap): median ` +
                `${percentile(took, 0.5).toFixed(3)} ms, 99th percentile ` +
                `${percentile(took, 0.99).toFixed(3)} ms`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
