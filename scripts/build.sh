#!/usr/bin/env bash
# Configures and builds into $JETRACE_BUILD_DIR (default: build): the targets given as
# arguments, or everything, with warnings as errors. JETRACE_SANITIZE=ON adds the sanitizers;
# JETRACE_BUILD_TYPE picks the configuration (default RelWithDebInfo); JETRACE_JOBS caps the
# parallel jobs, those of a link-time optimised link among them. The configure step runs
# only for a new build folder or when an option below differs from the folder's cache; CMake
# re-runs it itself when a CMake file changed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${JETRACE_BUILD_DIR:-build}"
SANITIZE="${JETRACE_SANITIZE:-OFF}"
BENCH=ON
[ "$SANITIZE" = ON ] && BENCH=OFF
options=("JETRACE_SANITIZE=$SANITIZE" "JETRACE_BENCH=$BENCH" "CMAKE_COMPILE_WARNING_AS_ERROR=ON")
[ -n "${JETRACE_BUILD_TYPE:-}" ] && options+=("CMAKE_BUILD_TYPE=$JETRACE_BUILD_TYPE")
options+=("JETRACE_LTO_JOBS=${JETRACE_JOBS:-auto}")

configure=no
[ -f "$BUILD_DIR/build.ninja" ] || configure=yes
for option in "${options[@]}"; do
  grep -qx "${option%%=*}:[A-Z]*=${option#*=}" "$BUILD_DIR/CMakeCache.txt" 2>/dev/null || configure=yes
done
if [ "$configure" = yes ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja "${options[@]/#/-D}" >/dev/null
fi

targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$BUILD_DIR" -j "${JETRACE_JOBS:-$(nproc)}" "${targets[@]}"
