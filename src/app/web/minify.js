// Writes the smaller copy of one of the page's files that the site serves: comments and
// layout gone, the names local to functions made short. Names at the top of a script are
// kept, as the page's scripts and the program call each other by them. A build step, run by
// Node; the sources stay as they are written.
//
//   node minify.js TERSER js|css|html IN OUT
//
// TERSER is the JavaScript printer and name shortener that comes with Emscripten
// (third_party/terser/terser.js); scripts are read with acorn, which Emscripten also uses.
// A style sheet loses its comments and the white space that separates nothing. An html file
// has its inline scripts and style sheet made smaller, its comments removed and the
// indentation of its lines dropped.
'use strict';
const fs = require('fs');
const path = require('path');

function loadAcorn() {
  try {
    return require('acorn');
  } catch (error) {
    return require('/usr/share/nodejs/acorn');  // where Debian keeps it
  }
}

const [terserPath, kind, input, output] = process.argv.slice(2);
const kinds = { js: (source) => script(source, input), css: (source) => styleSheet(source),
                html: (source) => page(source) };
if (!output || !kinds[kind]) {
  console.error('usage: node minify.js TERSER js|css|html IN OUT');
  process.exit(2);
}
const terser = require(terserPath);
const acorn = loadAcorn();

function script(source, where) {
  let tree;
  try {
    tree = acorn.parse(source, { ecmaVersion: 2022, sourceType: 'script' });
  } catch (error) {
    throw new Error(`${where}: ${error.message}`);
  }
  const top = terser.AST_Node.from_mozilla_ast(tree);
  top.figure_out_scope({});
  top.compute_char_frequency({});
  top.mangle_names({});
  return top.print_to_string({ beautify: false });
}

// Comments dropped and white space cut to what separates words; strings are left alone.
function styleSheet(source) {
  const strings = /("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*')/;
  const uncommented = source.split(new RegExp(`${strings.source}|/\\*[\\s\\S]*?\\*/`))
    .map((part, i) => (i % 2 === 0 ? part : part || ' ')).join('');
  return uncommented.split(strings).map((part, i) => {
    if (i % 2 === 1) {
      return part;
    }
    return part.replace(/\s+/g, ' ')
      .replace(/\s*([{};,>])\s*/g, '$1')
      .replace(/:\s+/g, ':')
      .replace(/;}/g, '}');
  }).join('').trim();
}

// Text between tags keeps its words and the space between them; only comments and the
// white space that starts a line go. Scripts and the style sheet are made smaller as above.
function page(source) {
  let out = '';
  let at = 0;
  const block = /<(script|style)(\s[^>]*)?>([\s\S]*?)<\/\1>|<!--[\s\S]*?-->/g;
  const text = (part) => part.replace(/\n\s+/g, '\n');
  let found;
  while ((found = block.exec(source)) !== null) {
    out += text(source.slice(at, found.index));
    at = block.lastIndex;
    if (!found[1]) {
      continue;  // a comment
    }
    const [, tag, attributes = '', body] = found;
    const line = source.slice(0, found.index).split('\n').length;
    const inline = tag === 'style' ? styleSheet(body)
      : /\ssrc=/.test(attributes) ? body : script(body, `${input}:${line}`);
    out += `<${tag}${attributes}>${inline}</${tag}>`;
  }
  return out + text(source.slice(at));
}

const source = fs.readFileSync(input, 'utf8');
try {
  const smaller = kinds[kind](source);
  fs.mkdirSync(path.dirname(output), { recursive: true });
  fs.writeFileSync(output, smaller);
} catch (error) {
  console.error(`minify.js: ${error.message}`);
  process.exit(1);
}
