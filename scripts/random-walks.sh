#!/usr/bin/env bash
# The long random walks of both wizards, too long for the suite (which walks a few thousand
# events): seeds 7 and 12345, 100000 events each unless given, on the build of build/ci.
#   scripts/random-walks.sh [events] [seed...]
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-100000}"
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(7 12345)
export QT_QPA_PLATFORM=offscreen ZORVAN_WALK_EVENTS="$events" ZORVAN_WALK_SECONDS="${ZORVAN_WALK_SECONDS:-36000}"
for seed in "${seeds[@]}"; do
  echo "frame wizard, seed $seed, $events events"
  ZORVAN_WALK_SEED="$seed" build/ci/frame/dialog/frame_dialog_tests --gtest_filter='RandomWalkTest.*'
  echo "beam wizard, seed $seed, $events events"
  ZORVAN_WALK_SEED="$seed" build/ci/beam/dialog/beam_dialog_tests --gtest_filter='BeamRandomWalkTest.*'
done
