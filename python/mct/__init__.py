"""mct: the Cd_x Hg_1-x Te model of the suite and its Hall fit from Python.

    import mct
    sample = mct.Sample.read("run/ZONFINP.txt")
    settings = mct.Settings.read("run/relspesial.txt")
    r = mct.solve(sample.replace(xc=0.21), [300, 200, 100, 77], settings)
    r["R_H_cm3_per_C"], r.to_frame()
    fit = mct.fit("run", "measured.txt", vary=["Ds", "As"])
    fit.values, fit.stderrs, fit.covariance, fit.chi2_dof, fit.write("run/fit")
    table = mct.fit_many("manifest.toml")          # on a Dask cluster

The numbers are those of the programs on the same inputs (the same library,
the same file texts); the columns carry the names and units of mctexport.
"""

from ._core import version as __version__
from .batch import fit_many, load_manifest
from .errors import (ChargeBalanceError, FitError, GapClosedError, HoleWeightError, InputError,
                     ModelStop, NotFiniteError, StopError)
from .fitting import FitResult, JointFitResult, fit, fit_samples
from .records import Sample, Settings
from .solve import Result, read_run, solve

__all__ = ["ChargeBalanceError", "FitError", "FitResult", "GapClosedError", "HoleWeightError",
           "InputError", "JointFitResult", "ModelStop", "NotFiniteError", "Result", "Sample",
           "Settings", "StopError", "fit", "fit_many", "fit_samples", "load_manifest",
           "read_run", "solve"]
