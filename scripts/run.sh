#!/usr/bin/env bash
# Installs what is missing, builds, and starts the frame wizard (arguments are passed on).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/apps/zorvan/zorvan "$@"
