'use strict';
const path = require('path');
const { ROOT, withGame } = require('./harness');
const screens = require('./screens');

module.exports = [
  {
    name: 'the house ad shows on the grid, and nothing is fetched from anywhere but the game\'s own host',
    run: async ({ browser, url }) => {
      const requests = [];
      const record = async (page) => { page.on('request', (r) => requests.push(r.url())); };
      await withGame(browser, url, { beforeLoad: record }, async (game) => {
        await game.waitForFirstFrame();
        await game.tap(screens.startButton);
        await game.waitForColours('the grid with its house ad strip', screens.grid);
        await game.tap(screens.levelTile(1));
        await game.waitForColours('level 1', screens.level1);
        await game.playStroke(require(path.join(ROOT, 'assets', 'solutions', 'Level1.json')));
        await game.waitForColours('three stars', screens.threeStars);
      });
      const elsewhere = requests.filter((r) => !r.startsWith(url) && !r.startsWith('data:') && !r.startsWith('blob:'));
      if (elsewhere.length) throw new Error(`fetched from elsewhere: ${elsewhere.join(', ')}`);
      if (!requests.some((r) => r.endsWith('.wasm'))) throw new Error('the request log missed the game itself');
    },
  },
];
