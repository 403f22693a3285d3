'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { ROOT, withGame, waitFor, startServer } = require('./harness');
const screens = require('./screens');

const BUILD = path.join(ROOT, 'build-web');
// What a page of the game loads; the service worker's own script is the
// browser's to keep.
const GAME_FILES = ['index.html', 'loading.js', 'index.js', 'index.wasm', 'index.data', 'icon.png', 'manifest.webmanifest'];

// Waits until a service worker controls the page; returns the game's stores
// and the files each holds.
async function waitForOfflineStore(page) {
  await waitFor('a service worker to control the page', () => page.evaluate(() => !!navigator.serviceWorker.controller), 60000);
  return page.evaluate(async () => {
    const names = (await caches.keys()).filter((n) => n.startsWith('ideora-'));
    const stored = await Promise.all(names.map(async (n) =>
      (await (await caches.open(n)).keys()).map((r) => new URL(r.url).pathname.replace(/^\//, '')).sort()));
    return { names, stored };
  });
}

// build-web/ served as it is, or as the next build would be: the same files
// with another page and a service worker of another build's name.
function twoBuildServer() {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
                  '.webmanifest': 'application/manifest+json' };
  const state = { next: false };
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname.replace(/^\/$/, '/index.html').slice(1);
    let body;
    try {
      body = fs.readFileSync(path.join(BUILD, name));
    } catch (error) {
      response.writeHead(404).end();
      return;
    }
    if (state.next && name === 'service_worker.js') body = Buffer.from(String(body).replace(/ideora-[0-9a-f]{16}/, 'ideora-nextbuild0000'));
    if (state.next && name === 'index.html') body = Buffer.concat([body, Buffer.from('<!-- the next build -->')]);
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ url: `http://127.0.0.1:${server.address().port}/`, state,
              stop: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }) })));
}

async function playsOffline(game, server) {
  await game.waitForFirstFrame();
  const { names, stored } = await waitForOfflineStore(game.page);
  if (names.length !== 1) throw new Error(`the game keeps ${names.length} stores: ${names}`);
  if (JSON.stringify(stored[0]) !== JSON.stringify([...GAME_FILES].sort()))
    throw new Error(`the store holds ${stored[0].join(', ')}`);
  const missing = GAME_FILES.filter((f) => !fs.existsSync(path.join(BUILD, f)));
  if (missing.length) throw new Error(`the store names files the build lacks: ${missing}`);

  await server.stop();
  await game.page.setOfflineMode(true);
  const responses = [];
  game.page.on('response', (r) => responses.push(r));
  // Another query is the same page (?lang= and the like).
  await game.page.goto(`${server.url}?lang=fr`, { waitUntil: 'load' });
  await game.waitForFirstFrame();
  const fromNetwork = responses.filter((r) => !r.fromServiceWorker()).map((r) => r.url());
  if (fromNetwork.length) throw new Error(`offline, these came from the network: ${fromNetwork.join(', ')}`);
  // It plays: the grid, then level 1.
  await game.tap(screens.startButton);
  await game.waitForColours('the level grid, offline', screens.grid);
  await game.tap(screens.levelTile(1));
  await game.waitForColours('level 1, offline', screens.level1);
}

module.exports = [
  {
    name: 'after a first visit the service worker holds exactly the build\'s files, and the game starts and plays offline',
    // A server of its own, stopped after the first visit: nothing can
    // reach it then, whatever the browser's offline mode covers.
    run: async ({ browser }) => {
      const server = await startServer();
      try {
        await withGame(browser, server.url, {}, (game) => playsOffline(game, server));
      } finally {
        await server.stop();
      }
    },
  },
  {
    name: 'a new build replaces the older build\'s store, and the page then comes from the new one',
    run: async ({ browser }) => {
      const server = await twoBuildServer();
      try {
        await withGame(browser, server.url, {}, async (game) => {
          await game.waitForFirstFrame();
          const first = await waitForOfflineStore(game.page);
          if (first.names.length !== 1 || first.names[0] === 'ideora-nextbuild0000') throw new Error(`stores: ${first.names}`);
          server.state.next = true;
          await game.page.reload({ waitUntil: 'load' });
          await waitFor('the next build\'s store alone', () => game.page.evaluate(async () =>
            JSON.stringify((await caches.keys()).filter((n) => n.startsWith('ideora-'))) === '["ideora-nextbuild0000"]'), 60000);
          const stored = (await waitForOfflineStore(game.page)).stored[0];
          if (JSON.stringify(stored) !== JSON.stringify([...GAME_FILES].sort())) throw new Error(`the new store holds ${stored}`);
          await game.page.reload({ waitUntil: 'load' });
          const page = await game.page.content();
          if (!page.includes('the next build')) throw new Error('the page after the update is still the older build\'s');
        });
      } finally {
        await server.stop();
      }
    },
  },
  {
    name: 'the page is installable: full screen and portrait from the home screen, with the game\'s own icon',
    // Chromium installs nothing from a private context, which the other tests use.
    run: ({ browser, url }) => withGame(browser, url, { context: browser.defaultBrowserContext() }, async (game) => {
      await game.waitForFirstFrame();
      await waitForOfflineStore(game.page);
      const { errors, data } = await game.client.send('Page.getAppManifest');
      if (errors.length) throw new Error(`the manifest has errors: ${JSON.stringify(errors)}`);
      const manifest = JSON.parse(data);
      for (const [key, value] of Object.entries({ display: 'fullscreen', orientation: 'portrait', name: 'Ideora' }))
        if (manifest[key] !== value) throw new Error(`the manifest's ${key} is ${manifest[key]}, not ${value}`);
      const icon = await game.page.evaluate(async (src) => Array.from(new Uint8Array(await (await fetch(src)).arrayBuffer())),
                                            new URL(manifest.icons[0].src, url).href);
      const art = fs.readFileSync(path.join(ROOT, 'build', 'generated', 'sprites', 'AppIcon.png'));
      if (!art.equals(Buffer.from(icon))) throw new Error('the manifest\'s icon is not the game\'s own AppIcon');
      const { installabilityErrors } = await game.client.send('Page.getInstallabilityErrors');
      if (installabilityErrors.length) throw new Error(`not installable: ${JSON.stringify(installabilityErrors)}`);
    }),
  },
];
