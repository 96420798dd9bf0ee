#!/usr/bin/env bash
# The balancing campaign plays the first levels from the menu as a player would, answering the
# offers that hold a run, and clears every one.
set -uo pipefail
NEARMISS="$1"
out=$("$NEARMISS" sim --autopilot --campaign --levels 1-5 2>&1)
code=$?
if [ "$code" -ne 0 ] || ! grep -q "^5 of 5 levels cleared$" <<<"$out"; then
    echo "FAIL: exit code $code, output:"
    echo "$out"
    exit 1
fi
echo "ok"
