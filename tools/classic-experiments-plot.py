#!/usr/bin/env python3
"""The share of cooperators over the generations, one curve per b, from the ".share" files of
tools/classic-experiments.sh. Needs matplotlib (Debian: python3-matplotlib).
Usage: tools/classic-experiments-plot.py FOLDER START PICTURE.png B..."""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def main():
    folder, start, picture, values = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    figure, axes = plt.subplots(figsize=(9, 4.8), dpi=100)
    for b in values:
        generations, shares = [], []
        with open(f"{folder}/b{b}-start{start}.share") as rows:
            for row in rows:
                g, share = row.strip().split(",")
                generations.append(int(g))
                shares.append(float(share))
        axes.plot(generations, shares, linewidth=0.9, label=f"b = {b}")
    axes.axhline(0.318, color="grey", linestyle="--", linewidth=0.8)
    axes.text(generations[-1] * 0.01, 0.29, "0.318", color="grey", va="top")
    axes.set_xlabel("generation")
    axes.set_ylabel("share of cooperators")
    axes.set_ylim(0, 1)
    axes.set_xlim(1, generations[-1])
    axes.set_title("UC and UD on a 50 x 40 torus: Moore neighbours and self, Maxi Max", fontsize="medium")
    axes.legend(loc="upper left", bbox_to_anchor=(1.01, 1), fontsize="small")
    figure.tight_layout()
    figure.savefig(picture)


if __name__ == "__main__":
    main()
