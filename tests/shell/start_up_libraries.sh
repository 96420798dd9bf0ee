#!/usr/bin/env bash
# The program starts without the HTTP and image libraries (and all they pull in): libcurl is
# opened at the first request, and the window icon is built in as pixels.
set -uo pipefail
NEARMISS="$1"
loaded=$(ldd "$NEARMISS") || { echo "FAIL: ldd $NEARMISS"; exit 1; }
if grep -E 'libcurl|libSDL2_image' <<<"$loaded"; then
    echo "FAIL: loaded at start-up"
    exit 1
fi
echo "ok"
