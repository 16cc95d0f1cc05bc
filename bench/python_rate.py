#!/usr/bin/env python3
"""The zorlan module's speed beside the runner's, measured side by side in rounds.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_rate.py [--runner build/cli/zorlan-run]

1. A generation of the largest world through Python against one of zorlan-run, both keeping
   the same tables (the stats with their strategies and the census of every generation): the
   runner's time per generation is the difference between runs of 2G and G generations, which
   leaves out its start and the world's creation; Python's is that of generations G+1 to 2G
   too, timed after G untimed ones, since a world's first generations cost more than later
   ones. The runner's difference also holds the writing of G more rows of its files, which the
   Python side does not write.
2. Eight worlds in eight threads against one: the generations per second of the eight, over
   eight times those of the one.
With --instructions, the first comparison counts instructions under callgrind instead of
timing, which a loaded machine does not disturb.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile
import time

import zorlan

LARGEST = {"seed": 1, "lattice": (10, 10, 3, 4)}  # 10 x 10 entrepreneurs with gaps 3 and 4: 50 x 40


def runner_seconds(runner, generations, folder):
    args = [runner, "--quiet", "--seed=1", "--lattice=10,10,3,4", f"--generations={generations}",
            f"--stats={folder}/s.csv", f"--census={folder}/c.csv"]
    start = time.perf_counter()
    subprocess.run(args, check=True)
    return time.perf_counter() - start


def python_seconds(generations, settings=LARGEST, after=0):
    """The time of `generations` generations played after `after` untimed ones."""
    world = zorlan.World(**settings)
    world.run(after)
    start = time.perf_counter()
    world.run(generations)
    return time.perf_counter() - start


def instructions(command, folder):
    """The instructions callgrind counts for a command."""
    out = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={folder}/cg.out", *command],
                         check=True, capture_output=True, text=True).stderr
    return int(re.search(r"Collected : (\d+)", out).group(1))


def instructions_per_generation(runner, generations, folder):
    def python(n):
        return [sys.executable, "-c", f"import zorlan; zorlan.World(seed=1, lattice=(10, 10, 3, 4)).run({n})"]

    def by_runner(n):
        return [runner, "--quiet", "--seed=1", "--lattice=10,10,3,4", f"--generations={n}",
                f"--stats={folder}/s.csv", f"--census={folder}/c.csv"]

    return [(instructions(f(2 * generations), folder) - instructions(f(generations), folder)) / generations
            for f in (python, by_runner)]


def threads_seconds(worlds, generations):
    settings = [dict(LARGEST, seed=s) for s in range(1, worlds + 1)]
    with concurrent.futures.ThreadPoolExecutor(worlds) as pool:
        start = time.perf_counter()
        list(pool.map(lambda kw: python_seconds(generations, kw), settings))
        return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runner", default="build/cli/zorlan-run")
    parser.add_argument("--generations", type=int, default=200)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--threads", type=int, default=8)
    parser.add_argument("--instructions", action="store_true")
    a = parser.parse_args()
    g = a.generations
    if a.instructions:
        with tempfile.TemporaryDirectory() as folder:
            python, runner = instructions_per_generation(a.runner, g, folder)
        print(f"a generation of the 50 x 40 world: {python / 1e6:.3f} million instructions through Python, "
              f"{runner / 1e6:.3f} million in zorlan-run: {python / runner:.4f} x")
        return
    print(f"cores {os.cpu_count()}, load {os.getloadavg()[0]:.1f}, {g} generations of the 50 x 40 world a run")
    with tempfile.TemporaryDirectory() as folder:
        for r in range(a.rounds):
            runner = (runner_seconds(a.runner, 2 * g, folder) - runner_seconds(a.runner, g, folder)) / g
            python = python_seconds(g, after=g) / g
            print(f"round {r + 1}: a generation {python * 1e3:.3f} ms through Python, "
                  f"{runner * 1e3:.3f} ms in zorlan-run: {python / runner:.3f} x")
    for r in range(a.rounds):
        one = g / python_seconds(g)
        many = a.threads * g / threads_seconds(a.threads, g)
        print(f"round {r + 1}: {a.threads} worlds in {a.threads} threads {many:.0f} generations/s, one world "
              f"{one:.0f}: {many / (a.threads * one):.3f} of {a.threads} times one")


if __name__ == "__main__":
    main()
