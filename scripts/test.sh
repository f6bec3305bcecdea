#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors (in build/ci), and runs the whole test
# suite, twice: in the environment's locale, then in a whole French one.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci
ctest --preset ci -j "$(nproc)"
# Once more under the whole locale of a French engineer's desktop: the numbers of the C library and
# of Qt with a decimal comma, so that no reader or writer may depend on them, and French messages,
# in which a host starts in French: the test programs start theirs in English all the same
# (cmake/EnglishMessages.h), and the tests of the language a locale gives set the locale themselves.
echo "The whole suite again under LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8"
LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 ctest --preset ci -j "$(nproc)"
