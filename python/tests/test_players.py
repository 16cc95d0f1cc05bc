"""Per-player arrays: copies that agree with the runner's tables, and views of the store that
keep their place and follow the world."""
import gc

import numpy as np
import pytest

import zorlan

UD, UC = 2, 3  # library entries: "UD" red, "UC" green


@pytest.fixture
def patterned(tmp_path):
    """A 9 x 9 world whose players alternate "UD" and "UC" like a chessboard."""
    grid = "\n".join(" ".join(str(UD if (r + c) % 2 else UC) for c in range(9)) for r in range(9))
    (tmp_path / "grid.txt").write_text(grid + "\n")
    return zorlan.World(seed=3, pattern=tmp_path / "grid.txt")


def test_columns_describe_the_players_cells(patterned):
    p = patterned.players(frame=False)
    assert p["player"].tolist() == list(range(1, 82))
    ud = (p["row"] + p["column"]) % 2 == 1
    assert len(set(p["strategy"][ud])) == 1 and len(set(p["strategy"][~ud])) == 1
    assert p["strategy"][ud][0] != p["strategy"][~ud][0]
    assert (patterned.back_colour[ud] == [250, 1, 1]).all() and (patterned.back_colour[~ud] == [1, 250, 1]).all()
    assert (p["sen_ci"] == 100).all() and (p["val_ci"] == 100).all() and (p["sen_ei"] == 0).all()
    assert (patterned.board(p["row"]) == np.arange(9)[:, None]).all()
    assert (patterned.board()[p["row"], p["column"]] == p["player"]).all()


@pytest.mark.parametrize("settings", [{}, {"all_pairs": True, "rule": "maximax"}, {"lattice": (4, 3, 1, 2)}])
def test_last_generations_columns_add_up_to_the_stats(settings):
    world = zorlan.World(seed=8, mutations=True, **settings)
    world.run(4)
    p, stats = world.players(frame=False), world.stats(frame=False)
    assert np.isclose(p["score"].sum(dtype=np.float64) / len(p["score"]), stats["mean_score"][-1], rtol=1e-5)
    for group, column in [(~p["entrepreneur"], "coop_clients"), (p["entrepreneur"], "coop_entrepreneurs")]:
        played = group & (p["moves"] > 0)
        total = (p["cooperation"][played].astype(np.float64) * p["moves"][played]).sum()
        assert np.isclose(total / p["moves"][played].sum(), stats[column][-1], rtol=1e-5)
    assert np.isnan(p["cooperation"][p["moves"] == 0]).all()
    assert (p["entrepreneur"].sum() == 0) == np.isnan(stats["coop_entrepreneurs"][-1])


def test_views_stay_in_place_and_follow_the_world(tmp_path):
    world = zorlan.World(seed=5, rule="best", mutations=True, mutation_frequency=0.5)
    back, bug = world.back_colour, world.bug_colour
    address = back.__array_interface__["data"][0]
    before = back.copy()
    world.run(10)
    assert back.__array_interface__["data"][0] == address
    assert world.back_colour.__array_interface__["data"][0] == address
    assert not (back == before).all()  # copies and mutations changed the colours in place
    world.save(tmp_path / "w.dpt")
    saved = zorlan.World.load(tmp_path / "w.dpt")
    assert (saved.back_colour == back).all() and (saved.bug_colour == bug).all()
    with pytest.raises(ValueError):
        back[0, 0] = 7
    expected = back.copy()
    del world, saved
    gc.collect()
    assert (back == expected).all()  # the view keeps its world
