#!/usr/bin/env bash
# `cmake --install` puts the executable and its assets under the prefix; the installed jetrace
# finds its assets there, wherever the source and build folders are, and JETRACE_ASSETS names
# another folder. A jetrace moved away from its assets says where it looked.
set -euo pipefail
cmake="$1"
build="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; cat "$dir/out.txt" "$dir/err.txt" 2>/dev/null; exit 1; }

"$cmake" --install "$build" --prefix "$dir/prefix" >"$dir/out.txt"
[ -x "$dir/prefix/bin/jetrace" ] || fail "no executable installed"
[ -d "$dir/prefix/share/jetrace/assets/Scenes" ] || fail "no assets installed"

"$dir/prefix/bin/jetrace" play --data-dir "$dir/data" --seconds 6 --sessions 1 >"$dir/out.txt" 2>"$dir/err.txt" ||
  fail "the installed jetrace did not play"
grep -q "scene Main takes over" "$dir/out.txt" || fail "the installed jetrace did not load its scenes"
grep -q 'log: 0 warnings, 0 errors$' "$dir/out.txt" || fail "the installed jetrace logged warnings or errors"

mkdir "$dir/elsewhere"
cp "$dir/prefix/bin/jetrace" "$dir/elsewhere/jetrace"
status=0
"$dir/elsewhere/jetrace" play --data-dir "$dir/data" --seconds 1 --sessions 1 >"$dir/out.txt" 2>"$dir/err.txt" || status=$?
[ "$status" -eq 1 ] || fail "a jetrace without assets exited $status"
grep -q "^jetrace play: cannot find the game's assets: no game assets in $dir/elsewhere/assets or $dir/share/jetrace/assets; set JETRACE_ASSETS" \
  "$dir/err.txt" || fail "a jetrace without assets did not say where it looked"
JETRACE_ASSETS="$dir/prefix/share/jetrace/assets" "$dir/elsewhere/jetrace" play --data-dir "$dir/data" --seconds 6 --sessions 1 \
  >"$dir/out.txt" 2>"$dir/err.txt" || fail "JETRACE_ASSETS was not followed"
grep -q "scene Main takes over" "$dir/out.txt" || fail "the assets JETRACE_ASSETS names were not loaded"
echo "ok"
