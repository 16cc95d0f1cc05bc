"""Settings are the runner's options: what it refuses, a World refuses with its words."""
import pytest

import zorlan
from conftest import runner_arguments

REFUSED = [
    {"rule": "nope"},
    {"neighbourhood": 15},
    {"neighbourhood": -1},
    {"iterations": 0},
    {"iterations": 99},
    {"reserve": 0},
    {"lattice": (2, 3, 2, 2)},
    {"lattice": "3,3"},
    {"size": (12, 17)},
    {"size": (0, 17), "all_pairs": True},
    {"payoffs": (1, 2)},
    {"mutation_frequency": "inf"},
    {"mutations": "maybe"},
    {"check_period": 0},
    {"indices": 8},
    {"seed": -1},
    {"seed": 2**32},
    {"game": 1, "payoffs": (3, 3, 0, 5, 3, 3, 0, 5)},
    {"no_such_thing": 1},
    {"updating": True},
    {"updating": "sequential", "rule": "replicator"},
    {"rule": "death-birth"},
    {"updating": "sequential", "rule": "death-birth", "selection": 1.5},
]


@pytest.mark.parametrize("settings", REFUSED, ids=lambda s: ",".join(s))
def test_refused_with_the_runners_message(settings, runner):
    answer = runner(*runner_arguments(settings), check=False)
    assert answer.returncode == 2
    with pytest.raises(ValueError) as refused:
        zorlan.World(**settings)
    assert answer.stderr == f"zorlan-run: {refused.value}\n"


def test_a_file_refused_with_the_runners_message(runner, tmp_path):
    junk = tmp_path / "junk.dpt"
    junk.write_bytes(b"not a world\n")
    for path, settings in [(tmp_path / "missing.dpt", {}), (junk, {}), (junk, {"lattice": (3, 3, 2, 2)})]:
        answer = runner(f"--world={path}", *runner_arguments(settings), check=False)
        with pytest.raises(ValueError) as refused:
            zorlan.World.load(path, **settings)
        assert answer.stderr == f"zorlan-run: {refused.value}\n"


@pytest.mark.parametrize(
    "settings, message",
    [
        ({"stats": "out.csv"}, "--stats: not a setting of a world"),
        ({"generations": 5}, "--generations: not a setting of a world"),
        ({"seeds": "1-3"}, "--seeds: not a setting of a world"),
        ({"rule": "best,maximax"}, "--rule: a world takes one value (zorlan.sweep takes lists)"),
    ],
)
def test_a_world_takes_settings_only(settings, message):
    with pytest.raises(ValueError) as refused:
        zorlan.World(**settings)
    assert str(refused.value) == message


def test_generations_refused_as_the_runner_does():
    world = zorlan.World(seed=1)
    with pytest.raises(ValueError, match=r"^--generations: -1 is not"):
        world.run(-1)
    assert world.generation == 0
    with pytest.raises(ValueError, match="every: 0 is not 1 or more"):
        world.run(5, every=0)


def test_a_saved_world_loads_as_it_was(tmp_path):
    world = zorlan.World(seed=4, rule="maximax", neighbourhood=7, iterations=3, mutations=True)
    world.run(3)
    world.save(tmp_path / "w.dpt")
    again = zorlan.World.load(tmp_path / "w.dpt", resume=True)
    assert (again.generation, again.seed) == (3, 4)
    again.save(tmp_path / "again.dpt")
    assert (tmp_path / "again.dpt").read_bytes() == (tmp_path / "w.dpt").read_bytes()


def test_a_save_refused_raises(tmp_path):
    world = zorlan.World(seed=1)
    with pytest.raises(OSError):
        world.save(tmp_path / "no-folder" / "w.dpt")
    with pytest.raises(OSError):
        world.write_stats(tmp_path)


def test_the_settings_listed_are_the_keywords_a_world_takes(runner):
    listed = zorlan.settings()
    assert {"seed", "rule", "neighbourhood", "check_period", "all_pairs", "lattice"} <= set(listed)
    assert not {"stats", "generations", "jobs", "table"} & set(listed)
    assert listed["rule"]["name"] == "--rule" and "maximax" in listed["rule"]["help"]
    help_text = runner("--help").stdout
    assert all(row["name"] in help_text for row in listed.values())
    world_keywords = {"rule": "best", "neighbourhood": 4, "check_period": 2, "all_pairs": True, "iterations": 3}
    assert set(world_keywords) <= set(listed)
    zorlan.World(**world_keywords)
