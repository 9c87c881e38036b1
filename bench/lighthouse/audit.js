// Lighthouse's audit of the page (accessibility, best practices, SEO), as a phone and as a
// desktop, in Debian's headless Chromium (CHROMIUM, default /usr/bin/chromium; nothing is
// downloaded). Prints each category's score and every audit that cost it points.
//
//   node bench/lighthouse/audit.js SITE_DIR   (after npm ci here and in tests/web)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('../../tests/web/browser');

const categories = ['accessibility', 'best-practices', 'seo'];

async function audit(url, formFactor, lighthouse, launcher) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'drive-lighthouse-'));
  const chrome = await launcher.launch({
    chromePath: process.env.CHROMIUM || '/usr/bin/chromium',
    userDataDir: profile,
    chromeFlags: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader',
                  '--enable-unsafe-swiftshader', '--disable-background-networking',
                  '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  try {
    // Lighthouse's own settings for each: a mid-range phone, or a desktop's window.
    const config = formFactor === 'desktop' ? lighthouse.desktopConfig : undefined;
    const result = await lighthouse.default(url, {
      port: chrome.port, onlyCategories: categories, output: 'json', logLevel: 'error',
    }, config);
    const report = result.lhr;
    for (const id of categories) {
      const category = report.categories[id];
      const lost = category.auditRefs.filter((ref) => ref.weight > 0)
        .map((ref) => report.audits[ref.id])
        .filter((audit) => audit.score !== null && audit.score < 1)
        .map((audit) => `${audit.id} (${audit.title})`);
      console.log(`${formFactor} ${id}: ${Math.round(category.score * 100)}` +
                  (lost.length ? ` - lost on: ${lost.join('; ')}` : ''));
    }
  } finally {
    await chrome.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const site = process.argv[2];
  if (!site) throw new Error('usage: node audit.js SITE_DIR');
  const lighthouse = await import('lighthouse');
  const launcher = await import('chrome-launcher');
  const { server, url } = await serve(site);
  try {
    await audit(url, 'mobile', lighthouse, launcher);
    await audit(url, 'desktop', lighthouse, launcher);
  } finally {
    server.close();
  }
}

main().catch((error) => { console.error(error.stack || error); process.exit(1); });
