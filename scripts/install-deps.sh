#!/usr/bin/env bash
# Installs the Debian packages Kurvex needs to build, run and test, when missing.
# Safe to run again: it only calls apt-get when something is absent.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins
  libgif-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev
  xvfb xauth x11-apps netpbm
  openssl python3 ca-certificates poppler-utils
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
