"""Every snippet of docs/python.md runs, in order, as one session."""
import re

from conftest import SOURCE

PAGE = SOURCE / "docs" / "python.md"


def snippets():
    return re.findall(r"```python\n(.*?)```", PAGE.read_text(), flags=re.S)


def test_every_snippet_of_the_page_runs(tmp_path, monkeypatch, capsys):
    monkeypatch.chdir(tmp_path)
    # matplotlib's font cache and Dask's configuration and scratch space go here, not home or /tmp
    monkeypatch.setenv("MPLCONFIGDIR", str(tmp_path / "matplotlib"))
    monkeypatch.setenv("DASK_CONFIG", str(tmp_path / "dask"))
    monkeypatch.setenv("DASK_TEMPORARY_DIRECTORY", str(tmp_path))
    session = {"__name__": "__main__"}
    blocks = snippets()
    assert len(blocks) >= 8
    for block in blocks:
        exec(compile(block, str(PAGE), "exec"), session)
    assert (tmp_path / "cooperation.png").stat().st_size > 0 and (tmp_path / "board.png").stat().st_size > 0
    assert session["world"].generation == 110 and session["before"].generation == 105
    assert set(session["final"]["rule"]) == {"maximax", "best"}
    printed = capsys.readouterr().out
    assert "--rule: fastest is not maximax, replicator, best, fermi or death-birth" in printed
    assert "--colour=red is not an option" in printed
