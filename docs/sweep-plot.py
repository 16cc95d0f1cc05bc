#!/usr/bin/env python3
"""Draws the cooperation of README's sweep against the iterations (pandas and matplotlib:
Debian's python3-pandas and python3-matplotlib).

Usage: docs/sweep-plot.py [TABLE (default pd.csv)] [PICTURE (default sweep-cooperation.png
beside the table)]"""
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt
import pandas as pd

table_path = sys.argv[1] if len(sys.argv) > 1 else "pd.csv"
picture = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(table_path), "sweep-cooperation.png")
table = pd.read_csv(table_path)
# Each run's clients' cooperation over its last 50 generations, then mean and standard error over the seeds.
late = table[table.generation > table.generation.max() - 50]
per_run = late.groupby(["run", "rule", "iterations"], as_index=False).coop_clients.mean()
summary = per_run.groupby(["rule", "iterations"]).coop_clients.agg(["mean", "sem"]).reset_index()

fig, ax = plt.subplots(figsize=(6.4, 4))
for rule, rows in summary.groupby("rule"):
    ax.errorbar(rows.iterations, rows["mean"], yerr=rows["sem"], marker="o", capsize=3, label=rule)
ax.set_xscale("log", base=2)
ax.set_xticks([1, 2, 4, 8], labels=["1", "2", "4", "8"])
ax.set_xlabel("iterations per generation")
ax.set_ylabel("clients' cooperation, generations 151-200")
ax.set_title("Prisoner's Dilemma, 50 seeds per point")
ax.legend(title="rule")
fig.tight_layout()
fig.savefig(picture, dpi=100)
