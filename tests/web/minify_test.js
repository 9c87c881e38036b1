// The build's minifier (src/app/web/minify.js) on a small page: the style sheet keeps its
// strings and the spaces that separate words, loses its comments (one with a quote in it),
// inline or in a file of its own; the page's text keeps its words; a script keeps its
// top-level names and does what it did.
//
//   node tests/web/minify_test.js TERSER   (TERSER: Emscripten's third_party/terser/terser.js)
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const vm = require('vm');

const minifier = path.join(__dirname, '..', '..', 'src', 'app', 'web', 'minify.js');
const terser = process.argv[2];
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failures += 1;
}

const script = `
  'use strict';
  // Kept by name: the page calls it.
  function sumOfSquares(numbers) {
    let total = 0;
    for (const number of numbers) {
      total += number * number;
    }
    return total + closing.length;
  }
  var closing = '<\\/script>';
`;
const page = `<!doctype html>
<head>
<style>
  /* the page's own colours */
  html, body { margin: 0; }
  main  >  p:first-child { grid-template-areas: "a, b" 'c  /* d */'; width: calc(100% - 8px); }
</style>
<script>${script}</script>
<script src="other.js"></script>
</head>
<!-- a comment -->
<body><p>one
    two <b>three</b></p></body>
`;

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'drive-minify-'));
try {
  fs.writeFileSync(path.join(work, 'page.html'), page);
  execFileSync('node', [minifier, terser, 'html', path.join(work, 'page.html'),
                        path.join(work, 'small.html')]);
  const small = fs.readFileSync(path.join(work, 'small.html'), 'utf8');
  const style = small.match(/<style>([\s\S]*?)<\/style>/)[1];
  check(style === 'html,body{margin:0}main>p:first-child{grid-template-areas:"a, b" ' +
        '\'c  /* d */\';width:calc(100% - 8px)}', `the style sheet: ${style}`);
  // The same sheet as a file of its own comes out the same.
  fs.writeFileSync(path.join(work, 'page.css'), page.match(/<style>([\s\S]*?)<\/style>/)[1]);
  execFileSync('node', [minifier, terser, 'css', path.join(work, 'page.css'),
                        path.join(work, 'small.css')]);
  const sheet = fs.readFileSync(path.join(work, 'small.css'), 'utf8');
  check(sheet === style, `a style sheet file: ${sheet}`);
  check(small.includes('<script src="other.js"></script>') && !small.includes('a comment') &&
        small.includes('<p>one\ntwo <b>three</b></p>'), 'the page keeps its text and elements');

  const inline = small.match(/<script>([\s\S]*?)<\/script>/)[1];
  check(inline.length < script.length / 2 && !inline.includes('numbers'),
        `the script is smaller, its local names short (${inline.length} of ${script.length})`);
  const context = {};
  vm.runInNewContext(inline, context);
  check(context.sumOfSquares([1, 2, 3]) === 14 + '</script>'.length,
        'the script\'s top-level function is there by name and does what it did');
  check(!/<\/script/i.test(inline), 'no "</script" inside the script');

  let refusal = null;
  try {
    execFileSync('node', [minifier, terser, 'js', path.join(work, 'page.html'),
                          path.join(work, 'bad.js')], { stdio: 'pipe' });
  } catch (error) {
    refusal = error;
  }
  const said = refusal ? String(refusal.stderr).trim() : 'nothing';
  check(refusal !== null && refusal.status === 1 && /page\.html: Unexpected token/.test(said),
        `a file that is not JavaScript is refused, naming it: ${said}`);
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(failures === 0 ? 'minify: all checks passed' : `minify: ${failures} checks failed`);
process.exit(failures === 0 ? 0 : 1);
