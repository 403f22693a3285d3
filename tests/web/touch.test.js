'use strict';
const path = require('path');
const { ROOT, withGame, sleep } = require('./harness');
const screens = require('./screens');

const solution = (n) => require(path.join(ROOT, 'assets', 'solutions', `Level${n}.json`));

async function openLevel1(game) {
  await game.waitForFirstFrame();
  await game.tap(screens.startButton);
  await game.waitForColours('the level grid', screens.grid);
  await game.tap(screens.levelTile(1));
  await game.waitForColours('level 1', screens.level1);
}

const isStroke = ([r, g, b]) => r > 200 && g > 200 && b > 200;

// Points along a straight line, a frame point each.
const line = (from, to, steps) =>
  Array.from({ length: steps + 1 }, (_, i) => [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps]);

module.exports = [
  {
    name: 'taps and a drag open the grid, open level 1 and play its shipped solution to three stars',
    run: ({ browser, url }) => withGame(browser, url, {}, async (game) => {
      await openLevel1(game);
      await game.playStroke(solution(1));
      await game.waitForColours('three stars', screens.threeStars);
    }),
  },
  {
    name: 'a two-finger touch draws one stroke only, the first finger\'s',
    run: ({ browser, url }) => withGame(browser, url, {}, async (game) => {
      await openLevel1(game);
      const first = line([120, 1000], [400, 1000], 20), second = line([120, 820], [400, 820], 20);
      await game.touch('touchStart', [{ id: 1, at: first[0] }]);
      await sleep(50);
      await game.touch('touchStart', [{ id: 1, at: first[0] }, { id: 2, at: second[0] }]);
      for (let i = 1; i < first.length; i++) {
        await sleep(17);
        await game.touch('touchMove', [{ id: 1, at: first[i] }, { id: 2, at: second[i] }]);
      }
      await sleep(100);
      // Both still held: what is drawn is the stroke under way.
      const shot = await game.frameShot();
      const drawn = async (points) => (await Promise.all(points.slice(3, -3).map((p) => game.colourAt(p, shot)))).filter(isStroke).length;
      const underFirst = await drawn(first), underSecond = await drawn(second);
      await game.touch('touchEnd', []);
      if (underFirst < 10) throw new Error(`the first finger drew no stroke (${underFirst} stroke points)`);
      if (underSecond > 0) throw new Error(`the second finger drew too (${underSecond} stroke points)`);
    }),
  },
  {
    name: 'a touch the browser cancels ends its stroke, and the next touch draws again',
    run: ({ browser, url }) => withGame(browser, url, {}, async (game) => {
      await openLevel1(game);
      const cancelled = line([120, 1000], [400, 1000], 12), next = line([120, 820], [400, 820], 12);
      await game.touch('touchStart', [{ id: 1, at: cancelled[0] }]);
      for (const at of cancelled.slice(1)) {
        await sleep(17);
        await game.touch('touchMove', [{ id: 1, at }]);
      }
      await game.touch('touchCancel', []);
      await sleep(100);
      await game.touch('touchStart', [{ id: 2, at: next[0] }]);
      for (const at of next.slice(1)) {
        await sleep(17);
        await game.touch('touchMove', [{ id: 2, at }]);
      }
      await sleep(100);
      const shot = await game.frameShot();
      const drawn = (await Promise.all(next.slice(3, -3).map((p) => game.colourAt(p, shot)))).filter(isStroke).length;
      await game.touch('touchEnd', []);
      if (drawn < 4) throw new Error(`the touch after a cancelled one drew no stroke (${drawn} stroke points)`);
    }),
  },
  {
    name: 'a mouse and a pen drive it on a desktop browser',
    run: ({ browser, url }) => withGame(browser, url, { viewport: { width: 900, height: 700 } }, async (game) => {
      await game.waitForFirstFrame();
      const start = await game.pagePoint(screens.startButton);
      await game.page.mouse.click(start.x, start.y, { delay: 50 });
      await game.waitForColours('the level grid', screens.grid);
      const tile = await game.pagePoint(screens.levelTile(1));
      // A pen comes near (the browser reports it hovering), touches and lifts.
      for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased']) {
        await game.client.send('Input.dispatchMouseEvent', { type, x: tile.x, y: tile.y, clickCount: 1, pointerType: 'pen',
                                                             button: type === 'mouseMoved' ? 'none' : 'left' });
        await sleep(60);
      }
      await game.waitForColours('level 1', screens.level1);
    }),
  },
  {
    name: 'the browser\'s own gestures stay off the game: no pinch zoom, scroll, long-press menu or selection',
    run: ({ browser, url }) => withGame(browser, url, {}, async (game) => {
      await game.waitForFirstFrame();
      // Two fingers spread apart, then a long press.
      await game.touch('touchStart', [{ id: 1, at: [300, 600] }, { id: 2, at: [420, 700] }]);
      for (let i = 1; i <= 10; i++) {
        await sleep(17);
        await game.touch('touchMove', [{ id: 1, at: [300 - 20 * i, 600 - 30 * i] }, { id: 2, at: [420 + 20 * i, 700 + 30 * i] }]);
      }
      await game.touch('touchEnd', []);
      await game.touch('touchStart', [{ id: 3, at: [360, 900] }]);
      await sleep(900);
      await game.touch('touchEnd', []);
      const page = await game.page.evaluate(() => {
        const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
        document.getElementById('canvas').dispatchEvent(menu);
        const style = getComputedStyle(document.getElementById('canvas'));
        return { scale: visualViewport.scale, scrollY, menuBlocked: menu.defaultPrevented, touchAction: style.touchAction,
                 select: getComputedStyle(document.body).userSelect, selected: String(getSelection()) };
      });
      const expected = { scale: 1, scrollY: 0, menuBlocked: true, touchAction: 'none', select: 'none', selected: '' };
      for (const key of Object.keys(expected))
        if (page[key] !== expected[key]) throw new Error(`${key} is ${JSON.stringify(page[key])}, not ${JSON.stringify(expected[key])}`);
    }),
  },
];
