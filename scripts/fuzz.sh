#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (address and undefined-behaviour sanitizers)
# into $JETRACE_FUZZ_BUILD_DIR (default: build-fuzz), seeds them with the save files of a
# headless play, the shipped content files and the regression corpus fuzz/corpus/<target>, and
# runs every target for $JETRACE_FUZZ_SECONDS (default: 60) at once. An input is at most 16 kB
# unless the target's source says otherwise in a line "// max_len: N". Fails on any finding; the
# input that found it is kept in the build folder's findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD_DIR="${JETRACE_FUZZ_BUILD_DIR:-build-fuzz}"
SECONDS_EACH="${JETRACE_FUZZ_SECONDS:-60}"

if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DJETRACE_FUZZ=ON -DJETRACE_BENCH=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
fi
# Only the targets and the executable that writes their seeds, not the tests.
cmake --build "$BUILD_DIR" -j "${JETRACE_JOBS:-$(nproc)}" --target jetrace_fuzz

targets=()
for source in fuzz/*Fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done

# Seeds: the files a headless play writes, and what the cloud target makes of its player file.
play="$BUILD_DIR/fuzz-play"
rm -rf "$play" "$BUILD_DIR/seeds"
"$BUILD_DIR/app/jetrace" play --data-dir "$play" --quiet >/dev/null
mkdir -p "$BUILD_DIR/seeds/SaveFileFuzz" "$BUILD_DIR/seeds/RemoteTablesFuzz"
cp "$play"/files/*.bkg "$BUILD_DIR/seeds/SaveFileFuzz/"
JETRACE_FUZZ_SEEDS="$play/files/bksvg01_player.bkg:$BUILD_DIR/seeds/CloudPayloadFuzz" "$BUILD_DIR/fuzz/CloudPayloadFuzz"
JETRACE_FUZZ_SEEDS="$BUILD_DIR/seeds/ContentFilesFuzz" "$BUILD_DIR/fuzz/ContentFilesFuzz"

mkdir -p "$BUILD_DIR/findings"
pids=()
for target in "${targets[@]}"; do
  corpus="$BUILD_DIR/corpus/$target"
  mkdir -p "$corpus" "$BUILD_DIR/seeds/$target"
  max_len="$(sed -n 's|^// max_len: \([0-9]*\).*|\1|p' "fuzz/$target.cpp")"
  "$BUILD_DIR/fuzz/$target" "$corpus" "$BUILD_DIR/seeds/$target" "fuzz/corpus/$target" \
    -max_total_time="$SECONDS_EACH" -timeout=20 -rss_limit_mb=2560 -max_len="${max_len:-16384}" -print_final_stats=1 \
    -artifact_prefix="$BUILD_DIR/findings/$target-" >"$BUILD_DIR/findings/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: ${targets[$i]}: no finding in ${SECONDS_EACH} s ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD_DIR/findings/${targets[$i]}.log" | grep -o '[0-9]*$') inputs)"
  else
    echo "fuzz: ${targets[$i]} FOUND A FAULT (log: $BUILD_DIR/findings/${targets[$i]}.log)"
    tail -n 60 "$BUILD_DIR/findings/${targets[$i]}.log"
    status=1
  fi
done
exit $status
