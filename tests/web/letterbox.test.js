'use strict';
const { PHONE, withGame, waitFor, sleep } = require('./harness');

// Bars and frame where the game should put them: the colour just outside
// each side of the frame box is the bar's, just inside it the game's.
async function expectLetterboxed(game, sides) {
  const shot = await game.frameShot();
  const f = shot.frame;
  const at = (x, y) => {
    const i = (Math.round(y * shot.scale) * shot.image.width + Math.round(x * shot.scale)) * 4;
    return [...shot.image.rgba.subarray(i, i + 3)].join(',');
  };
  const inside = at(f.x + 4, f.y + 4);
  const outside = sides === 'left and right' ? [at(f.x - 4, f.y + 40), at(f.x + f.width + 4, f.y + 40)]
                                            : [at(f.x + 40, f.y - 4), at(f.x + 40, f.y + f.height + 4)];
  if (outside[0] !== outside[1] || outside[0] === inside)
    throw new Error(`no bars ${sides} of the frame: outside ${outside.join(' / ')}, inside ${inside}`);
}

async function expectSharp(game) {
  const sizes = await game.page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { pixels: [c.width, c.height], css: [c.clientWidth, c.clientHeight], ratio: devicePixelRatio };
  });
  if (sizes.pixels[0] !== Math.round(sizes.css[0] * sizes.ratio) || sizes.pixels[1] !== Math.round(sizes.css[1] * sizes.ratio))
    throw new Error(`the canvas is ${sizes.pixels.join('x')} pixels for ${sizes.css.join('x')} CSS pixels at ${sizes.ratio}`);
}

module.exports = [
  {
    name: 'the frame fills a phone portrait at its pixel ratio, and a rotation to landscape keeps it letterboxed',
    run: ({ browser, url }) => withGame(browser, url, {}, async (game) => {
      await game.waitForFirstFrame();
      await sleep(300);
      await expectSharp(game);
      await expectLetterboxed(game, 'above and below');
      await game.page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true });
      await waitFor('the canvas to re-fit', () => game.page.evaluate(() => canvas.width > canvas.height), 2000, 20);
      await sleep(200);
      await expectSharp(game);
      await expectLetterboxed(game, 'left and right');
    }),
  },
  {
    name: 'F11 puts the page in full screen and takes it out again',
    run: ({ browser, url }) => withGame(browser, url, { viewport: { width: 900, height: 700 } }, async (game) => {
      await game.waitForFirstFrame();
      const fullscreen = () => game.page.evaluate(() => !!document.fullscreenElement);
      await game.page.keyboard.press('F11');
      await waitFor('full screen', fullscreen, 3000);
      await game.page.keyboard.press('F11');
      await waitFor('full screen to end', async () => !(await fullscreen()), 3000);
    }),
  },
  {
    name: 'a phone gets a full-screen button, gone once the page is full screen',
    run: ({ browser, url }) => withGame(browser, url, {}, async (game) => {
      await game.waitForFirstFrame();
      const shown = () => game.page.evaluate(() => getComputedStyle(document.getElementById('fullscreen')).display !== 'none');
      if (!(await shown())) throw new Error('no full-screen button on a phone');
      await game.page.tap('#fullscreen');
      await waitFor('full screen', () => game.page.evaluate(() => !!document.fullscreenElement), 3000);
      await waitFor('the button to go', async () => !(await shown()), 3000);
    }),
  },
];
