// The runner in WebAssembly against the native one: for each set-up both write the world,
// stats, history and census, which must be the same bytes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, copyFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { nativeRunner, webDir } from './paths.mjs';

const outputs = ['world.dpt', 'stats.csv', 'history.csv', 'census.csv'];

// Every rule, sum and neighbourhood kind, mutation, the pair options, a sweep, and a run
// resumed from a world file.
const setUps = [
  ['default lattice', ['--seed', '1', '--generations', '30']],
  ['replicator, moves, mutation', ['--seed', '7', '--lattice', '6,5,2,2', '--rule', 'replicator', '--sum', 'moves',
    '--mutations', 'on', '--mutation-frequency', '0.05', '--generations', '40']],
  ['best, neighbours, portions', ['--seed', '4000000000', '--lattice', '5,5,1,3', '--fill', 'portions', '--rule', 'best',
    '--sum', 'neighbours', '--neighbourhood', '9', '--iterations', '3', '--generations', '25']],
  ['every pair, self-play, successive', ['--seed', '12', '--lattice', '4,4,2,1', '--all-pairs', 'on', '--self-play', 'on',
    '--successive', 'on', '--game', '3', '--check-period', '3', '--generations', '30']],
  ['payoffs, thresholds, complete mutation', ['--seed', '99', '--lattice', '7,3,2,2', '--payoffs', '5,3,1,0,4,3,1,0.5',
    '--thresholds', '0.25,0.5,0.125', '--mutations', 'on', '--complete-mutation', 'on', '--copy-look', 'on',
    '--generations', '20']],
  ['one at a time, fermi', ['--seed', '7', '--size', '20,20', '--all-pairs', 'on', '--neighbourhood', '0',
    '--iterations', '1', '--rule', 'fermi', '--updating', 'sequential', '--mutations', 'on', '--generations', '15']],
];

function run(program, args, cwd) {
  const [command, prefix] = program.endsWith('.js') ? [process.execPath, [program]] : [program, []];
  return execFileSync(command, [...prefix, ...args, '--quiet', '--save', 'world.dpt', '--stats', 'stats.csv',
    '--history', 'history.csv', '--census', 'census.csv'], { cwd, stdio: ['ignore', 'pipe', 'pipe'] });
}

function outputsOf(program, args, setUp = () => {}) {
  const dir = mkdtempSync(join(tmpdir(), 'zorlan-runner-'));
  try {
    setUp(dir);
    run(program, args, dir);
    return Object.fromEntries(outputs.map((name) => [name, readFileSync(join(dir, name))]));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

function assertSameOutputs(args, setUp) {
  const native = outputsOf(nativeRunner, args, setUp);
  const web = outputsOf(join(webDir, 'zorlan-run.js'), args, setUp);
  for (const name of outputs) {
    assert.ok(native[name].length > 0, `${name} is empty`);
    assert.ok(native[name].equals(web[name]), `${name} differs`);
  }
}

// The world files name the program's version: both builds must be of the same tree.
test('the two runners are builds of the same tree', () => {
  const version = (program) => {
    const [command, prefix] = program.endsWith('.js') ? [process.execPath, [program]] : [program, []];
    return execFileSync(command, [...prefix, '--version'], { encoding: 'utf8' });
  };
  assert.equal(version(join(webDir, 'zorlan-run.js')), version(nativeRunner), 'rebuild both from the same tree');
});

for (const [name, args] of setUps) test(`the WebAssembly runner writes the native bytes: ${name}`, () => assertSameOutputs(args));

test('the WebAssembly runner goes on from a world file as the native one does', () => {
  const start = outputsOf(nativeRunner, ['--seed', '3', '--lattice', '5,4,2,2', '--generations', '15']);
  const fixture = mkdtempSync(join(tmpdir(), 'zorlan-start-'));
  try {
    const world = join(fixture, 'start.dpt');
    execFileSync('sh', ['-c', 'cat > "$0"', world], { input: start['world.dpt'] });
    assertSameOutputs(['--world', 'start.dpt', '--resume', '--generations', '20'],
      (dir) => copyFileSync(world, join(dir, 'start.dpt')));
  } finally {
    rmSync(fixture, { recursive: true, force: true });
  }
});

test('a sweep with several jobs runs one world at a time in WebAssembly and writes the native table', () => {
  const table = (program) => {
    const dir = mkdtempSync(join(tmpdir(), 'zorlan-sweep-'));
    try {
      const [command, prefix] = program.endsWith('.js') ? [process.execPath, [program]] : [program, []];
      execFileSync(command, [...prefix, '--seeds=1-3', '--lattice=4,4,2,2/5,3,1,1', '--rule=best,replicator',
        '--generations=6', '--jobs=4', '--quiet', '--table=table.csv'], { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'] });
      return readFileSync(join(dir, 'table.csv'));
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  };
  const native = table(nativeRunner);
  assert.ok(native.toString().split('\n').length > 12 * 6);
  assert.ok(table(join(webDir, 'zorlan-run.js')).equals(native));
});

test('the WebAssembly runner refuses what the native one refuses, with the same message', () => {
  for (const args of [['--lattice', '0,3,2,2'], ['--mutation-frequency', '1,5e99'], ['--world', 'missing.dpt']]) {
    const outcome = (program) => {
      const [command, prefix] = program.endsWith('.js') ? [process.execPath, [program]] : [program, []];
      try {
        execFileSync(command, [...prefix, ...args], { cwd: tmpdir(), stdio: ['ignore', 'pipe', 'pipe'] });
        return { status: 0 };
      } catch (e) {
        return { status: e.status, message: e.stderr.toString() };
      }
    };
    const native = outcome(nativeRunner);
    assert.notEqual(native.status, 0, args.join(' '));
    assert.deepEqual(outcome(join(webDir, 'zorlan-run.js')), native, args.join(' '));
  }
});
