#!/usr/bin/env bash
# Cuts ICU's data file down to what the app's fifteen language families use: every locale tree
# (currencies too: date formatting reaches into it) keeps root, its pool and index and the
# families' own locales, with any locale those lean on; collation, break iteration,
# transliteration, legacy charset converters and character names go. Formats the same dates as
# the full file for those languages.
#   subset.sh NATIVE_ICU_PREFIX OUT_DIR     (writes OUT_DIR/icudt<N>l.dat)
set -euo pipefail
native="$1"; out="$2"
full="$(ls "$native"/share/icu/*/icudt*l.dat | head -1)"
name="$(basename "$full")"
base="${name%.dat}"
keep='^(root|pool|res_index|ar|de|el|en|es|fr|it|ja|ko|pl|pt|ru|sr|tr|zh)([_.]|$)'
mkdir -p "$out"
list="$(mktemp --suffix=.txt)"  # icupkg reads a list only from a .txt file
trap 'rm -f "$list" "$list.next"' EXIT
LD_LIBRARY_PATH="$native/lib" "$native/sbin/icupkg" -l "$full" | while read -r item; do
  case "$item" in
    coll/*|translit/*|brkitr/*) echo "$item" ;;
    *.cnv|unames.icu) echo "$item" ;;  # legacy charset converters and character names
    */*)
      leaf="${item##*/}"
      [[ "$leaf" =~ $keep ]] || echo "$item" ;;
    *)  # the main locale tree sits at the top, beside the supplemental tables
      if [[ "$item" =~ ^[a-z]{2,3}(_[A-Za-z0-9]+)*\.res$ ]] && ! [[ "$item" =~ $keep ]]; then echo "$item"; fi ;;
  esac
done > "$list"
# A kept item may lean on one the list would drop (zh_Hant_HK on yue): keep those too, and retry.
for _ in $(seq 1 50); do
  if msg="$(LD_LIBRARY_PATH="$native/lib" "$native/sbin/icupkg" -r "$list" "$full" "$out/$name" 2>&1)"; then exit 0; fi
  needed="$(sed -n 's/.*depends on missing item \([^ ]*\).*/\1/p' <<<"$msg" | sort -u)"
  [ -n "$needed" ] || { echo "$msg" >&2; exit 1; }
  grep -vxF -f <(echo "$needed") "$list" > "$list.next" || true
  mv "$list.next" "$list"
done
echo "subset.sh: the dependencies of the kept items do not settle" >&2
exit 1
