#!/usr/bin/env bash
# Runs each fuzz target for a given time:
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (TARGET: document, formula, window; default all, 60 s each)
#
# The window target is the monkey on the real main window under a virtual X
# server (scripts/monkey-window.sh), from the normal build.
# With clang and libFuzzer (installed when missing), the targets are built
# with AddressSanitizer into build-fuzz/ and run coverage-guided; each keeps
# its growing corpus in build-fuzz/corpus/TARGET, started from its seeds in
# tests/data/. Without them, the drivers of the normal build mutate the seeds
# for that time. A crash, a failed check or a hang ends the script with a
# non-zero status; the input is left in build-fuzz/artifacts/ (libFuzzer) or
# as build/crash-TARGET or build/timeout-TARGET (drivers).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(document formula window)
window=0
rest=()
for t in "${targets[@]}"; do
  if [ "$t" = window ]; then window=1; else rest+=("$t"); fi
done
targets=("${rest[@]}")
if [ ${#targets[@]} -eq 0 ]; then
  [ -f build/build.ninja ] || scripts/build.sh
  cmake --build build --target kurvex-fuzz-window
  echo "== window: ${seconds} s, monkey"
  exec scripts/monkey-window.sh "$seconds"
fi
declare -A seeds=([document]=tests/data/documents [formula]=tests/data/formulas)
for t in "${targets[@]}"; do
  [ -n "${seeds[$t]:-}" ] || { echo "unknown fuzz target: $t (document, formula)" >&2; exit 2; }
done

have_libfuzzer() {
  command -v clang++ >/dev/null 2>&1 || return 1
  local probe
  probe=$(mktemp -d)
  printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n' >"$probe/p.cpp"
  clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1
  local ok=$?
  rm -rf "$probe"
  return $ok
}

if ! have_libfuzzer; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing clang with libFuzzer"
  { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq clang; } || true
  if ! have_libfuzzer && command -v clang++ >/dev/null 2>&1; then
    major=$(clang++ -dumpversion | cut -d. -f1)
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "libclang-rt-$major-dev" || true
  fi
fi

status=0
if have_libfuzzer; then
  scripts/install-deps.sh
  launcher=()
  if command -v ccache >/dev/null 2>&1; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURVEX_FUZZ=ON \
    -DKURVEX_BUILD_TESTS=OFF -DKURVEX_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
  cmake --build build-fuzz --target "${targets[@]/#/kurvex-fuzz-}"
  for t in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$t" build-fuzz/artifacts
    echo "== $t: ${seconds} s, coverage-guided"
    build-fuzz/fuzz/kurvex-fuzz-$t -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$t-" \
      "build-fuzz/corpus/$t" "${seeds[$t]}" || status=1
  done
else
  echo "No libFuzzer: the drivers of the normal build mutate the seeds instead"
  [ -f build/build.ninja ] || scripts/build.sh
  cmake --build build --target "${targets[@]/#/kurvex-fuzz-}"
  for t in "${targets[@]}"; do
    echo "== $t: ${seconds} s, random mutations"
    (cd build && "fuzz/kurvex-fuzz-$t" --time "$seconds" "../${seeds[$t]}") || status=1
  done
fi
if [ $window -eq 1 ]; then
  [ -f build/build.ninja ] || scripts/build.sh
  cmake --build build --target kurvex-fuzz-window
  echo "== window: ${seconds} s, monkey"
  scripts/monkey-window.sh "$seconds" || status=1
fi
exit $status
