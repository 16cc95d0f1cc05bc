"""Explanations of a player's last generation, and the worlds of past generations."""
import numpy as np
import pytest

import zorlan
from conftest import world_outputs


def test_meetings_are_the_players_moves():
    world = zorlan.World(seed=12, rule="replicator", self_play=False).run(3)
    players = world.players(frame=False)
    for p in (1, 5, 40, 81):
        meetings = world.explain(p, frame=False)["meetings"]
        moves = players["moves"][p - 1]
        assert len(meetings["move"]) == moves and meetings["move"] == list(range(1, moves + 1))
        assert np.isclose(np.mean(meetings["ci"]), players["cooperation"][p - 1], atol=1e-3)
        assert np.isclose(np.mean(meetings["ei"]), players["equity"][p - 1], atol=1e-3)
        assert all(0 <= si <= 1 for si in meetings["si"]) and set(meetings["role"]) <= {1, 2}
        assert all("-> x = " in f for f in meetings["own_formula"] + meetings["partner_formula"])
        for partner, number in zip(meetings["partner"], meetings["partner_move_number"]):
            assert p in world.explain(partner, frame=False)["meetings"]["partner"] and number >= 1


@pytest.mark.parametrize("settings", [{}, {"all_pairs": True}, {"same_neighbours": True}])
def test_the_model_is_the_rules_choice_among_the_candidates(settings):
    world = zorlan.World(seed=4, rule="maximax", thresholds=(0, 0, 0), **settings).run(2)
    outcomes = set()
    for p in range(1, world.rows * world.columns + 1):
        e = world.explain(p, frame=False)
        scores = e["candidates"]["score"]
        best = max([e["score"], *scores])
        if e["outcome"] == "copied":
            assert e["model"] in e["candidates"]["player"]
            assert scores[e["candidates"]["player"].index(e["model"])] == best > e["score"]
        else:
            assert (e["outcome"], e["model"]) == ("kept", p) and best == e["score"]
        outcomes.add(e["outcome"])
    assert outcomes == {"copied", "kept"}


def test_under_fermi_each_player_tells_the_neighbour_drawn_and_the_draw():
    noise = 0.2
    world = zorlan.World(seed=5, rule="fermi", noise=noise).run(2)
    copied = kept = 0
    for p in range(1, 82):
        e = world.explain(p, frame=False)
        u = e["update"]
        assert (u["rule"], u["updates"]) == ("Fermi", 1)
        assert u["neighbour"] in e["candidates"]["player"]
        assert u["own_payoff"] == e["score"]
        assert u["neighbour_payoff"] == e["candidates"]["score"][e["candidates"]["player"].index(u["neighbour"])]
        expected = 1 / (1 + np.exp((u["own_payoff"] - u["neighbour_payoff"]) / noise))
        assert np.isclose(u["probability"], expected, rtol=1e-5)
        assert u["copied"] == (u["draw"] < u["probability"]) == (e["model"] == u["neighbour"])
        copied += u["copied"]
        kept += not u["copied"]
    assert copied > 0 and kept > 0
    assert zorlan.World(seed=5).run(1).explain(1)["update"] is None


def test_mutations_are_the_generations():
    world = zorlan.World(seed=9, mutations=True, mutation_frequency=0.3, view_mutations=True).run(4)
    explained = [world.explain(p, frame=False) for p in range(1, 82)]
    assert sum(e["mutations"] for e in explained) == world.stats(frame=False)["mutations"][-1] > 0
    logged = [e for e in explained if e["logged_mutations"]]
    assert logged
    for e in logged:
        last = e["logged_mutations"][-1]
        assert last["before"] != last["after"] or last["variable"] == -1
        assert last["after"] == world.genome(e["player"])
    unlogged = zorlan.World(seed=9, mutations=True, mutation_frequency=0.3).run(4)
    assert all(not unlogged.explain(p)["logged_mutations"] for p in range(1, 82))


def test_nothing_to_explain_before_a_generation_or_beyond_the_world():
    world = zorlan.World(seed=1)
    e = world.explain(1, frame=False)
    assert (e["generation"], e["outcome"], e["meetings"]["move"], e["candidates"]["player"]) == (0, "", [], [])
    for player in (0, 82):
        with pytest.raises(ValueError, match=f"player {player} is not one of 1..81"):
            world.explain(player)


SETTINGS = {"seed": 21, "rule": "best", "mutations": True, "mutation_frequency": 0.2, "view_mutations": True}


def test_a_past_generation_is_the_world_as_it_was(tmp_path):
    world = zorlan.World(**SETTINGS)
    world.keep_history()
    world.run(7)
    (tmp_path / "now").mkdir()
    now = world_outputs(world, tmp_path / "now")
    assert world.kept_generations == list(range(1, 8))
    for g in (1, 4, 7):
        past, alone = world.at(g), zorlan.World(**SETTINGS).run(g)
        assert past.past and past.generation == g
        for a, b in zip(past.players(frame=False).values(), alone.players(frame=False).values()):
            np.testing.assert_array_equal(a, b)
        assert past.explain(30, frame=False) == alone.explain(30, frame=False)
        assert (past.back_colour == alone.back_colour).all()
        past.save(tmp_path / "past.dpt"), alone.save(tmp_path / "alone.dpt")
        assert (tmp_path / "past.dpt").read_bytes() == (tmp_path / "alone.dpt").read_bytes()
        for read_only in (lambda: past.run(1), past.stats, lambda: past.at(g), lambda: past.keep_history(0)):
            with pytest.raises(ValueError, match="read only"):
                read_only()
    (tmp_path / "after").mkdir()
    assert world_outputs(world, tmp_path / "after") == now  # the present is untouched


def test_only_kept_generations_are_rebuilt():
    world = zorlan.World(seed=2)
    world.run(2)
    with pytest.raises(ValueError, match="the history holds none"):
        world.at(1)
    world.keep_history()
    world.run(3)
    assert world.kept_generations == [3, 4, 5]
    with pytest.raises(ValueError, match=r"generation 2 is not kept: the history holds 3\.\.5"):
        world.at(2)
    world.keep_history(0)
    assert world.kept_generations == []


def test_under_death_birth_each_dying_player_tells_the_parent_drawn():
    world = zorlan.World(seed=5, rule="death-birth", updating="sequential", selection=0.5).run(2)
    died = 0
    for p in range(1, 82):
        e = world.explain(p, frame=False)
        u = e["update"]
        assert u["rule"] == "Death\u2013birth"
        if u["updates"] == 0:
            continue
        died += 1
        assert u["copied"] == (u["neighbour"] != 0)
        if u["copied"]:  # the parent among the candidates of the genome the player had then
            assert 1 <= u["neighbour"] <= 81 and u["neighbour"] != p
            assert 0 < u["probability"] <= 1 and 0 <= u["draw"] < 1
    assert 0 < died < 81
