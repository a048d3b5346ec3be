#!/usr/bin/env bash
# Runs eggstudio with a journey in a fresh folder and checks its exit code and the picture it
# should (or, for "!NAME", should not) leave behind. Usage: APP JOURNEY CODE PICTURE [APP FLAGS...]
set -euo pipefail
app="$1" journey="$2" want="$3" picture="$4"
shift 4
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"
rc=0
"$app" --data-dir "$dir/data" --script "$journey" "$@" || rc=$?
if [ "$rc" -ne "$want" ]; then echo "exit code $rc, expected $want"; exit 1; fi
case "$picture" in
  !*) [ ! -e "${picture#!}" ] || { echo "${picture#!} was written"; exit 1; } ;;
  *) [ -s "$picture" ] || { echo "$picture is missing"; exit 1; } ;;
esac
