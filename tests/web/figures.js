// Figures of the browser version (a measurement, not a test: nothing here passes or fails):
// Chromium's CPU while the page waits at the main menu and after a cast, each against an empty
// page, the time from navigation to the title, and the download size gzip-compressed.
//   node figures.js SITE_DIR [SECONDS [QUERY]]   (QUERY: the page's options, e.g. zoom=1)
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { REPLAYS, launch, scriptKeys, serve } = require('./page_driver');

const [siteDir, secondsArg, query] = process.argv.slice(2);
const PAGE = '/index.html' + (query ? '?' + query : '');
const SECONDS = Number(secondsArg) || 30;
const TICKS = 100;  // clock ticks a second of /proc/PID/stat (USER_HZ)

// The CPU seconds used so far by every process of this browser (found by its profile folder).
function browserCpu(profile) {
  let ticks = 0;
  for (const pid of fs.readdirSync('/proc').filter((n) => /^[0-9]+$/.test(n))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes(profile)) continue;
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'latin1');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);  // utime, stime
    } catch (e) {
      // a process that ended meanwhile
    }
  }
  return ticks / TICKS;
}

async function cpuOver(profile, seconds) {
  const before = browserCpu(profile);
  await new Promise((r) => setTimeout(r, seconds * 1000));
  return (100 * (browserCpu(profile) - before)) / seconds;
}

const idle = () => window.tanglefin && window.tanglefin.waiting === 'key' &&
                   window.tanglefin.pendingKeys === 0;
async function type(page, keys) {
  for (const key of keys) {
    await page.waitForFunction(idle, { polling: 20, timeout: 20000 });
    await page.keyboard.press(key);
  }
  await page.waitForFunction(idle, { polling: 20, timeout: 20000 });
}

(async () => {
  const server = await serve(siteDir);
  const base = 'http://127.0.0.1:' + server.address().port;
  const browser = await launch();
  const profile = browser.process().spawnargs.find((a) => a.startsWith('--user-data-dir='));
  const page = await browser.newPage();
  await page.goto('about:blank');
  await new Promise((r) => setTimeout(r, 3000));
  const blank = await cpuOver(profile, SECONDS);
  console.log(`empty page: ${blank.toFixed(2)} % of a core over ${SECONDS} s`);

  const loads = [];
  for (let i = 0; i < 5; i++) {
    await page.goto(base + PAGE);
    await page.waitForFunction(() => window.tanglefin && window.tanglefin.text.includes('Press any'),
                               { polling: 10 });
    loads.push(await page.evaluate(() => window.tanglefin.loadMs));
  }
  loads.sort((a, b) => a - b);
  console.log(`navigation to the title: ${Math.round(loads[2])} ms (median of 5; ` +
              `${Math.round(loads[0])}..${Math.round(loads[4])})`);

  await type(page, [' ', ' ']);
  await new Promise((r) => setTimeout(r, 2000));
  const menu = await cpuOver(profile, SECONDS);
  console.log(`main menu: ${menu.toFixed(2)} % of a core (${(menu - blank).toFixed(2)} above the ` +
              'empty page)');

  // A new angler casts at the end of the dock (the e2e replay's keys).
  const replay = fs.readFileSync(path.join(REPLAYS, 'vga_script.txt'), 'utf8').split('\n');
  await page.goto(base + PAGE);
  await page.waitForFunction(() => window.tanglefin && window.tanglefin.text.includes('Press any'));
  await page.evaluate(() => indexedDB.deleteDatabase('tanglefin'));
  await type(page, scriptKeys(replay.slice(0, 36).join('\n')));
  await new Promise((r) => setTimeout(r, 2000));
  const mode = await page.evaluate(() => window.tanglefin.mode);
  const fishing = await cpuOver(profile, SECONDS);
  console.log(`fishing view after a cast (${mode}): ${fishing.toFixed(2)} % of a core ` +
              `(${(fishing - blank).toFixed(2)} above the empty page)`);
  await browser.close();
  server.close();

  let raw = 0, packed = 0;
  for (const file of ['index.html', 'page.js', 'page.css', 'tanglefin.js', 'tanglefin.wasm',
                      'tanglefin.data']) {
    const bytes = fs.readFileSync(path.join(siteDir, file));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`download: ${(raw / 1e6).toFixed(2)} MB, gzip-compressed ${(packed / 1e6).toFixed(2)} MB`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
