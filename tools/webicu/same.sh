#!/usr/bin/env bash
# Shows that the page's ICU library (built with the services the app does not use switched off,
# scripts/web-deps) answers what the app asks exactly as the system's ICU of the same version
# does: check.cpp, built natively against the system's ICU and for the page against the prefix's,
# both reading the full data file, must print the same.
#   same.sh ICU_PREFIX     (the prefix scripts/web-deps installs into)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
prefix="$1"
full="$(ls "$prefix"/share/icu/*/icudt*l.dat | head -1)"
major="$(basename "$full")"; major="${major#icudt}"; major="${major%l.dat}"
stub="$prefix/host/icu-stub"
read -r -a families < "$here/families"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++17 -O1 "$here/check.cpp" $(pkg-config --cflags --libs icu-i18n icu-uc) -o "$work/check"
em++ -std=c++17 -O1 -fexceptions -I"$prefix/include" "$here/check.cpp" -L"$prefix/lib" -licui18n -licuuc -licudata \
  -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -o "$work/check.js"
LD_LIBRARY_PATH="$stub" ICU_DATA="$(dirname "$full")" "$work/check" "${families[@]}" > "$work/system.txt"
node --no-experimental-fetch "$work/check.js" --data "$(dirname "$full")" "${families[@]}" > "$work/page.txt"
# A run that reads no data prints little: the comparison must cover every family's dates.
if [ "$(grep -c ': \[' "$work/system.txt")" -lt 100 ]; then
  echo "same.sh: the system's ICU $major printed too few formats to compare" >&2
  exit 1
fi
if ! cmp -s "$work/system.txt" "$work/page.txt"; then
  echo "same.sh: the page's ICU answers differently from the system's:" >&2
  diff "$work/system.txt" "$work/page.txt" | head -20 >&2
  exit 1
fi
echo "same.sh: the page's ICU prints the same $(wc -l < "$work/page.txt") lines as the system's" >&2
