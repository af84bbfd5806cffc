"""Shared pieces of the tests of the Python package mct: the source and build
trees (from CTest's environment), the example run directory, the programs."""

import os
import shutil
import subprocess

import pytest

SOURCE = os.environ.get("MCT_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
BIN = os.environ.get("MCT_BIN_DIR", os.path.join(SOURCE, "build"))
EXAMPLE = os.path.join(SOURCE, "examples", "hallfit")

# Four points of the n-type example's measured file (the sample with Ds =
# 5e15 and As = 1e15 cm^-3, 2 % noise): enough for a fit of Ds, quick to run.
MEASURED_N = """# T, K; R_H, cm^3/C; sigma, 1/(Ohm cm)
300;-3.46489e+02;2.63094e+01
200;-1.26213e+03;1.59395e+01
130;-2.07919e+03;2.24944e+01
77;-1.88796e+03;4.71596e+01
"""


def run_program(name, args, cwd, stdin=""):
    """A program of the build run with drive C in cwd: (exit code, stdout, stderr)."""
    env = dict(os.environ, MCT_DRIVE_C=str(cwd))
    p = subprocess.run([os.path.join(BIN, name)] + list(args), cwd=cwd, input=stdin,
                       capture_output=True, text=True, env=env, timeout=600)
    return p.returncode, p.stdout, p.stderr


def make_run_dir(path):
    """An n-type run directory (ZONFINP.txt, relspesial.txt) and its measured
    points (measured.txt) in path."""
    os.makedirs(path, exist_ok=True)
    for f in ("ZONFINP.txt", "relspesial.txt"):
        shutil.copy(os.path.join(EXAMPLE, f), os.path.join(path, f))
    with open(os.path.join(path, "measured.txt"), "w") as f:
        f.write(MEASURED_N)
    return str(path)


@pytest.fixture
def run_dir(tmp_path):
    return make_run_dir(tmp_path / "run")
