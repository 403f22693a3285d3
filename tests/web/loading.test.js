'use strict';
const fs = require('fs');
const path = require('path');
const { ROOT, withGame, sleep } = require('./harness');

const downloadBytes = ['index.wasm', 'index.data']
  .reduce((sum, name) => sum + fs.statSync(path.join(ROOT, 'build-web', name)).size, 0);

// Every value the bar shows, from the page's first moment.
function recordBar() {
  window.barSeen = [];
  new MutationObserver(() => {
    const bar = document.getElementById('loading-bar');
    window.barSeen.push([Number(bar.getAttribute('aria-valuenow')), Number(bar.getAttribute('aria-valuemax'))]);
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['aria-valuenow'] });
}

const unsupported = [
  { lacking: 'WebAssembly', remove: () => { delete globalThis.WebAssembly; } },
  { lacking: 'WebGL 2', remove: () => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
    };
  } },
];

module.exports = [
  {
    name: 'the loading bar counts the code and content bytes up to full, and goes once the game draws',
    run: ({ browser, url }) => withGame(browser, url, {
      beforeLoad: async (page) => {
        await page.evaluateOnNewDocument(recordBar);
        // Slow enough that the bar is seen on its way, as on a phone's connection.
        const client = await page.createCDPSession();
        await client.send('Network.emulateNetworkConditions',
                          { offline: false, latency: 0, downloadThroughput: 20e6, uploadThroughput: -1 });
      },
    }, async (game) => {
      await game.waitForFirstFrame();
      const seen = await game.page.evaluate(() => window.barSeen);
      const between = seen.filter(([now, max]) => now > 0 && now < max);
      if (between.length < 3) throw new Error(`the bar showed ${between.length} values on its way: ${JSON.stringify(seen)}`);
      seen.forEach(([now, max], i) => {
        if (max !== downloadBytes) throw new Error(`the bar's whole is ${max} bytes, the files are ${downloadBytes}`);
        if (i > 0 && now < seen[i - 1][0]) throw new Error(`the bar went back from ${seen[i - 1][0]} to ${now}`);
      });
      const last = seen[seen.length - 1][0];
      if (last !== downloadBytes) throw new Error(`the bar ended at ${last} of ${downloadBytes} bytes`);
      const shown = await game.page.evaluate(() => getComputedStyle(document.getElementById('loading')).display);
      if (shown !== 'none') throw new Error('the loading screen is still over the game');
    }),
  },
  ...unsupported.map(({ lacking, remove }) => ({
    name: `a browser without ${lacking} is told so in a sentence, and the game is not loaded`,
    run: ({ browser, url }) => {
      const requested = [];
      return withGame(browser, url, {
        beforeLoad: async (page) => {
          await page.evaluateOnNewDocument(remove);
          page.on('request', (request) => requested.push(new URL(request.url()).pathname));
        },
      }, async (game) => {
        await sleep(1500);
        const { text, visible } = await game.page.evaluate(() => {
          const line = document.getElementById('status');
          return { text: line.textContent, visible: line.getBoundingClientRect().height > 0 };
        });
        if (!visible || !text.includes('cannot run in this browser') || !text.includes(lacking))
          throw new Error(`the page says "${text}"${visible ? '' : ' (hidden)'}`);
        const loaded = requested.filter((p) => /index\.(js|wasm|data)$/.test(p));
        if (loaded.length) throw new Error(`the page still fetched ${loaded.join(', ')}`);
        const errors = game.console.filter((l) => l.startsWith('pageerror'));
        if (errors.length) throw new Error(`the page threw: ${errors.join('; ')}`);
      });
    },
  })),
];
