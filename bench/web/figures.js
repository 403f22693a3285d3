// The browser build's figures, in one run on this machine (bench/web/figures
// runs it): the download's size, raw and gzipped; the time to the first
// frame, on a first visit and on a visit served by the service worker; the
// frame time of the 200-stroke level and of the idle level grid in headless
// Chromium (bench/web/frame_page.cpp) against the native frame benchmark
// (build/bench/frame_bench, offscreen and in a window under xvfb-run); and
// the page's memory once the grid shows.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { ROOT, startServer, launchBrowser, openGame, waitFor } = require('../../tests/web/harness');
const screens = require('../../tests/web/screens');

const BUILD = path.join(ROOT, 'build-web');
const PAGE_FILES = ['index.html', 'loading.js', 'index.js', 'index.wasm', 'index.data', 'icon.png', 'manifest.webmanifest', 'service_worker.js'];
const VISITS = 5;
const IDLE_FRAMES = 300;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

function downloadSizes() {
  const rows = PAGE_FILES.map((name) => {
    const bytes = fs.readFileSync(path.join(BUILD, name));
    return { name, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  });
  rows.push({ name: 'total', raw: rows.reduce((s, r) => s + r.raw, 0), gzip: rows.reduce((s, r) => s + r.gzip, 0) });
  return rows;
}

// When the loading screen went, in the page's own clock: the first frame is
// drawn in that animation frame.
function recordFirstFrame() {
  new MutationObserver(() => {
    const loading = document.getElementById('loading');
    if (loading && loading.style.display === 'none' && !window.firstFrameAt) window.firstFrameAt = performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['style'] });
}

async function firstFrames(browser, url) {
  const cold = [], warm = [];
  for (let i = 0; i < VISITS; i++) {
    const game = await openGame(browser, url, { beforeLoad: (page) => page.evaluateOnNewDocument(recordFirstFrame) });
    await game.waitForFirstFrame();
    cold.push(await game.page.evaluate(() => window.firstFrameAt));
    await waitFor('the service worker', () => game.page.evaluate(() => !!navigator.serviceWorker.controller), 60000);
    await game.page.reload({ waitUntil: 'load' });
    await game.waitForFirstFrame();
    warm.push(await game.page.evaluate(() => window.firstFrameAt));
    await game.context.close();
  }
  return { cold, warm };
}

// Resident memory of Chromium's processes of a kind, from /proc.
async function processMemory(browser) {
  const session = await browser.target().createCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  // Each kind's largest process (a closed page's renderer may linger) and how many there are.
  const byType = {};
  for (const { type, id } of processInfo) {
    try {
      const rss = Number(/VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${id}/status`, 'utf8'))[1]) * 1024;
      const kind = byType[type] || (byType[type] = { largest: 0, count: 0 });
      kind.largest = Math.max(kind.largest, rss);
      kind.count++;
    } catch (error) {
      // gone already
    }
  }
  return byType;
}

async function idleGridInGame(browser, url) {
  const game = await openGame(browser, url);
  await game.waitForFirstFrame();
  await game.tap(screens.startButton);
  await game.waitForColours('the level grid', screens.grid);
  // The engine's own work per animation frame, timed around the browser's
  // main loop iteration (no wait for the GPU: what the frame asks of the
  // page's thread).
  const loop = await game.page.evaluate((frames) => new Promise((resolve) => {
    const work = [], intervals = [];
    let start = 0, last = 0;
    Module.preMainLoop = () => { start = performance.now(); if (last) intervals.push(start - last); last = start; };
    Module.postMainLoop = () => {
      work.push(performance.now() - start);
      if (work.length === frames) {
        Module.preMainLoop = Module.postMainLoop = undefined;
        resolve({ work, intervals });
      }
    };
  }), IDLE_FRAMES);
  await game.client.send('Performance.enable');
  const { metrics } = await game.client.send('Performance.getMetrics');
  const metric = (name) => (metrics.find((m) => m.name === name) || {}).value;
  const wasmBytes = await game.page.evaluate(() => wasmMemory.buffer.byteLength);
  const processes = await processMemory(browser);
  await game.context.close();
  return {
    workMs: loop.work.reduce((s, v) => s + v, 0) / loop.work.length,
    intervalMs: median(loop.intervals),
    memory: { wasm: wasmBytes, jsHeapUsed: metric('JSHeapUsedSize'), jsHeapTotal: metric('JSHeapTotalSize'), processes },
  };
}

async function framePage(browser, url) {
  const game = await openGame(browser, url + 'bench/frame_page.html', { viewport: { width: 720, height: 1280 } });
  await game.waitForLine(/ideora-bench: (done|failed)/, 300000);
  await game.context.close();
  const failed = game.console.find((l) => /ideora-bench: failed/.test(l));
  if (failed) throw new Error(failed);
  const scenes = {};
  for (const line of game.console) {
    const m = /ideora-bench: (\w+) frames=\d+ mean_ms=([\d.]+) median_ms=([\d.]+)/.exec(line);
    if (m) scenes[m[1]] = { mean: Number(m[2]), median: Number(m[3]) };
  }
  return scenes;
}

// The native frame benchmark's figures for the same scenes, in ms.
function nativeFrames(target) {
  const program = path.join(ROOT, 'build', 'bench', 'frame_bench');
  const outFile = path.join(require('os').tmpdir(), `ideora-frame-bench-${process.pid}.json`);
  const args = ['--benchmark_filter=^(BM_Frame200Strokes|BM_GridIdleFrame)$', `--benchmark_out=${outFile}`,
                '--benchmark_out_format=json'];
  const env = { ...process.env, SDL_AUDIODRIVER: 'dummy', IDEORA_BENCH_TARGET: target };
  if (target === 'window') execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1400x24', program, ...args], { env, stdio: 'ignore' });
  else execFileSync(program, args, { env, stdio: 'ignore' });
  const out = fs.readFileSync(outFile, 'utf8');
  fs.rmSync(outFile);
  const unit = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };
  const scenes = {};
  for (const b of JSON.parse(out).benchmarks) scenes[b.name.replace(/^BM_/, '')] = b.real_time * unit[b.time_unit];
  return scenes;
}

async function main() {
  const sizes = downloadSizes();
  const native = { offscreen: nativeFrames('offscreen'), window: nativeFrames('window') };
  const server = await startServer();
  const browser = await launchBrowser();
  let first, idle, frames;
  try {
    first = await firstFrames(browser, server.url);
    idle = await idleGridInGame(browser, server.url);
    frames = await framePage(browser, server.url);
  } finally {
    await browser.close();
    server.stop();
  }

  console.log('Download (build-web/), bytes raw and gzip -9:');
  for (const r of sizes) console.log(`  ${r.name.padEnd(22)} ${String(r.raw).padStart(10)} ${String(r.gzip).padStart(10)}`);
  console.log(`Time to first frame (ms after navigation, median of ${VISITS}; loopback server):`);
  console.log(`  first visit ${median(first.cold).toFixed(0)} (${first.cold.map((v) => v.toFixed(0)).join(', ')})`);
  console.log(`  from the service worker ${median(first.warm).toFixed(0)} (${first.warm.map((v) => v.toFixed(0)).join(', ')})`);
  console.log('Frame time, ms (browser: WebGL on SwiftShader, waiting for the GPU each frame; native: build/bench/frame_bench):');
  console.log('  scene              browser(mean/median)   native offscreen   native window(xvfb)   browser/offscreen   browser/window');
  console.log(`  (the browser's wait for the GPU alone, a frame of nothing: ${frames.GpuWait.mean.toFixed(3)} ms, in its figures)`);
  for (const scene of ['Frame200Strokes', 'GridIdleFrame']) {
    const b = frames[scene], o = native.offscreen[scene], w = native.window[scene];
    console.log(`  ${scene.padEnd(18)} ${b.mean.toFixed(3)}/${b.median.toFixed(3)}`.padEnd(45) +
                `${o.toFixed(4).padStart(12)} ${w.toFixed(4).padStart(18)} ${(b.mean / o).toFixed(1).padStart(18)}x ${(b.mean / w).toFixed(1).padStart(15)}x`);
  }
  console.log(`The game's idle grid in the page: ${idle.workMs.toFixed(3)} ms of main-loop work per frame, ` +
              `frames ${idle.intervalMs.toFixed(1)} ms apart (median of ${IDLE_FRAMES})`);
  const m = idle.memory;
  console.log(`Memory on the grid: wasm heap ${mb(m.wasm)}, JS heap ${mb(m.jsHeapUsed)} used of ${mb(m.jsHeapTotal)}; ` +
              `resident (largest of each kind): ${['renderer', 'GPU', 'browser'].filter((t) => m.processes[t])
                .map((t) => `${t} ${mb(m.processes[t].largest)} (of ${m.processes[t].count})`).join(', ')}`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
