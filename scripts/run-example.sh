#!/usr/bin/env bash
# Builds the suite and runs its main road on the bundled example sample:
#   quorin (file mode, job file examples/ZULJOB.txt) -> ZONFINP.txt, ZULTEMPR.txt
#   zonfer (command line)                            -> m.txt, m_ALL.txt
#   tabprint (dialog through a pipe)                 -> m_ldio.txt, a second table
#   kostamu (settings examples/relspesial.txt)       -> mk.txt, rzulplot0.txt, Muhxxxx1_2.txt
#   taucalc (dialog through a pipe, conduction band) -> m_tau_c.txt
#   xsecfit (dialog through a pipe, T = 77 K)        -> m_xs77.txt
#   plots of the run (gnuplot)                       -> plots/*.png, plots/*.svg
#   mctexport (CSV of every result table)            -> *.csv, run_parameters.json
#   hallfit (Ds and As of an n-type sample from a start a factor of 3 away, fitted to
#            examples/hallfit/measured_n.txt)         -> hallfit/fit/ and its plots
#   hallfit (As and xc of a p-type sample whose R_H changes sign, As from a factor of 3
#            away, fitted to examples/hallfit/measured_p.txt) -> hallfit-p/fit/ and plots
#   hallfit --samples (four samples sharing dedis and dpmth, examples/joint/samples.toml)
#                                                     -> joint/ and its plots
#   mobspec (the p-type template examples/p-type at 77 K: the model's sweep over 0.01-9 T,
#            its mobility spectrum and the model's own bands) -> mobspec-p/mobspec/ and plots
# All files go to the directory named by drive C: run/example (or $MCT_DRIVE_C).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build -j"$(nproc)" --target zonfer quorin tabprint kostamu taucalc xsecfit mctexport hallfit mobspec

export MCT_DRIVE_C="${MCT_DRIVE_C:-$PWD/run/example}"
mkdir -p "$MCT_DRIVE_C"
cp examples/ZULJOB.txt examples/ZULTEMPR.txt examples/relspesial.txt "$MCT_DRIVE_C/"

echo "== quorin f c"
./build/quorin f c
echo "== zonfer c m n n 0 0 nom"
./build/zonfer c m n n 0 0 nom </dev/null
echo "== tabprint (drive c, input m, table ldio, output m_ldio)"
printf 'c\nm\nldio\nm_ldio\n' | ./build/tabprint
echo "== kostamu c y (settings from relspesial.txt: input m, output mk, all mechanisms)"
./build/kostamu c y </dev/null
echo "== taucalc (drive c, input m, output m_tau_c, default settings, conduction band)"
# The Debye temperatures are asked with no default answer: those of the example's settings.
read -r tetdc tetdm _ < <(sed -n 3p examples/relspesial.txt)
printf 'c\nm\nm_tau_c\n0\nn\nn\n%s\n%s\n1e-6\nb+ph\n0.0001\ntotl\n0\n' "$tetdc" "$tetdm" | ./build/taucalc
echo "== xsecfit (drive c, input m, output m_xs77, default settings, T = 77 K)"
printf 'c\nm\nm_xs77\n0\nn\nn\n1e-6\nb+ph\n0.0001\ntotl\n77\n' | ./build/xsecfit
echo "== plots of the run"
bash scripts/plot-results.sh "$MCT_DRIVE_C"
echo "== mctexport: the result tables as CSV, the run's parameters as JSON"
./build/mctexport "$MCT_DRIVE_C"

echo
echo "Results in $MCT_DRIVE_C:"
ls -l "$MCT_DRIVE_C"
echo "Plots in $MCT_DRIVE_C/plots:"
ls -l "$MCT_DRIVE_C/plots"

echo
echo "== hallfit: Ds and As of an n-type sample, from a start a factor of 3 away"
fitrun="$MCT_DRIVE_C/hallfit"
mkdir -p "$fitrun"
cp examples/hallfit/ZONFINP.txt examples/hallfit/relspesial.txt "$fitrun/"
fit_rc=0
./build/hallfit "$fitrun" examples/hallfit/measured_n.txt --vary Ds,As || fit_rc=$?
if [ "$fit_rc" -ne 0 ] && [ "$fit_rc" -ne 3 ]; then exit "$fit_rc"; fi
bash scripts/plot-results.sh "$fitrun/fit" examples/hallfit/measured_n.txt
echo "The fit: $fitrun/fit/fit.txt; its pictures: $fitrun/fit/plots"

echo
echo "== hallfit: As and xc of a p-type sample through its Hall-sign reversal, As from a factor of 3 away"
fitrun_p="$MCT_DRIVE_C/hallfit-p"
mkdir -p "$fitrun_p"
cp examples/hallfit/ZONFINP_p.txt "$fitrun_p/ZONFINP.txt"
cp examples/hallfit/relspesial.txt "$fitrun_p/"
fit_rc=0
./build/hallfit "$fitrun_p" examples/hallfit/measured_p.txt --vary As,xc || fit_rc=$?
if [ "$fit_rc" -ne 0 ] && [ "$fit_rc" -ne 3 ]; then exit "$fit_rc"; fi
bash scripts/plot-results.sh "$fitrun_p/fit" examples/hallfit/measured_p.txt
echo "The fit: $fitrun_p/fit/fit.txt; its pictures: $fitrun_p/fit/plots"

echo
echo "== hallfit --samples: four samples of one growth run sharing dedis and dpmth"
fit_rc=0
./build/hallfit --samples examples/joint/samples.toml --out "$MCT_DRIVE_C/joint" || fit_rc=$?
if [ "$fit_rc" -ne 0 ] && [ "$fit_rc" -ne 3 ]; then exit "$fit_rc"; fi
bash scripts/plot-joint.sh "$MCT_DRIVE_C/joint"
echo "The joint fit: $MCT_DRIVE_C/joint/fit.txt; its overview: $MCT_DRIVE_C/joint/plots/residuals.png"

echo
echo "== mobspec: a field sweep of the p-type template (x = 0.22, As = 1e16) at 77 K, its"
echo "   mobility spectrum and the model's own bands"
specrun="$MCT_DRIVE_C/mobspec-p"
mkdir -p "$specrun"
cp examples/p-type/ZULJOB.txt examples/p-type/ZULTEMPR.txt examples/p-type/relspesial.txt "$specrun/"
MCT_DRIVE_C="$specrun" ./build/quorin f c
spec_rc=0
./build/mobspec --model "$specrun" --T 77 --fields 0.01:9:30 --model-spectrum || spec_rc=$?
if [ "$spec_rc" -ne 0 ] && [ "$spec_rc" -ne 3 ]; then exit "$spec_rc"; fi
bash scripts/plot-mobspec.sh "$specrun/mobspec"
echo "The spectrum: $specrun/mobspec/mobspec.txt; its pictures: $specrun/mobspec/plots"
