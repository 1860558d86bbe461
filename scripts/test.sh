#!/usr/bin/env bash
# Builds Kurvex and runs every test; prints ctest's summary and exits with its status.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
ctest --output-on-failure -j2
