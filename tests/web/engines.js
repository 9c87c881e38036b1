// The three browser engines the page is tested in, behind one small interface, so that the
// same steps drive each (engines_e2e_test.js):
//   chromium  Debian's Chromium, headless, through puppeteer-core (browser.js);
//   firefox   Debian's Firefox ESR over WebDriver BiDi through puppeteer-core; not headless
//             (headless it has no WebGL 2 here), so on the X display in DISPLAY, and sound
//             needs an audio sink (engines_e2e.sh gives it a private PulseAudio one);
//   webkit    WebKitGTK's MiniBrowser through Debian's WebKitWebDriver (W3C WebDriver over
//             HTTP, webdriver.js), on the X display in DISPLAY.
// Each opens to { name, goto, evaluate, keyDown, keyUp, press, click, canvasShot, close }:
// evaluate(fn, ...args) runs fn in the page (its promise waited for); click(selector) is a
// click as a player makes it (a user gesture); canvasShot(file) writes the canvas's 800x600
// picture as PNG.
//
// What the drivers cannot do: touch. Firefox's WebDriver BiDi refuses a touch pointer
// action (desktop Firefox has no touch events), and WebKitWebDriver turns one into a mouse
// click; so the touch controls are tested in Chromium only (touch_e2e_test.js).
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { launch } = require('./browser');
const { startSession } = require('./webdriver');

const viewport = { width: 1024, height: 768 };

// A puppeteer page as an engine; `realClick` stands in for page.click where a synthetic click
// is not enough.
function puppeteerEngine(name, browser, page, realClick, cleanup) {
  return {
    name,
    goto: (url) => page.goto(url),
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    keyDown: (key) => page.keyboard.down(key),
    keyUp: (key) => page.keyboard.up(key),
    press: (key) => page.keyboard.press(key),
    click: realClick || ((selector) => page.click(selector)),
    canvasShot: async (file) => (await page.$('#canvas')).screenshot({ path: file }),
    async close() {
      await browser.close();
      if (cleanup) cleanup();
    },
  };
}

async function chromium() {
  const browser = await launch();
  const page = await browser.newPage();
  await page.setViewport(viewport);
  return puppeteerEngine('chromium', browser, page);
}

// Firefox grants fullscreen only to a page that has the focus, which a click sent through the
// driver does not give: its clicks go to the X server as a player's do (xdotool), at the
// element's place on the screen (mozInnerScreenX/Y: where the page's viewport is).
async function firefox() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'drive-firefox-'));
  const browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    headless: false,
    userDataDir: profile,
    protocolTimeout: 60000,
    args: [`--width=${viewport.width}`, `--height=${viewport.height + 100}`],
    extraPrefsFirefox: {
      // No first-run pages, updates or reports: the machine's network may be closed.
      'app.update.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'toolkit.telemetry.reportingpolicy.firstRun': false,
      // The fullscreen transition animation and warning only slow the test down.
      'full-screen-api.transition-duration.enter': '0 0',
      'full-screen-api.transition-duration.leave': '0 0',
      'full-screen-api.warning.timeout': 0,
    },
  });
  const page = (await browser.pages())[0];
  const realClick = async (selector) => {
    const point = await page.evaluate((wanted) => {
      const element = document.querySelector(wanted);
      if (!element) return null;
      element.scrollIntoView({ block: 'nearest' });
      const rect = element.getBoundingClientRect();
      const scale = devicePixelRatio;
      return [Math.round((mozInnerScreenX + rect.x + rect.width / 2) * scale),
              Math.round((mozInnerScreenY + rect.y + rect.height / 2) * scale)];
    }, selector);
    if (!point) throw new Error(`no element ${selector}`);
    execFileSync('xdotool', ['mousemove', '--sync', String(point[0]), String(point[1]),
                             'click', '1']);
  };
  return puppeteerEngine('firefox', browser, page, realClick,
                         () => fs.rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 250 }));
}

// The canvas's place in the page's visible part, scrolled into view first.
const canvasRect = () => {
  const canvas = document.getElementById('canvas');
  canvas.scrollIntoView({ block: 'nearest' });
  const rect = canvas.getBoundingClientRect();
  return { x: rect.x, y: rect.y, width: rect.width, height: rect.height,
           scale: devicePixelRatio };
};

function cropTo(screenshot, rect, file) {
  const s = rect.scale;
  const geometry = `${Math.round(rect.width * s)}x${Math.round(rect.height * s)}` +
                   `+${Math.round(rect.x * s)}+${Math.round(rect.y * s)}`;
  execFileSync('convert', ['png:-', '-crop', geometry, '+repage', '-resize', '800x600!', file],
               { input: screenshot });
}

// WebKitGTK's screenshot of a WebGL canvas element comes back partly black: the canvas is
// cut out of a screenshot of the page instead. What the driver and the browser say goes to
// LOG_FILE (their warnings would bury the test's own lines).
async function webkit(logFile) {
  const log = fs.openSync(logFile, 'w');
  let session;
  try {
    session = await startSession(process.env.WEBKIT_DRIVER || 'WebKitWebDriver', {
      'webkitgtk:browserOptions': {
        binary: process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
        args: ['--automation'],
      },
    }, log);
    await session.setWindowRect({ width: viewport.width, height: viewport.height + 100 });
  } catch (error) {
    fs.closeSync(log);
    throw new Error(`${error.message} (the driver's log: ${logFile})`);
  }
  return {
    ...session,
    name: 'webkit',
    async canvasShot(file) {
      const rect = await session.evaluate(canvasRect);
      cropTo(await session.screenshot(), rect, file);
    },
    async close() {
      try {
        await session.quit();
      } finally {
        fs.closeSync(log);
      }
    },
  };
}

const engines = { chromium, firefox, webkit };

// Opens engine NAME; what its driver says, if it is not the test's own output, goes to
// LOG_FILE.
async function openEngine(name, logFile) {
  if (!engines[name]) throw new Error(`no engine ${name} (${Object.keys(engines).join(', ')})`);
  return engines[name](logFile);
}

module.exports = { openEngine };
