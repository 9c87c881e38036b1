// Recorded drives in the page, in headless Chromium: a drive played in the page is saved and
// verifies as the same drive in the Linux program, whole; a recording made on the desktop and
// cut short, chosen on the page, is said to be cut short, is watched to its end without a
// difference and is what "Save this drive" then offers; a damaged one is refused with its
// byte, and bytes the page cannot have handed in are refused as such.
//
//   node page_recordings_test.js SITE_DIR NATIVE_DRIVE DESKTOP_RECORDING WORK_DIR
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { serve, launch, waitFor, check, frames, ticks, visible, answerNo, holdFor } = require('./browser');

const [site, nativeDrive, desktopRecording, work] = process.argv.slice(2);

async function endDrive(page) {
  await page.keyboard.press('F12');
  await waitFor('the end of the drive', () => visible(page, '#ended'));
}

function verifyNatively(bytes, name) {
  const file = path.join(work, name);
  fs.writeFileSync(file, Buffer.from(bytes));
  return execFileSync(nativeDrive, ['--verify', file], { encoding: 'utf8' });
}

async function main() {
  const { server, url } = await serve(site);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const messages = [];
    page.on('console', (message) => messages.push(message.text()));
    page.on('pageerror', (error) => messages.push(`page error: ${error.message}`));
    await page.goto(url);

    // A drive in the page, saved, verified on the desktop.
    await answerNo(page);
    await waitFor('the drive to start', async () => (await frames(page)) > 10);
    await holdFor(page, 'ArrowUp', 60);
    await holdFor(page, 'ArrowLeft', 20);
    await holdFor(page, 'F3', 5);
    await holdFor(page, 'ArrowUp', 40);
    await endDrive(page);
    check(await visible(page, '#save-drive'), 'the ended panel offers "Save this drive"');
    const saved = await page.evaluate(() => driveRecordings.savedBytes());
    const answer = verifyNatively(saved, 'page.drv');
    check(/the same drive: \d{3,} ticks.*whole: its end block agrees/.test(answer),
          `the page's recording verifies in the Linux program (${answer.trim()})`);

    // A damaged recording is refused with its byte; nothing else changes.
    const damaged = path.join(work, 'damaged.drv');
    const bytes = fs.readFileSync(desktopRecording);
    const wrongVersion = Buffer.from(bytes);
    wrongVersion[8] = 9;
    fs.writeFileSync(damaged, wrongVersion);
    await (await page.$('#ended input[type=file]')).uploadFile(damaged);
    await waitFor('the refusal', () => visible(page, '#dialog'));
    const refusal = await page.$eval('#dialog-text', (element) => element.textContent);
    check(refusal.includes('byte 8: format version 9'), `a damaged file is refused: ${refusal}`);

    // Bytes the page cannot have handed in (a length with no pointer, a negative one) are
    // refused as such by both ways in, and nothing is read.
    const refused = await page.evaluate(() => {
      const error = () => Module.UTF8ToString(Module._webChosenRecordingError());
      const someBytes = new Uint8Array(16);
      return [
        [Module._webChosenRecordingUse(0, 16, 0), error()],
        [Module.withBytes(someBytes, (pointer) => Module._webChosenRecordingUse(pointer, -1, 0)),
         error()],
        [Module._webChosenDriveLinkUse(0, 16, 0), error()],
        [Module.withBytes(someBytes, (pointer) => Module._webChosenDriveLinkUse(pointer, -3, 0)),
         error()]];
    });
    const saidSo = /^the page handed the game no bytes \(length -?\d+\)$/;
    check(refused.every(([used, error]) => used === 0 && saidSo.test(error)),
          `no pointer or a negative length is refused (${refused.map((r) => r[1]).join('; ')})`);

    // A desktop recording, chosen: the page starts afresh and plays it to its end.
    await page.$eval('#dialog-buttons button', (button) => button.click());
    await (await page.$('#ended input[type=file]')).uploadFile(desktopRecording);
    await page.waitForNavigation();
    // The notice and the start question come one after the other, in the order the page's
    // scripts and the game happened to be ready: answer whichever shows first.
    let notice = '';
    for (let dialogs = 0; dialogs < 2; ++dialogs) {
      await waitFor('the notice or the start question', () => visible(page, '#dialog'));
      const text = await page.$eval('#dialog-text', (element) => element.textContent);
      if (text.includes('cut short')) {
        notice = text;
        await page.$eval('#dialog-buttons button', (button) => button.click());
        await waitFor('the notice to go', async () =>
          (await page.$eval('#dialog-text', (element) => element.textContent)) !== text ||
          !(await visible(page, '#dialog')));
      } else {
        await answerNo(page);
        await waitFor('the question to go', async () =>
          (await page.$eval('#dialog-text', (element) => element.textContent)) !== text ||
          !(await visible(page, '#dialog')));
      }
    }
    check(notice.includes('This recording is cut short: it stops after 10 seconds'),
          `a recording cut short is said to be: ${notice}`);
    await waitFor('the recording to play to its end',
                  () => page.evaluate(() => Module._webReplayEnded() === 1), 120000, 200);
    const differs = messages.filter((text) => text.includes('differs'));
    check(differs.length === 0, `the desktop recording plays alike in the page ${differs}`);
    // After the end the last frame stays while the timer goes on: a second of its ticks adds
    // nothing to the recording.
    const playedTo = await frames(page);
    const endedAt = await ticks(page);
    await waitFor('ticks after the end', async () => (await ticks(page)) > endedAt + 60);
    await endDrive(page);
    const offered = await page.evaluate(() => driveRecordings.savedBytes());
    check(Buffer.from(offered).equals(bytes), '"Save this drive" then offers the recording watched');
    check(playedTo > 0 && !messages.some((text) => text.startsWith('page error')),
          `no page errors ${messages.filter((text) => text.startsWith('page error'))}`);
  } finally {
    await browser.close();
    server.close();
  }
  console.log('recorded drives in the page: all checks passed');
}

main().catch((error) => { console.error(error.message || error); process.exit(1); });
