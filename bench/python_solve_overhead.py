#!/usr/bin/python3
"""The cost of mct.solve over the in-memory road it wraps: the road alone
(run_road in C++, timed in C++) against mct.solve (the road, its result files
formatted in memory and read by the export's readers, NumPy arrays) on the
same sample at 12 temperatures, one thread each.

    PYTHONPATH=build/python /usr/bin/python3 bench/python_solve_overhead.py [repeats] [ZONFINP]

(default sample: the n-type fit example, examples/hallfit/ZONFINP.txt)
"""
import os
import sys
import time

import mct

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "examples", "hallfit")
TEMPERATURES = [300, 250, 200, 170, 150, 130, 110, 100, 90, 77, 65, 50]


def main():
    repeats = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(DATA, "ZONFINP.txt")
    sample = mct.Sample.read(path)
    settings = mct.Settings.read(os.path.join(DATA, "relspesial.txt"))
    mct.solve(sample, TEMPERATURES, settings)  # warm: pages, caches
    road, python = [], []
    for _ in range(repeats):
        road.append(mct._core.road_seconds(sample._record, TEMPERATURES, settings._record, 1, 1))
        t0 = time.perf_counter()
        mct.solve(sample, TEMPERATURES, settings)
        python.append(time.perf_counter() - t0)
    r, p = min(road), min(python)
    # Load on a shared machine moves both; the pairs, one right after the
    # other, see about the same load: their median difference is the cost.
    diff = sorted(b - a for a, b in zip(road, python))[len(road) // 2]
    print("%s, 12 temperatures, best of %d: road %.1f ms, mct.solve %.1f ms; median of the "
          "paired differences %.2f ms = %.1f %% of the best road" % (
              os.path.basename(path), repeats, r * 1e3, p * 1e3, diff * 1e3, 100 * diff / r))

if __name__ == "__main__":
    main()
