"""mct.solve: the numbers of zonfer and kostamu on the same inputs, and their
stops as exceptions."""

import csv
import glob
import math
import os

import numpy
import pytest

import mct
from conftest import run_program

TEMPERATURES = [300.0, 150.0, 77.0]


def exported_columns(directory):
    """Every column of the CSV files mctexport writes of a run directory."""
    columns = {}
    for path in sorted(glob.glob(os.path.join(directory, "csv", "*.csv"))):
        with open(path, newline="") as f:
            rows = list(csv.reader(f))
        for k, name in enumerate(rows[0]):
            values = [float(r[k]) if r[k] else math.nan for r in rows[1:]]
            columns.setdefault(os.path.basename(path), {})[name] = values
    return columns


def test_solve_gives_the_numbers_of_the_programs_files(run_dir):
    sample = mct.Sample.read(os.path.join(run_dir, "ZONFINP.txt"))
    settings = mct.Settings.read(os.path.join(run_dir, "relspesial.txt"))
    result = mct.solve(sample, TEMPERATURES, settings)

    with open(os.path.join(run_dir, "ZULTEMPR.txt"), "w") as f:
        f.write("3 300 150 77\n")
    args = ["c", "m", "n", "n", "0", "0", "nom"]
    assert run_program("zonfer", args, run_dir, "\n")[0] == 0
    assert run_program("kostamu", ["c", "y"], run_dir, "\n")[0] == 0
    os.mkdir(os.path.join(run_dir, "csv"))
    assert run_program("mctexport", [run_dir, "--out", os.path.join(run_dir, "csv")],
                       run_dir)[0] == 0
    files = exported_columns(run_dir)
    # Every column of the solver's all-data file, then of rzulplot0.txt, as
    # the export gives them: a name several files hold is the first file's.
    seen = set()
    for name in ("m_ALL.csv", "rzulplot0_hall.csv", "rzulplot0_mobility.csv", "mk.csv"):
        for column, values in files[name].items():
            if column not in seen:
                numpy.testing.assert_array_equal(result[column], values, err_msg=column)
            seen.add(column)
    assert numpy.isfinite(result["R_H_cm3_per_C"]).all()
    assert (result["R_H_cm3_per_C"] < 0).all()  # an n-type sample
    assert list(result.to_frame()["T_K"]) == TEMPERATURES
    # The run directory read back: the same columns.
    back = mct.read_run(run_dir)
    for column in result:
        numpy.testing.assert_array_equal(back[column], result[column], err_msg=column)


def test_solve_on_two_threads_gives_the_numbers_of_one(run_dir):
    sample = mct.Sample.read(os.path.join(run_dir, "ZONFINP.txt"))
    one = mct.solve(sample, TEMPERATURES)
    two = mct.solve(sample, TEMPERATURES, threads=2)
    assert one.keys() == two.keys()
    for column in one:
        numpy.testing.assert_array_equal(one[column], two[column], err_msg=column)


# Inputs zonfer refuses before it computes anything: InputError, its code.
@pytest.mark.parametrize("temperatures, code", [
    ([200, 300], 55),
    ([300, 200, 250], 56),
    ([1200, 300], 1),
    ([], 1),
])
def test_temperatures_zonfer_refuses_raise_input_error(run_dir, temperatures, code):
    sample = mct.Sample.read(os.path.join(run_dir, "ZONFINP.txt"))
    with pytest.raises(mct.InputError) as e:
        mct.solve(sample, temperatures)
    assert e.value.code == code and e.value.rows == {}


def test_a_gap_that_closes_stops_the_solve_with_the_rows_before_it(run_dir):
    # At x = 0.15 the gap closes on cooling: a semimetal, where the Kane model
    # of the bands does not hold; zonfer ends with -11111.
    sample = mct.Sample.read(os.path.join(run_dir, "ZONFINP.txt")).replace(xc=0.15)
    temperatures = [300, 200, 100, 50, 20, 4.2]
    with pytest.raises(mct.GapClosedError) as e:
        mct.solve(sample, temperatures)
    assert isinstance(e.value, mct.ModelStop) and e.value.code == -11111
    assert "is not positive" in e.value.message
    done = e.value.to_frame()["T_K"].tolist()
    assert 1 <= len(done) < len(temperatures) and done == temperatures[:len(done)]


def test_fields_are_the_columns_of_kostamus_field_table(run_dir):
    # The same inputs through zonfer and kostamu with a field list: every value
    # of <output>_fields.csv, one row per temperature and field, in order.
    fields = [0.1, 2.5]
    with open(os.path.join(run_dir, "relspesial.txt"), "a") as f:
        f.write("fields 0.1 2.5\n")
    sample = mct.Sample.read(os.path.join(run_dir, "ZONFINP.txt"))
    settings = mct.Settings.read(os.path.join(run_dir, "relspesial.txt"))
    result = mct.solve(sample, TEMPERATURES, settings, fields=fields)

    with open(os.path.join(run_dir, "ZULTEMPR.txt"), "w") as f:
        f.write("3 300 150 77\n")
    assert run_program("zonfer", ["c", "m", "n", "n", "0", "0", "nom"], run_dir, "\n")[0] == 0
    assert run_program("kostamu", ["c", "y"], run_dir, "\n")[0] == 0
    with open(os.path.join(run_dir, "mk_fields.csv"), newline="") as f:
        rows = list(csv.reader(f))
    assert len(rows) == 1 + len(TEMPERATURES) * len(fields)
    assert list(result.fields) == rows[0]
    for k, name in enumerate(rows[0]):
        table = numpy.array([float(r[k]) for r in rows[1:]])
        assert result.fields[name].shape == (len(TEMPERATURES), len(fields))
        numpy.testing.assert_array_equal(result.fields[name].ravel(), table, err_msg=name)
    # The field table at kostamu's single field is the results file's R_H.
    single = mct.solve(sample, TEMPERATURES, settings, fields=[settings.B])
    numpy.testing.assert_allclose(single.fields["R_H_cm3_per_C"][:, 0],
                                  single["R_H_cm3_per_C"], rtol=1e-6)
