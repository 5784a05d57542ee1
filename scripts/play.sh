#!/usr/bin/env bash
# Installs what is missing, builds the game alone and runs `jetrace play` with the arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh jetrace
exec "${JETRACE_BUILD_DIR:-build}/app/jetrace" play "$@"
