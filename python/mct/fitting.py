"""The Hall fit from Python: hallfit itself, run in this process with the
same options, checks, exit codes and FITDIR as on the command line; the
result read back from FITDIR."""

import json
import os
import shutil
import tempfile
import weakref

import numpy

from . import _core
from .errors import FitError
from .records import Sample, Settings
from .solve import read_run


def _common_args(out, threads, loss, max_iterations):
    args = []
    if out is not None:
        args += ["--out", str(out)]
    if threads:
        args += ["--threads", str(int(threads))]
    if loss is not None:
        args += ["--loss", str(loss)]
    if max_iterations is not None:
        args += ["--max-iterations", str(int(max_iterations))]
    return args


def _run(args):
    code, log, err = _core.hallfit(args)
    if code not in (0, 3):
        raise FitError(code, err.replace("hallfit: ", "", 1) if err.startswith("hallfit: ")
                       else err, log)
    return code, log


class FitResult:
    """A fit as its FITDIR holds it: values, standard errors and covariance
    of the varied parameters (the units of the sample and settings files),
    chi2 per degree of freedom, the measured and computed points, and the
    fitted run (curve: the model's columns at the measured temperatures)."""

    def __init__(self, fitdir, log=""):
        self.fitdir = str(fitdir)
        self.log = log
        with open(os.path.join(self.fitdir, "fit.json"), encoding="utf-8") as f:
            self.report = json.load(f)
        r = self.report
        self.names = list(r["parameter_order"])
        self.values = {n: r["parameters"][n]["value"] for n in self.names}
        self.stderrs = {n: r["parameters"][n]["stderr"] for n in self.names}
        corr = numpy.array([[numpy.nan if c is None else c for c in row]
                            for row in r["correlation"]], dtype=float).reshape(
                                len(self.names), len(self.names))
        se = numpy.array([numpy.nan if self.stderrs[n] is None else self.stderrs[n]
                          for n in self.names], dtype=float)
        self.covariance = corr * numpy.outer(se, se)
        self.chi2 = r["chi2"]
        self.dof = r["dof"]
        self.chi2_dof = r["chi2_dof"]
        self.converged = r["converged"]
        self.stop = r["stop"]
        self.points = r["points"]

    @property
    def sample(self):
        """The fitted sample (FITDIR/ZONFINP.txt)."""
        return Sample.read(os.path.join(self.fitdir, "ZONFINP.txt"))

    @property
    def settings(self):
        """The fitted settings (FITDIR/relspesial.txt)."""
        return Settings.read(os.path.join(self.fitdir, "relspesial.txt"))

    @property
    def curve(self):
        """The fitted run's columns (solve's names) at the measured temperatures."""
        return read_run(self.fitdir)

    def points_frame(self):
        import pandas
        return pandas.DataFrame(self.points)

    def covariance_frame(self):
        import pandas
        return pandas.DataFrame(self.covariance, index=self.names, columns=self.names)

    def write(self, directory):
        """Copies FITDIR to `directory` (replaced whole): the directory the
        command line writes for the same inputs."""
        directory = os.path.abspath(str(directory))
        if directory == os.path.abspath(self.fitdir):
            return
        part = tempfile.mkdtemp(prefix=os.path.basename(directory) + ".part-",
                                dir=os.path.dirname(directory) or ".")
        shutil.rmtree(part)
        shutil.copytree(self.fitdir, part)
        if os.path.exists(directory):
            shutil.rmtree(directory)
        os.rename(part, directory)

    def __repr__(self):
        vals = ", ".join("%s=%.4g" % kv for kv in self.values.items())
        return "FitResult(%s; chi2/dof=%.4g, %s)" % (vals, self.chi2_dof, self.stop)


def _run_dir(run_dir, settings, workdir):
    """The run directory of a fit: a path as it is, or a Sample (with its
    Settings) written as ZONFINP.txt and relspesial.txt into workdir."""
    if isinstance(run_dir, Sample):
        os.makedirs(workdir, exist_ok=True)
        run_dir.write(os.path.join(workdir, "ZONFINP.txt"))
        (settings if settings is not None else Settings()).write(
            os.path.join(workdir, "relspesial.txt"))
        return workdir
    if settings is not None:
        raise TypeError("settings go with a Sample; a run directory holds its relspesial.txt")
    return str(run_dir)


def fit(run_dir, measured, vary, bounds=None, out=None, settings=None, threads=0, loss=None,
        max_iterations=None):
    """Fits the varied parameters of a sample to its measured Hall data, as
    `hallfit DIR MEASURED --vary ... [--bounds ...] [--out FITDIR]` does.

    run_dir: a run directory (ZONFINP.txt and relspesial.txt) or a Sample
    (with settings). measured: the measured file. vary: parameter names.
    bounds: {name: (lo, hi)}. out: FITDIR (default: a temporary one that
    goes with the result; write() copies it). threads: 0 every core. Returns
    a FitResult (also when the fit stops without converging:
    result.converged); raises FitError where hallfit ends with 1."""
    own = tempfile.mkdtemp(prefix="mct-fit-")
    kept = False
    try:
        directory = _run_dir(run_dir, settings, os.path.join(own, "run"))
        if isinstance(vary, str):
            vary = [vary]
        args = [directory, str(measured), "--vary", ",".join(vary)]
        for name, (lo, hi) in (bounds or {}).items():
            args += ["--bounds", "%s=%r:%r" % (name, float(lo), float(hi))]
        target = os.path.join(own, "fit") if out is None else str(out)
        code, log = _run(args + _common_args(target, threads, loss, max_iterations))
        result = _owning(FitResult(target, log), own if out is None else None)
        kept = out is None
        return result
    finally:
        if not kept:
            shutil.rmtree(own, ignore_errors=True)


def _owning(result, temporary):
    """A result whose FITDIR lies in a temporary directory removes it when it goes."""
    if temporary:
        weakref.finalize(result, shutil.rmtree, temporary, True)
    return result


class JointFitResult:
    """A joint fit of a samples file as its FITDIR holds it: the shared
    values, per sample its own FitResult (FITDIR/<name>), the covariance of
    every varied value (order: each sample's own values, then the shared
    ones, as fit.json's correlation names them) and chi2 per degree of
    freedom of the whole problem."""

    def __init__(self, fitdir, log=""):
        self.fitdir = str(fitdir)
        self.log = log
        with open(os.path.join(self.fitdir, "fit.json"), encoding="utf-8") as f:
            self.report = r = json.load(f)
        self.shared = {n: r["shared"][n]["value"] for n in r["shared_order"]}
        self.shared_stderrs = {n: r["shared"][n]["stderr"] for n in r["shared_order"]}
        self.samples = {q["name"]: FitResult(os.path.join(self.fitdir, q["name"]))
                        for q in r["samples"]}
        se = [q["parameters"][n]["stderr"] for q in r["samples"] for n in q["parameter_order"]]
        se += [self.shared_stderrs[n] for n in r["shared_order"]]
        se = numpy.array([numpy.nan if v is None else v for v in se], dtype=float)
        corr = numpy.array([[numpy.nan if c is None else c for c in row]
                            for row in r["correlation"]["matrix"]], dtype=float)
        self.names = list(r["correlation"]["names"])
        self.covariance = corr.reshape(len(se), len(se)) * numpy.outer(se, se)
        self.chi2 = r["chi2"]
        self.dof = r["dof"]
        self.chi2_dof = r["chi2_dof"]
        self.converged = r["converged"]
        self.stop = r["stop"]

    @property
    def curve(self):
        return {name: s.curve for name, s in self.samples.items()}

    write = FitResult.write

    def __repr__(self):
        vals = ", ".join("%s=%.4g" % kv for kv in self.shared.items())
        return "JointFitResult(%d samples; %s; chi2/dof=%.4g, %s)" % (
            len(self.samples), vals, self.chi2_dof, self.stop)


def fit_samples(samples_file, out=None, threads=0, loss=None, max_iterations=None):
    """The joint fit of a samples file, as `hallfit --samples FILE` does;
    a JointFitResult."""
    own = tempfile.mkdtemp(prefix="mct-fit-") if out is None else None
    try:
        target = os.path.join(own, "fit") if own else str(out)
        code, log = _run(["--samples", str(samples_file)] +
                         _common_args(target, threads, loss, max_iterations))
        return _owning(JointFitResult(target, log), own)
    except BaseException:
        if own:
            shutil.rmtree(own, ignore_errors=True)
        raise
