'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { withGame, waitFor } = require('./harness');
const { decodePng } = require('./png');
const screens = require('./screens');

module.exports = [
  {
    name: 'the C key in a level hands the whole window over as a download, Level1.png, 24-bit RGB at its pixel size',
    run: async ({ browser, url }) => {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ideora-capture-'));
      try {
        // Keys are a desktop browser's: a window of one, driven by the mouse.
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
          if (png[25] !== 2) throw new Error(`the PNG's colour type is ${png[25]}, not 24-bit RGB`);
          const image = decodePng(png);
          const canvas = await game.page.evaluate(() => [canvas.width, canvas.height]);
          if (image.width !== canvas[0] || image.height !== canvas[1])
            throw new Error(`the picture is ${image.width}x${image.height}, the window ${canvas.join('x')}`);
          // The level as drawn, not a blank picture: its pillar where the frame shows it.
          const f = await game.frameBox();
          const scale = canvas[0] / (await game.canvasBox()).width;
          const [px, py] = screens.level1[0].at;
          const i = (Math.round((f.y + py * f.scale) * scale) * image.width + Math.round((f.x + px * f.scale) * scale)) * 4;
          const got = [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
          if (got.some((v, k) => Math.abs(v - screens.level1[0].colour[k]) > 40))
            throw new Error(`the picture shows ${got} where level 1's pillar is`);
        });
      } finally {
        fs.rmSync(folder, { recursive: true, force: true });
      }
    },
  },
];
