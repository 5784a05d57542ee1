#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ctest --test-dir "${JETRACE_BUILD_DIR:-build}" --output-on-failure -j "${JETRACE_JOBS:-$(nproc)}"
