'use strict';
const path = require('path');
const { ROOT, withGame, waitFor, sleep } = require('./harness');
const screens = require('./screens');
const stored = require('./stored_progress');

const solution1 = require(path.join(ROOT, 'assets', 'solutions', 'Level1.json'));

async function toGrid(game) {
  await game.waitForFirstFrame();
  await game.tap(screens.startButton);
  await game.waitForColours('the level grid', screens.grid);
  await sleep(300);
}

// The grid's tile of level 1 as drawn: its colours in a coarse raster.
async function tile1(game) {
  const shot = await game.frameShot();
  const [cx, cy] = screens.levelTile(1);
  const out = [];
  for (let y = cy - 60; y <= cy + 60; y += 6)
    for (let x = cx - 60; x <= cx + 60; x += 6) out.push((await game.colourAt([x, y], shot)).join(','));
  return out;
}

const differing = (a, b) => a.filter((v, i) => v !== b[i]).length;

// Every notice the page put up since it loaded (they fade after a while).
const watchNotices = (page) => page.evaluateOnNewDocument(() => {
  window.noticesShown = [];
  new MutationObserver((changes) => {
    for (const change of changes)
      for (const node of change.addedNodes) if (node.classList && node.classList.contains('notice')) noticesShown.push(node.textContent);
  }).observe(document, { childList: true, subtree: true });
});
const notices = (game) => game.page.evaluate(() => window.noticesShown);

// Every IndexedDB open fails, as in a private window that refuses storage.
const blockIndexedDb = async (page) => {
  await watchNotices(page);
  await page.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = function () { throw new DOMException('storage is blocked', 'SecurityError'); };
  });
};
// IndexedDB opens and reads, but nothing more fits.
const fillIndexedDb = async (page) => {
  await watchNotices(page);
  await page.evaluateOnNewDocument(() => {
    IDBObjectStore.prototype.put = function () { throw new DOMException('the quota is used up', 'QuotaExceededError'); };
  });
};

async function playsOnAndSaysSoOnce(game) {
  await toGrid(game);
  await game.tap(screens.levelTile(1));
  await game.waitForColours('level 1', screens.level1);
  await game.playStroke(solution1);
  await game.waitForColours('three stars', screens.threeStars);
  const said = await notices(game);
  if (said.length !== 1 || !/not keeping the game.s progress/.test(said[0]))
    throw new Error(`the page said ${JSON.stringify(said)}, not once that progress is not kept`);
}

module.exports = [
  {
    name: 'level 1 solved is kept in IndexedDB, and after a reload the grid shows it solved',
    run: ({ browser, url }) => withGame(browser, url, { beforeLoad: watchNotices }, async (game) => {
      await toGrid(game);
      const before = await tile1(game);
      const fresh = stored.entries((await stored.readAll(game.page))[stored.FILE]);
      if (!fresh || fresh[0] === 3) throw new Error(`fresh progress is not stored as such: ${fresh && fresh.slice(0, 3)}`);
      await game.tap(screens.levelTile(1));
      await game.waitForColours('level 1', screens.level1);
      await game.playStroke(solution1);
      await game.waitForColours('three stars', screens.threeStars);
      await waitFor('three stars for level 1 in IndexedDB', async () => {
        const e = stored.entries((await stored.readAll(game.page))[stored.FILE]);
        return e && e[0] === 3;
      }, 10000);
      await game.page.reload({ waitUntil: 'load' });
      await toGrid(game);
      const after = await tile1(game);
      if (differing(before, after) < 10) throw new Error('the grid shows level 1 as it was before it was solved');
      const said = await notices(game);
      if (said.length) throw new Error(`the page complained: ${said}`);
    }),
  },
  {
    name: 'a damaged stored progress file is kept aside and fresh progress is stored',
    run: ({ browser, url }) => withGame(browser, url, {}, async (game) => {
      await game.waitForFirstFrame();
      await waitFor('the first progress in IndexedDB', async () => (await stored.readAll(game.page))[stored.FILE], 10000);
      await stored.overwrite(game.page, stored.FILE, [1, 2, 3, 4, 5]);
      await game.page.reload({ waitUntil: 'load' });
      await game.waitForFirstFrame();
      const files = await waitFor('the damaged file set aside', async () => {
        const all = await stored.readAll(game.page);
        return Object.keys(all).some((k) => k.startsWith(`${stored.FILE}.bad-`)) && all;
      }, 10000);
      const aside = Object.keys(files).find((k) => k.startsWith(`${stored.FILE}.bad-`));
      if (files[aside].join() !== '1,2,3,4,5') throw new Error(`${aside} does not hold the damaged bytes`);
      if (!stored.entries(files[stored.FILE])) throw new Error('no fresh progress stored in its place');
    }),
  },
  {
    name: 'blocked IndexedDB: the game plays on and says once that progress is not kept',
    run: ({ browser, url }) => withGame(browser, url, { beforeLoad: blockIndexedDb }, playsOnAndSaysSoOnce),
  },
  {
    name: 'full IndexedDB: the game plays on and says once that progress is not kept',
    run: ({ browser, url }) => withGame(browser, url, { beforeLoad: fillIndexedDb }, playsOnAndSaysSoOnce),
  },
];
