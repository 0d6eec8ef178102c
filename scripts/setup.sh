#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent and quick when all is present.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config ccache lld
  qt6-base-dev qt6-declarative-dev qt6-serialport-dev qt6-websockets-dev qt6-httpserver-dev qt6-tools-dev qt6-l10n-tools
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript qml6-module-qtquick qml6-module-qtquick-window
  qml6-module-qtquick-templates qml6-module-qtquick-controls qml6-module-qtquick-layouts qml6-module-qtquick-shapes
  qml6-module-qtquick-dialogs qml6-module-qtcore qml6-module-qt-labs-folderlistmodel qml6-module-qt-labs-qmlmodels
  qml6-module-qt5compat-graphicaleffects qml6-module-qtwebsockets qml6-module-qttest libqt6svg6 qt6-translations-l10n
  libxlsxwriter-dev libminizip-dev zlib1g-dev qtkeychain-qt6-dev
  clang libclang-rt-14-dev socat openssl poppler-utils python3 python3-openpyxl fonts-liberation xvfb xauth xdotool
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -o DPkg::Lock::Timeout=300
  $SUDO apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=300 "${missing[@]}"
fi
