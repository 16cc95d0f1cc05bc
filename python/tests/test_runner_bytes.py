"""A World gives the runner's bytes: stats, census, history and world file, for every kind of
set-up, however its generations are split into runs."""
import pytest

import zorlan
from conftest import world_outputs

SETUPS = (
    [{"neighbourhood": n} for n in range(15)]
    + [{"rule": r} for r in ("maximax", "replicator", "best")]
    + [
        {"mutations": True, "mutation_frequency": 0.2, "rule": "best"},
        {"mutations": True, "complete_mutation": True, "copy_look": True},
        {"all_pairs": True, "neighbourhood": 5},
        {"self_play": True, "sum": "total"},
        {"all_pairs": True, "self_play": True, "game": 3},
        {"lattice": (4, 3, 1, 2), "fill": "portions", "check_period": 2},
        {"payoffs": (-1, 3, 0, 5, 2, 3, 0, 5), "iterations": 2, "indices": 5},
        {"size": (12, 17), "all_pairs": True, "neighbourhood": 3},
        {"same_neighbours": True, "reserve": 3, "successive": True},
        {"updating": "sequential", "rule": "fermi", "mutations": True, "mutation_frequency": 0.2},
        {"updating": "sequential", "rule": "maximax", "iterations": 2, "self_play": True},
        {"updating": "sequential", "rule": "death-birth", "selection": 0.3, "mutations": True},
    ]
)


def setup_id(settings):
    return ",".join(f"{k}={v}" for k, v in settings.items())


@pytest.mark.parametrize("settings", SETUPS, ids=setup_id)
def test_world_writes_the_runners_bytes(settings, runner, tmp_path):
    seed = 11 + len(setup_id(settings))
    world = zorlan.World(seed=seed, **settings)
    world.run(6)
    assert world.generation == 6 and world.seed == seed
    assert world_outputs(world, tmp_path) == runner.outputs({"seed": seed, **settings}, 6)


@pytest.mark.parametrize("settings", [{}, SETUPS[16], SETUPS[-1]], ids=setup_id)
def test_runs_in_parts_equal_one_run(settings, tmp_path):
    whole = zorlan.World(seed=5, **settings).run(50)
    parts = zorlan.World(seed=5, **settings).run(30).run(20)
    calls = []
    stepped = zorlan.World(seed=5, **settings).run(50, every=7, callback=lambda w: calls.append(w.generation))
    assert calls == [7, 14, 21, 28, 35, 42, 49, 50]
    (tmp_path / "a").mkdir(), (tmp_path / "b").mkdir(), (tmp_path / "c").mkdir()
    expected = world_outputs(whole, tmp_path / "a")
    assert world_outputs(parts, tmp_path / "b") == expected
    assert world_outputs(stepped, tmp_path / "c") == expected
    assert whole.stats(frame=False)["generation"].tolist() == list(range(1, 51))


@pytest.mark.parametrize("resume", [False, True])
def test_a_loaded_world_runs_as_the_runners(resume, runner, tmp_path):
    saved = tmp_path / "start.dpt"
    first = zorlan.World(seed=3, rule="maximax", mutations=True)
    first.run(8)
    first.save(saved)
    settings = {"resume": True} if resume else {"seed": 9}
    world = zorlan.World.load(saved, **settings)
    assert world.generation == (8 if resume else 0)
    world.run(5)
    assert world.generation == (13 if resume else 5)
    expected = runner.outputs({"world": saved, **settings}, 5)
    assert world_outputs(world, tmp_path) == expected


def test_tables_are_the_runners_columns(tmp_path):
    world = zorlan.World(seed=2, mutations=True)
    world.run(4)
    stats = world.stats(frame=False)
    header = world._core.stats_text().splitlines()[0].split(",")
    assert list(stats) == header
    assert stats["generation"].dtype.kind == "i" and stats["mean_score"].dtype.kind == "f"
    census = world.census()
    assert list(census.columns) == world._core.census_text().splitlines()[0].split(",")
    assert census.groupby("generation")["clients"].sum().size == 4
    history = world.cooperation(frame=False)
    assert set(history) == {"generation", "coop_clients", "coop_entrepreneurs"}
