#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers under AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each from its seed corpus in fuzz/corpus.
# Usage: scripts/fuzz.sh [seconds-per-target] [build-dir] [extra libFuzzer flags...]
# (FUZZ_JOBS targets run at a time, one per core by default)
# A crash, a leak or a sanitizer report ends the script with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh fuzz
seconds="${1:-60}"
out="${2:-build-fuzz}"
shift 2 || shift $# || true
cxx="${CXX_FUZZ:-clang++-14}"
command -v "$cxx" >/dev/null 2>&1 || cxx=clang++
mkdir -p "$out"

flags=(-std=c++17 -O1 -g -I. -ffp-contract=off -fno-omit-frame-pointer
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
# The readers and what they call: the shared text and all-data code, the
# solver's input files and table writer, quorin's job file.
lib_srcs=(common/*.cc zonfer/inputfiles.cc solver/composition.cc solver/input_domain.cc
          solver/results.cc prep/job_file.cc prep/output_name.cc prep/answers.cc)
# The kinetic program's settings file, once its reader is part of the tree.
targets=(sample_file temperature_file job_file alldata)
if [ -f kostamu/settings_file.cc ]; then
  lib_srcs+=(kostamu/settings_file.cc kostamu/field_list.cc)
  targets+=(kinetic_settings)
fi

# The TOML settings files of kostamu, taucalc and xsecfit (toml++ is compiled
# in from its header, under the same sanitizers).
if [ -f kostamu/settings_toml.cc ] && [ -f kostamu/settings_file.cc ]; then
  lib_srcs+=(kostamu/settings_toml.cc taucalc/settings_toml.cc taucalc/dialog.cc
             xsecfit/settings_toml.cc)
  targets+=(settings_toml)
fi

# The result tables of a run as mctexport reads them, and a fit's points.
if [ -f mctexport/legacy_tables.cc ]; then
  lib_srcs+=(mctexport/legacy_tables.cc mctexport/csv_table.cc mctexport/column_names.cc
             mctexport/fit_points.cc)
  targets+=(result_tables)
fi

# The measured Hall data of a fit, and the samples file of a joint fit (its
# TOML through toml++, compiled in from its header under the same sanitizers).
if [ -f hallfit/measured.cc ]; then
  lib_srcs+=(hallfit/measured.cc hallfit/sweep.cc)
  targets+=(measured)
fi
if [ -f hallfit/samples_file.cc ]; then
  lib_srcs+=(hallfit/samples_file.cc hallfit/parameters.cc)
  targets+=(samples_toml)
fi

objs=()
for src in "${lib_srcs[@]}"; do
  obj="$out/$(echo "$src" | tr '/' '_').o"
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ]; then
    "$cxx" "${flags[@]/-fsanitize=fuzzer,/-fsanitize=fuzzer-no-link,}" -c "$src" -o "$obj"
  fi
  objs+=("$obj")
done

for t in "${targets[@]}"; do
  "$cxx" "${flags[@]}" "fuzz/${t}_fuzz.cc" "${objs[@]}" -o "$out/${t}_fuzz"
done

# One target per core at a time; each leaves its log and its exit status.
run_target() {
  local t="$1"
  local corpus="$out/corpus_$t"
  mkdir -p "$corpus"
  local rc=0
  # A target's dictionary of input pieces, when it has one.
  local dict=()
  if [ -f "fuzz/$t.dict" ]; then dict=("-dict=fuzz/$t.dict"); fi
  ASAN_OPTIONS=detect_leaks=1 "$out/${t}_fuzz" -max_total_time="$seconds" -max_len=8192 \
    -print_final_stats=1 -artifact_prefix="$out/crash_${t}_" "${dict[@]}" "${extra[@]}" "$corpus" \
    "fuzz/corpus/$t" > "$out/$t.log" 2>&1 || rc=$?
  echo "$rc" > "$out/$t.rc"
}
extra=("$@")
jobs="${FUZZ_JOBS:-$(nproc)}"
running=0
for t in "${targets[@]}"; do
  echo "== $t: ${seconds}s from fuzz/corpus/$t"
  rm -f "$out/$t.rc"
  run_target "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
for t in "${targets[@]}"; do
  if [ "$(cat "$out/$t.rc" 2>/dev/null)" != "0" ]; then
    tail -40 "$out/$t.log"
    echo "== $t: FAILED (log: $out/$t.log)"
    status=1
  else
    echo "== $t: $(grep -E "DONE" "$out/$t.log" | tail -1)"
  fi
done
exit $status
