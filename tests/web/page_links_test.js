// Drive links in the page, in headless Chromium: a drive driven by keys is shared ("Share
// this drive" puts its link in a field); the Linux program verifies the link as the same
// drive; the link opened in a fresh page plays the drive by itself to its end and says it was
// the same drive, and "Save this drive" there saves the recording the link holds; a broken
// link is refused with its character and the page drives as usual.
//
//   node page_links_test.js SITE_DIR NATIVE_DRIVE LINK_OUT
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const { serve, launch, waitFor, check, frames, visible, answerNo, holdFor } = require('./browser');

const [site, nativeDrive, linkOut] = process.argv.slice(2);

const dialogText = (page) => page.$eval('#dialog-text', (element) => element.textContent);

async function main() {
  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));

    // A drive by keys, shared.
    await page.goto(url);
    await answerNo(page);
    await waitFor('the drive to start', async () => (await frames(page)) > 10);
    await holdFor(page, 'ArrowUp', 80);
    await holdFor(page, 'ArrowLeft', 20);
    await holdFor(page, 'F3', 5);
    await holdFor(page, 'ArrowUp', 60);
    await page.keyboard.press('F12');
    await waitFor('the end of the drive', () => visible(page, '#ended'));
    check(await visible(page, '#share-drive'), 'the ended panel offers "Share this drive"');
    await page.click('#share-drive');
    await waitFor('the link in its field', () => visible(page, '#drive-share'));
    const link = await page.$eval('#drive-link', (field) => field.value);
    const selected = await page.$eval('#drive-link', (field) =>
      document.activeElement === field && field.selectionEnd - field.selectionStart === field.value.length);
    check(link.startsWith(`${url}#drive=1.`) && selected,
          `the link (${link.length} characters) is in the field, selected`);
    fs.writeFileSync(linkOut, link + '\n');

    // The Linux program: the same drive.
    const answer = execFileSync(nativeDrive, ['--verify', link], { encoding: 'utf8' });
    check(/^the drive link: the same drive: \d{3,} ticks/.test(answer),
          `the Linux program verifies the link: ${answer.trim()}`);

    // A fresh page opened on the link: the start question, then the drive by itself.
    const watcher = await browser.newPage();
    watcher.on('pageerror', (error) => errors.push(error.message));
    await watcher.goto(link);
    await answerNo(watcher);
    await waitFor('the watched drive to play to its end and be judged',
                  () => watcher.evaluate(() => driveLinks.verdict() !== null), 120000, 200);
    const verdict = await watcher.evaluate(() => driveLinks.verdict());
    check(verdict.startsWith('The same drive: ') && (await dialogText(watcher)) === verdict,
          `the page says: ${verdict}`);
    const ticks = /: (\d+) ticks/.exec(answer)[1];
    check(verdict.includes(`${ticks} ticks`), 'as many ticks as the Linux program played');
    await watcher.click('#dialog-buttons button');
    await watcher.keyboard.press('F12');
    await waitFor('the end of the watched drive', () => visible(watcher, '#ended'));
    const saved = await watcher.evaluate(() => driveRecordings.savedBytes());
    const file = `${linkOut}.drv`;
    fs.writeFileSync(file, Buffer.from(saved));
    const fileAnswer = execFileSync(nativeDrive, ['--verify', file], { encoding: 'utf8' });
    check(fileAnswer.includes(`the same drive: ${ticks} ticks`),
          `"Save this drive" saves the link's recording, which verifies: ${fileAnswer.trim()}`);
    await watcher.click('#share-drive');
    const again = await watcher.$eval('#drive-link', (field) => field.value);
    check(again === link, 'sharing the watched drive gives the same link' + (again === link ? '' : `: ${again}`));

    // A broken link: said with its character; the drive is an ordinary one.
    const broken = await browser.newPage();
    broken.on('pageerror', (error) => errors.push(error.message));
    const at = link.indexOf('#drive=') + 7 + 40;
    await broken.goto(link.slice(0, at) + '!' + link.slice(at + 1));
    // The notice and the start question, in whichever order the page shows them.
    const title = () => broken.$eval('#dialog-title', (element) => element.textContent);
    let notice = null;
    let asked = false;
    while (notice === null || !asked) {
      await waitFor('a dialog', () => visible(broken, '#dialog'));
      if ((await title()) === 'Drive link') {
        notice = await dialogText(broken);
        await broken.click('#dialog-buttons button');
        await waitFor('the notice to close', async () =>
          !(await visible(broken, '#dialog')) || (await title()) !== 'Drive link');
      } else {
        await answerNo(broken);
        asked = true;
        await waitFor('the question to close', async () =>
          !(await visible(broken, '#dialog')) || (await title()) === 'Drive link');
      }
    }
    check(notice.includes(`character ${at + 1} of the link: '!'`) && notice.includes('ordinary'),
          `a broken link is refused: ${notice.split('\n')[0]}`);
    const before = await frames(broken);
    await holdFor(broken, 'ArrowUp', 30);
    check(!(await broken.evaluate(() => driveLinks.watching())) && (await frames(broken)) > before,
          'the page then drives as usual');
    check(errors.length === 0, `no page errors ${errors}`);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('drive links in the page: all checks passed');
}

main().catch((error) => { console.error(error.message || error); process.exit(1); });
