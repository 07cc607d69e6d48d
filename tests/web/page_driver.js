// Driving TANGLEFIN's page in the machine's own Chromium: a static server for the built site
// (and the e2e replays' scripts), the browser, and the keys of the headless scripts.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// --- the keys a player types, in the headless scripts' words ---
const KEY_NAMES = { Enter: 'Enter', Space: ' ', Esc: 'Escape', Up: 'ArrowUp', Down: 'ArrowDown',
                    Left: 'ArrowLeft', Right: 'ArrowRight', PgUp: 'PageUp', PgDn: 'PageDown',
                    Home: 'Home', End: 'End' };
function scriptKeys(script) {
  const out = [];
  for (const line of script.split('\n')) {
    const m = /^(keys|key|text)(?: (.*))?$/.exec(line.replace(/\r$/, ''));
    if (!m) continue;
    if (m[1] === 'text') {
      for (const ch of m[2] || '') out.push(ch);
    } else {
      for (const word of (m[2] || '').split(/\s+/).filter(Boolean)) out.push(KEY_NAMES[word] || word);
    }
  }
  return out;
}

// --- a static server for the page, on this machine only ---
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const REPLAYS = path.join(__dirname, '..', 'e2e', 'replays');
function serve(site) {
  const root = path.resolve(site);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    // The e2e replays' scripts, played in the page's game directory.
    const replay = /^\/replays\/([a-z]+_script\.txt)$/.exec(name);
    if (replay && fs.existsSync(path.join(REPLAYS, replay[1]))) {
      res.writeHead(200, { 'Content-Type': 'text/plain' });
      res.end(fs.readFileSync(path.join(REPLAYS, replay[1]), 'utf8').replace(/@DIR@/g, '/game'));
      return;
    }
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Headless Chromium; root (a CI machine) needs it without the sandbox.
async function launch() {
  const args = ['--autoplay-policy=no-user-gesture-required', '--disable-gpu'];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: CHROMIUM, headless: true, args });
}

module.exports = { CHROMIUM, REPLAYS, launch, scriptKeys, serve };
