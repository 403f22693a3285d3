'use strict';
const { execFileSync } = require('child_process');
const path = require('path');
const { ROOT, waitFor } = require('./harness');

// Drawing levels of one and of two strokes, a seesaw, a line level.
const LEVELS = ['1', '2', '6', '9', '28', '41'];

module.exports = [
  {
    name: `the level verifier in the page gives the native build's results for levels ${LEVELS.join(', ')}`,
    run: async ({ browser, url }) => {
      let native;
      try {
        native = execFileSync(path.join(ROOT, 'build', 'ideora-verify'), LEVELS, { encoding: 'utf8' });
      } catch (error) {
        native = error.stdout;  // a level that fails natively must fail the same way in the page
      }
      const context = await browser.createBrowserContext();
      try {
        const page = await context.newPage();
        await page.goto(`${url}verify/verify.html?levels=${LEVELS.join(',')}`, { waitUntil: 'load' });
        const printed = await waitFor('the verifier to finish', () => page.evaluate(() => {
          const text = document.getElementById('out').textContent;
          return /^exit \d+$/m.test(text) && text;
        }), 120000, 250);
        const inPage = printed.replace(/^exit \d+\n/m, '');
        console.log(`  native:\n    ${native.trim().split('\n').join('\n    ')}`);
        if (inPage.trim() !== native.trim())
          throw new Error(`the page's verifier differs from the native one:\n${inPage}`);
      } finally {
        await context.close();
      }
    },
  },
];
