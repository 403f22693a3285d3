// What every browser test needs: build-web/ served on loopback by
// scripts/web-serve, the system's Chromium driven headless, the game opened in
// a phone-sized page with touch, and the frame's pixels and touches in the
// 720x1280 frame's own coordinates.
'use strict';
const { spawn } = require('child_process');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { decodePng } = require('./png');

const ROOT = path.resolve(__dirname, '..', '..');
const FRAME = { width: 720, height: 1280 };
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const CHROMIUM_FLAGS = ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                        '--disable-background-networking', '--disable-component-update',
                        // A test's page runs in the background of its neighbours: it must get its frames.
                        '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                        '--disable-backgrounding-occluded-windows'];

// Resolves once the server has gone.
function stop(server) {
  if (server.exitCode !== null || server.signalCode !== null) return Promise.resolve();
  const gone = new Promise((resolve) => server.once('exit', resolve));
  server.kill();
  return gone;
}

// Port 0: the system picks a free one and web-serve prints it.
function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn(path.join(ROOT, 'scripts', 'web-serve'), ['0'], { stdio: ['ignore', 'pipe', 'ignore'] });
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const match = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (match) resolve({ url: match[0], stop: () => stop(server) });
    });
    server.on('exit', (code) => reject(new Error(`web-serve exited (${code}) before it listened`)));
  });
}

function launchBrowser() {
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: CHROMIUM_FLAGS,
                            protocolTimeout: 120000 });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, test, timeoutMs = 30000, everyMs = 100) {
  const until = Date.now() + timeoutMs;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await sleep(everyMs);
  }
}

// The largest centred box of the frame's shape inside `box`, as the game
// letterboxes it (in whatever unit `box` is given).
function letterbox(box) {
  const scale = Math.min(box.width / FRAME.width, box.height / FRAME.height);
  const width = FRAME.width * scale, height = FRAME.height * scale;
  return { x: box.x + (box.width - width) / 2, y: box.y + (box.height - height) / 2, width, height, scale };
}

class GamePage {
  constructor(page, client) {
    this.page = page;
    this.client = client;
    this.console = [];
    this.nextTouchId = 1;
    page.on('console', (message) => this.console.push(message.text()));
    page.on('pageerror', (error) => this.console.push(`pageerror: ${error.message}`));
  }

  // Waits until the game has drawn a frame: it runs, has sized its canvas,
  // and the canvas shows more than its clear colour (a screenshot taken just
  // after a reload may still show the page before). Returns the milliseconds
  // since navigation began.
  async waitForFirstFrame(timeoutMs = 60000) {
    // The loading screen's text and bar would pass for a frame.
    const running = () => this.page.evaluate(() => typeof Module === 'object' && !!Module.calledRun &&
                                                   document.getElementById('canvas').width !== 300 &&
                                                   getComputedStyle(document.getElementById('loading')).display === 'none');
    await waitFor('the first frame', async () => (await running()) && (await this.frameShot()).colours > 8, timeoutMs, 50);
    return this.page.evaluate(() => performance.now());
  }

  async canvasBox() {
    return this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
  }

  // The game's frame as the page shows it, in CSS pixels.
  async frameBox() { return letterbox(await this.canvasBox()); }

  // A point of the 720x1280 frame (origin top-left) in CSS pixels.
  async pagePoint([x, y]) {
    const f = await this.frameBox();
    return { x: f.x + x * f.scale, y: f.y + y * f.scale };
  }

  // A world point of a level (camera at the origin, 8 units half height).
  static worldToFrame([x, y]) {
    const perUnit = FRAME.height / 16;
    return [FRAME.width / 2 + x * perUnit, FRAME.height / 2 - y * perUnit];
  }

  // The page as drawn, decoded, with a count of distinct colours in the frame.
  async frameShot() {
    const png = await this.page.screenshot({ type: 'png' });
    const image = decodePng(Buffer.from(png));
    const scale = image.width / (await this.page.evaluate(() => window.innerWidth));
    const f = await this.frameBox();
    const seen = new Set();
    for (let y = Math.ceil(f.y * scale); y < Math.floor((f.y + f.height) * scale); y += 7)
      for (let x = Math.ceil(f.x * scale); x < Math.floor((f.x + f.width) * scale); x += 7) {
        const i = (y * image.width + x) * 4;
        seen.add((image.rgba[i] << 16) | (image.rgba[i + 1] << 8) | image.rgba[i + 2]);
      }
    return { image, scale, frame: f, colours: seen.size };
  }

  // The colour shown at a frame point, [r, g, b].
  async colourAt(at, shot = null) {
    const { image, scale } = shot || (await this.frameShot());
    const p = await this.pagePoint(at);
    const i = (Math.round(p.y * scale) * image.width + Math.round(p.x * scale)) * 4;
    return [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
  }

  // Waits until every frame point of `marks` ({ at, colour }) shows its
  // colour, within `tolerance` on each channel.
  async waitForColours(what, marks, timeoutMs = 20000, tolerance = 40) {
    await waitFor(what, async () => {
      const shot = await this.frameShot();
      for (const m of marks) {
        const c = await this.colourAt(m.at, shot);
        if (c.some((v, i) => Math.abs(v - m.colour[i]) > tolerance)) return false;
      }
      return true;
    }, timeoutMs, 200);
  }

  // Raw touches: `points` are frame points, one per finger held.
  async touch(type, points) {
    const touchPoints = [];
    for (const p of points) {
      const at = await this.pagePoint(p.at);
      touchPoints.push({ x: at.x, y: at.y, id: p.id, radiusX: 4, radiusY: 4, force: 1 });
    }
    await this.client.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async tap(at) {
    const id = this.nextTouchId++;
    await this.touch('touchStart', [{ id, at }]);
    await sleep(60);
    await this.touch('touchEnd', []);
    await sleep(60);
  }

  // One finger along `points` (frame points), a move every `stepMs` counted
  // from the touch's start, so the stroke takes the time it would at 60
  // frames a second however long each event takes to send.
  async drag(points, stepMs = 1000 / 60) {
    const id = this.nextTouchId++;
    const start = Date.now();
    await this.touch('touchStart', [{ id, at: points[0] }]);
    for (let i = 1; i < points.length; i++) {
      await sleep(start + i * stepMs - Date.now());
      await this.touch('touchMove', [{ id, at: points[i] }]);
    }
    await sleep(start + (points.length + 2) * stepMs - Date.now());
    await this.touch('touchEnd', []);
  }

  // A shipped solution's one stroke (world points, a move a frame), played
  // with a real finger.
  async playStroke(solution) {
    const events = solution.events.filter((e) => e.kind === 'fingerDown' || e.kind === 'fingerMove');
    await this.drag(events.map((e) => GamePage.worldToFrame(e.position)));
  }

  // Waits for a console line matching `pattern`, counting lines already seen.
  async waitForLine(pattern, timeoutMs = 30000) {
    return waitFor(`a console line matching ${pattern}`, () => this.console.find((l) => pattern.test(l)), timeoutMs);
  }
}

// A page of its own storage (a fresh browser context), phone-sized with touch.
async function openGame(browser, url, { viewport = PHONE, query = '', context = null, beforeLoad = null } = {}) {
  const ctx = context || (await browser.createBrowserContext());
  const page = await ctx.newPage();
  await page.setViewport(viewport);
  const client = await page.createCDPSession();
  const game = new GamePage(page, client);
  game.context = ctx;
  if (beforeLoad) await beforeLoad(page);
  await page.goto(url + query, { waitUntil: 'load' });
  return game;
}

// Opens the game, hands it to `body`, and closes its context; a failure
// carries the page's console with it.
async function withGame(browser, url, options, body) {
  const game = await openGame(browser, url, options);
  try {
    return await body(game);
  } catch (error) {
    error.console = game.console;
    throw error;
  } finally {
    if (options.context) await game.page.close();
    else await game.context.close();
  }
}

const worldToFrame = GamePage.worldToFrame;

module.exports = { ROOT, PHONE, startServer, launchBrowser, openGame, withGame, sleep, waitFor, worldToFrame };
