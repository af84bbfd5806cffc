#!/usr/bin/env bash
# scripts/deps.sh on a machine that has nothing: each level asks apt for what
# its command needs and no more (the example road never pulls in clang),
# waits while another apt run holds the lock, and goes through sudo when it
# does not run as root. apt-get, sudo, id and sleep are stand-ins that write
# what they were asked into a log; the headers are looked up in an empty tree.
set -uo pipefail
src="$(cd "$(dirname "$0")/../.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

bin="$tmp/bin"
mkdir -p "$bin" "$tmp/root"
# Only the tools the script itself uses; no compiler, cmake, gnuplot, python.
for t in bash env grep seq cat; do ln -s "$(command -v "$t")" "$bin/$t"; done
cat > "$bin/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get $*" >> "$DEPS_LOG"
# A held lock for the first LOCKED_UPDATES calls of update.
if [[ " $* " == *" update "* ]]; then
  n=$(cat "$DEPS_LOG.locks" 2>/dev/null || echo 0)
  if [ "$n" -lt "${LOCKED_UPDATES:-0}" ]; then
    echo $((n + 1)) > "$DEPS_LOG.locks"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 42 (apt-get)" >&2
    exit 100
  fi
fi
exit 0
STUB
printf '#!/bin/bash\necho "sudo $*" >> "$DEPS_LOG"\nexec "$@"\n' > "$bin/sudo"
printf '#!/bin/bash\necho "${FAKE_UID:-0}"\n' > "$bin/id"
printf '#!/bin/bash\necho "sleep $*" >> "$DEPS_LOG"\n' > "$bin/sleep"
chmod +x "$bin"/*

# run LEVEL [VAR=value...]: deps.sh with the stand-ins; its output in $tmp/out.
run() {
  local level="$1"
  shift
  rm -f "$tmp/log" "$tmp/log.locks"
  env -i PATH="$bin" DEPS_SYSROOT="$tmp/root" DEPS_LOG="$tmp/log" "$@" \
    "$bin/bash" "$src/scripts/deps.sh" "$level" > "$tmp/out" 2>&1
}
installed() { grep '^apt-get .*install' "$tmp/log" 2>/dev/null; }

base="g++ cmake make libtomlplusplus-dev libcli11-dev nlohmann-json3-dev libceres-dev gnuplot-nox"
while IFS='|' read -r level want deny; do
  run "$level" || fail "$level: exit $?: $(cat "$tmp/out")"
  line="$(installed)"
  for p in $base $want; do
    [[ " $line " == *" $p "* ]] || fail "$level: $p not installed: $line"
    grep -q "^  $p: " "$tmp/out" || fail "$level: $p not announced with its reason: $(cat "$tmp/out")"
  done
  for p in $deny; do
    [[ " $line " != *" $p "* ]] || fail "$level: $p installed, it is not needed: $line"
  done
done <<'LEVELS'
build||clang-14 libclang-rt-14-dev libgtest-dev python3 libbenchmark-dev pybind11-dev python3-distributed
test|libgtest-dev python3 python3-dev pybind11-dev python3-numpy python3-pandas python3-distributed python3-matplotlib python3-pytest|clang-14 libclang-rt-14-dev libbenchmark-dev
fuzz|clang-14 libclang-rt-14-dev|libgtest-dev libbenchmark-dev
bench|libbenchmark-dev|clang-14 libgtest-dev
LEVELS

# Another apt run holds the lock for three tries: wait, then install.
run build LOCKED_UPDATES=3 || fail "lock: exit $?: $(cat "$tmp/out")"
[ "$(grep -c '^apt-get .*update' "$tmp/log")" -eq 4 ] || fail "lock: update not tried again: $(cat "$tmp/log")"
grep -q '^sleep ' "$tmp/log" || fail "lock: no wait between the tries"
grep -q 'holds the lock, waiting' "$tmp/out" || fail "lock: the wait is not said"
installed > /dev/null || fail "lock: nothing installed after the lock was free"
grep -q 'DPkg::Lock::Timeout' "$tmp/log" || fail "lock: install does not wait for the dpkg lock"

# Not root: through sudo; without sudo, a plain refusal and nothing done.
run build FAKE_UID=1000 || fail "sudo: exit $?"
grep -q '^sudo .*apt-get .*install' "$tmp/log" || fail "sudo: install not run through sudo: $(cat "$tmp/log")"
rm "$bin/sudo"
run build FAKE_UID=1000
code=$?
[ $code -eq 1 ] || fail "no sudo: exit $code, expected 1"
grep -q 'not root and no sudo' "$tmp/out" || fail "no sudo: no message: $(cat "$tmp/out")"
[ ! -s "$tmp/log" ] || fail "no sudo: apt-get was run: $(cat "$tmp/log")"

run nonsense
[ $? -eq 2 ] || fail "an unknown level is not refused with 2"

if [ $failures -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "deps: all checks passed"
