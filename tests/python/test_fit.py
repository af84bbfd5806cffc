"""mct.fit: hallfit in this process, its FITDIR and numbers."""

import filecmp
import json
import os

import numpy
import pytest

import mct
from conftest import run_program

# A short fit: one value, four points, three iterations.
ARGS = ["--vary", "Ds", "--max-iterations", "3", "--threads", "2"]


def same_tree(a, b):
    cmp = filecmp.dircmp(a, b)
    return (not cmp.left_only and not cmp.right_only and not cmp.diff_files and
            not cmp.funny_files and all(same_tree(os.path.join(a, d), os.path.join(b, d))
                                        for d in cmp.common_dirs))


def test_fit_gives_the_fitdir_of_the_command_line(run_dir, tmp_path):
    measured = os.path.join(run_dir, "measured.txt")
    code, _, err = run_program("hallfit", [run_dir, measured, "--out", str(tmp_path / "cli")] + ARGS,
                               tmp_path)
    assert code in (0, 3), err
    fit = mct.fit(run_dir, measured, vary=["Ds"], out=tmp_path / "py", max_iterations=3,
                  threads=2)
    assert same_tree(tmp_path / "cli", tmp_path / "py")
    with open(tmp_path / "cli" / "fit.json") as f:
        report = json.load(f)
    assert fit.values["Ds"] == report["parameters"]["Ds"]["value"]
    assert fit.covariance[0, 0] == pytest.approx(report["parameters"]["Ds"]["stderr"] ** 2)
    assert fit.chi2_dof == report["chi2_dof"] and fit.converged == (code == 0)
    assert len(fit.points) == 4 and "hallfit: fitting 1 parameter(s)" in fit.log
    # The curve is the fitted run at the measured temperatures.
    numpy.testing.assert_array_equal(fit.curve["T_K"], [300, 200, 130, 77])
    numpy.testing.assert_allclose(fit.curve["R_H_cm3_per_C"],
                                  [p["R_H_computed"] for p in fit.points], rtol=1e-6)
    assert fit.sample.Ds == fit.values["Ds"]
    fit.write(tmp_path / "copy")
    assert same_tree(tmp_path / "cli", tmp_path / "copy")


def test_a_fit_hallfit_refuses_raises_its_message(run_dir, tmp_path):
    measured = os.path.join(run_dir, "measured.txt")
    code, _, err = run_program("hallfit", [run_dir, measured, "--vary", "Dss"], tmp_path)
    with pytest.raises(mct.FitError) as e:
        mct.fit(run_dir, measured, vary=["Dss"])
    assert e.value.code == code == 1
    assert "unknown parameter" in e.value.message
    assert err.strip() == "hallfit: " + e.value.message.strip()


SAMPLES = """[shared]
dedis = { start = 3.0, bounds = [0.5, 20.0] }

[[sample]]
name = "a"
dir = "a"
measured = "a/measured.txt"
vary = ["Ds"]

[[sample]]
name = "b"
dir = "b"
measured = "b/measured.txt"
vary = ["Ds"]
"""


def test_fit_samples_gives_the_joint_fitdir_of_the_command_line(tmp_path):
    from conftest import make_run_dir
    make_run_dir(tmp_path / "a")
    make_run_dir(tmp_path / "b")
    (tmp_path / "s.toml").write_text(SAMPLES)
    args = ["--samples", "s.toml", "--max-iterations", "2", "--threads", "2"]
    code, _, err = run_program("hallfit", args + ["--out", "cli"], tmp_path)
    assert code in (0, 3), err
    cwd = os.getcwd()
    os.chdir(tmp_path)  # the samples file by the same relative path as above
    try:
        joint = mct.fit_samples("s.toml", out="py", max_iterations=2, threads=2)
    finally:
        os.chdir(cwd)
    assert same_tree(tmp_path / "cli", tmp_path / "py")
    report = joint.report
    assert joint.names == report["correlation"]["names"] and len(joint.names) == 3
    assert joint.shared["dedis"] == report["shared"]["dedis"]["value"]
    assert joint.covariance[2, 2] == pytest.approx(report["shared"]["dedis"]["stderr"] ** 2)
    a = report["samples"][0]
    assert joint.samples["a"].values["Ds"] == a["parameters"]["Ds"]["value"]
    assert joint.covariance[0, 0] == pytest.approx(a["parameters"]["Ds"]["stderr"] ** 2)
