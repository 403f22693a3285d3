'use strict';
const { withGame, waitFor, sleep } = require('./harness');

const withoutWebAssembly = (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; });
const withoutWebGl = (page) => page.evaluateOnNewDocument(() => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
  };
});

// What the page says in its loading line, and whether the game drew.
async function expectOneSentence(game, lacking) {
  await sleep(1500);
  const said = await game.page.evaluate(() => ({
    text: document.getElementById('loading').innerText.trim(),
    shown: getComputedStyle(document.getElementById('loading')).display !== 'none',
  }));
  if (!said.shown || !said.text.includes(`it has no ${lacking}`) || said.text.split(/[.!?]\s/).length > 1)
    throw new Error(`the page says ${JSON.stringify(said)}`);
  // The game sizes its canvas when it starts; a page that lacks what it
  // needs leaves the browser's default canvas.
  const size = await game.page.evaluate(() => [canvas.width, canvas.height].join('x'));
  if (size !== '300x150') throw new Error(`the game started all the same (canvas ${size})`);
}

module.exports = [
  {
    name: 'the loading bar follows the download and goes once the game draws',
    run: ({ browser, url }) => withGame(browser, url, {
      // About four seconds for the page's 25 MB.
      beforeLoad: async (page) => {
        const client = await page.createCDPSession();
        await client.send('Network.emulateNetworkConditions',
                          { offline: false, latency: 20, downloadThroughput: 6e6, uploadThroughput: 1e6 });
        await page.evaluateOnNewDocument(() => {
          window.barWidths = [];
          const look = () => {
            const fill = document.getElementById('fill'), loading = document.getElementById('loading');
            if (fill && getComputedStyle(loading).display !== 'none') barWidths.push(parseFloat(fill.style.width) || 0);
            requestAnimationFrame(look);
          };
          requestAnimationFrame(look);
        });
      },
    }, async (game) => {
      await game.waitForFirstFrame(60000);
      await waitFor('the loading line to go', () => game.page.evaluate(
        () => getComputedStyle(document.getElementById('loading')).display === 'none'), 5000);
      const widths = await game.page.evaluate(() => barWidths);
      const steps = new Set(widths.filter((w) => w > 0 && w < 100)).size;
      if (steps < 5) throw new Error(`the bar moved through ${steps} widths only: ${widths.slice(0, 20)}`);
      if (widths.some((w, i) => i > 0 && w < widths[i - 1])) throw new Error('the bar went back');
    }),
  },
  {
    name: 'a browser without WebAssembly gets one clear sentence, not a blank page',
    run: ({ browser, url }) => withGame(browser, url, { beforeLoad: withoutWebAssembly },
                                        (game) => expectOneSentence(game, 'WebAssembly')),
  },
  {
    name: 'a browser without WebGL gets one clear sentence, not a blank page',
    run: ({ browser, url }) => withGame(browser, url, { beforeLoad: withoutWebGl },
                                        (game) => expectOneSentence(game, 'WebGL 2')),
  },
];
