'use strict';
const { withGame, waitFor, sleep, worldToFrame } = require('./harness');
const screens = require('./screens');

// RopeDemo has no button: the address opens it, as --scene does on the desktop.
const DESKTOP = { viewport: { width: 900, height: 700 } };
const ROPE = [232, 217, 176];  // the rope's colour at its fixed end
const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 24);

// How many pixels of the frame show `colour`.
async function pixelsOf(game, colour) {
  const { image, scale, frame } = await game.frameShot();
  let count = 0;
  for (let y = Math.ceil(frame.y * scale); y < Math.floor((frame.y + frame.height) * scale); y++)
    for (let x = Math.ceil(frame.x * scale); x < Math.floor((frame.x + frame.width) * scale); x++) {
      const i = (y * image.width + x) * 4;
      if (near([image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]], colour)) count++;
    }
  return count;
}

// Frame x of the points along the world row `y` whose colour is `colour`.
async function whereAlongRow(game, y, colour) {
  const shot = await game.frameShot();
  const found = [];
  for (let x = -4; x <= 4; x += 0.1) {
    if (near(await game.colourAt(worldToFrame([x, y]), shot), colour)) found.push(x);
  }
  return found;
}

module.exports = [
  {
    name: 'RopeDemo opens from the address; A moves the box, D takes the rope down and R builds it again',
    run: ({ browser, url }) => withGame(browser, url, { ...DESKTOP, query: '?scene=RopeDemo' }, async (game) => {
      await game.waitForFirstFrame();
      const crate = await game.colourAt(worldToFrame([0, -6.05]));
      await game.page.keyboard.down('a');
      await sleep(600);
      await game.page.keyboard.up('a');
      await waitFor('the box to the left of where it stood', async () => {
        const xs = await whereAlongRow(game, -6.05, crate);
        return xs.length && Math.max(...xs) < -0.8;
      }, 5000);
      if (!(await pixelsOf(game, ROPE))) throw new Error('no rope hangs before D');
      await game.page.keyboard.press('d');
      await waitFor('the rope gone', async () => (await pixelsOf(game, ROPE)) === 0, 5000);
      await game.page.keyboard.press('r');
      await waitFor('the rope back', async () => (await pixelsOf(game, ROPE)) > 0, 5000);
    }),
  },
  {
    name: 'an address naming no scene opens the start screen, and says why',
    run: ({ browser, url }) => withGame(browser, url, { query: '?scene=Nowhere' }, async (game) => {
      await game.waitForFirstFrame();
      await game.waitForLine(/'Nowhere' could not be loaded; starting at the start screen/);
      await game.tap(screens.startButton);
      await game.waitForColours('the level grid', screens.grid);
    }),
  },
];
