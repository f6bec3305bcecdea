#!/usr/bin/env bash
# Prints the hashes of what the benchmarks compute, one line each, sorted: the results of the
# benchmark buildings (displacements, reactions, forces, design), the notes that a Start prints and
# the model files it saves (both wizards, both design codes). Run it with the build before a change
# and with the build after, and compare the two outputs:
#
#   scripts/result-hashes.sh > before.txt    (... the change, then the build ...)
#   scripts/result-hashes.sh > after.txt && diff before.txt after.txt
#
# It builds nothing: it runs build/ci/bench/zorvan_bench, or the binary that ZORVAN_BENCH names,
# once for each benchmark that prints hashes, on one core (HASHES_CPU, 0 unless set), where the
# linear algebra has one thread and its sums one order. Arguments are passed on to the benchmarks
# (a narrower --benchmark_filter). With ZORVAN_BENCH_NOTES naming a folder, the hashed texts of the
# notes and model files are kept there to be compared. A benchmark that fails is said on the error
# stream and the status is 1.
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${ZORVAN_BENCH:-build/ci/bench/zorvan_bench}
if [ ! -x "$bench" ]; then
    echo "result-hashes.sh: no benchmark binary $bench (build it first: cmake --build --preset ci)" >&2
    exit 1
fi
filter='^BM_(CalculateBuilding|VerifyBuilding|OptimiseBuilding|StartWithNote|StartPartWithNote|StartBeamWithNote)'
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
status=0
BENCH_RESULT_HASHES=1 taskset -c "${HASHES_CPU:-0}" "$bench" --benchmark_filter="$filter" --benchmark_min_time=0 \
    --benchmark_repetitions=1 "$@" >"$out" 2>"$err" || status=$?
# A benchmark may print its lines once per iteration: the same line once.
grep '^hashes ' "$err" | sort -u || true
if [ "$status" -ne 0 ] || grep -q 'ERROR OCCURRED' "$out"; then
    echo "result-hashes.sh: the benchmarks failed (status $status):" >&2
    grep 'ERROR OCCURRED' "$out" >&2 || true
    grep -v '^hashes ' "$err" | tail -20 >&2 || true
    exit 1
fi
