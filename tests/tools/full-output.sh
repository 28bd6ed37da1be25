#!/usr/bin/env bash
# Both tools fail (exit 2, one line on standard error) when their output
# cannot be written.
# usage: full-output.sh PLIMO-SIM PLIMO-STAGE
set -u
sim=$1 stage=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$stage" new "$scratch/new.stg" || exit 1
failures=0
expect_failure() {
    local status lines
    "$@" > /dev/full 2> "$scratch/err"
    status=$?
    lines=$(wc -l < "$scratch/err")
    if [ "$status" -ne 2 ] || [ "$lines" -ne 1 ]; then
        echo "FAIL: $* > /dev/full: exit $status, $lines lines on standard error:" >&2
        cat "$scratch/err" >&2
        failures=$((failures + 1))
    fi
}
expect_failure "$stage" dump "$scratch/new.stg"
expect_failure "$stage" dump --editor "$scratch/new.stg"
printf ' 10 \r\n\r\n1,5\r\n 0 \r\nt\r\n2,2,1,1\r\n 0 \r\n0\r\n0\r\n0\r\nEnd\r\n' > "$scratch/empty.stg"
expect_failure "$stage" check "$scratch/empty.stg"
expect_failure "$sim" --ms 200
expect_failure "$sim" --help
printf '%s\n' 'plimo-replay 1' 'seed 1' \
    'progress total=0 smile=False speed=False select=False gravity=False zerog=False reverse=False music=False' \
    'game-start 0' 'events' '100 down Left' 'end 200 timers=yes mode=0 stage=1 lives=5 total=0 digest=00' \
    > "$scratch/game.replay"
expect_failure "$sim" --replay "$scratch/game.replay"
[ "$failures" -eq 0 ]
