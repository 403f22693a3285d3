// Runs every tests/web/*.test.js (or those whose names match the arguments)
// against build-web/, served on loopback, in one headless Chromium. Each test
// file exports a list of { name, run({ browser, url }) }. Exits non-zero when
// any test fails.
'use strict';
const fs = require('fs');
const path = require('path');
const { startServer, launchBrowser } = require('./harness');

async function main() {
  const filters = process.argv.slice(2).map((f) => new RegExp(f));
  const tests = [];
  for (const file of fs.readdirSync(__dirname).filter((f) => f.endsWith('.test.js')).sort()) {
    for (const test of require(path.join(__dirname, file))) {
      const name = `${path.basename(file, '.test.js')}: ${test.name}`;
      if (filters.length === 0 || filters.some((f) => f.test(name))) tests.push({ ...test, name });
    }
  }
  const server = await startServer();
  const browser = await launchBrowser();
  let failed = 0;
  try {
    for (const test of tests) {
      const started = Date.now();
      try {
        await test.run({ browser, url: server.url });
        console.log(`PASS ${test.name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (error) {
        failed++;
        console.log(`FAIL ${test.name} (${((Date.now() - started) / 1000).toFixed(1)} s)\n  ${error.stack || error}`);
        if (error.console) console.log(`  page console:\n    ${error.console.slice(-30).join('\n    ')}`);
      }
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  console.log(`${tests.length - failed} of ${tests.length} browser tests passed`);
  process.exit(failed === 0 && tests.length > 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
