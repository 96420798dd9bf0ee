#!/usr/bin/env bash
# A long screenshot run ends soon after SIGTERM and says the shot was not written.
set -uo pipefail
NEARMISS="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$NEARMISS" --prefs "$dir/p.db" --screenshot "$dir/shot.png" --at 900000 --size 64x64 \
    >"$dir/out" 2>&1 &
pid=$!
sleep 1
kill -TERM "$pid"
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    echo "FAIL: still running 5 s after SIGTERM"
    exit 1
fi
wait "$pid"
code=$?
if [ "$code" -ne 1 ] || ! grep -q "^Screenshot $dir/shot.png not written: interrupted$" "$dir/out"; then
    echo "FAIL: exit code $code, output:"
    cat "$dir/out"
    exit 1
fi
[ ! -e "$dir/shot.png" ] || { echo "FAIL: a shot was written"; exit 1; }
echo "ok"
