// The GL probe's check on samples, without a browser: the samples recorded from a real run of
// the probe page (gl_probe_samples.json, from Chromium's software WebGL 2) pass; an empty
// frame fails every cell that should hold a colour and every line; and each check fails on
// its own wrong sample with every other sample right: a colour cell left empty (black), a
// cell that must stay black drawn over by its neighbour's colour (a quad where a triangle
// belongs, the camera upside down, a quad not turned), a line not drawn or drawn as a band.
//
//   node tests/web/gl_probe_checks_test.js
'use strict';
const { expected, lines, probeResults } = require('./gl_probe_checks');
const recorded = require('./gl_probe_samples.json');

let failures = 0;
function check(condition, what) {
  console.log(`${condition ? 'ok' : 'FAIL'}: ${what}`);
  if (!condition) failures += 1;
}
const failed = (samples) => probeResults(samples).filter((r) => !r.passed).map((r) => r.name);

check(failed(recorded).length === 0, `the recorded samples pass (${failed(recorded)})`);

const empty = {};
for (const name of Object.keys(expected)) empty[name] = [0, 0, 0, 255];
for (const name of Object.keys(lines)) empty[name] = 0;
const shouldShow = Object.keys(expected).filter((name) => expected[name].some((v) => v > 0))
  .concat(Object.keys(lines));
check(failed(empty).join() === shouldShow.join(),
      `an empty frame fails every cell that holds a colour and every line (${failed(empty).length})`);

// The colour that lands on a cell that must stay black when the drawing is wrong.
const drawnOver = {
  'triangles upper right': 'triangles lower left',
  'camera above centre': 'camera below centre',
  'turned quad not right': 'turned quad above',
};
const wrongSamples = [];
for (const [name, colour] of Object.entries(expected)) {
  const isBlack = colour.every((v) => v === 0);
  if (isBlack) check(drawnOver[name] !== undefined, `${name}: a wrong sample is known`);
  wrongSamples.push([name, isBlack ? [...expected[drawnOver[name]], 255] : [0, 0, 0, 255]]);
}
for (const name of Object.keys(lines)) wrongSamples.push([name, 0], [name, 21]);
wrongSamples.push(['byte colour', [8, 232, 236, 255]], ['quads first colour', undefined]);
for (const [name, value] of wrongSamples) {
  const samples = { ...recorded, [name]: value };
  const names = failed(samples);
  check(names.length === 1 && names[0] === name,
        `${name} fails on ${JSON.stringify(value)}, the others pass (failed: ${names})`);
}

console.log(failures === 0 ? 'GL probe check: all checks passed' : `${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);
