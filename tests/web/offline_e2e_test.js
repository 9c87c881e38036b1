// The page installed and offline: after one visit the browser finds it installable and its
// service worker keeps every file of the site; a reload with the network down reaches the
// first frame (the wasm still application/wasm), and so does one with a network that never
// answers; a new build deployed into the same folder while a drive runs takes over the
// service worker without reloading the drive, which goes on with its own build's files; it
// runs after one reload, its cache replacing the old one, and is then kept for offline too.
//
//   node offline_e2e_test.js SITE_DIR VERSION
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, waitFor, ok, check, frames } = require('./browser');

const [builtSite, version] = process.argv.slice(2);
const webSource = path.join(__dirname, '..', '..', 'src', 'app', 'web');

const footer = (page) => page.$eval('#version', (element) => element.textContent);
// The builds' caches (the worker's notes of which page runs which build left out).
const cacheNames = (page) => page.evaluate(async () =>
  (await caches.keys()).filter((name) => name !== 'drive-pages'));

// Opens (or reloads) the page, answers No and waits for frames: the drive runs.
async function drive(page, load) {
  await load();
  await waitFor('the start question', () =>
    page.$eval('#dialog', (element) => !element.hidden).catch(() => false));
  await page.click('#dialog-buttons button:last-child');
  await waitFor('frames to be drawn', async () => (await frames(page)) > 10);
}

// A new build of the site: the page's version changed, and its service worker written again
// as the build writes it.
function deployNewBuild(site, newVersion) {
  const index = path.join(site, 'index.html');
  const html = fs.readFileSync(index, 'utf8');
  fs.writeFileSync(index, html.replace(`Drive ${version}<`, `Drive ${newVersion}<`));
  execFileSync('cmake', [`-DSITE=${site}`, `-DVERSION=${newVersion}`,
                         `-DTEMPLATE=${path.join(webSource, 'service_worker.js.in')}`,
                         '-P', path.join(webSource, 'service_worker.cmake')]);
}

async function main() {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'drive-site-'));
  fs.cpSync(builtSite, site, { recursive: true });
  const { server, network, url } = await serve(site);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const warnings = [];
    page.on('console', (message) => warnings.push(message.text()));
    await page.setViewport({ width: 1024, height: 768 });

    // The first visit: the worker installs and keeps the site.
    await drive(page, () => page.goto(url));
    await waitFor('the service worker to take over',
                  () => page.evaluate(() => navigator.serviceWorker.controller !== null));
    const names = await cacheNames(page);
    const kept = await page.evaluate(async (name) =>
      (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname.slice(1)),
    names[0]);
    const files = fs.readdirSync(site).filter((name) => name !== 'sw.js');
    check(names.length === 1 && names[0].startsWith(`drive-${version}-`) &&
          kept.sort().join() === files.sort().join(),
          `after one visit one cache (${names}) keeps every file of the site (${kept})`);

    const cdp = await page.createCDPSession();
    const errors = await waitFor('no installability errors', async () => {
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      return installabilityErrors.length === 0 ? 'none' : null;
    });
    check(errors === 'none', 'installable: the browser reports no installability errors');
    const manifest = await cdp.send('Page.getAppManifest');
    check(manifest.errors.length === 0 && manifest.url === `${url}manifest.webmanifest`,
          `the manifest parses without errors ${JSON.stringify(manifest.errors)}`);

    // The second visit with no network.
    network.up = false;
    warnings.length = 0;
    await drive(page, () => page.reload());
    check((await footer(page)) === `Drive ${version}`, 'offline: a reload reaches the first frame');
    const wasmType = await page.evaluate(async () =>
      (await caches.match('drive.wasm')).headers.get('Content-Type'));
    const streaming = warnings.filter((text) => /wasm|streaming|MIME/i.test(text));
    check(wasmType === 'application/wasm' && streaming.length === 0,
          `offline: the wasm comes from the cache as ${wasmType}, compiled as it streams ` +
          `(${streaming.join('; ')})`);

    // A network that never answers: the page opens from the cache all the same.
    network.up = true;
    network.hangs = true;
    await drive(page, () => page.reload());
    check((await footer(page)) === `Drive ${version}`,
          'a network that never answers: the reload reaches the first frame from the cache');
    network.hangs = false;
    server.closeAllConnections();

    // A new build, deployed while a drive runs (opened from the network), found by the
    // browser's next check for a new worker: it takes over, and the drive goes on with the
    // files of its own build, not reloaded.
    network.up = true;
    await drive(page, () => page.reload());
    await page.evaluate(() => {
      window.sameDocument = true;
      window.workerChanged = false;
      navigator.serviceWorker.addEventListener('controllerchange', () => { workerChanged = true; });
    });
    const next = `${version}-next`;
    deployNewBuild(site, next);
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await waitFor('the new worker to take over', () => page.evaluate(() => workerChanged));
    const framesThen = await frames(page);
    await waitFor('frames after the new worker', async () => (await frames(page)) > framesThen + 10);
    const ownPage = await page.evaluate(async () => (await fetch('index.html')).text());
    check(await page.evaluate(() => window.sameDocument === true) &&
          ownPage.includes(`Drive ${version}<`) && (await footer(page)) === `Drive ${version}`,
          'a new build arriving while a drive runs: its worker takes over, the drive goes on ' +
          'unreloaded, with its own build\'s files');

    // One reload runs the new build.
    await drive(page, () => page.reload());
    check((await footer(page)) === `Drive ${next}`, `the new build runs after one reload (${next})`);
    // The worker tidies as pages ask for files; the page the reload replaced is let go of
    // once a few seconds have passed.
    await waitFor('the new cache alone', async () => {
      await page.evaluate(() => fetch('manifest.webmanifest'));
      const now = await cacheNames(page);
      return now.length === 1 && now[0].startsWith(`drive-${next}-`);
    });
    ok('the new build\'s cache replaces the old one');

    network.up = false;
    await drive(page, () => page.reload());
    check((await footer(page)) === `Drive ${next}`, 'offline again: the new build runs from its cache');
    await page.close();
  } finally {
    await browser.close();
    server.closeAllConnections();
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
  console.log('offline: all checks passed');
}

main().catch((error) => { console.error(error.message || error); process.exit(1); });
