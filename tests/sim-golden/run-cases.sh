#!/usr/bin/env bash
# Runs plimo-sim on every case of `cases` and compares its standard output
# and exit status with the recorded ones in expected/ (gzip), or records them.
# Usage: run-cases.sh PLIMO-SIM [--record]
set -uo pipefail
sim=$1 mode=${2:-compare}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/assets/stages/basic.stg "$root"/assets/stages/expert.stg "$work/"
cp "$root"/assets/stages/plimo.myg "$work/ZeroG.stg"
cp "$root"/tests/replays/*.script "$root"/game/sim/tests/sample-clear.script "$work/"
cp "$here"/*.stg "$here"/scripts/*.script "$work/"

failed=0
while IFS='|' read -r name args; do
  case "$name" in ''|'#'*) continue ;; esac
  rm -rf "$work/folder"; mkdir "$work/folder"
  printf stage > "$work/folder/plimo.myg"; printf bitmap > "$work/folder/plimo.sec"
  # shellcheck disable=SC2086
  (cd "$work" && "$sim" $args > "$work/out" 2>/dev/null; echo "status $?" >> "$work/out")
  if [ "$mode" = --record ]; then
    gzip -9 -n < "$work/out" > "$here/expected/$name.jsonl.gz"
  elif ! gzip -dc "$here/expected/$name.jsonl.gz" | cmp -s - "$work/out"; then
    echo "FAIL: $name differs from expected/$name.jsonl.gz:"
    diff <(gzip -dc "$here/expected/$name.jsonl.gz") "$work/out" | head -5
    failed=1
  fi
done < "$here/cases"
[ $failed = 0 ] && [ "$mode" != --record ] && echo "PASS: every case matches"
exit $failed
