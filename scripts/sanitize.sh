#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers (preset sanitize: gcc, in
# build/sanitize) and runs the whole test suite under them. A report (a read of freed memory, an
# overflow, a leak of our own, undefined behaviour) ends the test that caused it, so the script
# fails. JOBS sets the parallel jobs (the number of processors when not given).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
scripts/deps.sh
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
