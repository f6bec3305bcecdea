#!/usr/bin/env bash
# Installs what is missing, builds the frame wizard alone (in build/default) and starts it
# (arguments are passed on).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target zorvan
exec build/default/bin/zorvan "$@"
