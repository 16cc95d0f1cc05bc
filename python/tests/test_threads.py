"""Sweeps and worlds in threads: the runner's table, the same bytes at any number of jobs, and
a world reached by two threads at once refuses the second one and stays whole."""
import concurrent.futures
import os
import threading

import pytest

import zorlan
from conftest import world_outputs

SWEEPS = [
    ({"rule": ["maximax", "best"]}, "1-3"),
    ({"lattice": [(3, 3, 2, 2), (4, 3, 1, 2)], "mutations": [True, False]}, [4, 9]),
    ({"payoffs": [(3, 3, 0, 5, 3, 3, 0, 5), (-1, 2, 0, 3, -1, 2, 0, 3)], "neighbourhood": 6}, range(2, 4)),
    ({"thresholds": [(0, 0, 0), (0.2, 0.5, 0.1)], "all_pairs": True, "check_period": [1, 3]}, 7),
]


def runner_sweep_arguments(given):
    from zorlan._sweep import _values_text

    separators = zorlan._core.setting_separators()
    return [f"--{name.replace('_', '-')}={_values_text(name, v, separators)}" for name, v in given.items()]


@pytest.mark.parametrize("settings, seeds", SWEEPS)
def test_sweep_writes_the_runners_table(settings, seeds, runner, tmp_path):
    args = runner_sweep_arguments({"seeds": seeds, **settings})
    runner(*args, "--generations=4", "--jobs=2", f"--table={tmp_path / 'runner.csv'}")
    data = zorlan.sweep(seeds, generations=4, jobs=3, table=tmp_path / "sweep.csv", frame=False, **settings)
    expected = (tmp_path / "runner.csv").read_bytes()
    assert (tmp_path / "sweep.csv").read_bytes() == expected
    zorlan.sweep(seeds, generations=4, jobs=1, table=tmp_path / "alone.csv", **settings)
    assert (tmp_path / "alone.csv").read_bytes() == expected
    header = expected.decode().splitlines()[0].split(",")
    assert [name.split(".")[0] for name in data] == header  # a setting's name the stats share takes ".1"
    assert len(data["run"]) == len(expected.splitlines()) - 1


@pytest.mark.parametrize(
    "settings",
    [{"rule": ["maximax", "nope"]}, {"iterations": [1, 9]}, {"seeds": "5-2"}, {"generations": -3}],
    ids=lambda s: ",".join(s),
)
def test_sweep_refused_with_the_runners_message(settings, runner):
    answer = runner(*runner_sweep_arguments(settings), check=False)
    assert answer.returncode == 2
    with pytest.raises(ValueError) as refused:
        zorlan.sweep(**settings)
    assert answer.stderr == f"zorlan-run: {refused.value}\n"


def test_sweep_takes_settings_only():
    with pytest.raises(ValueError) as refused:
        zorlan.sweep([1], stats="out.csv")
    assert str(refused.value) == "--stats: not a setting of a sweep"


def test_worlds_in_threads_are_the_worlds_alone(tmp_path):
    settings = [{"seed": s, "rule": r} for s in (1, 2) for r in ("maximax", "replicator", "best")] * 2

    def play(kw):
        return zorlan.World(**kw).run(15)

    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        together = list(pool.map(play, settings))
    for i, (kw, world) in enumerate(zip(settings, together)):
        (tmp_path / f"t{i}").mkdir(), (tmp_path / f"a{i}").mkdir()
        assert world_outputs(world, tmp_path / f"t{i}") == world_outputs(play(kw), tmp_path / f"a{i}")


def test_a_world_refuses_a_second_thread_and_stays_whole(tmp_path):
    settings = {"seed": 6, "lattice": (12, 12, 2, 2), "mutations": True}
    world = zorlan.World(**settings)
    refused, extra = 0, 0

    def play():
        while True:  # until this thread's run finds the world free
            try:
                return world.run(40)
            except zorlan.WorldBusy:
                pass

    running = threading.Thread(target=play)
    running.start()
    while running.is_alive():
        for attempt in (lambda: world.run(1), lambda: world.generation, world.stats, lambda: world.save(tmp_path / "x")):
            try:
                extra += attempt() is world  # a run(1) that found the world free played a generation
            except zorlan.WorldBusy:
                refused += 1
    running.join()
    assert refused > 0, "no call met the running world"
    assert world.generation == 40 + extra
    (tmp_path / "a").mkdir(), (tmp_path / "b").mkdir()
    alone = zorlan.World(**settings).run(40 + extra)
    assert world_outputs(world, tmp_path / "a") == world_outputs(alone, tmp_path / "b")


# A world large enough that its generations are shared among the threads asked for.
SHARED = {"size": (256, 256), "all_pairs": True, "neighbourhood": 2, "iterations": 1, "mutations": True}


def test_a_world_gives_the_same_bytes_on_any_number_of_threads(tmp_path):
    assert zorlan.settings()["threads"]["default"] == "the cores"
    assert zorlan.World(seed=1).threads == min(len(os.sched_getaffinity(0)), 1024)
    outputs = {}
    for threads in (1, 4):
        world = zorlan.World(seed=3, threads=threads, **SHARED)
        assert world.threads == threads
        world.run(3)
        world.threads = 5 - threads  # the rest on the other number
        world.run(2)
        (tmp_path / str(threads)).mkdir()
        outputs[threads] = world_outputs(world, tmp_path / str(threads))
    assert outputs[1] == outputs[4]


def test_the_threads_are_refused_as_the_runner_refuses_them(runner):
    answer = runner("--threads=0", check=False)
    with pytest.raises(ValueError) as refused:
        zorlan.World(threads=0)
    assert answer.stderr == f"zorlan-run: {refused.value}\n"
    world = zorlan.World(seed=1, threads=2)
    with pytest.raises(ValueError) as again:
        world.threads = 0
    assert str(again.value) == str(refused.value)
    assert world.threads == 2


def test_worlds_sharing_threads_from_two_python_threads_are_the_worlds_alone(tmp_path):
    # A small world asking for several threads plays on its own beside the large ones.
    settings = [{"seed": 8, "threads": 4, **SHARED}, {"seed": 9, "threads": 3, **SHARED},
                {"seed": 10, "threads": 1, **SHARED}, {"seed": 11, "threads": 4}]

    def play(kw):
        return zorlan.World(**kw).run(3)

    with concurrent.futures.ThreadPoolExecutor(len(settings)) as pool:
        together = list(pool.map(play, settings))
    for i, (kw, world) in enumerate(zip(settings, together)):
        (tmp_path / f"t{i}").mkdir(), (tmp_path / f"a{i}").mkdir()
        alone = play({**kw, "threads": 1})
        assert world_outputs(world, tmp_path / f"t{i}") == world_outputs(alone, tmp_path / f"a{i}")


def test_a_sweep_of_runs_one_at_a_time_shares_their_generations_with_the_same_bytes(tmp_path):
    for threads in (1, 4):
        zorlan.sweep([4, 5], generations=2, jobs=1, threads=threads, table=tmp_path / f"{threads}.csv", **SHARED)
    table = (tmp_path / "1.csv").read_bytes()
    assert len(table.splitlines()) == 1 + 2 * 2
    assert (tmp_path / "4.csv").read_bytes() == table
