"""mct.fit_many and hallfit-batch on a local Dask cluster: one task per
sample, a failing sample in the table without stopping the others, and a
restart that skips the fits already done."""

import os
import subprocess
import sys

import pandas

import mct
from conftest import BIN, make_run_dir

MANIFEST = """
[defaults]
vary = ["Ds"]
max_iterations = 2

[[fit]]
dir = "a"
measured = "a/measured.txt"

[[fit]]
dir = "b"
measured = "b/measured.txt"
bounds = { Ds = [1e14, 1e17] }

[[fit]]
name = "c-as"
dir = "c"
measured = "c/measured.txt"
vary = ["As"]

[[fit]]
dir = "broken"
measured = "broken/measured.txt"
"""


def test_fit_many_reports_a_broken_sample_and_a_restart_skips_finished_fits(tmp_path):
    from distributed import Client, LocalCluster
    for name in ("a", "b", "c", "broken"):
        make_run_dir(tmp_path / name)
    # A measured point at a temperature given twice: hallfit refuses the file.
    good = (tmp_path / "broken" / "measured.txt").read_text()
    (tmp_path / "broken" / "measured.txt").write_text(good + "77;-1.9e+03;4.7e+01\n")
    manifest = tmp_path / "batch.toml"
    manifest.write_text(MANIFEST)

    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        table = mct.fit_many(manifest, client=client)
    assert list(table["name"]) == ["a", "b", "c-as", "broken"]
    status = dict(zip(table["name"], table["status"]))
    assert status["broken"] == "failed" and status["a"] != "failed"
    assert all(s in ("fitted", "not converged") for n, s in status.items() if n != "broken")
    broken = table.set_index("name").loc["broken"]
    assert "twice" in broken["message"]
    assert table.set_index("name").loc["c-as", "value_As"] > 0
    fitted = {n: os.path.getmtime(tmp_path / n / "fit" / "fit.json") for n in ("a", "b", "c")}

    # The broken file mended, the batch again through its command: the three
    # fits of unchanged inputs are skipped, the mended one is fitted.
    (tmp_path / "broken" / "measured.txt").write_text(good)
    p = subprocess.run([sys.executable, os.path.join(BIN, "python", "hallfit-batch"),
                        str(manifest), "--workers", "2"], capture_output=True, text=True,
                       timeout=600)
    assert p.returncode == 0, p.stdout + p.stderr
    again = pandas.read_csv(tmp_path / "batch_results.csv")
    status = dict(zip(again["name"], again["status"]))
    assert [status[n] for n in ("a", "b", "c-as")] == ["skipped"] * 3
    assert status["broken"] in ("fitted", "not converged")
    assert {n: os.path.getmtime(tmp_path / n / "fit" / "fit.json") for n in fitted} == fitted
    assert list(again["value_Ds"][:2]) == list(table["value_Ds"][:2])
