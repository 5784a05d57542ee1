#!/usr/bin/env bash
# `jetrace play` as a person runs it, session by session.
#  - A fresh data folder: each session starts in the start-up scene, whose loading screen hands
#    over to the game scene after 5 s; the first session plays the intro into the first race, the
#    second reaches the title, where the title chain runs on its first entry and again after the
#    scripted player's look at the build page, and its tutorial race is counted up by the results,
#    whose line is printed, and left by the build page the tutorial points to back to the title;
#    the summary counts the analytics events the SDK stand-in received; each session's end lists
#    the alarms the device holds as the app pauses, and the next start cancels them.
#  - A returning player's session first goes to the chests page its chests button calls for,
#    opens the free chest there (its chest line) and taps through the opening, visits the
#    character carousel once after the build page (a spot right and back, the riders named and
#    nothing bought), then goes from the
#    title into a race with the countdown and three racers; with --races it plays whole races back
#    to back, one line each, opens and starts chests between them, and the save holds the races
#    and every coin the race and chest lines report; --quiet prints the summary alone.
#  - A new player's --races: the intro's race is the first, and its line gives the track's length
#    as raced (the tutorial's track grows as it is raced).
#  - A folder with five races behind it plays two more (the title chain's summer gift is left).
#  - A session out of energy waits on the title for the points it gives back and plays its races.
#  - An interrupted run ends its frame, prints its summary and exits 130; piped output comes line
#    by line as the run goes.
#  - A write error exits 1.
#  - Two runs of one seed print the same lines and write the same data folder byte for byte.
set -euo pipefail
jetrace="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

fail() { echo "FAIL: $*"; cat "$dir/out.txt"; exit 1; }
# A session's lines. A reader that stops early (grep -q) ends the writer with SIGPIPE, which
# pipefail would count as a failure: the writers of such pipes ignore it.
session() { awk -v n="$1" '/^session [0-9]+ of/{s=$2} s==n' "$dir/out.txt" || true; }
placed='([123](st|nd|rd) (in|by its estimated) [0-9.]+ s|did not finish)'
race_line="^race [0-9]+: [A-Z_]+ on [A-Z]+, track [0-9]+ m, seed [0-9]+: the player $placed(, AI_[12] $placed)*; results: [0-9]+ coins?, [0-9]+ flags?, (no chest|a [A-Z_]+ chest)(, league [0-9]+ → [0-9]+ on [A-Z]+(, first place: PLATINUM chest)?)?$"

"$jetrace" play --data-dir "$dir/data" --sessions 2 --seconds 40 >"$dir/out.txt"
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
[ "$(session 2 | grep -c "the scripted player lets the autopilot steer$")" -eq 1 ] ||
  fail "the tutorial race's autopilot was not given once"
session 2 | grep -Eq "${race_line/\[0-9\]+:/1:}" || fail "no results line for the tutorial race"
session 2 | { sed -n '/the results page counts the race up/,$p' || true; } | grep -q "game state TITLE_SCREEN" ||
  fail "the results did not lead back to the title"
[ "$(grep -c 'log: 0 warnings, 0 errors$' "$dir/out.txt")" -eq 2 ] || fail "a session logged warnings or errors"
grep -Eq '^  SDK: [1-9][0-9]* events? sent, 0 crash reports; adverts: 0 interstitials asked, 0 rewarded shown$' "$dir/out.txt" || fail "the summary does not count what the SDK received"
grep -q "^  save files   $dir/data/files$" "$dir/out.txt" || fail "the summary does not name the save folder"
# A new player's first frame fills the free slot and both race slots.
grep -Eq "^  chests       waiting [A-Z_-]+, [A-Z_-]+, [A-Z_-]+; main [A-Z_-]+( [0-9]+ s left)?; free FREE; race RACE, RACE; flags 0 of 12$" \
  "$dir/out.txt" || fail "the summary has no chests line with the free and race chests"
# The app pauses at each session's end: the story lists the alarms the device then holds, one
# line each; the next session's start cancels them and says so.
held="$(session 1 | sed -En 's/^\[[0-9.]+ s\] notifications: ([0-9]+) alarms? set as the app pauses$/\1/p')"
[[ "$held" =~ ^[1-9][0-9]*$ ]] || fail "the first session's end listed no alarms"
alarm_line='^  alarm [0-9]+ in [0-9]+ [a-z]+( [0-9]+ [a-z]+)?, at [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}: Notifications/[a-z_]+[0-9]$'
[ "$(session 1 | grep -Ec "$alarm_line")" -eq "$held" ] || fail "not one line for each alarm the first session left"
session 2 | grep -Eq "^\[[0-9.]+ s\] notifications: the game starts and cancels the $held alarms? the last session set$" ||
  fail "the second session's start did not cancel the alarms the first left"

"$jetrace" play --data-dir "$dir/veteran" --past-tutorial --sessions 1 --seconds 75 >"$dir/out.txt"
grep -q "game state INTRO_SCENE" "$dir/out.txt" && fail "a returning player saw the intro"
chest_line='^chest [0-9]+: [A-Z_]+ from SLOT_[A-Z_0-9]+ by [A-Z_]+: [0-9]+ coins?, [0-9]+ gems?, (no cards|cards JETSKI_[0-9]+ x[0-9]+( new)?(, JETSKI_[0-9]+ x[0-9]+( new)?)*)$'
{ sed -n '/the chests button calls for attention/,/TITLE_SCREEN_PLAY/p' "$dir/out.txt" || true; } | grep -q "the scripted player opens the free chest" ||
  fail "the returning player did not open the free chest on the chests page before racing"
grep -Eq "${chest_line/\[A-Z_\]+ from SLOT_\[A-Z_0-9\]+ by \[A-Z_\]+/FREE from SLOT_FREE_1 by FREE}" "$dir/out.txt" ||
  fail "no chest line for the free chest"
grep -q "the scripted player taps the chest open and each reward away" "$dir/out.txt" || fail "the chest-opening page was not tapped through"
grep -q "the countdown runs$" "$dir/out.txt" || fail "the race had no countdown"
grep -q "the scripted player presses in the great window" "$dir/out.txt" || fail "no press in the countdown"
grep -Eq "race [0-9.]+ s: the player [0-9.]+ m [123](st|nd|rd), AI_1 [0-9.]+ m [123](st|nd|rd), AI_2 [0-9.]+ m [123](st|nd|rd)$" \
  "$dir/out.txt" || fail "no progress line with the three racers"
# The autopilot steers round most hazards; a racer that still hits one ends its race there. The
# race ends when the player finishes; an opponent far behind is placed by its estimated time.
[ "$(grep -c "the scripted player lets the autopilot steer$" "$dir/out.txt")" -eq 1 ] ||
  fail "the autopilot did not take the racer, once"
grep -q "the race is complete after" "$dir/out.txt" || fail "the race did not complete"
grep -q "game state LEVEL_COMPLETE" "$dir/out.txt" || fail "the race did not reach its end"
grep -Eq "^race 1: .*: the player $placed, AI_1 $placed, AI_2 $placed;" "$dir/out.txt" || fail "the racers were not all placed"
grep -q 'log: 0 warnings, 0 errors$' "$dir/out.txt" || fail "the returning player's session logged warnings or errors"
# One visit of the character carousel (after the build page when a level is affordable): a spot
# right and back, each rider named with what it is to the player, and the rider it rides kept;
# nothing is bought.
visit="$(sed -n '/presses CHARACTER_SELECT_ENTER/,/presses TITLE_SCREEN_PLAY/p' "$dir/out.txt")"
for step in "presses CHARACTER_SELECT_ENTER" "the carousel spotlights RUKO: owned" "presses CHARACTER_SELECT_RIGHT" \
  "the carousel spotlights SELVA: locked, 1000 gems to unlock" "presses CHARACTER_SELECT_LEFT" \
  "the scripted player keeps RUKO, the rider it rides" "presses CHARACTER_SELECT_LEAVE"; do
  grep -q "$step" <<<"$visit" || fail "the character visit lacks: $step"
done
[ "$(grep -c "presses CHARACTER_SELECT_ENTER" "$dir/out.txt")" -eq 1 ] || fail "the characters were not visited once"
grep -q "PurchaseManager_buy\|CHARACTER_SELECT_UNLOCK\|CHARACTER_SELECT_PURCHASE" "$dir/out.txt" && fail "the character visit bought something"

# Three races back to back; with --quiet the same run prints its summary alone.
"$jetrace" play --data-dir "$dir/races" --past-tutorial --races 3 --seed 11 >"$dir/out.txt"
[ "$(grep -Ec "$race_line" "$dir/out.txt")" -eq 3 ] || fail "not one line for each of the three races"
[ "$(grep -Ec "^race [123]: .*, seed 11: .*, AI_1 .*, AI_2 .*; results: " "$dir/out.txt")" -eq 3 ] ||
  fail "a race without two opponents, or without its seed"
grep -q "^  races run    3$" "$dir/out.txt" || fail "the record does not count the three races"
grep -q 'log          0 warnings, 0 errors$' "$dir/out.txt" || fail "the races logged warnings or errors"
"$jetrace" inspect-save "$dir/races/files/bksvg01_player.bkg" >"$dir/save.json"
grep -q '"m_nNumberOfRaces": 3,' "$dir/save.json" || fail "the saved record does not hold the three races"
# Every coin the player has came from a race or a chest line, and the save holds them all.
[ "$(grep -Ec "$chest_line" "$dir/out.txt")" -ge 1 ] || fail "the returning player's races opened no chest"
earned=$(sed -nE 's/^race [0-9]+: .*; results: ([0-9]+) coins?,.*/\1/p; s/^chest [0-9]+: .*: ([0-9]+) coins?, .*/\1/p' "$dir/out.txt" |
  awk '{s += $1} END {print s + 0}')
grep -q "^  coins        $earned$" "$dir/out.txt" || fail "the summary's coins are not the $earned coins of the race and chest lines"
grep -q "\"m_Coins\": $earned," "$dir/save.json" || fail "the saved record does not hold the $earned coins of the lines"
grep -q "into the main slot, where its countdown starts" "$dir/out.txt" || fail "no won chest was started in the main slot"
sed -n '/^summary: /,$p' "$dir/out.txt" | sed "s#$dir/races#DIR#" >"$dir/summary.txt"
"$jetrace" play --data-dir "$dir/quiet" --past-tutorial --races 3 --seed 11 --quiet | sed "s#$dir/quiet#DIR#" >"$dir/out.txt"
cmp -s "$dir/out.txt" "$dir/summary.txt" || { diff "$dir/summary.txt" "$dir/out.txt"; fail "--quiet printed more than the summary"; }

# Six races: the race chest's cards make JETSKI_1 ready, the title calls for the garage, the player
# levels it up there and selects it; the summary and the save hold the level and the coins left.
"$jetrace" play --data-dir "$dir/garage" --past-tutorial --races 6 --seed 13 >"$dir/out.txt"
levelup='^\[[0-9.]+ s\] the scripted player levels JETSKI_1 up to level 2 for [0-9]+ coins and [0-9]+ cards$'
[ "$(grep -Ec "$levelup" "$dir/out.txt")" -eq 1 ] || fail "the garage did not level the jetski up once"
grep -A1 -E "$levelup" "$dir/out.txt" | grep -q "presses JETSKI_SELECT_UPGRADE" || fail "the level-up was not pressed"
grep -q "presses JETSKI_SELECT_SELECT" "$dir/out.txt" || fail "the jetski was not selected after its level-up"
grep -q "^  jetski       JETSKI_1 level 2$" "$dir/out.txt" || fail "the summary does not show the level-up"
spent=$(sed -nE 's/.* levels JETSKI_[0-9]+ up to level [0-9]+ for ([0-9]+) coins and .*/\1/p' "$dir/out.txt" | awk '{s += $1} END {print s + 0}')
earned=$(sed -nE 's/^race [0-9]+: .*; results: ([0-9]+) coins?,.*/\1/p; s/^chest [0-9]+: .*: ([0-9]+) coins?, .*/\1/p' "$dir/out.txt" |
  awk '{s += $1} END {print s + 0}')
grep -q "^  coins        $((earned - spent))$" "$dir/out.txt" || fail "the summary's coins are not the lines' $earned less the $spent spent"
"$jetrace" inspect-save "$dir/garage/files/bksvg01_player.bkg" >"$dir/save.json"
grep -q "\"m_Coins\": $((earned - spent))," "$dir/save.json" || fail "the saved coins do not agree with the level-up"
grep -A1 '"m_JetskiLevel": \[' "$dir/save.json" | grep -Eq '^ +1, ' || fail "the saved level of JETSKI_1 is not 1"
grep -q 'log          0 warnings, 0 errors$' "$dir/out.txt" || fail "the garage visit logged warnings or errors"

# A new player's --races: the intro's race is the first, the tutorial's next race the second.
"$jetrace" play --data-dir "$dir/fresh" --races 2 >"$dir/out.txt"
[ "$(grep -Ec "$race_line" "$dir/out.txt")" -eq 2 ] || fail "a new player's two races lack their lines"
grep -q "^  races run    2$" "$dir/out.txt" || fail "the record does not count the new player's two races"
# The tutorial's track grows as it is raced: the line gives where its finish line was.
tutorial_track="$(sed -nE 's/^race 1: .*, track ([0-9]+) m, .*/\1/p' "$dir/out.txt")"
[ "$tutorial_track" -ge 200 ] || fail "the tutorial race's line gives a track of $tutorial_track m"
# Some runs of a new player's second race lend more coins than the coin pool holds: the pool
# grows and logs a warning, so only errors fail here.
grep -Eq 'log          [0-9]+ warnings?, 0 errors$' "$dir/out.txt" || fail "a new player's races logged errors"

# Five races, then two more on the same folder: the title chain shows what five races bring (the
# summer gift), which the scripted player leaves.
"$jetrace" play --data-dir "$dir/five" --past-tutorial --races 5 --seed 5 --quiet >"$dir/out.txt"
grep -q "^  races run    5$" "$dir/out.txt" || fail "the first five races were not played"
"$jetrace" play --data-dir "$dir/five" --races 2 --seed 5 >"$dir/out.txt" || fail "two more races did not succeed"
grep -q "the scripted player presses TESSAR_LOGIN_SUMMER_GIFT_LEAVE" "$dir/out.txt" || fail "the summer gift was not left"
[ "$(grep -Ec "$race_line" "$dir/out.txt")" -eq 2 ] || fail "the two more races lack their lines"
grep -q "^  races run    7$" "$dir/out.txt" || fail "the record does not count seven races"
grep -q "where the last session on this folder ended" "$dir/out.txt" || fail "the clock started before the last session's end"

# More races than the energy allows: on the title the player waits for the points the title gives
# back (one each 600 s it shows), says so, and plays them all.
"$jetrace" play --data-dir "$dir/tired" --past-tutorial --races 30 --seed 9 >"$dir/out.txt" 2>"$dir/err.txt" ||
  { cat "$dir/err.txt"; fail "a session that waits for energy did not succeed"; }
grep -Eq "the title shows 0/20, next point in [0-9]{2}:[0-5][0-9]$" "$dir/out.txt" || fail "the wait for energy is not told"
grep -q "the title shows 1/20: a point came back" "$dir/out.txt" || fail "the point that came back is not told"
grep -q "^  races run    30$" "$dir/out.txt" || fail "the summary does not give the thirty races"
grep -Eq "^  daily play   next day [1-7] of 7$" "$dir/out.txt" || fail "the summary does not give the daily play day"

# A session whose clock passes local midnight after the record's first day brings the daily
# reward: day 1 pays 50 coins.
"$jetrace" play --data-dir "$dir/daily" --past-tutorial --races 4 --seed 0 --quiet >/dev/null
"$jetrace" play --data-dir "$dir/daily" --races 1 --seed 86500 >"$dir/out.txt" || fail "the session after midnight did not succeed"
grep -q "daily play day 1: 50 coins$" "$dir/out.txt" || fail "the daily reward after midnight is not told"
grep -q "^  daily play   next day 2 of 7$" "$dir/out.txt" || fail "the summary does not give the next daily play day"

# Interrupted: the line of a race comes through the pipe as the run goes; SIGINT then ends the
# frame, the run says what it kept, prints its summary and exits 130.
"$jetrace" play --data-dir "$dir/stop" --past-tutorial --races 20 >"$dir/out.txt" 2>"$dir/err.txt" &
pid=$!
for _ in $(seq 600); do grep -q "^race 1: " "$dir/out.txt" && break; sleep 0.05; done
grep -q "^race 1: " "$dir/out.txt" || { kill "$pid"; fail "no race line came through the pipe"; }
kill -INT "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 130 ] || fail "an interrupted run exited $status"
grep -Eq "^jetrace play: interrupted after [0-9]+ of 20 races; saved$" "$dir/err.txt" || { cat "$dir/err.txt"; fail "no word of the interruption"; }
grep -q "^  races run    [0-9]" "$dir/out.txt" || fail "an interrupted run printed no summary"

# Output that cannot be written fails the run.
status=0
"$jetrace" play --data-dir "$dir/full" --seconds 1 --sessions 1 >/dev/full 2>"$dir/err.txt" || status=$?
[ "$status" -eq 1 ] || fail "a write error exited $status"
grep -q "^jetrace: cannot write to standard output: No space left on device$" "$dir/err.txt" || fail "the write error was not reported"

# One seed, two runs: the same lines and the same save files.
for run in a b; do "$jetrace" play --data-dir "$dir/seed-$run" --seed 7 --races 5 | sed "s#$dir/seed-$run#DIR#" >"$dir/seed-$run.txt"; done
cmp -s "$dir/seed-a.txt" "$dir/seed-b.txt" || { diff "$dir/seed-a.txt" "$dir/seed-b.txt"; fail "two runs of seed 7 printed different lines"; }
[ "$(grep -Ec "$race_line" "$dir/seed-a.txt")" -eq 5 ] || fail "the seeded run did not play its five races"
# The whole data folder, the preference file included (its saves are grouped as the background
# save writer happens to finish, which must not show in its bytes).
(cd "$dir/seed-a" && find . -type f | sort) >"$dir/seed-a.files"
(cd "$dir/seed-b" && find . -type f | sort) >"$dir/seed-b.files"
cmp -s "$dir/seed-a.files" "$dir/seed-b.files" || { diff "$dir/seed-a.files" "$dir/seed-b.files"; fail "two runs of seed 7 left different files"; }
grep -qx "./prefs.sqlite" "$dir/seed-a.files" || fail "the seeded run left no preference file"
while read -r file; do
  cmp -s "$dir/seed-a/$file" "$dir/seed-b/$file" || fail "two runs of seed 7 wrote different $file"
done <"$dir/seed-a.files"
echo "ok"
