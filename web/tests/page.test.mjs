// The page driven in headless Chromium like a user, its numbers and files compared with the
// native build's; a screenshot of each step is kept in ZORLAN_ARTEFACTS.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { inflateSync } from 'node:zlib';
import { nativeRunner, webDir } from './paths.mjs';
import { servePage, startChromium } from './page_server.mjs';

const artefacts = resolve(process.env.ZORLAN_ARTEFACTS ?? join(webDir, '..', 'screenshots'));
const nativePlayer = resolve(process.env.ZORLAN_NATIVE_PLAYER ?? join(nativeRunner, '..', '..', 'web', 'zorlan-web-player'));
const setUp = ['--lattice=6,5,2,2', '--seed=7', '--rule=best', '--all-pairs=on'];
const query = '?lattice=6,5,2,2&seed=7&rule=best&all-pairs=on';
let server, browser, page, work;

before(async () => {
  mkdirSync(artefacts, { recursive: true });
  work = mkdtempSync(join(tmpdir(), 'zorlan-page-'));
  server = await servePage(webDir);
  browser = await startChromium();
  page = await browser.context.newPage();
});

after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(work, { recursive: true, force: true });
});

const shot = (name) => page.screenshot({ path: join(artefacts, `${name}.png`), fullPage: true });
const text = (selector) => page.locator(selector).textContent();

async function load(search) {
  await page.goto(server.url + search);
  await page.waitForSelector('body[data-ready="true"]');
}

// The native runner's outputs for the set-up after `generations`.
// The tables as the simulation window exports them: the census at every cooperation check (the
// world's period, 10).
function native(generations) {
  execFileSync(nativeRunner, [...setUp, `--generations=${generations}`, '--quiet', '--save=native.dpt', '--stats=stats.csv',
    '--history=history.csv'], { cwd: work });
  execFileSync(nativeRunner, [...setUp, `--generations=${generations}`, '--quiet', '--check-period=10', '--census=census.csv'],
    { cwd: work });
  const read = (name) => readFileSync(join(work, name));
  const rows = read('stats.csv').toString().trim().split('\n');
  const last = rows[rows.length - 1].split(',');
  return { world: read('native.dpt'), cooperation: `${last[3]} / ${last[4]}`,
    tables: { stats: read('stats.csv'), history: read('history.csv'), census: read('census.csv') } };
}

// A click on player p's cell of the board; the board's cell size and columns.
async function clickPlayer(p) {
  const cell = await page.evaluate(() => Number(document.getElementById('zoom').value));
  const columns = await page.evaluate(() => document.getElementById('board').width) / cell;
  await page.click('#board', { position: { x: ((p - 1) % columns + 0.5) * cell, y: (Math.floor((p - 1) / columns) + 0.5) * cell } });
  assert.equal(await text('#player-number'), String(p));
  return { cell, columns };
}

async function downloaded(click) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(click)]);
  const path = join(work, download.suggestedFilename());
  await download.saveAs(path);
  return readFileSync(path);
}

// Width and height from the PNG's header, after its pixels inflate to exactly that size.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString(), 'PNG');
  let width = 0, height = 0, depth = 0, colour = 0;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at), type = bytes.subarray(at + 4, at + 8).toString();
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') [width, height, depth, colour] = [body.readUInt32BE(0), body.readUInt32BE(4), body[8], body[9]];
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const channels = { 2: 3, 6: 4 }[colour];
  assert.equal(depth, 8);
  assert.equal(inflateSync(Buffer.concat(data)).length, height * (1 + width * channels));
  return { width, height };
}

test('a run set by a link plays, explains, goes back and saves as the native build does', async () => {
  await load(query);
  assert.equal(await page.inputValue('#setting-lattice'), '6,5,2,2');
  await shot('1-link-opened');
  for (let g = 0; g < 50; ++g) await page.click('#one');
  assert.equal(await text('#generation'), '50');
  const expected = native(50);
  assert.equal(await text('#cooperation'), expected.cooperation);
  // The Population table lists the last census: the native one of generation 50.
  const census = expected.tables.census.toString().trim().split('\n').filter((r) => r.startsWith('50,'));
  assert.ok(census.length > 0);
  assert.equal(await page.locator('#population tr').count() - 1, Math.min(200, census.length));
  await shot('2-after-50-generations');

  // A player's pay-off, score and meetings, as the native build works them out.
  const player = 8;
  const { cell, columns } = await clickPlayer(player);
  const explained = JSON.parse(execFileSync(nativePlayer, ['50', String(player), ...setUp], { encoding: 'utf8' }));
  assert.equal(await text('#player-payoff'), explained.payoff);
  assert.equal(await text('#player-score'), explained.score);
  const rows = await page.locator('#meetings tr').allTextContents();
  assert.equal(rows.length - 1, explained.meetings.length);
  assert.ok(explained.meetings.length > 0);
  const first = explained.meetings[0];
  assert.equal(rows[1], [first.number, first.partner, first.role, first.si, first.own.ci, first.own.ei, first.own.disp,
    first.own.move, first.other.ci, first.other.ei, first.other.disp, first.other.move].join(''));
  await shot('3-player-explained');

  // Back on the timeline, then to the present again.
  await page.keyboard.press('ArrowLeft');
  assert.equal(await text('#generation'), '49');
  assert.match(await text('#shown'), /\(past\)/);
  await shot('4-one-generation-back');
  await page.keyboard.press('ArrowRight');
  assert.equal(await text('#generation'), '50');
  // Going on from a past generation asks first; generation 50 played anew is the same.
  await page.keyboard.press('ArrowLeft');
  const asked = new Promise((resolve) => page.once('dialog', (d) => { resolve(d.message()); d.accept(); }));
  await page.click('#one');
  assert.equal(await asked, 'Going on from generation 49 drops the generation played after it.');
  assert.equal(await text('#generation'), '50');
  assert.equal(await text('#shown'), '50 of 50');

  assert.ok((await downloaded('#save')).equals(expected.world), 'the saved world differs from the native one');
  for (const [name, bytes] of Object.entries(expected.tables))
    assert.ok((await downloaded(`#export-${name}`)).equals(bytes), `the ${name} table differs from the native one`);
  const size = pngSize(await downloaded('#export-png'));
  assert.deepEqual(size, { width: columns * cell, height: await page.evaluate(() => document.getElementById('board').height) });
  assert.ok(size.width > 0 && size.height > 0);
  await shot('5-saved-and-exported');
});

test('under Fermi a clicked player tells how it updated, as the native build does', async () => {
  await load('?lattice=6,5,2,2&seed=7&rule=fermi');
  for (let g = 0; g < 3; ++g) await page.click('#one');
  const player = 8;
  await clickPlayer(player);
  const explained = JSON.parse(execFileSync(nativePlayer, ['3', String(player), '--lattice=6,5,2,2', '--seed=7', '--rule=fermi'],
    { encoding: 'utf8' }));
  assert.equal(explained.update.fields.length, 5);
  assert.equal(await text('#update caption'), explained.update.title);
  assert.deepEqual(await page.locator('#update tr').allTextContents(), explained.update.fields.map((f) => f.caption + f.value));
  await shot('5-fermi-player-update');
});

// The native runner's refusal of a setting, in the words a window shows.
function nativeRefusal(args) {
  try {
    execFileSync(nativeRunner, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (e) {
    return e.stderr.toString().trim().split('\n')[0].replace(/^zorlan-run: /, '');
  }
  return '';
}

test('settings changed after some generations act from the next one, as in a resumed native run, and the address carries them', async () => {
  await load(query);
  for (let g = 0; g < 20; ++g) await page.click('#one');
  // One a generation reads, one a start freezes, and one refused, which leaves the field as it was.
  await page.selectOption('#setting-rule', 'maximax');
  await page.fill('#setting-iterations', '3');
  await page.press('#setting-iterations', 'Tab');
  // The two rules' own numbers are saved whatever the rule: the world's bytes show them taken.
  await page.fill('#setting-noise', '0.25');
  await page.press('#setting-noise', 'Tab');
  await page.fill('#setting-selection', '0.5');
  await page.press('#setting-selection', 'Tab');
  await page.fill('#setting-mutation-frequency', '7');
  await page.press('#setting-mutation-frequency', 'Tab');
  assert.equal(await text('#message'), `Aviso: ${nativeRefusal(['--mutation-frequency=7'])}`);
  assert.equal(await page.inputValue('#setting-mutation-frequency'), '');
  const link = new URL(page.url());
  assert.equal(link.searchParams.get('after20.rule'), 'maximax');
  assert.equal(link.searchParams.get('after20.iterations'), '3');
  assert.equal(link.searchParams.get('after20.noise'), '0.25');
  assert.equal(link.searchParams.get('after20.selection'), '0.5');
  assert.equal(link.searchParams.get('after20.mutation-frequency'), null);
  for (let g = 0; g < 20; ++g) await page.click('#one');
  await shot('8-settings-changed-after-20');
  const saved = await downloaded('#save');

  execFileSync(nativeRunner, [...setUp, '--generations=20', '--quiet', '--save=first.dpt'], { cwd: work });
  execFileSync(nativeRunner, ['--world=first.dpt', '--resume', '--rule=maximax', '--iterations=3', '--noise=0.25', '--selection=0.5',
    '--generations=20', '--quiet',
    '--save=resumed.dpt'], { cwd: work });
  const resumed = readFileSync(join(work, 'resumed.dpt'));
  assert.ok(saved.equals(resumed), 'the world differs from the resumed native run');

  // The address starts the same run, on the timer as step by step: its changes are made when
  // their generation is played. Generation 40 is shown again from the timeline and saved.
  await load(link.search);
  assert.equal(await page.inputValue('#setting-rule'), 'best');
  await page.click('#start');
  await page.waitForFunction(() => Number(document.getElementById('generation').textContent) > 40);
  await page.click('#start');
  assert.equal(await page.inputValue('#setting-rule'), 'maximax');
  await page.fill('#jump', '40');
  await page.click('#go');
  assert.equal(await text('#generation'), '40');
  assert.ok((await downloaded('#save')).equals(resumed), 'the link does not give the same run');

  // Going on from before the change drops it, from the run and from the address.
  await page.fill('#jump', '15');
  await page.click('#go');
  assert.equal(await page.inputValue('#setting-rule'), 'best');
  page.once('dialog', (d) => d.accept());
  await page.click('#one');
  assert.equal(new URL(page.url()).searchParams.get('after20.rule'), null);
  assert.equal(await text('#generation'), '16');
});

test('a world file or a link the desktop refuses gives its one-line message and leaves the world shown', async () => {
  await load(query);
  for (let g = 0; g < 3; ++g) await page.click('#one');
  writeFileSync(join(work, 'broken.dpt'), 'not a world\n');
  let nativeMessage = '';
  try {
    execFileSync(nativeRunner, ['--world=broken.dpt', '--quiet'], { cwd: work, stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (e) {
    nativeMessage = e.stderr.toString().trim().replace(/^zorlan-run: /, '');
  }
  assert.notEqual(nativeMessage, '');
  await page.setInputFiles('#open', join(work, 'broken.dpt'));
  await page.waitForSelector('#message:not([hidden])');
  assert.equal(await text('#message'), `Aviso: ${nativeMessage}`);
  assert.equal(await text('#generation'), '3');
  await shot('6-broken-world-refused');

  await load('?lattice=0,3,2,2&seed=7');
  let refusal = '';
  try {
    execFileSync(nativeRunner, ['--lattice=0,3,2,2'], { stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (e) {
    refusal = e.stderr.toString().trim().split('\n')[0].replace(/^zorlan-run: /, '');
  }
  assert.notEqual(refusal, '');
  assert.equal(await text('#message'), `Aviso: ${refusal}`);
  assert.equal(await text('#generation'), '0');
  await shot('7-link-setting-refused');
});
