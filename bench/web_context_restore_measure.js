// Measures how soon the page draws again once the browser gives back its WebGL context, in
// Debian's headless Chromium (SwiftShader WebGL 2): windowed and driving, the context is lost
// through WEBGL_lose_context, left lost for a moment and restored, COUNT times at each CPU
// slow-down in RATES (Chromium's Emulation.setCPUThrottlingRate: 4 is how Lighthouse slows a
// mid-range phone). Reported: from the webglcontextrestored event to the first frame drawn
// again (the goal: under 100 ms at 1x, under 400 ms at 4x), the restore's own work in the
// event (the GL layer's objects forgotten, the render set-up run again), and the first
// frame's work (the shader program, buffers and sprite made again as it draws).
//
//   node bench/web_context_restore_measure.js SITE_DIR [COUNT [RATES]]   (RATES like 1,4;
//   SITE_DIR built with the test hooks, as build/web-test/site; needs tests/web's npm ci first)
'use strict';
const { serve, launch, waitFor } = require('../tests/web/browser');

const site = process.argv[2];
const count = Number(process.argv[3] || 10);
const rates = (process.argv[4] || '1,4').split(',').map(Number);

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

// In the page once the drive runs: each loss and restore, and the first frame after it.
function instrument() {
  const canvas = document.getElementById('canvas');
  window.losing = canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
  window.restores = [];
  window.lostNow = false;
  canvas.addEventListener('webglcontextlost', () => { lostNow = true; });
  // Added after the game's own listener, so it runs once the game's restore is done.
  canvas.addEventListener('webglcontextrestored', (event) => {
    lostNow = false;
    const restore = { at: event.timeStamp, handled: performance.now() - event.timeStamp };
    restores.push(restore);
    Module.onFrame = (milliseconds) => {
      Module.onFrame = null;
      restore.firstFrame = performance.now() - restore.at;
      restore.firstWork = milliseconds;
    };
  });
}

const ms = (value) => `${value.toFixed(1)} ms`;

async function main() {
  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    await page.goto(url);
    await waitFor('the question', () => page.$eval('#dialog', (d) => !d.hidden));
    await page.click('#dialog-buttons button:last-child');  // No: the game in the page
    await waitFor('frames', () => page.evaluate(() => Module._webFramesDrawn() > 20));
    await page.evaluate(instrument);
    await page.keyboard.down('ArrowUp');
    const session = await page.target().createCDPSession();
    for (const rate of rates) {
      await session.send('Emulation.setCPUThrottlingRate', { rate });
      const from = await page.evaluate(() => restores.length);
      for (let i = 0; i < count; ++i) {
        const ticks = await page.evaluate(() => Module._webTicksDelivered());
        await page.evaluate(() => losing.loseContext());
        await waitFor('the loss', () => page.evaluate(() => lostNow));
        // A third of a second lost, counted in the game's ticks.
        await waitFor('ticks while lost', () =>
          page.evaluate((t) => Module._webTicksDelivered() >= t + 20, ticks));
        await page.evaluate(() => losing.restoreContext());
        await waitFor('the first frame after the restore', () =>
          page.evaluate(() => restores.length > 0 && restores[restores.length - 1].firstFrame !== undefined));
      }
      const runs = await page.evaluate((f) => restores.slice(f), from);
      const first = runs.map((run) => run.firstFrame);
      console.log(`CPU ${rate}x slower, ${runs.length} restores while driving:`);
      console.log(`  webglcontextrestored to the first frame drawn: median ${ms(percentile(first, 0.5))}, ` +
                  `worst ${ms(Math.max(...first))} (goal: under ${rate <= 1 ? 100 : 400} ms)`);
      console.log(`  the restore's work in the event: median ` +
                  `${ms(percentile(runs.map((run) => run.handled), 0.5))}; the first frame's work: ` +
                  `median ${ms(percentile(runs.map((run) => run.firstWork), 0.5))}, worst ` +
                  `${ms(Math.max(...runs.map((run) => run.firstWork)))}`);
    }
    await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    await page.keyboard.up('ArrowUp');
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
