#!/usr/bin/env bash
# translation_complete.sh LUPDATE TS [OPTIONS...] -- SOURCES...
# Runs lupdate over the sources into a copy of the translation and fails when
# it finds a text the translation lacks, drops one, or leaves one unfinished.
set -euo pipefail
lupdate=$1 ts=$2
shift 2
options=()
while [ "$1" != "--" ]; do options+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/copy.ts"
printf '%s\n' "$@" >"$work/sources.lst"
"$lupdate" "${options[@]}" "@$work/sources.lst" -ts "$work/copy.ts" >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
fail=0
if ! cmp -s "$ts" "$work/copy.ts"; then
  echo "lupdate changes the translation; run the plimo_ui_lupdate target and translate:"
  diff -u "$ts" "$work/copy.ts" | head -60
  fail=1
fi
unfinished=$(grep -c 'type="unfinished"' "$work/copy.ts" || true)
if [ "$unfinished" != 0 ]; then
  echo "$unfinished unfinished entries:"
  grep -B3 'type="unfinished"' "$work/copy.ts" | grep '<source>' | head -40
  fail=1
fi
exit $fail
