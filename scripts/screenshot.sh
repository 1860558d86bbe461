#!/usr/bin/env bash
# Starts Kurvex under a virtual X server with a sample document open and
# saves a screenshot of the whole screen (default: docs/screenshot.png).
# Needs xvfb, x11-apps (xwd) and netpbm (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshot.png}"
sample="${2:-build/ui/Library/Vi du/Parabol va tiep tuyen.dths}"
display=":${KURVEX_SCREEN:-97}"
[ -x build/ui/Kurvex ] || scripts/build.sh
mkdir -p "$(dirname "$out")"

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp &
xvfb_pid=$!
kurvex_pid=""
cleanup() {
  [ -n "$kurvex_pid" ] && kill "$kurvex_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1

DISPLAY="$display" build/ui/Kurvex "$(realpath "$sample")" &
kurvex_pid=$!
sleep "${KURVEX_SCREEN_WAIT:-4}"
DISPLAY="$display" xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$out"
echo "Saved $out"
