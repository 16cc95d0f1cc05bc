import os
import pathlib
import subprocess

import pytest

SOURCE = pathlib.Path(os.environ.get("ZORLAN_SOURCE", pathlib.Path(__file__).resolve().parents[2]))
RUNNER = os.environ.get("ZORLAN_RUN", str(SOURCE / "build" / "cli" / "zorlan-run"))


def runner_arguments(settings):
    """The runner's arguments for the keywords a World takes."""
    from zorlan._words import keywords

    return [f"--{name.replace('_', '-')}={text}" for name, text in keywords(settings)]


class Runner:
    """zorlan-run, its outputs written into a temporary folder."""

    def __init__(self, folder):
        self.folder = folder

    def __call__(self, *args, check=True):
        return subprocess.run([RUNNER, "--quiet", *map(str, args)], capture_output=True, text=True, check=check)

    def outputs(self, settings, generations, *extra):
        """The runner's stats, census, history and world file bytes of one run."""
        names = ["stats", "census", "history", "save"]
        paths = {n: self.folder / f"runner-{n}" for n in names}
        args = runner_arguments(settings) + [f"--generations={generations}", *extra]
        args += [f"--{n}={paths[n]}" for n in names]
        self(*args)
        return {n: paths[n].read_bytes() for n in names}


@pytest.fixture
def runner(tmp_path):
    return Runner(tmp_path)


def world_outputs(world, folder):
    """The same four outputs written by a World."""
    paths = {n: folder / f"world-{n}" for n in ["stats", "census", "history", "save"]}
    world.write_stats(paths["stats"])
    world.write_census(paths["census"])
    world.write_history(paths["history"])
    world.save(paths["save"])
    return {n: p.read_bytes() for n, p in paths.items()}
