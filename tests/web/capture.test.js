'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { withGame, waitFor } = require('./harness');
const { decodePng } = require('./png');
const screens = require('./screens');

module.exports = [
  {
    name: 'the C key in a level downloads the screen as Level1.png, 24-bit RGB at the canvas\'s size',
    run: ({ browser, url }) => withGame(browser, url, {}, async (game) => {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ideora-capture-'));
      const session = await browser.target().createCDPSession();
      const downloads = [];
      session.on('Browser.downloadWillBegin', (event) => downloads.push({ guid: event.guid, name: event.suggestedFilename }));
      session.on('Browser.downloadProgress', (event) => {
        const download = downloads.find((d) => d.guid === event.guid);
        if (download) download.state = event.state;
      });
      await session.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: folder,
                                                          browserContextId: game.context.id, eventsEnabled: true });
      try {
        await game.waitForFirstFrame();
        await game.tap(screens.startButton);
        await game.waitForColours('the level grid', screens.grid);
        await game.tap(screens.levelTile(1));
        await game.waitForColours('level 1', screens.level1);
        await game.page.keyboard.press('KeyC');
        const download = await waitFor('the download to finish', () => downloads.find((d) => d.state === 'completed'));
        if (download.name !== 'Level1.png') throw new Error(`the download is named ${download.name}`);
        const bytes = fs.readFileSync(path.join(folder, download.guid));
        const colourType = bytes[25];
        if (colourType !== 2) throw new Error(`the PNG's colour type is ${colourType}, not 24-bit RGB`);
        const image = decodePng(bytes);
        const canvas = await game.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
        if (image.width !== canvas[0] || image.height !== canvas[1])
          throw new Error(`the picture is ${image.width}x${image.height}, the canvas ${canvas.join('x')}`);
        // The level as drawn, not a blank picture: its pillar where the frame shows it.
        const f = await game.frameBox();
        const scale = canvas[0] / (await game.canvasBox()).width;
        const [px, py] = screens.level1[0].at;
        const i = (Math.round((f.y + py * f.scale) * scale) * image.width + Math.round((f.x + px * f.scale) * scale)) * 4;
        const got = [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
        if (got.some((v, k) => Math.abs(v - screens.level1[0].colour[k]) > 40))
          throw new Error(`the picture shows ${got} where level 1's pillar is`);
      } finally {
        await session.detach();
        fs.rmSync(folder, { recursive: true, force: true });
      }
    }),
  },
];
