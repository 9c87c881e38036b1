// What each cell of the GL probe page must show (see gl_probe.cpp for what each draws), and
// the check of the samples the page reads back: shared by the probe's page test and the
// test of the check itself on recorded and wrong samples (gl_probe_checks_test.js).
'use strict';

const black = [0, 0, 0];
// Pixels sampled in cells: [r, g, b] each within 2 levels.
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

// Every check on `samples` (name -> [r, g, b, a] or a count): { name, passed, line }.
function probeResults(samples) {
  const results = [];
  for (const [name, colour] of Object.entries(expected)) {
    const got = samples[name];
    const passed = Array.isArray(got) && colour.every((value, i) => Math.abs(got[i] - value) <= 2);
    results.push({ name, passed, line: `${passed ? 'ok' : 'FAIL'}: ${name}: ` +
                   `${JSON.stringify(got)}, expected ${JSON.stringify(colour)}` });
  }
  for (const [name, [low, high]] of Object.entries(lines)) {
    const got = samples[name];
    const passed = Number.isInteger(got) && got >= low && got <= high;
    results.push({ name, passed, line: `${passed ? 'ok' : 'FAIL'}: ${name}: ` +
                   `${got} yellow pixels, expected ${low} to ${high}` });
  }
  return results;
}

module.exports = { expected, lines, probeResults };
