#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors (in build/ci), and runs the whole test
# suite, twice: in the environment's locale, then with French numbers.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci -j "$(nproc)"
# Once more with the C library's numbers in French (decimal comma), as a user's desktop may set
# them: no reader or writer may depend on that locale.
echo "The whole suite again under LC_NUMERIC=fr_FR.UTF-8"
env -u LC_ALL LC_NUMERIC=fr_FR.UTF-8 ctest --preset ci -j "$(nproc)"
