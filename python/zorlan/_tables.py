"""The runner's CSV tables as columns: a dict of numpy arrays, or a pandas DataFrame."""
import csv
import io

import numpy as np

try:
    import pandas
except ImportError:  # the tables stay dicts of arrays
    pandas = None


def _column(texts):
    """Whole numbers as integers, other numbers as floats (an empty field as NaN), else text."""
    try:
        return np.array([int(t) for t in texts], dtype=np.int64)
    except (ValueError, OverflowError):
        pass
    try:
        return np.array([int(t) for t in texts], dtype=np.uint64)
    except (ValueError, OverflowError):
        pass
    try:
        return np.array([float(t) if t else np.nan for t in texts], dtype=np.float64)
    except ValueError:
        return np.array(texts, dtype=str)


def _unique(header):
    """A name the header already holds takes ".1", ".2", ... as pandas names it: a sweep of
    --mutations has that setting's column and the stats' mutations."""
    names = []
    for name in header:
        given, n = name, 0
        while name in names:
            n += 1
            name = f"{given}.{n}"
        names.append(name)
    return names


def columns(text):
    """The columns of a CSV table under its header, in the header's order."""
    rows = list(csv.reader(io.StringIO(text)))
    header, body = _unique(rows[0]), rows[1:]
    return {name: _column([row[i] for row in body]) for i, name in enumerate(header)}


def table(text, frame=None):
    """A DataFrame when pandas imports (and `frame` is not False), else a dict of arrays."""
    data = columns(text)
    if frame is None:
        frame = pandas is not None
    return pandas.DataFrame(data) if frame else data
