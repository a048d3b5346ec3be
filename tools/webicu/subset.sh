#!/usr/bin/env bash
# Cuts ICU's data file down to what the app asks of it (dates in the fifteen language families'
# conventions, Arabic shaping and bidi): every locale tree keeps root, its pool and index and the
# families' own locales, with any locale those lean on; the currency tree keeps its language-level
# files (date formatting reaches into them); collation, break iteration, transliteration, display
# names, units, rule-based numbers, normalisation and prep profiles, legacy charset converters,
# character names and the supplemental tables only other services read go. Then check.cpp runs
# on the full file and on the cut one, and the cut file is kept only when both print the same.
#   subset.sh ICU_PREFIX OUT_DIR     (writes OUT_DIR/icudt<N>l.dat)
# ICU_PREFIX holds the full file (share/icu/<version>/) and a host libicudata.so.<major> with no
# data in it (host/icu-stub/, scripts/web-deps). The tools are the system's ICU of the same major
# version (icupkg, libicuuc, libicui18n); the empty libicudata keeps the system's built-in data out
# of the check, so every item the check reads comes from the file under test.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
prefix="$1"; out="$2"
full="$(ls "$prefix"/share/icu/*/icudt*l.dat | head -1)"
name="$(basename "$full")"
stub="$prefix/host/icu-stub"
icupkg="$(command -v icupkg || echo /usr/sbin/icupkg)"
major="${name#icudt}"; major="${major%l.dat}"
have="$(pkg-config --modversion icu-uc)"
if [ "${have%%.*}" != "$major" ] || [ ! -f "$stub/libicudata.so.$major" ] || [ ! -x "$icupkg" ]; then
  echo "subset.sh: needs the system's ICU $major (libicu-dev, icu-devtools; found ${have:-none})" \
    "and $stub/libicudata.so.$major" >&2
  exit 1
fi
read -r -a families < "$here/families"  # the app's fifteen language families
keep="^(root|pool|res_index|$(IFS='|'; echo "${families[*]}"))([_.]|\$)"
unused='^(metaZones|windowsZones|genderList|grammaticalFeatures|langInfo|pluralRanges|plurals|currencyNumericCodes)\.res$'
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
list="$work/drop.txt"  # icupkg reads a list only from a .txt file
"$icupkg" -l "$full" | while read -r item; do
  case "$item" in
    coll/*|translit/*|brkitr/*|lang/*|region/*|unit/*|zone/*|rbnf/*) echo "$item" ;;
    *.cnv|*.icu|*.nrm|*.spp|*.cfu) echo "$item" ;;
    curr/*_*) echo "$item" ;;  # regional currency files: only symbols, never reached by a date
    */*)
      leaf="${item##*/}"
      [[ "$leaf" =~ $keep ]] || echo "$item" ;;
    *)  # the main locale tree sits at the top, beside the supplemental tables
      if [[ "$item" =~ $unused ]]; then echo "$item"
      elif [[ "$item" =~ ^[a-z]{2,3}(_[A-Za-z0-9]+)*\.res$ ]] && ! [[ "$item" =~ $keep ]]; then echo "$item"; fi ;;
  esac
done > "$list"
# A kept item may lean on one the list would drop (zh_Hant_HK on yue): keep those too, and retry.
settled=0
for _ in $(seq 1 50); do
  if msg="$("$icupkg" -r "$list" "$full" "$work/$name" 2>&1)"; then settled=1; break; fi
  needed="$(sed -n 's/.*depends on missing item \([^ ]*\).*/\1/p' <<<"$msg" | sort -u)"
  [ -n "$needed" ] || { echo "$msg" >&2; exit 1; }
  grep -vxF -f <(echo "$needed") "$list" > "$list.next" || true
  mv "$list.next" "$list"
done
[ "$settled" = 1 ] || { echo "subset.sh: the dependencies of the kept items do not settle" >&2; exit 1; }

g++ -std=c++17 -O1 "$here/check.cpp" $(pkg-config --cflags --libs icu-i18n icu-uc) -o "$work/check"
mkdir -p "$work/full" "$work/cut" "$work/short"
cp "$full" "$work/full/"
mv "$work/$name" "$work/cut/"
check() { LD_LIBRARY_PATH="$stub" ICU_DATA="$1" "$work/check" "${families[@]}"; }
check "$work/full" > "$work/full.txt"
check "$work/cut" > "$work/cut.txt"
if ! cmp -s "$work/full.txt" "$work/cut.txt"; then
  echo "subset.sh: the cut ICU data formats dates differently from the full file:" >&2
  diff "$work/full.txt" "$work/cut.txt" | head -20 >&2
  exit 1
fi
# The check must see the file alone: a cut without German must print something else. If it does
# not, ICU found the item elsewhere (a libicudata with data built in) and the check proved nothing.
"$icupkg" -l "$work/cut/$name" | grep -E '(^|/)de[_.]' > "$work/short.txt"
"$icupkg" -r "$work/short.txt" "$work/cut/$name" "$work/short/$name" >/dev/null
if check "$work/short" 2>/dev/null | cmp -s - "$work/full.txt"; then
  echo "subset.sh: the check reads ICU data from outside the file under test ($stub)" >&2
  exit 1
fi
mv "$work/cut/$name" "$out/$name"
