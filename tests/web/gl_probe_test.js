// The GL probe page in the browser: each kind of immediate-mode drawing the game does must
// come out in its colours and places (see gl_probe.cpp for what each cell draws).
//
//   node gl_probe_test.js PROBE_DIR
'use strict';
const { serve, launch, waitFor } = require('./browser');

const black = [0, 0, 0];
const expected = {
  'quads first colour': [255, 0, 0],
  'quads second colour': [0, 255, 0],
  'triangles lower left': [0, 0, 255],
  'triangles upper right': black,
  'byte colour': [8, 232, 240],
  'clamped colour': [255, 0, 255],
  'additive texture': [128, 64, 77],
  'floor beside texture': [0, 0, 77],
  'camera centre': [255, 255, 255],
  'camera below centre': [0, 255, 0],
  'camera above centre': black,
  'camera right': [255, 0, 0],
  'array quads first colour': [255, 255, 255],
  'array quads second colour': [255, 0, 0],
  'array drawn again': [255, 255, 255],
  'immediate after arrays': [0, 0, 255],
  'array changed first colour': [0, 255, 0],
  'array changed second colour': [0, 0, 255],
  'turned quad above': [255, 0, 0],
  'turned quad not right': black,
  'pushed move, popped inner': [0, 255, 0],
  'popped move': [0, 0, 255],
};
// Lines: how many of the 21 pixels across each must be yellow.
const lines = {
  'horizontal line': [1, 3], 'vertical line': [1, 3],
  'array horizontal line': [1, 3], 'array vertical line': [1, 3],
};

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
    for (const [name, colour] of Object.entries(expected)) {
      const got = samples[name];
      const close = got && colour.every((value, i) => Math.abs(got[i] - value) <= 2);
      (close ? console.log : failures.push.bind(failures))(
          `${close ? 'ok' : 'FAIL'}: ${name}: ${JSON.stringify(got)}, expected ${JSON.stringify(colour)}`);
    }
    for (const [name, [low, high]] of Object.entries(lines)) {
      const got = samples[name];
      const fine = got >= low && got <= high;
      (fine ? console.log : failures.push.bind(failures))(
          `${fine ? 'ok' : 'FAIL'}: ${name}: ${got} yellow pixels, expected ${low} to ${high}`);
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
