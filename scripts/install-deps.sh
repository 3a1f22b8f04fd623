#!/bin/sh
# Installs every Debian package the build, the program and the tests need.
# Idempotent: apt-get skips what is already there.
set -e
PKGS="g++ cmake ninja-build ccache pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev qt6-translations-l10n libqt6svg6 \
  libgl-dev libqt6opengl6-dev libxkbcommon-dev libvulkan-dev libsqlcipher-dev libsodium-dev libfreexl-dev libxlsxwriter-dev libzip-dev zlib1g-dev \
  libpq-dev postgresql \
  libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-cjk \
  libcups2-dev cups-daemon cups-client printer-driver-cups-pdf \
  xvfb xauth poppler-utils unzip openbox imagemagick desktop-file-utils \
  dbus fcitx5 fcitx5-frontend-qt6 fcitx5-chinese-addons clang-format"
SUDO=""
if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
