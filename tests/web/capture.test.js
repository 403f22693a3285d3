'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { withGame, waitFor } = require('./harness');
const screens = require('./screens');

module.exports = [
  {
    name: 'the C key in a level hands the whole window over as a download, Level1.png at its pixel size',
    run: async ({ browser, url }) => {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ideora-capture-'));
      try {
        await withGame(browser, url, { viewport: { width: 900, height: 700 } }, async (game) => {
          const session = await browser.target().createCDPSession();
          await session.send('Browser.setDownloadBehavior',
                             { behavior: 'allow', downloadPath: folder, browserContextId: game.context.id });
          await game.waitForFirstFrame();
          const click = async (at) => {
            const p = await game.pagePoint(at);
            await game.page.mouse.click(p.x, p.y, { delay: 50 });
          };
          await click(screens.startButton);
          await game.waitForColours('the level grid', screens.grid);
          await click(screens.levelTile(1));
          await game.waitForColours('level 1', screens.level1);
          await game.page.keyboard.press('c');
          const file = path.join(folder, 'Level1.png');
          await waitFor('Level1.png among the downloads', () => fs.existsSync(file) && fs.statSync(file).size > 0, 10000);
          const png = fs.readFileSync(file);
          if (png.toString('latin1', 1, 4) !== 'PNG') throw new Error('the download is no PNG');
          const size = [png.readUInt32BE(16), png.readUInt32BE(20)].join('x');
          const canvas = await game.page.evaluate(() => [canvas.width, canvas.height].join('x'));
          if (size !== canvas) throw new Error(`the picture is ${size}, the window ${canvas}`);
        });
      } finally {
        fs.rmSync(folder, { recursive: true, force: true });
      }
    },
  },
];
