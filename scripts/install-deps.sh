#!/usr/bin/env bash
# Installs the Debian packages that building and testing need; skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config clang-format
  qt6-base-dev libgl-dev qt6-svg-dev libqt6svg6 qt6-translations-l10n libqt6printsupport6
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libjpeg-dev libpng-dev zlib1g-dev libusb-1.0-0-dev
  libfreetype-dev fonts-wqy-microhei fonts-wqy-zenhei fonts-terminus-otb
  srecord poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
