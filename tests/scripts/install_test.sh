#!/usr/bin/env bash
# cmake --install puts every built program into bin/ and the plot scripts into
# share/mct-suite/, where the installed plot-results.sh finds its gnuplot
# scripts and draws a summary.
# Usage: install_test.sh BUILD_DIR
set -uo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$tmp/inst" > "$tmp/log" 2>&1 || fail "cmake --install: $(cat "$tmp/log")"
for p in zonfer quorin tabprint kostamu taucalc xsecfit hallfit mctexport mobspec; do
  [ -x "$build/$p" ] || continue
  [ -x "$tmp/inst/bin/$p" ] || fail "$p is not installed"
done
share="$tmp/inst/share/mct-suite"
for f in hall.gp conductivity.gp mobility.gp densities.gp temperature-axis.gp \
         alldata-densities.awk hall-concentration.awk joint-residuals.gp mobspec-spectrum.gp \
         mobspec-fit.gp; do
  [ -f "$share/plots/$f" ] || fail "plots/$f is not installed"
done
[ -x "$share/scripts/plot-joint.sh" ] || fail "scripts/plot-joint.sh is not installed"
[ -x "$share/scripts/plot-mobspec.sh" ] || fail "scripts/plot-mobspec.sh is not installed"
mkdir -p "$tmp/run"
cp "$src/tests/plots/fixtures/rzulplot0.txt" "$tmp/run/"
(cd "$tmp" && PLOT_FORMATS=svg bash "$share/scripts/plot-results.sh" "$tmp/run") > "$tmp/plot.log" 2>&1 ||
  fail "the installed plot-results.sh: $(cat "$tmp/plot.log")"
[ -f "$tmp/run/plots/hall.svg" ] || fail "the installed plot-results.sh drew no hall.svg"

# The Python package, when the build has it: importable from the prefix's
# dist-packages, and the batch command finds it beside itself.
if [ -f "$build/python/mct/__init__.py" ]; then
  site="$(ls -d "$tmp"/inst/lib/python3*/dist-packages 2>/dev/null | head -1)"
  if [ -z "$site" ] || [ ! -f "$site/mct/__init__.py" ]; then
    fail "the Python package mct is not installed"
  else
    (cd "$tmp" && PYTHONPATH="$site" /usr/bin/python3 -c "import mct; mct.Settings()") \
      > "$tmp/py.log" 2>&1 || fail "the installed mct cannot be imported: $(cat "$tmp/py.log")"
  fi
  [ -x "$tmp/inst/bin/hallfit-batch" ] || fail "hallfit-batch is not installed"
  (cd "$tmp" && "$tmp/inst/bin/hallfit-batch" "$tmp/none.toml") > "$tmp/batch.log" 2>&1
  [ $? -eq 1 ] && grep -q "^hallfit-batch: .*none.toml" "$tmp/batch.log" ||
    fail "the installed hallfit-batch does not find mct: $(cat "$tmp/batch.log")"
fi

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "install: all checks passed"
