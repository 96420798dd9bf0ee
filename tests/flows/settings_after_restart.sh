#!/usr/bin/env bash
# Settings changed in one run of the app are there in the next, started on the same store.
set -uo pipefail
NEARMISS="$1"
scripts="$(dirname "$0")/restart"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

run() {
    if ! "$NEARMISS" sim --prefs "$dir/prefs.db" --script "$scripts/$1" >"$dir/out" 2>&1; then
        echo "FAIL: $1:"
        cat "$dir/out"
        exit 1
    fi
}
run settings_change.nms
run settings_kept.nms
echo "ok"
