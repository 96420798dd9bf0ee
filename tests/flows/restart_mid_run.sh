#!/usr/bin/env bash
# The system kills the app in the middle of a run; started again on the same store, it has lost
# nothing that was already paid.
set -uo pipefail
NEARMISS="$1"
scripts="$(dirname "$0")/restart"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

(exec "$NEARMISS" sim --prefs "$dir/prefs.db" --script "$scripts/run_killed.nms") >"$dir/out" 2>&1
code=$?
# Killed by SIGKILL, with every check before the kill held.
if [ "$code" -ne 137 ] || ! grep -q "^[0-9]* passed, 0 failed$" "$dir/out"; then
    echo "FAIL: run_killed.nms: exit code $code, output:"
    cat "$dir/out"
    exit 1
fi
if ! "$NEARMISS" sim --prefs "$dir/prefs.db" --script "$scripts/run_resumed.nms" >"$dir/out" 2>&1
then
    echo "FAIL: run_resumed.nms:"
    cat "$dir/out"
    exit 1
fi
echo "ok"
