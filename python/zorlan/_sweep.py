"""A sweep: every combination of the settings' values, for every seed, as the runner runs it."""
from . import _core
from ._tables import table as _table
from ._words import value_text


def _values_text(name, values, separators):
    """A list is the setting's values, anything else one value."""
    if name in ("seeds", "seed") and not isinstance(values, str):
        values = list(values) if not isinstance(values, int) else [values]
        return ",".join(value_text(v) for v in values)
    if isinstance(values, list):
        separator = separators.get("--" + name.replace("_", "-"), ",")
        return separator.join(value_text(v) for v in values)
    return value_text(values)


def sweep(seeds=None, *, generations=None, jobs=None, frame=None, table=None, **settings):
    """Runs every combination of the settings' values (a list each), for every seed of
    `seeds` (a list, range, or the runner's text "1-10,20"), `generations` each, `jobs` at
    once (the cores without it), each world in a thread of its own without the interpreter's
    lock; threads=N shares each run's generations among N threads when the runs play one at
    a time (jobs=1, or a single run), as the runner's --threads. Returns the sweep's tidy table, one row per run and generation (a DataFrame when
    pandas imports); `table` (a path) also writes it, the bytes of the runner's --table."""
    given = {"seeds": seeds, "generations": generations, "jobs": jobs}
    given = {name: value for name, value in given.items() if value is not None}
    given.update(settings)
    separators = _core.setting_separators()
    words = [(name, _values_text(name, value, separators)) for name, value in given.items()]
    text = _core.sweep_table(words)
    if table is not None:
        _core.write_text(str(table), text)
    return _table(text, frame)
