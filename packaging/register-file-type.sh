#!/usr/bin/env bash
# Registers Kurvex for the current user: the desktop entry (with the path of
# this build's executable) and the MIME type of .dths documents, so that a
# double click on a document opens it in Kurvex.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="${1:-$here/../build/ui/Kurvex}"
exe="$(realpath "$exe")"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
mkdir -p "$data/applications" "$data/mime/packages" "$data/icons/hicolor/scalable/apps"
sed "s|^Exec=Kurvex|Exec=\"$exe\"|" "$here/kurvex.desktop" > "$data/applications/kurvex.desktop"
cp "$here/kurvex-dths.xml" "$data/mime/packages/kurvex-dths.xml"
cp "$here/icons/kurvex.svg" "$data/icons/hicolor/scalable/apps/kurvex.svg"
command -v update-mime-database >/dev/null && update-mime-database "$data/mime" || true
command -v update-desktop-database >/dev/null && update-desktop-database "$data/applications" || true
command -v xdg-mime >/dev/null && xdg-mime default kurvex.desktop application/x-kurvex-dths || true
echo "Registered $exe for .dths documents"
