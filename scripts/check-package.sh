#!/usr/bin/env bash
# Builds the Debian package and checks it as a player meets it: lintian and the validators of
# the desktop entry and the metainfo; then installs it, saves a hero with the installed
# vardel-script and finds the hero in the player's data folder, and removes the package.
# A copy of the program outside /usr/bin keeps its file beside itself.
# It installs into /usr: run it as root on a machine you can spare (.ci/run does).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ "$(id -u)" -ne 0 ]; then
  echo "check-package.sh installs the package into /usr: run it as root on a spare machine" >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' vardel 2>/dev/null | grep -q 'install ok installed'; then
  echo "check-package.sh: vardel is installed already; remove it first" >&2
  exit 1
fi

scratch=$(mktemp -d)
cleanup() {
  dpkg --purge vardel >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT

deb=$(scripts/package.sh "$build" | tail -n1)
echo "== $deb"
dpkg-deb -f "$deb" Depends
for needed in libqt6widgets6 libcurl4 fonts-wqy-microhei qt6-translations-l10n; do
  dpkg-deb -f "$deb" Depends | grep -qw "$needed" || { echo "Depends lacks $needed" >&2; exit 1; }
done

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "== desktop entry and metainfo"
dpkg-deb -x "$deb" "$scratch/tree"
desktop-file-validate "$scratch"/tree/usr/share/applications/*.desktop
appstreamcli validate --no-net "$scratch"/tree/usr/share/metainfo/*.metainfo.xml

echo "== installed"
dpkg -i "$deb" || DEBIAN_FRONTEND=noninteractive apt-get install -f -y -q --no-install-recommends
dpkg-query -W -f='${Status}\n' vardel | grep -q 'install ok installed'
printf 'type 编辑框2 小李\nclick 按钮4\n' >"$scratch/save.txt"
mkdir -p "$scratch/home" "$scratch/work"
(cd "$scratch/work" && env -u XDG_DATA_HOME HOME="$scratch/home" /usr/bin/vardel-script ../save.txt) >"$scratch/out.txt"
cat "$scratch/out.txt"
grep -q '"保存成功"' "$scratch/out.txt"
data="$scratch/home/.local/share/vardel"
iconv -f GBK -t UTF-8 "$data/vardel.sch" | grep -q '^\[英雄名称:小李\]'
[ "$(stat -c %a "$data")" = 700 ] || { echo "$data is not mode 700" >&2; exit 1; }
if [ -x /usr/bin/vardel-roster ]; then  # reads the heroes where the planner keeps them
  (cd "$scratch/work" && env -u XDG_DATA_HOME HOME="$scratch/home" /usr/bin/vardel-roster) | grep -q '小李'
fi
[ ! -e /usr/bin/vardel.sch ] && [ -z "$(ls -A "$scratch/work")" ] || { echo "a hero landed outside the data folder" >&2; exit 1; }
if [ -x /usr/bin/vardel ]; then  # the planner's network helper, where it looks from /usr/bin
  python3 - /usr/libexec/vardel/vardel-net <<'EOF_HELPER'
import os, subprocess, sys
# A GET of a closed port on this machine: libcurl loads, tries, and the failure comes back.
answer = subprocess.run([sys.argv[1], str(os.getpid())], input=b"3:GET,19:http://127.0.0.1:9/,4:2000,",
                        capture_output=True, timeout=10).stdout
if not answer.startswith(b"4:HTTP,1:0,"):
    sys.exit("the installed network helper gave no answer: %r" % answer)
EOF_HELPER
fi
dpkg --purge vardel
[ ! -e /usr/bin/vardel-script ]

echo "== a copy elsewhere"
mkdir -p "$scratch/copy" "$scratch/home2"
cp "$build/src/script/vardel-script" "$scratch/copy/"
(cd "$scratch/copy" && env -u XDG_DATA_HOME HOME="$scratch/home2" ./vardel-script ../save.txt) | grep -q '"保存成功"'
[ -f "$scratch/copy/vardel.sch" ] && [ ! -e "$scratch/home2/.local" ] || { echo "the copy did not keep its file beside itself" >&2; exit 1; }
echo "package check passed"
