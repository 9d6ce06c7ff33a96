#!/usr/bin/env bash
# Builds the Debian package: installs what is missing, builds the programs for /usr in the
# build folder (build/ unless one is named) and packs them; prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath -m "${1:-build}")
scripts/install-deps.sh >&2
# A build folder copied with the tree, or configured for another source folder, keeps a cache
# that names the old folders: CMake refuses it. It is configured afresh.
cache="$build/CMakeCache.txt"
if [ -f "$cache" ] &&
  ! { grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" "$cache" &&
    grep -qxF "CMAKE_CACHEFILE_DIR:INTERNAL=$build" "$cache"; }; then
  rm -rf "$cache" "$build/CMakeFiles"
fi
# The programs look for themselves in the install prefix's bin folder, so the prefix is the
# package's own. A build folder made here holds no tests; one configured already (CI's, made
# for /usr by scripts/test.sh) is used as it is, so that nothing is built twice.
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_INSTALL_PREFIX=/usr >&2
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DVARDEL_TESTS=OFF >&2
fi
cmake --build "$build" -j"$(nproc)" >&2
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >&2)
ls "$build"/package/vardel_*.deb
