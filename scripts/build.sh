#!/usr/bin/env bash
# Configures and builds into $JETRACE_BUILD_DIR (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${JETRACE_BUILD_DIR:-build}"
SANITIZE="${JETRACE_SANITIZE:-OFF}"
BENCH=ON
[ "$SANITIZE" = ON ] && BENCH=OFF
cmake -S . -B "$BUILD_DIR" -G Ninja -DJETRACE_SANITIZE="$SANITIZE" -DJETRACE_BENCH="$BENCH" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"
