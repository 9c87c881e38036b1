// The GL probe page in the browser: each kind of immediate-mode drawing the game does must
// come out in its colours and places (see gl_probe.cpp for what each cell draws).
//
//   node gl_probe_test.js PROBE_DIR
// With DRIVE_PROBE_SAMPLES=FILE the samples read back are also written to FILE as JSON (how
// gl_probe_samples.json, the recorded samples the check is tested on, was made).
'use strict';
const { serve, launch, waitFor } = require('./browser');
const { probeResults } = require('./gl_probe_checks');

async function main() {
  const folder = process.argv[2];
  const { server, url } = await serve(folder);
  const browser = await launch();
  const failures = [];
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url);
    await waitFor('the probe to draw', () => page.evaluate(() => Module.probeDone === true ||
                                                               Module.samples === null));
    const samples = await page.evaluate(() => Module.samples);
    if (samples === null) throw new Error('no WebGL 2 context');
    if (process.env.DRIVE_PROBE_SAMPLES) {
      const entries = Object.entries(samples).map(([name, value]) =>
        ` ${JSON.stringify(name)}: ${JSON.stringify(value)}`);
      require('fs').writeFileSync(process.env.DRIVE_PROBE_SAMPLES, `{\n${entries.join(',\n')}\n}\n`);
    }
    for (const { passed, line } of probeResults(samples)) {
      (passed ? console.log : failures.push.bind(failures))(line);
    }
    if (errors.length) failures.push(`FAIL: page errors: ${errors.join('; ')}`);
  } finally {
    await browser.close();
    server.close();
  }
  if (failures.length) {
    failures.forEach((line) => console.error(line));
    process.exit(1);
  }
  console.log('GL probe: all checks passed');
}

main().catch((error) => { console.error(error); process.exit(1); });
