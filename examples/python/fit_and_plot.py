#!/usr/bin/python3
"""The example fits from Python: the bundled measured Hall data of the n- and
the p-type sample (examples/hallfit) loaded with pandas, fitted with mct.fit,
and drawn with matplotlib over the fitted model.

    PYTHONPATH=build/python /usr/bin/python3 examples/python/fit_and_plot.py --out run/python

writes <out>/<sample>/ (the FITDIR of the fit, as hallfit writes it) and
<out>/<sample>.png for each sample.
"""
import argparse
import os

import matplotlib
matplotlib.use("Agg")  # files only, no display
import matplotlib.pyplot as plt  # noqa: E402
import numpy  # noqa: E402
import pandas  # noqa: E402

import mct  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "hallfit")

# The two example fits of the README: the starting sample, its measured file
# and the values fitted.
FITS = {
    "n-type": ("ZONFINP.txt", "measured_n.txt", ["Ds", "As"]),
    "p-type": ("ZONFINP_p.txt", "measured_p.txt", ["As", "xc"]),
}


def read_measured(path):
    """A measured file (T;R_H;sigma, '#' comments) as a DataFrame."""
    return pandas.read_csv(path, sep=";", comment="#", header=None,
                           names=["T_K", "R_H_cm3_per_C", "sigma_S_per_cm"])


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--out", default="run/python", help="directory of the results")
    p.add_argument("--max-iterations", type=int, default=100)
    p.add_argument("--samples", default=",".join(FITS), help="which fits (n-type,p-type)")
    a = p.parse_args()
    os.makedirs(a.out, exist_ok=True)
    settings = mct.Settings.read(os.path.join(DATA, "relspesial.txt"))
    for name in a.samples.split(","):
        sample_file, measured_file, vary = FITS[name]
        measured = read_measured(os.path.join(DATA, measured_file))
        start = mct.Sample.read(os.path.join(DATA, sample_file))
        fit = mct.fit(start, os.path.join(DATA, measured_file), vary=vary, settings=settings,
                      out=os.path.join(a.out, name), max_iterations=a.max_iterations)
        print("%s: %s" % (name, ", ".join("%s = %.4g ± %.2g" % (n, fit.values[n], fit.stderrs[n])
                                          for n in fit.names)))
        print("  chi2/dof = %.3g (%s)" % (fit.chi2_dof, fit.stop))

        # The fitted model on a fine temperature grid between the measured ones.
        T = numpy.geomspace(measured["T_K"].max(), measured["T_K"].min(), 25)
        model = mct.solve(fit.sample, T, fit.settings, threads=2).to_frame()

        fig, (ax_r, ax_s) = plt.subplots(1, 2, figsize=(10, 4))
        ax_r.semilogy(1000 / model["T_K"], abs(model["R_H_cm3_per_C"]), "-", label="model")
        ax_r.semilogy(1000 / measured["T_K"], abs(measured["R_H_cm3_per_C"]), "o",
                      label="measured")
        ax_r.set_xlabel("1000/T (1/K)")
        ax_r.set_ylabel("|R_H| (cm³/C)")
        ax_s.semilogy(1000 / model["T_K"], model["sigma0_S_per_cm"], "-", label="model")
        ax_s.semilogy(1000 / measured["T_K"], measured["sigma_S_per_cm"], "o", label="measured")
        ax_s.set_xlabel("1000/T (1/K)")
        ax_s.set_ylabel("σ (1/(Ω cm))")
        for ax in (ax_r, ax_s):
            ax.legend()
        fig.suptitle("%s: %s" % (name, ", ".join("%s = %.3g" % (n, fit.values[n])
                                                 for n in fit.names)))
        fig.tight_layout()
        fig.savefig(os.path.join(a.out, name + ".png"), dpi=100)
        plt.close(fig)


if __name__ == "__main__":
    main()
