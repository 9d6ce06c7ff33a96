#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the windowed program and the package
# check need. Runs on a fresh Debian 12: as root, or as a user with sudo (asked only when
# something is missing); does nothing when everything is already there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libfontconfig-dev
  libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei qt6-translations-l10n
  xvfb xauth libx11-dev libxtst-dev openbox  # the real-window tests run under a window manager
  python3 python3-aiosmtpd
  emscripten nodejs  # the WebAssembly build (scripts/web.sh) and its driver under Node
  chromium  # the page's browser tests (web/tests/) run in it, headless
  strace  # tests/script/web_driver_test.sh counts the WebAssembly driver's fsync calls
  clang-format-14  # scripts/check-format.sh pins this version
  clang-tidy-14  # scripts/check-tidy.sh, the names and the static checks of .clang-tidy
  dpkg-dev lintian appstream desktop-file-utils
)
# npm installs the Node packages of the page's tests. A Node from elsewhere may bring its own
# npm and refuse Debian's.
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "missing packages: ${missing[*]}; run this script as root" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
