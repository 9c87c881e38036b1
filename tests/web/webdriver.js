// A small client of the W3C WebDriver protocol (JSON over HTTP), enough to drive WebKitGTK's
// MiniBrowser through Debian's WebKitWebDriver: a session, navigation, scripts, key and
// pointer actions, element clicks and screenshots. Nothing more is needed by the tests.
'use strict';
const { spawn } = require('child_process');
const http = require('http');
const net = require('net');

// A free local port (closed again at once, for the driver to listen on).
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function request(port, method, path, body) {
  const data = body === undefined ? undefined : JSON.stringify(body);
  return new Promise((resolve, reject) => {
    const call = http.request({
      host: '127.0.0.1', port, method, path,
      headers: data ? { 'Content-Type': 'application/json; charset=utf-8',
                        'Content-Length': Buffer.byteLength(data) } : {},
    }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => {
        let reply;
        try {
          reply = JSON.parse(Buffer.concat(chunks).toString('utf8'));
        } catch (error) {
          reject(new Error(`WebDriver ${method} ${path}: HTTP ${response.statusCode}, not JSON`));
          return;
        }
        const value = reply.value;
        if (response.statusCode !== 200 || (value && value.error)) {
          reject(new Error(`WebDriver ${method} ${path}: ${value && value.error}: ${value && value.message}`));
        } else {
          resolve(value);
        }
      });
    });
    call.on('error', reject);
    if (data) call.write(data);
    call.end();
  });
}

// The WebDriver key codes of the keys the tests press.
const keyCodes = {
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Escape: '\uE00C', Tab: '\uE004', F1: '\uE031', F2: '\uE032', F3: '\uE033', F4: '\uE034',
  F12: '\uE03C',
};
const keyCode = (key) => keyCodes[key] || (/^Key[A-Z]$/.test(key) ? key[3].toLowerCase() : key);

// Starts DRIVER (the WebKitWebDriver program) and a session with CAPABILITIES; resolves to a
// session object. session.quit() ends the session and the driver.
async function startSession(driver, capabilities, log) {
  const port = await freePort();
  const child = spawn(driver, [`--port=${port}`], { stdio: ['ignore', log, log] });
  let exited = null;
  child.on('exit', (code, signal) => { exited = signal || code; });
  const deadline = Date.now() + 30000;
  for (;;) {
    try {
      const status = await request(port, 'GET', '/status');
      if (status.ready) break;
    } catch (error) {
      // Not listening yet.
    }
    if (exited !== null) throw new Error(`${driver} ended (${exited}) before it listened`);
    if (Date.now() > deadline) throw new Error(`${driver} did not listen on port ${port}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const created = await request(port, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
  const base = `/session/${created.sessionId}`;
  const call = (method, path, body) => request(port, method, base + path, body);
  const keyActions = (actions) => call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });

  return {
    capabilities: created.capabilities,
    goto: (url) => call('POST', '/url', { url }),
    // Runs FN (a function) in the page with ARGS; an async function's promise is waited for.
    evaluate: (fn, ...args) => call('POST', '/execute/sync', {
      script: `return (${fn}).apply(null, arguments);`, args,
    }),
    keyDown: (key) => keyActions([{ type: 'keyDown', value: keyCode(key) }]),
    keyUp: (key) => keyActions([{ type: 'keyUp', value: keyCode(key) }]),
    press: (key) => keyActions([{ type: 'keyDown', value: keyCode(key) },
                                { type: 'keyUp', value: keyCode(key) }]),
    // A click on the element SELECTOR finds, as the driver makes one (a user gesture).
    async click(selector) {
      const found = await call('POST', '/element', { using: 'css selector', value: selector });
      const element = Object.values(found)[0];
      await call('POST', `/element/${element}/click`, {});
    },
    // The page's visible part as PNG bytes.
    screenshot: async () => Buffer.from(await call('GET', '/screenshot'), 'base64'),
    setWindowRect: (rect) => call('POST', '/window/rect', rect),
    async quit() {
      try {
        await call('DELETE', '');
      } finally {
        child.kill();
      }
    },
  };
}

module.exports = { startSession };
