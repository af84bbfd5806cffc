"""Samples and settings from Python: read, made by name and checked by the
programs' own readers and ranges, with the programs' codes and texts."""

import os

import pytest

import mct
from conftest import EXAMPLE, run_program


def example_sample():
    return mct.Sample.read(os.path.join(EXAMPLE, "ZONFINP.txt"))


def test_a_sample_made_by_name_is_the_sample_read_and_survives_its_file(tmp_path):
    read = example_sample()
    made = mct.Sample(**read.to_dict())
    assert made == read
    assert read.xc == 0.22 and read.Lprime == read.to_dict()["Lprime"]
    made.write(tmp_path / "ZONFINP.txt")
    assert mct.Sample.read(tmp_path / "ZONFINP.txt") == read
    assert read.replace(Ds=2e15).Ds == 2e15 and read.Ds != 2e15


# A value zonfer refuses: the same exit code, and the text zonfer prints.
@pytest.mark.parametrize("change, code, text", [
    ({"xc": 1.5}, 1, "xc = 1.5 lies outside [0, 1]"),
    ({"Ds": -1.0}, 1, "Ds = -1 lies outside [0, 1e+21]"),
    ({"pri": 1.0}, 7, "'pri'"),
    ({"eDp10": 0.01}, 6, "'edp10'"),
])
def test_a_sample_outside_the_accepted_input_is_refused_as_zonfer_refuses_it(
        tmp_path, change, code, text):
    base = example_sample()
    with pytest.raises(mct.InputError) as e:
        base.replace(**change)
    assert e.value.code == code and text in e.value.message

    # zonfer on the same sample file: the same code and text (the text names
    # the file by its path, the exception by its name).
    bad = base.to_dict()
    bad.update(change)
    record = mct.Sample.__new__(mct.Sample)
    record._record = mct._core.SampleRecord()
    for name, value in bad.items():
        mct._core.sample_set(record._record, name, value)
    record.write(tmp_path / "ZONFINP.txt")
    (tmp_path / "ZULTEMPR.txt").write_text("2 300 200\n")
    z_code, z_out, _ = run_program("zonfer", ["c", "m", "n", "n", "0", "0", "nom"], tmp_path, "\n")
    assert z_code == code
    reason = e.value.message.split("ZONFINP.txt: ", 1)[-1].strip()
    assert reason in z_out


def test_names_that_are_no_sample_value_or_missing_values_are_refused():
    values = example_sample().to_dict()
    with pytest.raises(TypeError, match="unknown sample value.*Dss"):
        mct.Sample(**values, Dss=1e15)
    del values["xc"]
    with pytest.raises(TypeError, match="missing sample value.*xc"):
        mct.Sample(**values)


def test_settings_by_name_read_and_through_toml_are_the_same_settings(tmp_path):
    read = mct.Settings.read(os.path.join(EXAMPLE, "relspesial.txt"))
    toml = tmp_path / "run.toml"
    toml.write_text(read.to_toml())
    assert mct.Settings.read(toml).to_dict() == read.to_dict()
    assert mct.Settings(B=0.5, tab="acou").B == 0.5
    assert mct.Settings(tab="acou").tab == "ACOU"
    assert read.replace(dedis=3.0).dedis == 3.0


@pytest.mark.parametrize("values, key", [
    ({"B": 1000.0}, "B"),
    ({"phbo": "PARTIAL"}, "phbo"),
    ({"dedsi": 2.0}, "dedsi"),
])
def test_settings_kostamu_refuses_are_refused_with_its_text(tmp_path, values, key):
    with pytest.raises(mct.InputError) as e:
        mct.Settings(**values)
    assert e.value.code == 1 and key in e.value.message
    # kostamu --settings with the same key: exit 1 and the same reason.
    (tmp_path / "m_ALL.txt").write_text("")
    lines = ['drive = "C"', 'input = "m"', 'output = "mk"']
    lines += ["%s = %s" % (k, repr(v).replace("'", '"')) for k, v in values.items()]
    (tmp_path / "run.toml").write_text("\n".join(lines) + "\n")
    k_code, k_out, _ = run_program("kostamu", ["--settings", "run.toml"], tmp_path)
    assert k_code == 1
    reason = e.value.message.split("cannot be used: ", 1)[1].strip()
    assert reason in k_out
