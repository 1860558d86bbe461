#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the programs from
# there; then, when the Debian tools are at hand, builds the package and
# runs the programs from its unpacked contents.
#   install_test.sh BUILD_DIR install|package
set -euo pipefail
build="$1"
what="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Checks one installed tree: the files in their places and the programs
# starting from there.
check_tree() {
  local prefix="$1"
  for f in bin/Kurvex bin/kurvex-cli bin/UpdateKurvex share/kurvex/VERSION \
           share/applications/kurvex.desktop share/mime/packages/kurvex-dths.xml \
           share/icons/hicolor/scalable/apps/kurvex.svg \
           share/icons/hicolor/16x16/apps/kurvex.png share/icons/hicolor/256x256/apps/kurvex.png; do
    [ -s "$prefix/$f" ] || fail "$f is not installed under $prefix"
  done
  ls "$prefix/share/kurvex/Library/Vi du/"*.dths >/dev/null 2>&1 || fail "the sample library is missing"
  [ -s "$prefix/share/kurvex/guide/index.html" ] && [ -s "$prefix/share/kurvex/guide/tim nghiem.html" ] \
    || fail "the user's guide is missing"
  grep -qx 'Icon=kurvex' "$prefix/share/applications/kurvex.desktop" || fail "the desktop entry names another icon"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/kurvex.desktop" || fail "the desktop entry is not valid"
  fi

  local version
  version="$(cat "$prefix/share/kurvex/VERSION")"
  [ "$("$prefix/bin/Kurvex" --version)" = "Kurvex $version" ] || fail "Kurvex --version does not say $version"
  # The display value of a positive number begins with a blank.
  [ "$("$prefix/bin/kurvex-cli" eval --x 3 'x^2-1')" = " 8" ] || fail "kurvex-cli does not evaluate"

  # The window, offscreen, with a sample open: it must still be running when
  # the time is up (a crash or an early exit fails). Its settings go to a
  # home of its own.
  local home="$work/home-$(basename "$prefix")"
  mkdir -p "$home"
  local sample
  sample="$(ls "$prefix/share/kurvex/Library/Vi du/"*.dths | head -n 1)"
  set +e
  HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
    timeout 5 "$prefix/bin/Kurvex" "$sample" >"$work/window.log" 2>&1
  local rc=$?
  set -e
  [ "$rc" = 124 ] || { cat "$work/window.log" >&2; fail "the window ended with status $rc instead of running"; }
}

case "$what" in
  install)
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    check_tree "$work/prefix"
    ;;
  package)
    command -v dpkg-shlibdeps >/dev/null || { echo "dpkg-dev is not installed: skipped"; exit 77; }
    (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
    deb="$(ls "$work"/kurvex_*.deb)"
    depends="$(dpkg-deb -f "$deb" Depends)"
    for d in libqt6widgets6 libqt6gui6 libqt6svg6 libgif7 qt6-qpa-plugins; do
      [[ "$depends" == *"$d"* ]] || fail "the package does not depend on $d: $depends"
    done
    contents="$(dpkg-deb -c "$deb")"
    [[ "$contents" == *"./usr/bin/Kurvex"* ]] || fail "the package does not hold /usr/bin/Kurvex"
    dpkg-deb -x "$deb" "$work/root"
    check_tree "$work/root/usr"
    ;;
  *) fail "unknown step $what" ;;
esac
echo "ok"
