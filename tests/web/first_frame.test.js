'use strict';
const { withGame } = require('./harness');

module.exports = [
  {
    name: 'the first frame is drawn, served without cross-origin isolation',
    run: ({ browser, url }) => withGame(browser, url, {}, async (game) => {
      const ms = await game.waitForFirstFrame();
      console.log(`  first frame drawn ${Math.round(ms)} ms after navigation began`);
      const isolated = await game.page.evaluate(() => self.crossOriginIsolated);
      if (isolated) throw new Error('the page was served cross-origin isolated; the test must see a plain host');
    }),
  },
];
