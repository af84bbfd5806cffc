"""Reads every CSV file of a directory back with Python's csv module and checks
that each is one rectangular table under a header of unique names, every field
empty or a finite number, and no sentinel (1e100 or more, 1.11111111e11 and its
decimal multiples) left in it. Then checks that the units agree across files:
R_H * sigma0 of the Hall summary is the R_H*sigma0 column of the mobility
summary (cm^3/C * S/cm = cm^2/(V s)), and kostamu's sigma0 equals the Hall
summary's (both in S/cm).

Usage: python3 read_csv.py DIR      prints "ok N files" or the faults, exit 1
"""
import csv
import glob
import math
import os
import sys


def sentinel(v):
    a = abs(v)
    if a >= 1e100:
        return True
    if a < 1e5:
        return False
    m = a / 10 ** math.floor(math.log10(a))
    return abs(m - 1.11111111) < 1e-6


def load(path, faults):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    name = os.path.basename(path)
    if not rows:
        faults.append(f"{name}: empty")
        return [], []
    header, body = rows[0], rows[1:]
    if len(set(header)) != len(header):
        faults.append(f"{name}: repeated column names")
    if any(not h or h[0].isdigit() for h in header):
        faults.append(f"{name}: a header field is no name: {header}")
    table = []
    for i, r in enumerate(body, start=2):
        if len(r) != len(header):
            faults.append(f"{name}: row {i} has {len(r)} fields, header {len(header)}")
            continue
        vals = []
        for h, x in zip(header, r):
            if x == "":
                vals.append(None)
                continue
            try:
                v = float(x)
            except ValueError:
                faults.append(f"{name}: row {i}, {h}: {x!r} is no number")
                continue
            if not math.isfinite(v) or sentinel(v):
                faults.append(f"{name}: row {i}, {h}: {x} is no value")
            vals.append(v)
        table.append(dict(zip(header, vals)))
    return header, table


def close(a, b, tol):
    return abs(a - b) <= tol * max(abs(a), abs(b))


def main(d):
    faults = []
    tables = {}
    files = sorted(glob.glob(os.path.join(d, "*.csv")))
    for p in files:
        tables[os.path.basename(p)] = load(p, faults)[1]
    hall = tables.get("rzulplot0_hall.csv", [])
    mob = tables.get("rzulplot0_mobility.csv", [])
    for h, m in zip(hall, mob):
        if None in (h["R_H_cm3_per_C"], h["sigma0_S_per_cm"], m["R_H_sigma0_cm2_per_Vs"]):
            continue
        if not close(h["R_H_cm3_per_C"] * h["sigma0_S_per_cm"], m["R_H_sigma0_cm2_per_Vs"], 1e-5):
            faults.append(f"T = {h['T_K']}: R_H*sigma0 differs between the two summaries")
    for name, rows in tables.items():
        if "sigma0_S_per_cm" in (rows[0] if rows else {}) and name.startswith("mk"):
            for k, h in zip(rows, hall):
                if not close(k["sigma0_S_per_cm"], h["sigma0_S_per_cm"], 2e-3):
                    faults.append(f"{name}: sigma0 at {k['T_K']} K is not the summary's")
    for f in faults:
        print(f)
    if not faults:
        print(f"ok {len(files)} files")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
