"""The in-memory road: solver and kinetics of a sample at a list of
temperatures, the columns named with their units as the CSV export names
them."""

import numpy

from . import _core
from .errors import InputError, model_stop
from .records import Settings

# The tables of a run, in the order in which a name that several hold is
# taken: every value of the solver's all-data block, the two tables of
# rzulplot0.txt (7 significant digits), kostamu's results file (4 digits), and
# the solver's chosen table.
_ORDER = ("all-data", "Hall summary", "mobility summary", "kinetic results")


def _rank(table):
    for i, prefix in enumerate(_ORDER):
        if table["kind"].startswith(prefix):
            return i
    return len(_ORDER)


def merge_tables(tables):
    """One dict of columns from the tables of a run: T_K first, then every
    name once, taken from the first table (in the order above) that holds it."""
    columns = {}
    for table in sorted(tables, key=_rank):
        for name, values in zip(table["header"], table["columns"]):
            columns.setdefault(name, values)
    return columns


class Result(dict):
    """The columns of a solve, name (with its unit) to a NumPy array with one
    value per temperature; NaN where the programs write a mark for a value
    that cannot be formed. result.fields holds the values at every magnetic
    field asked for: arrays temperatures x fields named and valued as the
    columns of kostamu's field table <output>_fields.csv (T_K, B_T,
    sigma_xx_S_per_cm, sigma_xy_S_per_cm, rho_xx_Ohm_cm, rho_xy_Ohm_cm,
    R_H_cm3_per_C); NaN at a temperature where no band conducts."""

    def __init__(self, columns, fields=None):
        super().__init__(columns)
        self.fields = fields or {}

    def to_frame(self):
        import pandas
        return pandas.DataFrame(dict(self))


def read_run(directory):
    """The columns of a run directory that the programs left (the same names
    and numbers as mctexport DIR writes)."""
    return Result(merge_tables(_core.read_run_tables(str(directory))))


def solve(sample, temperatures, settings=None, fields=None, threads=1, accurate=False):
    """Solver and kinetics of `sample` at `temperatures` (K, strictly
    decreasing), as zonfer and kostamu compute them from the same inputs.

    settings: a Settings (default: Settings(), the default profile).
    fields: magnetic fields (T) at which the kinetic coefficients are also
    given (result.fields). threads: threads of this one run (the numbers are
    those of one thread). accurate: kostamu --accurate's integrals.

    A stop raises: InputError before anything is computed, a ModelStop
    (GapClosedError, ChargeBalanceError, HoleWeightError, NotFiniteError) at
    the temperature where the model gives out, its .rows the temperatures
    before it. The interpreter is free while the model runs."""
    settings = settings if settings is not None else Settings()
    temperatures = [float(t) for t in numpy.atleast_1d(numpy.asarray(temperatures, dtype=float))]
    fields = [float(b) for b in (fields if fields is not None else [])]
    out = _core.solve(sample._record, temperatures, settings._record, fields, int(threads),
                      bool(accurate))
    if out["tables_error"]:
        raise OSError(out["tables_error"])
    result = Result(merge_tables(out["tables"]), out["fields"])
    if out["stopped"]:
        accepted = _core.temperatures_accepted(temperatures) and \
            _core.sample_judge(sample._record)[0] is not None
        if out["rows"] == 0 and not accepted:
            raise InputError(out["code"], out["message"])
        raise model_stop(out["code"], out["message"], dict(result))
    return result
