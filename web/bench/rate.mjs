// Side by side on the largest usual world: the time of a generation in the WebAssembly runner
// (Node) against the native runner's, and the page's generations per second in headless
// Chromium, the board drawn every frame, against the native runner's rate, bare and writing
// the stats and the census the page keeps (the page also keeps the run's history).
// Usage: node web/bench/rate.mjs  (ZORLAN_WEB_DIR and ZORLAN_NATIVE_RUN as for the tests)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { tmpdir } from 'node:os';
import { nativeRunner, webDir } from '../tests/paths.mjs';
import { servePage, startChromium } from '../tests/page_server.mjs';

const world = ['--lattice=10,10,3,4', '--seed=1'];  // 50 rows x 40 columns
const generations = Number(process.env.ZORLAN_BENCH_GENERATIONS ?? 300);

const scratch = mkdtempSync(join(tmpdir(), 'zorlan-bench-'));
const tables = [`--stats=${join(scratch, 'stats.csv')}`, `--census=${join(scratch, 'census.csv')}`];

function seconds(program, count, extra) {
  const [command, prefix] = program.endsWith('.js') ? [process.execPath, [program]] : [program, []];
  const start = process.hrtime.bigint();
  execFileSync(command, [...prefix, ...world, `--generations=${count}`, '--quiet', ...extra], { cwd: scratch });
  return Number(process.hrtime.bigint() - start) / 1e9;
}

// A generation's time: the run of `generations` less a run of none (start-up and the world).
function perGeneration(program, extra = []) {
  const best = (count) => Math.min(...[0, 1, 2].map(() => seconds(program, count, extra)));
  return (best(generations) - best(0)) / generations;
}

const native = perGeneration(nativeRunner);
const wasm = perGeneration(join(webDir, 'zorlan-run.js'));
const nativeTables = perGeneration(nativeRunner, tables);
rmSync(scratch, { recursive: true, force: true });
console.log(`generation, native runner:       ${(native * 1000).toFixed(2)} ms`);
console.log(`generation, WebAssembly (Node):  ${(wasm * 1000).toFixed(2)} ms  (${(wasm / native).toFixed(2)} x native)`);

const server = await servePage(webDir);
const browser = await startChromium();
try {
  const page = await browser.context.newPage();
  await page.goto(`${server.url}?${world.map((a) => a.slice(2)).join('&')}`);
  await page.waitForSelector('body[data-ready="true"]');
  await page.click('#start');
  const counter = async () => Number(await page.locator('#generation').textContent());
  await page.waitForTimeout(1000);
  const [g0, t0] = [await counter(), performance.now()];
  await page.waitForTimeout(5000);
  const [g1, t1] = [await counter(), performance.now()];
  const rate = (g1 - g0) / ((t1 - t0) / 1000);
  console.log(`page in Chromium, board drawn:   ${rate.toFixed(1)} gen/s  (${(rate * native).toFixed(2)} x native's ${(1 / native).toFixed(1)} gen/s, ` +
    `${(rate * nativeTables).toFixed(2)} x its ${(1 / nativeTables).toFixed(1)} gen/s writing the stats and census)`);
} finally {
  await browser.close();
  await server.close();
}
