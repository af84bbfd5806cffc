#!/usr/bin/python3
"""Builds the calibration set of the kinetic scattering constants.

One run directory per sample (ZONFINP.txt and ZULTEMPR.txt from quorin's job
file, relspesial.txt with the present default constants, measured.txt with
standard deviations) and the samples file of a joint fit over all of them
(hallfit --samples). Three kinds of sample:

  ref_*   published n-type samples, one temperature each
          (data/reference/electrons-single-temperature.csv): the Hall density
          n_H and the Hall mobility mu_H become R_H = -1/(e n_H) and
          sigma = e n_H mu_H. The donors Ds are the sample's own value; the
          compensation As/Ds is held at COMPENSATION (the samples' acceptor
          densities were not published; good bulk material of those years was
          compensated by some ten per cent).
  rosb_*  the electron mobility relation of Rosbeck, Starr, Price and Riley,
          J. Appl. Phys. 53, 6430 (1982), for 0.2 <= x <= 0.6 and T >= 50 K,
          mu = 9e8 s / T^(2r), s = (0.2/x)^7.5, r = (0.2/x)^0.6, at
          Nd - Na = 1e15 cm^-3 with As = Nd/100 (doping held): the measured
          sigma is mu / |R_H| with the model's own R_H, whose standard
          deviation is wide, so that only the mobility weighs.
  hole_*  heavy holes at 77 K, x = 0.22: published Hall mobilities of p-type
          material lie between about 300 and 700 cm^2/(V s) and fall as the
          acceptor density rises (data/reference/holes-77K.csv, README there):
          the set asks for a smooth line through that range, 600, 460 and 320
          cm^2/(V s) at As = 1e15, 1e16 and 1e17 cm^-3, each with 25 %.
          sigma = e p_hh mu with the model's own heavy-hole density.

Usage: calibration/make_set.py BUILD_DIR OUT_DIR
(quorin, zonfer, kostamu and mctexport built in BUILD_DIR).
"""

import csv
import math
import os
import shutil
import subprocess
import sys

E = 1.602176634e-19
COMPENSATION = 0.1
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

ROSBECK_X = [0.20, 0.22, 0.25, 0.30, 0.40]
ROSBECK_T = [300.0, 200.0, 150.0, 100.0, 77.0, 50.0]
HOLES = [(1e15, 600.0), (1e16, 460.0), (1e17, 320.0)]


def rosbeck(x, T):
    s = (0.2 / x) ** 7.5
    r = (0.2 / x) ** 0.6
    return 9e8 * s / T ** (2 * r)


def job_text(name, x, temps, Ds, As):
    """quorin's job file of the n-type template with this sample, unsmeared."""
    with open(os.path.join(ROOT, "examples/n-type/ZULJOB.txt"), "rb") as f:
        lines = f.read().decode("cp1251").split("\n")
    out = []
    for i, l in enumerate(lines):
        if "---sample_definition" in l:
            l = "%-35s---sample_definition" % name
        elif "---nt_and_temperature_array" in l:
            l = "%d        ---nt_and_temperature_array---" % len(temps)
        elif i > 0 and "---nt_and_temperature_array" in lines[i - 1]:
            l = " ".join("%.4f" % t for t in temps) + " "
        elif "---xc" in l:
            l = "%.6f                    ---xc" % x
        elif "---Ds,As,Dd,Ad" in l:
            l = "%.4e %.4e 0.0000e+00 0.0000e+00         ---Ds,As,Dd,Ad" % (Ds, As)
        elif "---gDEF_gk_limit" in l:
            l = "1.000000e+10         ---gDEF_gk_limit"
        elif "---gDEF_zw_limit" in l:
            l = "1.000000e+10         ---gDEF_zw_limit"
        out.append(l)
    return "\n".join(out).encode("cp1251")


def run(cmd, cwd):
    env = dict(os.environ, MCT_DRIVE_C=cwd, LC_ALL="C")
    r = subprocess.run(cmd, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if r.returncode != 0:
        sys.exit("%s in %s failed (%d):\n%s" % (cmd[0], cwd, r.returncode, r.stdout.decode()))


def prepare(build, d, name, x, temps, Ds, As):
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "ZULJOB.txt"), "wb") as f:
        f.write(job_text(name, x, temps, Ds, As))
    shutil.copy(os.path.join(ROOT, "examples/n-type/relspesial.txt"), d)
    run([os.path.join(build, "quorin"), "f", "c"], d)
    os.remove(os.path.join(d, "ZULJOB.txt"))


def model_rows(build, d):
    """R_H, sigma0 and the heavy-hole density of the model at the present constants."""
    tmp = os.path.join(d, "start")
    os.makedirs(tmp, exist_ok=True)
    for f in ("ZONFINP.txt", "ZULTEMPR.txt", "relspesial.txt"):
        shutil.copy(os.path.join(d, f), tmp)
    run([os.path.join(build, "zonfer"), "-q", "c", "m", "n", "n", "0", "0", "nom"], tmp)
    run([os.path.join(build, "kostamu"), "c", "y", "--accurate", "-q"], tmp)
    run([os.path.join(build, "mctexport"), "."], tmp)
    rows = {}
    with open(os.path.join(tmp, "rzulplot0_hall.csv")) as f:
        for r in csv.DictReader(f):
            rows[float(r["T_K"])] = {"R_H": float(r["R_H_cm3_per_C"]),
                                      "sigma": float(r["sigma0_S_per_cm"])}
    with open(os.path.join(tmp, "rzulplot0_mobility.csv")) as f:
        for r in csv.DictReader(f):
            rows[float(r["T_K"])]["p_hh"] = float(r["p_hh_mobile_per_cm3"])
    shutil.rmtree(tmp)
    return rows


def write_measured(d, header, points):
    with open(os.path.join(d, "measured.txt"), "w") as f:
        f.write(header)
        f.write("# columns: T;R_H;sigma;dR_H;dsigma\n")
        for T, R, s, dR, ds in points:
            f.write("%g;%.6e;%.6e;%.3e;%.3e\n" % (T, R, s, dR, ds))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    samples = []

    with open(os.path.join(ROOT, "data/reference/electrons-single-temperature.csv")) as f:
        for r in csv.DictReader(f):
            name = "ref_" + r["id"]
            x, T = float(r["x"]), float(r["T_K"])
            n, mu = float(r["n_cm3"]), float(r["mu_cm2_Vs"])
            Ds = n / (1 - COMPENSATION)
            d = os.path.join(out, name)
            prepare(build, d, name, x, [T], Ds, COMPENSATION * Ds)
            R = -1 / (E * n)
            s = E * n * mu
            write_measured(d, "# %s\n# n_H = %g cm^-3, mu_H = %g cm^2/(V s) at %g K, x = %g\n"
                           % (r["source"], n, mu, T, x), [(T, R, s, 0.05 * abs(R), 0.10 * s)])
            samples.append((name, ["Ds"], "published sample, n_H 5 %, mu_H 10 %"))

    for x in ROSBECK_X:
        name = "rosb_x%03d" % round(1000 * x)
        d = os.path.join(out, name)
        Nd = 1e15 / 0.99
        prepare(build, d, name, x, ROSBECK_T, Nd, Nd / 100)
        rows = model_rows(build, d)
        pts = []
        for T in ROSBECK_T:
            R = rows[T]["R_H"]
            s = rosbeck(x, T) / abs(R)
            pts.append((T, R, s, 0.3 * abs(R), 0.10 * s))
        write_measured(d, "# Rosbeck et al., J. Appl. Phys. 53, 6430 (1982): mu_H at x = %g, "
                       "Nd - Na = 1e15 cm^-3;\n# R_H is the model's own (wide), sigma = mu / |R_H|\n"
                       % x, pts)
        samples.append((name, [], "Rosbeck relation, mu 10 %"))

    for As, mu in HOLES:
        name = "hole_As%.0e" % As
        name = name.replace("+", "")
        d = os.path.join(out, name)
        prepare(build, d, name, 0.22, [77.0], 1e13, As)
        rows = model_rows(build, d)
        R = rows[77.0]["R_H"]
        s = E * rows[77.0]["p_hh"] * mu
        write_measured(d, "# heavy holes at 77 K, x = 0.22, As = %g: mu = %g cm^2/(V s), a line "
                       "through the published range 300-700\n# R_H is the model's own (wide), "
                       "sigma = e p_hh mu\n" % (As, mu), [(77.0, R, s, 0.3 * abs(R), 0.25 * s)])
        samples.append((name, [], "published heavy-hole range, mu 25 %"))

    with open(os.path.join(out, "samples.toml"), "w") as f:
        f.write("# The calibration set of the scattering constants (calibration/make_set.py).\n\n")
        f.write("[shared]\n")
        f.write("@SHARED@\n\n")
        for name, vary, what in samples:
            f.write("# %s\n[[sample]]\nname = \"%s\"\ndir = \"%s\"\nmeasured = \"%s/measured.txt\"\n"
                    "vary = [%s]\n\n" % (what, name, name, name,
                                         ", ".join('"%s"' % v for v in vary)))


if __name__ == "__main__":
    main()
