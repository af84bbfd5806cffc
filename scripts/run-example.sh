#!/usr/bin/env bash
# Builds the suite and runs its main road on the bundled example sample:
#   quorin (file mode, job file examples/ZULJOB.txt) -> ZONFINP.txt, ZULTEMPR.txt
#   zonfer (command line)                            -> m.txt, m_ALL.txt
#   tabprint (dialog through a pipe)                 -> m_ldio.txt, a second table
# All files go to the directory named by drive C: run/example (or $MCT_DRIVE_C).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target zonfer quorin tabprint

export MCT_DRIVE_C="${MCT_DRIVE_C:-$PWD/run/example}"
mkdir -p "$MCT_DRIVE_C"
cp examples/ZULJOB.txt examples/ZULTEMPR.txt "$MCT_DRIVE_C/"

echo "== quorin f c"
./build/quorin f c
echo "== zonfer c m n n 0 0 nom"
./build/zonfer c m n n 0 0 nom </dev/null
echo "== tabprint (drive c, input m, table ldio, output m_ldio)"
printf 'c\nm\nldio\nm_ldio\n' | ./build/tabprint

echo
echo "Results in $MCT_DRIVE_C:"
ls -l "$MCT_DRIVE_C"
