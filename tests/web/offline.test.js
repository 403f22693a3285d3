'use strict';
const { startServer, withGame, waitFor } = require('./harness');
const screens = require('./screens');

module.exports = [
  {
    name: 'after the first visit the game starts and plays with its server gone',
    run: async ({ browser }) => {
      // A server of this test's own, to stop.
      const server = await startServer();
      try {
        await withGame(browser, server.url, {}, async (game) => {
          await game.waitForFirstFrame();
          await waitFor('the offline copy', () => game.page.evaluate(
            () => navigator.serviceWorker.ready.then(() => !!navigator.serviceWorker.controller)), 30000);
          await waitFor('every file kept', () => game.page.evaluate(
            async () => (await (await caches.open('ideora')).keys()).length >= 7), 30000);
          await server.stop();
          await game.page.goto(`${server.url}?lang=fr`, { waitUntil: 'load' });
          await game.waitForFirstFrame();
          await game.tap(screens.startButton);
          await game.waitForColours('the level grid', screens.grid);
          await game.tap(screens.levelTile(1));
          await game.waitForColours('level 1', screens.level1);
        });
      } finally {
        await server.stop();
      }
    },
  },
  {
    name: 'the page is installable: full screen and portrait from the home screen, with the game\'s icon',
    // Chromium installs nothing from a private context, which the other tests use.
    run: ({ browser, url }) => withGame(browser, url, { context: browser.defaultBrowserContext() }, async (game) => {
      await game.waitForFirstFrame();
      await game.page.evaluate(() => navigator.serviceWorker.ready);
      const { errors, data } = await game.client.send('Page.getAppManifest');
      if (errors.length) throw new Error(`the manifest has errors: ${JSON.stringify(errors)}`);
      const manifest = JSON.parse(data);
      for (const [key, value] of Object.entries({ display: 'fullscreen', orientation: 'portrait', name: 'Ideora' }))
        if (manifest[key] !== value) throw new Error(`the manifest's ${key} is ${manifest[key]}, not ${value}`);
      const icon = await game.page.evaluate((src) => fetch(src).then((r) => r.status), new URL(manifest.icons[0].src, url).href);
      if (icon !== 200) throw new Error(`the icon answers ${icon}`);
      const { installabilityErrors } = await game.client.send('Page.getInstallabilityErrors');
      if (installabilityErrors.length) throw new Error(`not installable: ${JSON.stringify(installabilityErrors)}`);
    }),
  },
];
