#!/usr/bin/env bash
# Builds Kurvex and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
if [ -x build/ui/Kurvex ]; then
  exec build/ui/Kurvex "$@"
fi
# Until the main window exists, show what the command-line companion can do.
build/cli/kurvex-cli --help
echo
echo "Example: build/cli/kurvex-cli eval --x 2 \"x^2-2x+|x-1|\""
build/cli/kurvex-cli eval --x 2 "x^2-2x+|x-1|"
