#!/usr/bin/env bash
# Cuts ICU's data file down to what the app asks of it (dates in the fifteen language families'
# conventions, Arabic shaping and bidi): every locale tree keeps root, its pool and index and the
# families' own locales, with any locale those lean on; the currency tree keeps its language-level
# files (date formatting reaches into them); collation, break iteration, transliteration, display
# names, units, rule-based numbers, normalisation and prep profiles, legacy charset converters,
# character names and the supplemental tables only other services read go. Then check.cpp runs
# on the full file and on the cut one, and the cut file is kept only when both print the same.
#   subset.sh NATIVE_ICU_PREFIX OUT_DIR     (writes OUT_DIR/icudt<N>l.dat)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
native="$1"; out="$2"
full="$(ls "$native"/share/icu/*/icudt*l.dat | head -1)"
name="$(basename "$full")"
families=(ar de el en es fr it ja ko pl pt ru sr tr zh)
keep="^(root|pool|res_index|$(IFS='|'; echo "${families[*]}"))([_.]|\$)"
unused='^(metaZones|windowsZones|genderList|grammaticalFeatures|langInfo|pluralRanges|plurals|currencyNumericCodes)\.res$'
export LD_LIBRARY_PATH="$native/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
list="$work/drop.txt"  # icupkg reads a list only from a .txt file
"$native/sbin/icupkg" -l "$full" | while read -r item; do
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
  if msg="$("$native/sbin/icupkg" -r "$list" "$full" "$work/$name" 2>&1)"; then settled=1; break; fi
  needed="$(sed -n 's/.*depends on missing item \([^ ]*\).*/\1/p' <<<"$msg" | sort -u)"
  [ -n "$needed" ] || { echo "$msg" >&2; exit 1; }
  grep -vxF -f <(echo "$needed") "$list" > "$list.next" || true
  mv "$list.next" "$list"
done
[ "$settled" = 1 ] || { echo "subset.sh: the dependencies of the kept items do not settle" >&2; exit 1; }

g++ -std=c++17 -O1 "$here/check.cpp" -I"$native/include" "$native/lib/libicui18n.so" "$native/lib/libicuuc.so" \
  "$native/lib/libicudata.so" -o "$work/check"
mkdir -p "$work/full" "$work/cut"
cp "$full" "$work/full/"
mv "$work/$name" "$work/cut/"
ICU_DATA="$work/full" "$work/check" "${families[@]}" > "$work/full.txt"
ICU_DATA="$work/cut" "$work/check" "${families[@]}" > "$work/cut.txt"
if ! cmp -s "$work/full.txt" "$work/cut.txt"; then
  echo "subset.sh: the cut ICU data formats dates differently from the full file:" >&2
  diff "$work/full.txt" "$work/cut.txt" | head -20 >&2
  exit 1
fi
mv "$work/cut/$name" "$out/$name"
