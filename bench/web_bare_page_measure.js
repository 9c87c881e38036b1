// The browser's own ceiling for the game's pace, measured as bench/web_page_measure.js
// measures the game: a bare page with an 800x600 WebGL 2 canvas that, on the same 15 ms
// setTimeout schedule as the game's page (each timeout counted from when the last was due),
// clears the canvas and makes a handful of small draws, and nothing else. Frames a second
// at each CPU slow-down in RATES: what the game's page could reach at best on this machine
// and this browser.
//
//   node bench/web_bare_page_measure.js [SECONDS [RATES]]   (RATES like 1,4,6; the default)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch } = require('../tests/web/browser');

const seconds = Number(process.argv[2] || 10);
const rates = (process.argv[3] || '1,4,6').split(',').map(Number);

const page = `<!doctype html><html><head><meta charset="utf-8"><link rel="icon" href="data:,">
</head><body style="margin:0"><canvas id="c" width="800" height="600"></canvas><script>
'use strict';
var gl = document.getElementById('c').getContext('webgl2',
    { alpha: false, depth: true, stencil: false, antialias: false });
var program = gl.createProgram();
[[gl.VERTEX_SHADER, '#version 300 es\\nin vec4 p; void main() { gl_Position = p; }'],
 [gl.FRAGMENT_SHADER, '#version 300 es\\nprecision highp float; out vec4 c; ' +
                      'void main() { c = vec4(1.0, 1.0, 0.0, 1.0); }']].forEach(function(s) {
  var shader = gl.createShader(s[0]);
  gl.shaderSource(shader, s[1]);
  gl.compileShader(shader);
  gl.attachShader(program, shader);
});
gl.linkProgram(program);
gl.useProgram(program);
var buffer = gl.createBuffer();
gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
gl.enableVertexAttribArray(0);
var triangle = new Float32Array([-0.1, -0.1, 0, 0.1, -0.1, 0, 0, 0.1, 0]);
window.frames = [];
var due = performance.now();
function tick() {
  var start = performance.now();
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  for (var i = 0; i < 8; ++i) {
    gl.bufferData(gl.ARRAY_BUFFER, triangle, gl.STREAM_DRAW);
    gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 12, 0);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
  }
  window.frames.push(start);
  due = due + 15 >= start ? due + 15 : start + 15;
  setTimeout(tick, Math.max(0, Math.round(due - start)));
}
setTimeout(tick, 15);
</script></body></html>`;

async function main() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'drive-bare-page-'));
  fs.writeFileSync(path.join(folder, 'index.html'), page);
  const { server, url } = await serve(folder);
  const browser = await launch();
  try {
    const tab = await browser.newPage();
    await tab.setViewport({ width: 1024, height: 768 });
    await tab.goto(url);
    const session = await tab.target().createCDPSession();
    for (const rate of rates) {
      await session.send('Emulation.setCPUThrottlingRate', { rate });
      await new Promise((resolve) => setTimeout(resolve, 2000));
      const from = await tab.evaluate(() => window.frames.length);
      await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
      const frames = await tab.evaluate((from) => window.frames.slice(from), from);
      const span = (frames[frames.length - 1] - frames[0]) / 1000;
      console.log(`CPU ${rate}x slower, a bare WebGL 2 page on the game's schedule: ` +
                  `${((frames.length - 1) / span).toFixed(2)} frames a second`);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
