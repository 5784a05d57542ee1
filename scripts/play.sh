#!/usr/bin/env bash
# Installs what is missing, builds and runs a headless game session.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
exec "${JETRACE_BUILD_DIR:-build}/app/jetrace" play "$@"
