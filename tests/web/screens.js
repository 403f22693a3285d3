// Where things are in the game's 720x1280 frame, and how each screen shows
// itself, for tests that play through the interface.
'use strict';

module.exports = {
  startButton: [360, 688],
  // On the grid: the sound switch at the top left, the two page tabs.
  soundSwitch: [76, 70],
  levelsTab: [224, 156],
  lineTab: [497, 156],
  levelTile: (n) => [104 + ((n - 1) % 5) * 128, 240 + Math.floor((n - 1) / 5) * 124],
  // The grid's house ad strip along the bottom, light over the dark page.
  grid: [{ at: [360, 1232], colour: [250, 248, 240] }],
  // Level 1's pillar under the cup.
  level1: [{ at: [552, 960], colour: [138, 160, 184] }],
  // The results panel: three earned stars, gold.
  threeStars: [{ at: [199, 510], colour: [254, 200, 60] }, { at: [360, 495], colour: [254, 200, 60] },
               { at: [518, 510], colour: [254, 200, 60] }],
};
