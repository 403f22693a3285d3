'use strict';
const { withGame, waitFor, sleep } = require('./harness');

// The browser's preferred languages, as the page will read them.
const prefer = (languages) => (page) => page.evaluateOnNewDocument((list) => {
  Object.defineProperty(navigator, 'languages', { get: () => list });
  Object.defineProperty(navigator, 'language', { get: () => list[0] });
}, languages);

// The start button's label, once its font has settled (the CJK face loads
// after the first frames): a coarse raster of its colours.
async function startLabel(browser, url, languages, query = '') {
  return withGame(browser, url, { beforeLoad: prefer(languages), query }, async (game) => {
    await game.waitForFirstFrame();
    let last = null;
    return waitFor('the start label to settle', async () => {
      await sleep(250);
      const shot = await game.frameShot();
      const raster = [];
      for (let y = 655; y <= 720; y += 3)
        for (let x = 230; x <= 490; x += 3) raster.push((await game.colourAt([x, y], shot)).join(','));
      const key = raster.join(' ');
      const settled = key === last;
      last = key;
      return settled && key;
    }, 20000, 0);
  });
}

module.exports = [
  {
    name: 'the language follows the browser\'s preferred languages through the desktop\'s mapping, and ?lang= overrides it',
    run: async ({ browser, url }) => {
      const english = await startLabel(browser, url, ['en-US', 'en']);
      const cases = [
        { languages: ['ja-JP', 'en'], query: '', same: null },
        { languages: ['nl-NL', 'nl'], query: '', same: 'English', why: 'a language without texts of its own is English' },
        { languages: ['en-US'], query: '?lang=ja', same: 'ja-JP', why: '?lang=ja is Japanese whatever the browser prefers' },
        { languages: ['zh-TW'], query: '', same: null },
        { languages: ['zh-CN'], query: '', same: null },
        { languages: ['ja-JP'], query: '?lang=xx', same: 'English', why: '?lang= overrides as IDEORA_LANG does: a language without texts is English' },
      ];
      const seen = { English: english };
      for (const c of cases) {
        const line = await startLabel(browser, url, c.languages, c.query);
        const name = c.languages[0] + c.query;
        if (c.same !== null) {
          if (line !== seen[c.same]) throw new Error(`${name}: ${c.why}`);
        } else {
          const clash = Object.keys(seen).find((k) => seen[k] === line);
          if (clash) throw new Error(`${name} shows the same start label as ${clash}`);
        }
        if (!c.query) seen[c.languages[0]] = line;
      }
    },
  },
];
