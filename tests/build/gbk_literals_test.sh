#!/usr/bin/env bash
# cmake/gbk_literals.py, which the WebAssembly build compiles every source through: the
# literals' Chinese characters become octal escapes of their GBK bytes, nothing else changes,
# and a character without a fixed GBK form stops the build at its line.
set -u
here=$(cd "$(dirname "$0")" && pwd)
rewrite="$here/../../cmake/gbk_literals.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

python3 "$rewrite" "$here/gbk_literals_input.cpp.in" "$work/out.cpp" || exit 1
if [ "$(head -1 "$work/out.cpp")" != "#line 1 \"$here/gbk_literals_input.cpp.in\"" ]; then
  echo "FAIL: the copy does not start with a #line of the original"
  status=1
fi
tail -n +2 "$work/out.cpp" | diff - "$here/gbk_literals_expected.cpp.in" || { echo "FAIL: rewritten wrongly"; status=1; }

for character in $'\xee\x80\x80' $'\xf0\x9f\x98\x80' 'ḿ'; do  # private use, beyond GBK, four-byte GB18030
  printf 'int a;\nconst char* k = "x%s";\n' "$character" >"$work/bad.cpp"
  if python3 "$rewrite" "$work/bad.cpp" "$work/bad-out.cpp" 2>"$work/err"; then
    echo "FAIL: accepted $character"
    status=1
  elif ! grep -q "bad.cpp:2: U+" "$work/err"; then
    echo "FAIL: no file and line for $character: $(cat "$work/err")"
    status=1
  fi
done
exit $status
