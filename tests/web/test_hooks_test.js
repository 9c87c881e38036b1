// The tests' hooks stay in the tests' site: the site that is served (built without
// DRIVE_WEB_TEST_HOOKS) exports none of the functions web_test_hooks.cpp defines (drive.js
// names none, drive.wasm holds none of their names), and none of its scripts nor its service
// worker's list names test_hooks.js or the sound's analyser; the tests' site has them all, so
// the check looks for names that are there to find.
//
//   node tests/web/test_hooks_test.js SERVED_SITE TEST_SITE
'use strict';
const fs = require('fs');
const path = require('path');

const [served, tested] = process.argv.slice(2);
const hooksSource = path.join(__dirname, '..', '..', 'src', 'app', 'web', 'web_test_hooks.cpp');
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) failures += 1;
}

const hooks = [...fs.readFileSync(hooksSource, 'utf8')
  .matchAll(/EMSCRIPTEN_KEEPALIVE [\w ]+?\b(web\w+)\(/g)].map((match) => match[1]);
check(hooks.length >= 6, `web_test_hooks.cpp defines its hooks (${hooks.join(', ')})`);

function wasmExports(site) {
  return WebAssembly.Module.exports(new WebAssembly.Module(
    fs.readFileSync(path.join(site, 'drive.wasm')))).map((entry) => entry.name);
}
function scripts(site) {
  return fs.readdirSync(site).filter((name) => name.endsWith('.js') || name.endsWith('.html'))
    .map((name) => ({ name, text: fs.readFileSync(path.join(site, name), 'utf8') }));
}

for (const [site, withHooks] of [[served, false], [tested, true]]) {
  const exported = new Set(wasmExports(site));
  const driveJs = fs.readFileSync(path.join(site, 'drive.js'), 'utf8');
  const files = scripts(site);
  const said = withHooks ? 'has' : 'has no';
  // The release build names the wasm's exports shortly; drive.js gives them their names.
  const wasm = fs.readFileSync(path.join(site, 'drive.wasm')).toString('latin1');
  for (const hook of hooks) {
    const found = driveJs.includes(`_${hook}`) || exported.has(hook) || wasm.includes(hook);
    check(found === withHooks, `${site} ${said} ${hook} in drive.js or drive.wasm`);
  }
  const tapped = files.filter((file) => /soundTap|test_hooks\.js/.test(file.text))
    .map((file) => file.name);
  check(withHooks ? tapped.length > 0 : tapped.length === 0,
        `${site} ${said} soundTap or test_hooks.js in its scripts` +
        (tapped.length ? ` (${tapped.join(', ')})` : ''));
  check(fs.existsSync(path.join(site, 'test_hooks.js')) === withHooks,
        `${site} ${said} test_hooks.js`);
}

if (failures) {
  console.log(`${failures} check(s) failed`);
  process.exit(1);
}
