// The settings form, built from the runner's own table of options: each row's name, the values
// it takes and its help, so the page offers what zorlan-run offers, in the same words.
const offered = ['--seed', '--lattice', '--fill', '--game', '--payoffs', '--rule', '--noise', '--selection', '--sum', '--mutations',
  '--complete-mutation', '--font-colour-always', '--successive', '--keep-back-colour', '--copy-look',
  '--same-neighbours', '--play-0-or-1', '--all-pairs', '--self-play', '--updating', '--neighbourhood', '--reserve',
  '--iterations', '--indices', '--thresholds', '--mutation-frequency', '--check-period'];

// The settings only a new world takes ("New"); the others change the run on the page from its
// next generation, as the simulation window's menus do.
const newWorld = new Set(['seed', 'lattice', 'fill']);
export const takesNewWorld = (key) => newWorld.has(key);

// "TEXT:{on,off},..." or "TEXT:{random,portions},...": the choices; none for a free value.
function choicesOf(form) {
  const m = /\{([^}]*)\}/.exec(form);
  return m ? m[1].split(',') : null;
}

// The window's caption where the help quotes it, else the help itself.
function captionOf(row) {
  const quoted = /"([^"]+)"/.exec(row.help);
  return quoted ? quoted[1] : row.help;
}

export class Settings {
  constructor(form, rows) {
    this.form = form;
    this.rows = rows.filter((r) => offered.includes(r.name));
    this.fields = new Map();
    for (const row of this.rows) this.addField(row);
  }

  addField(row) {
    const key = row.name.slice(2);
    const label = document.createElement('label');
    label.htmlFor = `setting-${key}`;
    label.textContent = captionOf(row);
    label.title = `${row.name}: ${row.help}`;
    const choices = choicesOf(row.form);
    let field;
    if (choices) {
      field = document.createElement('select');
      for (const value of ['', ...choices]) {
        const option = document.createElement('option');
        option.value = value;
        option.textContent = value || `(${row.default})`;
        field.append(option);
      }
    } else {
      field = document.createElement('input');
      field.type = 'text';
      field.placeholder = row.default;
      field.spellcheck = false;
    }
    field.id = `setting-${key}`;
    field.name = key;
    field.title = label.title;
    this.form.append(label, field);
    this.fields.set(key, field);
  }

  // The values set, as name → text.
  values() {
    const out = {};
    for (const [key, field] of this.fields) if (field.value.trim() !== '') out[key] = field.value.trim();
    return out;
  }

  setValues(values) {
    for (const [key, field] of this.fields) field.value = values[key] ?? '';
  }

  // The settings in force in a run, in the fields of those a run can change.
  showRunValues(values) {
    for (const [key, field] of this.fields) if (!takesNewWorld(key)) field.value = values[key] ?? '';
  }

  // The runner's arguments for these values.
  static argsOf(values) {
    return Object.entries(values).flatMap(([key, value]) => [`--${key}=${value}`]);
  }
}

// The settings a link carries: ?seed=7&lattice=6,5,2,2 for the start, after50.rule=maximax for
// a setting changed after generation 50; names the runner does not offer here are reported, not
// dropped silently.
export function valuesFromQuery(search, known) {
  const values = {};
  const changes = [];
  const unknown = [];
  for (const [key, value] of new URLSearchParams(search)) {
    const change = /^after(\d+)\.(.+)$/.exec(key);
    if (known.has(key)) values[key] = value;
    else if (change && known.has(change[2]) && !takesNewWorld(change[2])) changes.push({ after: Number(change[1]), key: change[2], value });
    else unknown.push(key);
  }
  changes.sort((a, b) => a.after - b.after);
  return { values, changes, unknown };
}

export function queryOf(values, changes = []) {
  const query = new URLSearchParams(values);
  for (const c of changes) query.append(`after${c.after}.${c.key}`, c.value);
  return query.toString().replaceAll('%2C', ',').replaceAll('%2F', '/');
}
