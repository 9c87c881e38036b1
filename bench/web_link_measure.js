// Measures opening a drive link in the page, in Debian's headless Chromium at 1x CPU: the
// time the game takes to read and check the link and replay every tick of it (giving back
// its recording, which proves every hash the link keeps), for the link in LINK_FILE (the
// value after "#drive=", or a whole link). Prints the median and the range over RUNS runs,
// each in a fresh page, of the elapsed time and of the page's main thread's CPU time (which
// a machine busy with other work does not inflate).
//
//   node bench/web_link_measure.js SITE_DIR LINK_FILE [RUNS]   (needs tests/web's npm ci)
//   The ten-minute link of the road driver: DRIVE_LINK_FILE=FILE build/test/bench/drive_link_bench
'use strict';
const fs = require('fs');
const { serve, launch, waitFor } = require('../tests/web/browser');

const [site, linkFile] = process.argv.slice(2);
const runs = Number(process.argv[4] || 5);
const text = fs.readFileSync(linkFile, 'utf8').trim();
const value = text.includes('#drive=') ? text.slice(text.indexOf('#drive=') + 7) : text;

async function main() {
  const { server, url } = await serve(site);
  const browser = await launch();
  const times = [];
  const cpuTimes = [];  // the page's main thread's CPU time over the call and its round trip
  try {
    for (let run = 0; run < runs; ++run) {
      const page = await browser.newPage();
      await page.goto(url);
      await waitFor('the game to load', () => page.evaluate(() => !!(window.Module && Module.calledRun)));
      const session = await page.target().createCDPSession();
      await session.send('Performance.enable');
      const threadTime = async () => (await session.send('Performance.getMetrics')).metrics
        .find((metric) => metric.name === 'ThreadTime').value * 1000;
      await page.evaluate((link) => { window.linkBytes = new TextEncoder().encode(link); }, value);
      const cpuBefore = await threadTime();
      const took = await page.evaluate(() => Module.withBytes(linkBytes, (pointer, length) => {
        const start = performance.now();
        const used = Module._webChosenDriveLinkUse(pointer, length, 1);
        const end = performance.now();
        return used === 1 && Module._webRecordingSize() > 0 ? end - start : -1;
      }));
      const cpu = (await threadTime()) - cpuBefore;
      if (took < 0) throw new Error('the page did not take the link');
      times.push(took);
      cpuTimes.push(cpu);
      await page.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  const summary = (values) => {
    values.sort((a, b) => a - b);
    return `median ${values[Math.floor(values.length / 2)].toFixed(1)} ms, ` +
           `${values[0].toFixed(1)} to ${values[values.length - 1].toFixed(1)} ms`;
  };
  console.log(`a drive link of ${value.length + 7} characters, read, checked and replayed to ` +
              `every tick in the page (1x CPU), over ${runs} runs: elapsed ${summary(times)}; ` +
              `the main thread's CPU time ${summary(cpuTimes)}`);
}

main().catch((error) => { console.error(error.message || error); process.exit(1); });
