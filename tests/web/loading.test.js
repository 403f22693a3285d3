'use strict';
const fs = require('fs');
const path = require('path');
const { ROOT, withGame, waitFor, sleep } = require('./harness');

const downloadBytes = ['index.wasm', 'index.data']
  .reduce((sum, name) => sum + fs.statSync(path.join(ROOT, 'build-web', name)).size, 0);

// Every value the bar shows, bytes and width, from the page's first moment.
function recordBar() {
  window.barSeen = [];
  new MutationObserver(() => {
    const bar = document.getElementById('bar');
    window.barSeen.push({ now: Number(bar.getAttribute('aria-valuenow')), max: Number(bar.getAttribute('aria-valuemax')),
                          width: parseFloat(document.getElementById('fill').style.width) || 0 });
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['aria-valuenow'] });
}

const unsupported = [
  { lacking: 'WebAssembly', remove: () => { delete window.WebAssembly; } },
  { lacking: 'WebGL 2', remove: () => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
    };
  } },
];

module.exports = [
  {
    name: 'a browser without streaming compilation still loads and draws the game',
    run: ({ browser, url }) => withGame(browser, url, {
      beforeLoad: (page) => page.evaluateOnNewDocument(() => { delete WebAssembly.instantiateStreaming; }),
    }, (game) => game.waitForFirstFrame()),
  },
  {
    name: 'the loading bar counts the code\'s and the content\'s bytes up to full, and goes once the game draws',
    run: ({ browser, url }) => withGame(browser, url, {
      beforeLoad: async (page) => {
        await page.evaluateOnNewDocument(recordBar);
        // About four seconds for the page's 25 MB, as on a phone's connection.
        const client = await page.createCDPSession();
        await client.send('Network.emulateNetworkConditions',
                          { offline: false, latency: 20, downloadThroughput: 6e6, uploadThroughput: 1e6 });
      },
    }, async (game) => {
      await game.waitForFirstFrame(60000);
      const seen = await game.page.evaluate(() => window.barSeen);
      const steps = new Set(seen.filter((s) => s.width > 0 && s.width < 100).map((s) => s.width)).size;
      if (steps < 5) throw new Error(`the bar moved through ${steps} widths only: ${JSON.stringify(seen.slice(0, 20))}`);
      seen.forEach((s, i) => {
        if (s.max !== downloadBytes) throw new Error(`the bar's whole is ${s.max} bytes, the files are ${downloadBytes}`);
        if (i > 0 && s.now < seen[i - 1].now) throw new Error(`the bar went back from ${seen[i - 1].now} to ${s.now}`);
      });
      const last = seen[seen.length - 1];
      if (last.now !== downloadBytes || last.width !== 100)
        throw new Error(`the bar ended at ${last.now} of ${downloadBytes} bytes (${last.width}%)`);
      await waitFor('the loading screen to go', () => game.page.evaluate(
        () => getComputedStyle(document.getElementById('loading')).display === 'none'), 5000);
    }),
  },
  ...unsupported.map(({ lacking, remove }) => ({
    name: `a browser without ${lacking} gets one clear sentence, not a blank page, and the game is not downloaded`,
    run: ({ browser, url }) => {
      const requested = [];
      return withGame(browser, url, {
        beforeLoad: async (page) => {
          await page.evaluateOnNewDocument(remove);
          page.on('request', (request) => requested.push(new URL(request.url()).pathname));
        },
      }, async (game) => {
        await sleep(1500);
        const said = await game.page.evaluate(() => ({
          text: document.getElementById('loading').innerText.trim(),
          shown: getComputedStyle(document.getElementById('loading')).display !== 'none',
        }));
        if (!said.shown || !said.text.includes(`it has no ${lacking}`) || said.text.split(/[.!?]\s/).length > 1)
          throw new Error(`the page says ${JSON.stringify(said)}`);
        // The game sizes its canvas when it starts.
        const size = await game.page.evaluate(() => [canvas.width, canvas.height].join('x'));
        if (size !== '300x150') throw new Error(`the game started all the same (canvas ${size})`);
        const fetched = requested.filter((p) => /index\.(js|wasm|data)$/.test(p));
        if (fetched.length) throw new Error(`the page still fetched ${fetched.join(', ')}`);
        const errors = game.console.filter((l) => l.startsWith('pageerror'));
        if (errors.length) throw new Error(`the page threw: ${errors.join('; ')}`);
      });
    },
  })),
];
