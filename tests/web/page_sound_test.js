// The page's sound in headless Chromium: started by the answer to the start question, heard
// while idling and louder while accelerating, silent after the sound button, back after M.
// The level is read from the analyser the page puts between its worklet and the speakers.
//
//   node page_sound_test.js SITE_DIR
'use strict';
const { serve, launch, waitFor, soundLevel: level, ok, check } = require('./browser');

const [site] = process.argv.slice(2);

async function waitForLevel(page, what, test) {
  let last = -1;
  await waitFor(what, async () => test(last = await level(page)));
  ok(`${what} (level ${last.toFixed(4)})`);
  return last;
}

async function main() {
  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url);
    await waitFor('the start question', () => page.$eval('#dialog', (d) => !d.hidden));
    const button = await page.$$('#dialog-buttons button');
    await button[1].click();  // No: in the page; the click lets the sound start
    const idle = await waitForLevel(page, 'idling is heard', (l) => l > 0.01);

    await page.keyboard.down('ArrowUp');
    await waitForLevel(page, 'accelerating is louder than idling', (l) => l > idle * 1.5);
    await page.keyboard.up('ArrowUp');

    await page.click('#sound');
    await waitForLevel(page, 'the sound button silences it', (l) => l === 0);
    check(await page.$eval('#sound', (b) => b.textContent) === 'Sound: off',
          'the button says the sound is off');
    await page.keyboard.press('KeyM');
    await waitForLevel(page, 'M brings it back', (l) => l > 0.01);
    check(await page.$eval('#sound', (b) => b.textContent) === 'Sound: on',
          'the button says the sound is on');
    check(errors.length === 0, `no page errors ${errors.join('; ')}`);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('web page sound: all checks passed');
}

main().catch((error) => { console.error(error.message || error); process.exit(1); });
