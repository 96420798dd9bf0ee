#!/usr/bin/env bash
# The layer check passes on the tree and names the file and line of each include against the order.
set -uo pipefail
CHECK="$1/scripts/check-layers"
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

"$CHECK" "$1" >/dev/null || fail "the tree breaks its own layer order"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root"/src/{ads,driving,menu,scenes,platform/sdl,telemetry,tools}
printf '#include "platform/Time.h"\n#include "profile/PrefKeys.h"\n' >"$root/src/ads/Fine.cpp"
printf '#include <vector>\n\n#include "driving/LevelManager.h"\n' >"$root/src/ads/Up.cpp"
printf '#include "menu/MainManager.h"\n' >"$root/src/driving/Side.h"
printf '#include "platform/sdl/SdlWindow.h"\n' >"$root/src/scenes/Window.cpp"
printf '#include "platform/sdl/SdlAudio.h"\n' >"$root/src/platform/sdl/SdlWindow.cpp"
printf '#include "telemetry/AdUnitDefaults.h"\n#include "Sibling.h"\n' >"$root/src/telemetry/Gen.cpp"
printf '#include "platform/Time.h"\n' >"$root/src/tools/Stray.cpp"

out=$("$CHECK" "$root")
rc=$?
[[ $rc -ne 0 ]] || fail "exit code 0 on a tree with upward includes"
expect() { grep -qxF "$1" <<<"$out" || fail "missing: $1"; }
expect "src/ads/Up.cpp:3: includes driving/LevelManager.h: driving is above ads"
expect "src/driving/Side.h:1: includes menu/MainManager.h: menu and driving sit side by side"
expect "src/scenes/Window.cpp:1: includes platform/sdl/SdlWindow.h: the SDL backends are for app only"
expect "src/tools/Stray.cpp:1: folder tools is not in the layer order"
expect "check-layers: 4 include(s) against the layer order"
[[ $(grep -c . <<<"$out") -eq 5 ]] || fail "unexpected lines: $out"

if ((failed)); then exit 1; fi
echo "1 passed, 0 failed"
