#!/usr/bin/env bash
# Builds the calibration set (make_set.py) and fits the shared scattering
# constants to it with the joint fit of hallfit. Usage:
#   bash calibration/calibrate.sh [OUT_DIR]   (default run/calibration)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target quorin zonfer kostamu mctexport hallfit
out="${1:-run/calibration}"
rm -rf "$out"
/usr/bin/python3 calibration/make_set.py build "$out"
# The shared values and their search ranges (literature, README "The model against
# measurements"); the starts are the constants of the profile original.
shared='dedis = { start = 1.6, bounds = [0.5, 3.0] }
dedish = { start = 0.3, bounds = [0.2, 0.6] }
scrpol = { start = 0.5, bounds = [0.0, 1.0] }
thpol = { start = 1.0, bounds = [0.0, 2.3] }'
/usr/bin/python3 - "$out/samples.toml" "$shared" <<'PY'
import sys
p, shared = sys.argv[1], sys.argv[2]
s = open(p).read().replace("@SHARED@", shared)
open(p, "w").write(s)
PY
rc=0
./build/hallfit --samples "$out/samples.toml" --out "$out/fit" || rc=$?
if [ "$rc" -ne 0 ] && [ "$rc" -ne 3 ]; then exit "$rc"; fi
echo "The fitted constants: $out/fit/fit.txt"
