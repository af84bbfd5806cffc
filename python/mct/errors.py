"""Stops of the model as Python exceptions.

Where a program of the suite would end, mct raises: the exception carries the
program's exit code and its console text, and for a solve the rows of the
temperatures finished before the stop.
"""


class StopError(Exception):
    """A run that cannot go on: exit code and text of the program."""

    def __init__(self, code, message, rows=None):
        super().__init__(message.strip())
        self.code = code
        self.message = message
        # The columns of the temperatures done before the stop (a dict of
        # NumPy arrays, empty when the first temperature stopped).
        self.rows = rows if rows is not None else {}

    def to_frame(self):
        """The rows before the stop as a pandas DataFrame."""
        import pandas
        return pandas.DataFrame(self.rows)


class InputError(StopError, ValueError):
    """An input the programs refuse before computing anything: a value outside
    its range (exit 1), pri (7), eDp10 (6), temperatures not strictly
    decreasing (55, 56) or outside (0, 1000] K (1), a settings value or name."""


class ModelStop(StopError):
    """The model gives out at a temperature of the run."""


class GapClosedError(ModelStop):
    """The band gap closes at a temperature (exit -11111): a semimetal, where
    the Kane model of the bands does not hold."""


class ChargeBalanceError(ModelStop):
    """No Fermi level balances the charges (exit 12)."""


class HoleWeightError(ModelStop):
    """The Kane weight of a hole band is not positive (exit 200)."""


class NotFiniteError(ModelStop):
    """A quantity of a temperature is no finite number, or the screening does
    not settle (exit 1)."""


class FitError(Exception):
    """hallfit refused its inputs or could not fit (exit 1): the message is
    the one the command line prints."""

    def __init__(self, code, message, log=""):
        super().__init__(message.strip())
        self.code = code
        self.message = message
        self.log = log


_MODEL_STOPS = {-11111: GapClosedError, 12: ChargeBalanceError, 200: HoleWeightError,
                1: NotFiniteError}


def model_stop(code, message, rows=None):
    """The exception of a stop of the model (the inputs were accepted)."""
    return _MODEL_STOPS.get(code, ModelStop)(code, message, rows)
