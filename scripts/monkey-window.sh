#!/usr/bin/env bash
# Runs the window monkey (kurvex-fuzz-window) for a given time under a
# virtual X server:
#
#   scripts/monkey-window.sh [SECONDS] [PROGRAM] [-- MONKEY OPTIONS...]
#
# PROGRAM defaults to build/fuzz/kurvex-fuzz-window. A crash, a hang of more
# than 5 s or a document that fails to save and reopen ends the script with
# a non-zero status and prints the seed and the last actions (the whole log
# stays in the work folder it names).
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
program=${2:-build/fuzz/kurvex-fuzz-window}
shift $(( $# >= 2 ? 2 : $# ))
[ "${1:-}" = "--" ] && shift
work=$(mktemp -d "${TMPDIR:-/tmp}/kurvex-monkey.XXXXXX")
run=("$program" --time "$seconds" --work "$work" "$@")
if command -v xvfb-run >/dev/null 2>&1; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" "${run[@]}"
else
  echo "monkey: no xvfb-run, running offscreen" >&2
  QT_QPA_PLATFORM=offscreen "${run[@]}"
fi
status=$?
if [ $status -ne 0 ]; then
  echo "monkey: FAILED with status $status; the log is $work/monkey.log; its end:" >&2
  tail -n 25 "$work/monkey.log" >&2 2>/dev/null || true
else
  rm -rf "$work"
fi
exit $status
