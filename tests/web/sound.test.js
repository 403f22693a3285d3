'use strict';
const { withGame, sleep } = require('./harness');
const screens = require('./screens');

// Sound held back until the player touches the page, as a phone's browser
// does (headless Chromium lets a driven page play at once); whatever the
// page plays passes through an analyser on its way out.
const listen = (page) => page.evaluateOnNewDocument(() => {
  const Context = window.AudioContext;
  window.AudioContext = window.webkitAudioContext = class extends Context {
    constructor(...options) {
      super(...options);
      this.suspend();
    }
  };
  const connect = AudioNode.prototype.connect;
  window.outputs = [];
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode) {
      const analyser = this.context.createAnalyser();
      analyser.fftSize = 2048;
      outputs.push(analyser);
      connect.call(this, analyser);
      connect.call(analyser, target);
      return target;
    }
    return connect.call(this, target, ...rest);
  };
  // The loudest sample played over the next `ms` milliseconds.
  window.loudest = (ms) => new Promise((resolve) => {
    const samples = new Float32Array(2048);
    let peak = 0;
    const until = performance.now() + ms;
    (function look() {
      for (const a of outputs) {
        a.getFloatTimeDomainData(samples);
        for (const s of samples) peak = Math.max(peak, Math.abs(s));
      }
      if (performance.now() < until) requestAnimationFrame(look);
      else resolve(peak);
    })();
  });
});

module.exports = [
  {
    name: 'sound starts at the first touch, and the sound switch silences and restores it',
    run: ({ browser, url }) => withGame(browser, url, { beforeLoad: listen }, async (game) => {
      await game.waitForFirstFrame();
      const state = () => game.page.evaluate(() => outputs.length ? outputs[0].context.state : 'no audio');
      if ((await state()) !== 'suspended') throw new Error(`before any touch the sound is ${await state()}`);
      const tapAndListen = async (at) => {
        const heard = game.page.evaluate(() => loudest(900));
        await game.tap(at);
        return heard;
      };
      const atStart = await tapAndListen(screens.startButton);
      if ((await state()) !== 'running') throw new Error(`after the first touch the sound is ${await state()}`);
      if (!(atStart > 0.01)) throw new Error(`the start button's click played nothing (peak ${atStart})`);
      await game.waitForColours('the level grid', screens.grid);
      await game.tap(screens.soundSwitch);
      await sleep(1000);
      const switchedOff = await tapAndListen(screens.lineTab);
      if (switchedOff !== 0) throw new Error(`with the sound switched off a tap still played (peak ${switchedOff})`);
      await game.tap(screens.soundSwitch);
      await sleep(1000);
      const switchedOn = await tapAndListen(screens.levelsTab);
      if (!(switchedOn > 0.01)) throw new Error(`with the sound switched on again a tap played nothing (peak ${switchedOn})`);
    }),
  },
];
