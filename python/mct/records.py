"""The inputs of a run: the sample (ZONFINP.txt) and the kinetic settings
(relspesial.txt or a TOML settings file), read and checked by the programs'
own readers and range tables."""

import math

from . import _core
from .errors import InputError


class Sample:
    """One sample: every value of ZONFINP.txt by the name of
    docs/parameters.md (L' and A' spelled Lprime and Aprime).

    Sample.read(path) reads a ZONFINP.txt; Sample(**values) takes every
    value by name; sample.replace(**changes) is a copy with some changed.
    Every sample is checked as zonfer checks its input: a value outside its
    range raises InputError with the program's code and text."""

    names = tuple(_core.sample_names())
    _aliases = {"L'": "Lprime", "A'": "Aprime"}
    _optional = {"output_filename": "ZONFINP.txt", "mott_merge": 1}

    def __init__(self, **values):
        record = _core.SampleRecord()
        given = {self._aliases.get(k, k): v for k, v in values.items()}
        unknown = sorted(set(given) - set(self.names))
        if unknown:
            raise TypeError("unknown sample value(s): %s; the values are: %s"
                            % (", ".join(unknown), " ".join(self.names)))
        missing = [n for n in self.names if n not in given and n not in self._optional]
        if missing:
            raise TypeError("missing sample value(s): %s (Sample.read(path).replace(...) "
                            "starts from a file)" % ", ".join(missing))
        for name in self.names:
            value = given.get(name, self._optional.get(name))
            kind = _core.sample_kind(name)
            if kind == "whole" and (isinstance(value, bool) or value != int(value)):
                raise TypeError("%s takes a whole number, not %r" % (name, value))
            try:
                _core.sample_set(record, name, int(value) if kind == "whole" else value)
            except RuntimeError:  # a value of the wrong kind
                raise TypeError("%s takes a %s, not %r" % (
                    name, "text" if kind == "text" else "number", value)) from None
        self._record = self._judged(record)

    @staticmethod
    def _judged(record):
        judged, code, message = _core.sample_judge(record)
        if judged is None:
            raise InputError(code, message)
        return judged

    @classmethod
    def read(cls, path):
        """The sample of a ZONFINP.txt."""
        record, code, message = _core.sample_read(str(path))
        if record is None:
            raise InputError(code, message)
        sample = cls.__new__(cls)
        sample._record = record
        return sample

    def replace(self, **changes):
        """A copy with the values given changed (checked as a new sample)."""
        return Sample(**{**self.to_dict(), **changes})

    def to_dict(self):
        return {n: _core.sample_get(self._record, n) for n in self.names}

    def write(self, path):
        """Writes ZONFINP.txt (the preparation program's layout)."""
        if not _core.sample_write(self._record, str(path)):
            raise OSError("%s cannot be written" % path)

    def __getattr__(self, name):
        if name.startswith("_"):
            raise AttributeError(name)
        try:
            return _core.sample_get(self._record, self._aliases.get(name, name))
        except KeyError as e:
            raise AttributeError(str(e)) from None

    def __eq__(self, other):
        return isinstance(other, Sample) and self.to_dict() == other.to_dict()

    def __repr__(self):
        d = self.to_dict()
        return "Sample(%s: xc=%g, Ds=%g, As=%g, ...)" % (d["Sample"], d["xc"], d["Ds"], d["As"])


def _toml_value(name, v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, str):
        return '"%s"' % v.replace("\\", "\\\\").replace('"', '\\"')
    if isinstance(v, int):
        return str(v)
    if isinstance(v, float):
        # TOML spells the values that are no numbers; the reader refuses them.
        if math.isnan(v):
            return "nan"
        if math.isinf(v):
            return "inf" if v > 0 else "-inf"
        return repr(v)
    raise TypeError("settings value %s = %r is no number, text or switch" % (name, v))


class Settings:
    """The kinetic settings of kostamu: Settings.read(path) from a
    relspesial.txt or a TOML settings file (*.toml), Settings(**values) by the
    TOML keys of docs/settings.md (every key absent keeps its default). The
    programs' checks hold: a key unknown or out of range raises InputError
    with kostamu's text."""

    # The files a settings record names play no part in memory.
    _files = {"drive": "C", "input": "m", "output": "mk"}

    def __init__(self, **values):
        body = {**self._files, **values}
        text = "".join("%s = %s\n" % (k, _toml_value(k, v)) for k, v in body.items())
        record, code, message = _core.settings_parse_toml(text, "Settings")
        if record is None:
            raise InputError(code, message)
        self._record = record

    @classmethod
    def read(cls, path):
        record, code, message = _core.settings_read(str(path))
        if record is None:
            raise InputError(code, message)
        settings = cls.__new__(cls)
        settings._record = record
        return settings

    def to_toml(self):
        """The TOML settings file of these settings (kostamu --settings reads it)."""
        return _core.settings_toml(self._record)

    def to_dict(self):
        import tomllib
        return tomllib.loads(self.to_toml())

    def replace(self, **changes):
        d = self.to_dict()
        for k in self._files:
            d.pop(k, None)
        return Settings(**{**d, **changes})

    def write(self, path):
        """Writes relspesial.txt."""
        if not _core.settings_write(self._record, str(path)):
            raise OSError("%s cannot be written" % path)

    def __getattr__(self, name):
        if name.startswith("_"):
            raise AttributeError(name)
        d = self.to_dict()
        if name not in d:
            raise AttributeError(name)
        return d[name]

    def __repr__(self):
        return "Settings(%s)" % ", ".join("%s=%r" % kv for kv in self.to_dict().items())
