#!/usr/bin/env bash
# `jetrace play` on a fresh data folder: each session starts in the start-up scene, whose loading
# screen hands over to the game scene after 5 s; the first session plays the intro into the first
# race, the second reaches the title, where the title chain runs on its first entry and again after
# the scripted player's look at the build page, and its tutorial race is counted up by the results,
# whose line is printed, and left by the build page the tutorial points to back to the title; both
# sessions end without errors, and the summary counts the analytics events the SDK stand-in
# received. On a fresh folder --races counts the intro's race. A returning
# player's session goes from the title into a race with the countdown and three racers. With
# --races the returning player plays whole races back to back, one summary line each, and the
# save holds them.
set -euo pipefail
jetrace="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

"$jetrace" play --data-dir "$dir/data" --sessions 2 --seconds 40 >"$dir/out.txt"

fail() { echo "FAIL: $*"; cat "$dir/out.txt"; exit 1; }
session() { awk -v n="$1" '/^session [0-9]+ of/{s=$2} s==n' "$dir/out.txt"; }

for n in 1 2; do
  lines="$(session "$n")"
  [[ "$(sed -n 2p <<<"$lines")" == "loading scene Loading" ]] || fail "session $n did not start in the start-up scene"
  first="$(grep -E "scene Main takes over|game state" <<<"$lines" | sed -n 1p)"
  [[ "$first" =~ ^\[5\.[0-9]{2}\ s\]\ scene\ Main\ takes\ over$ ]] || fail "session $n: the game scene did not take over at 5 s"
done
session 1 | grep -q "game state INTRO_SCENE" || fail "the first session did not play the intro"
session 1 | grep -q "title chain," && fail "the first session reached the title chain"
session 2 | grep -q "title chain, first title entry of the session: .*builds the title" || fail "no first title entry"
session 2 | grep -q "title chain, later title entry of the session: .*builds the title" || fail "no later title entry"
session 2 | grep -q "the scripted player presses TITLE_SCREEN_PLAY" || fail "the play button was not pressed"
race_line='^race [123]: [A-Z_]+ on [A-Z]+, track [0-9]+ m: the player ([123](st|nd|rd) in [0-9.]+ s|did not finish)(, AI_[12] .*)?; results: [0-9]+ coins?, [0-9]+ flags?, (no chest|a [A-Z_]+ chest)$'
session 2 | grep -Eq "${race_line/\[123\]/1}" || fail "no results line for the tutorial race"
session 2 | sed -n '/the results page counts the race up/,$p' | grep -q "game state TITLE_SCREEN" ||
  fail "the results did not lead back to the title"
[ "$(grep -c 'log: 0 warnings, 0 errors$' "$dir/out.txt")" -eq 2 ] || fail "a session logged warnings or errors"
grep -Eq '^  SDK: [1-9][0-9]* events? sent, 0 crash reports$' "$dir/out.txt" || fail "the summary does not count what the SDK received"
grep -q "^  save files   $dir/data/files$" "$dir/out.txt" || fail "the summary does not name the save folder"
# A new player's first frame fills the free slot and both race slots.
grep -Eq "^  chests       waiting [A-Z_-]+, [A-Z_-]+, [A-Z_-]+; main [A-Z_-]+( [0-9]+ s left)?; free FREE; race RACE, RACE; flags 0 of 12$" \
  "$dir/out.txt" || fail "the summary has no chests line with the free and race chests"

"$jetrace" play --data-dir "$dir/veteran" --past-tutorial --sessions 1 --seconds 70 >"$dir/out.txt"
grep -q "game state INTRO_SCENE" "$dir/out.txt" && fail "a returning player saw the intro"
grep -q "the countdown runs$" "$dir/out.txt" || fail "the race had no countdown"
grep -q "the scripted player presses in the great window" "$dir/out.txt" || fail "no press in the countdown"
grep -Eq "race [0-9.]+ s: the player [0-9.]+ m [123](st|nd|rd), AI_1 [0-9.]+ m [123](st|nd|rd), AI_2 [0-9.]+ m [123](st|nd|rd)$" \
  "$dir/out.txt" || fail "no progress line with the three racers"
# The autopilot steers round most hazards; a racer that still hits one ends its race there. The
# race ends when the player finishes; an opponent far behind is placed by its estimated time.
grep -q "the scripted player lets the autopilot steer$" "$dir/out.txt" || fail "the autopilot did not take the racer"
grep -q "the race is complete after" "$dir/out.txt" || fail "the race did not complete"
grep -q "game state LEVEL_COMPLETE" "$dir/out.txt" || fail "the race did not reach its end"
placed='([123](st|nd|rd) in [0-9.]+ s|did not finish)'
grep -Eq "^race 1: .*: the player $placed, AI_1 $placed, AI_2 $placed;" "$dir/out.txt" || fail "the racers were not all placed"
grep -q 'log: 0 warnings, 0 errors$' "$dir/out.txt" || fail "the returning player's session logged warnings or errors"
"$jetrace" play --data-dir "$dir/races" --past-tutorial --races 3 --quiet >"$dir/out.txt"
[ "$(grep -Ec "$race_line" "$dir/out.txt")" -eq 3 ] || fail "not one summary line for each of the three races"
[ "$(grep -Ec "^race [123]: .*, AI_1 .*, AI_2 .*; results: " "$dir/out.txt")" -eq 3 ] || fail "a race without two opponents"
grep -q "^  races run    3$" "$dir/out.txt" || fail "the record does not count the three races"
grep -q 'log          0 warnings, 0 errors$' "$dir/out.txt" || fail "the races logged warnings or errors"
"$jetrace" inspect-save "$dir/races/files/bksvg01_player.bkg" >"$dir/save.json"
grep -q '"m_nNumberOfRaces": 3,' "$dir/save.json" || fail "the saved record does not hold the three races"
# A new player's --races: the intro's race is the first, the tutorial's next race the second.
"$jetrace" play --data-dir "$dir/fresh" --races 2 --quiet >"$dir/out.txt"
[ "$(grep -Ec "$race_line" "$dir/out.txt")" -eq 2 ] || fail "a new player's two races lack their summary lines"
grep -q "^  races run    2$" "$dir/out.txt" || fail "the record does not count the new player's two races"
# A new player's second race varies with the wall clock, and some runs of it lend more coins
# than the coin pool holds: the pool grows and logs a warning, so only errors fail here.
grep -Eq 'log          [0-9]+ warnings?, 0 errors$' "$dir/out.txt" || fail "a new player's races logged errors"
echo "ok"
