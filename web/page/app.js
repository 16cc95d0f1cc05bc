// The page: the core in WebAssembly, the settings, the run, the board, the charts, the timeline
// and the files, with the simulation window's words.
import createZorlanCore from './zorlan-core.mjs';
import { Board } from './board.js';
import { drawCooperation, drawPopulation } from './charts.js';
import { Settings, valuesFromQuery, queryOf, takesNewWorld } from './settings.js';
import { parseCsv, download } from './files.js';

const $ = (id) => document.getElementById(id);
const kFolder = '/files';

const core = await createZorlanCore();
core.FS.mkdir(kFolder);
core.FS.chdir(kFolder);
const session = new core.WebSession();
const settings = new Settings($('settings'), JSON.parse(core.runnerOptionsJson()));
const board = new Board($('board'));
// The run on the page: the settings its world was opened with (none for a world from a file),
// the settings changed after generations (`after`: the generation the change followed), in order,
// and how many of them are in force; the later ones a link brought wait for their generation.
const state = { running: false, selected: 0, rate: 0, frames: [], charted: 0, populated: 0, chart: { rows: [], cuts: -1 },
  start: null, changes: [], applied: 0 };

function showMessage(text) {
  const box = $('message');
  box.hidden = !text;
  box.textContent = text ? `Aviso: ${text}` : '';
}

function list(values) {
  const out = new core.StringList();
  for (const v of values) out.push_back(v);
  return out;
}

function call(method, args) {
  const argv = list(args);
  const refused = session[method](argv);
  argv.delete();
  return refused;
}

// Opens a world with the runner's arguments: "" when it opened, else the one-line reason,
// shown, the world shown staying as it was. `start` are the settings a link gives for it and
// `changes` those it changes after generations.
function open(args, start = null, changes = []) {
  const refused = call('open', args);
  showMessage(refused);
  if (refused) return refused;
  Object.assign(state, { running: false, selected: 0, start, changes, applied: 0 });
  settings.showRunValues(runValues());
  applyDueChanges();
  showAddress();
  fitZoom();
  refresh();
  return '';
}

// The settings in force in the run: those it started with, then those changed in it.
function runValues(changes = state.changes.slice(0, state.applied)) {
  const values = { ...(state.start ?? {}) };
  for (const c of changes) values[c.key] = c.value;
  return values;
}

// The changes a link brought that are due at the generation now played.
function applyDueChanges() {
  const before = state.applied, count = state.changes.length;
  while (state.applied < state.changes.length && state.changes[state.applied].after <= session.generation()) {
    const c = state.changes[state.applied];
    const refused = call('change', [`--${c.key}=${c.value}`]);
    if (refused) {
      showMessage(refused);
      state.changes.splice(state.applied, 1);
    } else {
      ++state.applied;
    }
  }
  if (state.applied !== before || state.changes.length !== count) settings.showRunValues(runValues());
}

// A setting changed in the form while a world is open: taken as the simulation window takes a
// change of its menus, from the next generation, or refused with the window's message and shown
// back as it was.
function changeSetting(key, value) {
  if (value === '' || !mayGoOn()) {
    settings.showRunValues(runValues());
    return;
  }
  const refused = call('change', [`--${key}=${value}`]);
  showMessage(refused);
  if (!refused) {
    state.changes.splice(state.applied, 0, { after: session.generation(), key, value });
    ++state.applied;
    showAddress();
  }
  settings.showRunValues(runValues());
  refresh();
}

// The address carries the run on the page: a link to it starts the same run and makes the same
// changes after the same generations. A world from a file has none.
function showAddress() {
  const query = state.start ? queryOf(state.start, state.changes) : '';
  history.replaceState(null, '', `${location.origin}${location.pathname}${query ? `?${query}` : ''}`);
}

function fitZoom() {
  const frame = $('board-frame');
  const fit = Math.floor(Math.min((frame.clientWidth || 600) / session.columns(), (window.innerHeight - 160) / session.rows()));
  const size = Math.max(2, Math.min(32, fit));
  $('zoom').value = String([...$('zoom').options].map((o) => Number(o.value)).reduce((a, b) => (b <= size ? b : a), 2));
  board.setCell(Number($('zoom').value));
}

// The cooperation of every generation recorded, read from the core as the run grows.
function statsRows() {
  const chart = state.chart;
  if (chart.cuts !== session.recordCuts()) [chart.rows, chart.cuts] = [[], session.recordCuts()];
  const series = session.cooperationSeries(chart.rows.length);
  const value = (x) => (Number.isNaN(x) ? null : x);
  for (let i = 0; i + 2 < series.length; i += 3)
    chart.rows.push({ generation: series[i], clients: value(series[i + 1]), entrepreneurs: value(series[i + 2]) });
  return chart.rows;
}

function lastCensus() {
  return parseCsv(session.lastCensusCsv())
    .map((r) => ({ id: r.strategy, name: r.library_name, clients: Number(r.clients), entrepreneurs: Number(r.entrepreneurs),
      players: Number(r.clients) + Number(r.entrepreneurs), score: r.mean_score, back: r.back_colour, bug: r.bug_colour }))
    .sort((a, b) => b.players - a.players);
}

function refreshPopulation() {
  const strategies = lastCensus();
  drawPopulation($('population-chart'), strategies);
  const table = $('population');
  table.replaceChildren();
  const head = table.insertRow();
  for (const h of ['', 'Strategy', 'Clients', 'Entrepreneurs', 'Mean score']) head.append(Object.assign(document.createElement('th'), { textContent: h }));
  for (const s of strategies.slice(0, 200)) {
    const row = table.insertRow();
    const swatch = row.insertCell();
    swatch.className = 'swatch';
    swatch.style.background = s.back;
    swatch.style.borderColor = s.bug;
    for (const v of [s.name || s.id, s.clients, s.entrepreneurs, s.score]) row.insertCell().textContent = v;
  }
}

function refreshTimeline() {
  const kept = session.kept(), shown = session.shown();
  $('shown').textContent = kept > 0 ? `${shown + 1} of ${kept}${session.showsPast() ? ' (past)' : ''}` : '';
  $('jump').max = String(Math.max(0, kept));
  $('back').disabled = shown <= 0;
  $('forward').disabled = !session.showsPast();
}

function refreshPlayer() {
  const box = $('player');
  const info = state.selected ? JSON.parse(session.playerJson(state.selected)) : null;
  board.marks = { selected: info ? info.player : 0, neighbours: info ? info.neighbours : [] };
  if (!info) {
    box.innerHTML = '<p class="small">Click a player on the board.</p>';
    return;
  }
  const lines = [`<p>Player <output id="player-number">${info.player}</output>${info.entrepreneur ? ' (entrepreneur)' : ''}` +
    (info.payoff !== undefined ? `, pay-off <output id="player-payoff">${info.payoff}</output>, score <output id="player-score">${info.score}</output>` : '') + '</p>',
    `<p class="small">Neighbours: ${info.neighbours.filter((q) => q > 0).join(', ')}</p>`];
  if (info.meetings.length > 0) {
    lines.push('<div class="table-frame"><table id="meetings"><tr><th>Num</th><th>Partner</th><th>Role</th><th>Si</th><th>Ci R</th><th>Ei R</th><th>Disp</th><th>Move</th><th>Ci P</th><th>Ei P</th><th>Disp</th><th>Move</th></tr>');
    for (const m of info.meetings)
      lines.push(`<tr><td>${m.number}</td><td>${m.partner}</td><td>${m.role}</td><td>${m.si}</td><td>${m.own.ci}</td><td>${m.own.ei}</td><td>${m.own.disp}</td><td>${m.own.move}</td>` +
        `<td>${m.other.ci}</td><td>${m.other.ei}</td><td>${m.other.disp}</td><td>${m.other.move}</td></tr>`);
    lines.push('</table></div>');
  }
  if (info.update) {
    lines.push(`<table id="update"><caption>${info.update.title}</caption>`);
    for (const f of info.update.fields) lines.push(`<tr><th>${f.caption}</th><td>${f.value}</td></tr>`);
    lines.push('</table>');
  }
  box.innerHTML = lines.join('');
}

function refreshCounters() {
  $('generation').textContent = String(session.generation());
  const c = session.cooperation(0), e = session.cooperation(1);
  $('cooperation').textContent = c === '' && e === '' ? '–' : `${c || '–'} / ${e || '–'}`;
  $('rate').textContent = state.rate.toFixed(1);
  $('start').textContent = state.running ? 'Pause' : 'Start';
}

function refresh() {
  refreshPlayer();
  board.draw(session);
  refreshCounters();
  refreshTimeline();
  drawCooperation($('cooperation-chart'), statsRows());
  refreshPopulation();
}

// From a past generation shown, going on drops the generations after it, and the settings
// changed after them: the user decides.
function mayGoOn() {
  const prompt = session.goingOnPrompt();
  if (!prompt) return true;
  if (!window.confirm(prompt)) return false;
  session.goOn();
  state.changes = state.changes.filter((c) => c.after < session.generation());
  state.applied = state.changes.length;
  showAddress();
  return true;
}

function playOne() {
  session.step();
  applyDueChanges();
}

function step() {
  if (!mayGoOn()) return;
  playOne();
  refresh();
}

// At the top speed a frame plays generations for most of the 33 ms the simulation window gives
// a picture of a run at full speed (30 a second), then draws the board once: the run's record,
// census and timeline are the core's, and the panels that show them follow a few times a second.
const kPlayMs = 28;

function frame(time) {
  if (!state.running) return;
  const perSecond = Number($('speed').value);
  const budget = perSecond >= 60 ? kPlayMs : 0;
  const started = performance.now();
  let played = 0;
  do {
    playOne();
    ++played;
  } while (budget > 0 && performance.now() - started < budget && session.running());
  state.running = session.running();
  state.frames.push({ time, played });
  while (state.frames.length > 1 && time - state.frames[0].time > 1000) state.frames.shift();
  const span = (time - state.frames[0].time) / 1000;
  if (span > 0) state.rate = state.frames.slice(1).reduce((sum, f) => sum + f.played, 0) / span;
  board.draw(session);
  refreshCounters();
  if (time - state.charted > 250 || perSecond < 60) {
    state.charted = time;
    drawCooperation($('cooperation-chart'), statsRows());
    refreshTimeline();
  }
  if (time - state.populated > 1000 || perSecond < 60) {  // a census may have thousands of rows
    state.populated = time;
    refreshPopulation();
  }
  if (perSecond < 60) setTimeout(() => requestAnimationFrame(frame), 1000 / perSecond);
  else requestAnimationFrame(frame);
}

function pause() {
  state.running = false;
  session.pause();
}

function startOrPause() {
  if (state.running) {
    pause();
    refresh();
    return;
  }
  if (!mayGoOn()) return;
  session.start();
  state.running = true;
  state.frames = [];
  requestAnimationFrame(frame);
  refreshCounters();
}

function showRecord(i) {
  pause();
  session.show(i);
  const shown = session.generation();
  settings.showRunValues(runValues(state.changes.slice(0, state.applied).filter((c) => c.after < shown || !session.showsPast())));
  refresh();
}

// ---- wiring
for (const size of [2, 3, 4, 6, 8, 10, 12, 16, 20, 24, 32]) $('zoom').append(new Option(`${size} px`, String(size)));
$('zoom').addEventListener('change', () => { board.setCell(Number($('zoom').value)); board.draw(session); });
$('new').addEventListener('click', () => {
  pause();
  const values = settings.values();
  open(Settings.argsOf(values), values);
});
$('share').addEventListener('click', () => {
  showAddress();
  $('link-text').textContent = state.start ? location.href : 'A world from a file has no link.';
});
for (const [key, field] of settings.fields)
  if (!takesNewWorld(key)) field.addEventListener('change', () => changeSetting(key, field.value.trim()));
$('start').addEventListener('click', startOrPause);
$('one').addEventListener('click', () => { pause(); step(); });
$('back').addEventListener('click', () => showRecord(session.shown() - 1));
$('forward').addEventListener('click', () => showRecord(session.shown() + 1));
$('go').addEventListener('click', () => showRecord(Number($('jump').value) - 1));
$('board').addEventListener('click', (event) => {
  const rect = $('board').getBoundingClientRect();
  state.selected = board.playerAt(event.clientX - rect.left, event.clientY - rect.top);
  refreshPlayer();
  board.draw(session);
});
$('open').addEventListener('change', async (event) => {
  const file = event.target.files[0];
  event.target.value = '';
  if (!file) return;
  pause();
  core.FS.writeFile(file.name, new Uint8Array(await file.arrayBuffer()));
  const seed = settings.values().seed;
  open(['--world', file.name, ...(seed ? [`--seed=${seed}`] : [])]);
  core.FS.unlink(file.name);
});
$('save').addEventListener('click', () => {
  const refused = session.saveWorld('world.dpt');
  if (refused) return showMessage(refused);
  download(core.FS.readFile('world.dpt'), 'world.dpt', 'application/octet-stream');
  core.FS.unlink('world.dpt');
});
$('export-png').addEventListener('click', () => $('board').toBlob((blob) => download(blob, 'board.png', 'image/png')));
$('export-stats').addEventListener('click', () => download(session.statsCsv(), 'stats.csv', 'text/csv'));
$('export-history').addEventListener('click', () => download(session.cooperationSamplesCsv(), 'history.csv', 'text/csv'));
$('export-census').addEventListener('click', () => download(session.censusCsv(), 'census.csv', 'text/csv'));
document.addEventListener('keydown', (event) => {
  if (event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement) return;
  if (event.key === ' ') { event.preventDefault(); startOrPause(); }
  else if (event.key === 'ArrowLeft') { event.preventDefault(); showRecord(session.shown() - 1); }
  else if (event.key === 'ArrowRight') { event.preventDefault(); showRecord(session.shown() + 1); }
});

// ---- the world a link asks for, or the start-up one
const { values, changes, unknown } = valuesFromQuery(location.search, new Set(settings.fields.keys()));
settings.setValues(values);
const refused = open(Settings.argsOf(values), values, changes);
if (refused) {
  open([], {});
  showMessage(refused);
} else if (unknown.length > 0) {
  showMessage(`the link's ${unknown.join(', ')} is not a setting`);
}
document.body.dataset.ready = 'true';
