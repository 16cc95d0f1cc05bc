"""Zorlan worlds from Python: the runner's settings as keywords, its tables as columns.

    import zorlan
    world = zorlan.World(seed=7, rule="best", neighbourhood=3)
    world.run(50)
    world.stats()["coop_clients"]
"""
import warnings

import numpy as np

from . import _core
from ._sweep import sweep
from ._tables import pandas, table
from ._words import keywords
from ._core import FileRefused, SettingRefused, WorldBusy

__all__ = ["World", "settings", "sweep", "FileRefused", "SettingRefused", "WorldBusy"]


def settings():
    """The keywords a World takes, in the order of zorlan-run --help: for each, the runner's
    option, the values it takes, its help and its default."""
    return {
        row["name"][2:].replace("-", "_"): {k: row[k] for k in ("name", "values", "help", "default")}
        for row in _core.runner_options()
        if row["setting"] or row["name"] in ("--seed", "--pattern", "--threads")
    }


class World:
    """One world: a new one from the settings, or one loaded by World.load.

    Every keyword is one of the runner's setting options, named as its column in a sweep's
    table (--check-period is check_period), with the same values: True and False stand for
    on and off, a list or tuple for a comma-separated value (lattice=(3, 3, 2, 2)). seed=S
    fixes the seed; without it the world runs from the clock; threads=N shares each
    generation among N threads, as --threads does. A setting refused raises
    ValueError with the runner's message. zorlan.settings() lists them all.
    """

    def __init__(self, **settings):
        self._open(keywords(settings), "")

    @classmethod
    def load(cls, path, **settings):
        """The world of a world file, then the settings given (resume=True goes on with the
        file's run, its seed and generation)."""
        world = cls.__new__(cls)
        world._open(keywords(settings), str(path))
        return world

    def _open(self, words, file):
        self._core = _core.World(words, file)
        if self._core.notice:
            warnings.warn(self._core.notice, stacklevel=3)

    @classmethod
    def _of(cls, core):
        world = cls.__new__(cls)
        world._core = core
        return world

    @property
    def generation(self):
        """The generations the world has played (a loaded world's count goes on)."""
        return self._core.generation

    @property
    def seed(self):
        """The fixed seed, or None when the world runs from the clock."""
        return self._core.seed

    def run(self, generations, every=None, callback=None):
        """Plays `generations` generations without holding the interpreter's lock. With `every`,
        callback(world) is called after each `every` generations and after the last."""
        if every is None:
            every = max(generations, 1)
        if every < 1:
            raise ValueError(f"every: {every} is not 1 or more")
        left = generations
        while True:
            step = min(every, left) if left > 0 else left
            self._core.run(step)
            left -= step
            if callback is not None and step:
                callback(self)
            if left <= 0:
                return self

    @property
    def threads(self):
        """The threads each generation is shared among, as the runner's --threads: the same
        bytes whatever their number. Worlds sharing theirs take turns at the threads, which are
        one pool for the whole program; worlds on one thread play side by side."""
        return self._core.threads

    @threads.setter
    def threads(self, threads):
        self._core.threads = threads

    @property
    def rows(self):
        return self._core.rows

    @property
    def columns(self):
        return self._core.columns

    @property
    def back_colour(self):
        """The players' background colours ("RGB user"), (N, 3) bytes: a read-only view of the
        world's own memory, current after every run, valid while the array lives."""
        return self._core.back_colour

    @property
    def bug_colour(self):
        """The players' bug colours ("RGB bug"), the look others see: a view like back_colour."""
        return self._core.bug_colour

    def players(self, frame=None):
        """One row per player 1..N, copied from the world as it stands: its cell (row, column),
        its strategy's identifier (as the census's, without the "s"), entrepreneur and empty,
        its genome's sensibilities and valuations of Ci, Ei and Si (0..100), and of the last
        generation its total pay-off, comparison score, moves and their mean Ci (cooperation)
        and Ei (equity)."""
        data = self._core.player_columns()
        if frame is None:
            frame = pandas is not None
        return pandas.DataFrame(data) if frame else data

    def board(self, values=None):
        """A (rows, columns) array of the board: the player numbers, or `values` (one per
        player, in player order) laid out on their cells."""
        if values is None:
            values = np.arange(1, self.rows * self.columns + 1, dtype=np.int32)
        return np.asarray(values).reshape(self.rows, self.columns)

    def explain(self, player, frame=None):
        """What the player views show of `player` (1..N) in the last generation: its meetings
        (partner, roles, each side's estimates, Disp and move, the formula of each decision
        input, the Ci and Ei recorded, the pay-offs; a DataFrame when pandas imports), its copy
        candidates with their scores, the model it took ("kept", "copied", "died" or
        "frozen"), and its mutations (what each changed when View > "Mutations" is on)."""
        explained = self._core.explain(player)
        if frame is None:
            frame = pandas is not None
        if frame:
            explained["meetings"] = pandas.DataFrame(explained["meetings"])
            explained["candidates"] = pandas.DataFrame(explained["candidates"])
        return explained

    def genome(self, player):
        """The genome of `player` as the strategy editor shows its fields."""
        return self._core.genome_fields(player)

    def keep_history(self, bytes=_core.World.DEFAULT_HISTORY_BYTES):
        """Keeps the run's history from now on, `bytes` of memory at most (the oldest
        generations go first); 0 lets it go. at(generation) rebuilds any generation kept."""
        self._core.keep_history(bytes)

    @property
    def kept_generations(self):
        """The generations the history holds, oldest first."""
        return self._core.kept_generations

    def at(self, generation):
        """The world as it stood at the end of a generation the history keeps: a read-only
        World (its arrays, board and explanations; it neither runs nor has tables)."""
        return World._of(self._core.at(generation))

    @property
    def past(self):
        """True for a past generation's world, which World.at gives."""
        return self._core.past

    def stats(self, frame=None):
        """One row per generation played: the columns of the runner's --stats."""
        return table(self._core.stats_text(), frame)

    def census(self, frame=None):
        """One row per distinct strategy that played, per census: the runner's --census."""
        return table(self._core.census_text(), frame)

    def cooperation(self, frame=None):
        """The cooperation samples: the runner's --history."""
        return table(self._core.cooperation_samples_text(), frame)

    def write_stats(self, path):
        _core.write_text(str(path), self._core.stats_text())

    def write_census(self, path):
        _core.write_text(str(path), self._core.census_text())

    def write_history(self, path):
        _core.write_text(str(path), self._core.cooperation_samples_text())

    def save(self, path):
        """Writes the world file, as the runner's --save."""
        self._core.save(str(path))
