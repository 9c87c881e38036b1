// Measures the game's page as a player meets it, in Debian's headless Chromium (SwiftShader
// WebGL 2): the time from opening the page to the start question, from the answer to the
// first frame, and from opening to the first frame with an instant answer; then, windowed and
// driving (Up held, Left held every other second), at each CPU slow-down in RATES (Chromium's
// Emulation.setCPUThrottlingRate: 4 is how Lighthouse slows a mid-range phone, 6 a low-end
// one): the frame rate over SECONDS seconds on the 15 ms timer, the frame-to-frame period and
// the time each frame's work takes on the page (the timer tick: drawFrame, then the swap);
// and the site's download size, gzipped. With PROFILE=1 it also profiles the page at the
// last rate and lists the functions that take the most time.
//
//   node bench/web_page_measure.js SITE_DIR [SECONDS [RATES]]   (RATES like 1,4,6; the
//   default; needs tests/web's npm ci first)
'use strict';
const path = require('path');
const { serve, launch, waitFor, reportSiteSize } = require('../tests/web/browser');

const site = process.argv[2];
const seconds = Number(process.argv[3] || 10);
const rates = (process.argv[4] || '1,4,6').split(',').map(Number);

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

function report(rate, frames) {
  const elapsed = (frames[frames.length - 1].at - frames[0].at) / 1000;
  const perSecond = (frames.length - 1) / elapsed;
  const periods = frames.slice(1).map((frame, i) => frame.at - frames[i].at);
  const took = frames.map((frame) => frame.took);
  console.log(`CPU ${rate}x slower, driving:`);
  console.log(`  frames a second over ${elapsed.toFixed(1)} s: ${perSecond.toFixed(2)} ` +
              `(goal 66.67; ${((perSecond / (1000 / 15) - 1) * 100).toFixed(2)}%)`);
  console.log(`  frame period: median ${percentile(periods, 0.5).toFixed(2)} ms, ` +
              `99th percentile ${percentile(periods, 0.99).toFixed(2)} ms`);
  console.log(`  frame work (timer tick, drawFrame and swap): median ` +
              `${percentile(took, 0.5).toFixed(3)} ms, 99th percentile ` +
              `${percentile(took, 0.99).toFixed(3)} ms`);
}

// The functions with the most self time in a CDP CPU profile, with their share of it.
function printProfile(profile) {
  const selfTime = new Map();
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  for (let i = 0; i < profile.samples.length; ++i) {
    const node = byId.get(profile.samples[i]);
    const frame = node.callFrame;
    const name = `${frame.functionName || '(anonymous)'} ${path.basename(frame.url || '')}`;
    selfTime.set(name, (selfTime.get(name) || 0) + (profile.timeDeltas[i] || 0));
  }
  const total = [...selfTime.values()].reduce((a, b) => a + b, 0);
  console.log('  most self time while profiled:');
  for (const [name, time] of [...selfTime].sort((a, b) => b[1] - a[1]).slice(0, 25)) {
    console.log(`    ${(100 * time / total).toFixed(1).padStart(5)}%  ${name.trim()}`);
  }
}

async function main() {
  reportSiteSize(site);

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

    const session = await page.target().createCDPSession();
    for (const rate of rates) {
      await session.send('Emulation.setCPUThrottlingRate', { rate });
      await page.keyboard.down('ArrowUp');
      let steering = false;
      const steer = setInterval(() => {
        steering = !steering;
        (steering ? page.keyboard.down('ArrowLeft') : page.keyboard.up('ArrowLeft')).catch(() => {});
      }, 1000);
      const profiling = process.env.PROFILE === '1' && rate === rates[rates.length - 1];
      try {
        // Let it settle, then count.
        await new Promise((resolve) => setTimeout(resolve, 2000));
        if (profiling) {
          await session.send('Profiler.enable');
          await session.send('Profiler.start');
        }
        const from = await page.evaluate(() => measure.frames.length);
        await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
        const frames = await page.evaluate((from) => measure.frames.slice(from), from);
        report(rate, frames);
        if (profiling) printProfile((await session.send('Profiler.stop')).profile);
      } finally {
        clearInterval(steer);
        await page.keyboard.up('ArrowLeft');
        await page.keyboard.up('ArrowUp');
      }
    }
    await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
