#!/usr/bin/env bash
# The tools' error lines follow the locale (Japanese for ja and the C locale,
# English for any other language); what they write on standard output does
# not change with it.
# usage: error-language.sh PLIMO-SIM PLIMO-STAGE
set -u
sim=$1 stage=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$stage" new "$scratch/new.stg" || exit 1
printf ' 10 \r\n\r\n1,5\r\n 0 \r\nt\r\n2,2,1,1\r\n' > "$scratch/short.stg"
printf ' 10 \r\n\r\n1,5\r\n 0 \r\nt\r\n2,2,1,1\r\n 0 \r\n0\r\n0\r\nx\r\nEnd\r\n' > "$scratch/odd.stg"
printf 'plimo-replay 1\nseed many\n' > "$scratch/bad.replay"
printf '100 jump\n' > "$scratch/bad.script"
failures=0

# locale: "LANG LANGUAGE" ("-" for unset)
run() {
    local lang=$1 language=$2
    shift 2
    env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$lang" ${language:+LANGUAGE="$language"} "$@"
}

# tool and arguments | text in Japanese | text in English
cases=(
    "$stage dump $scratch/missing.stg|ファイルを開けません|cannot open the file"
    "$stage dump $scratch/short.stg|ファイルが途中で終わっています（ステージ1 のバナナの数がありません）|the file ends early (banana count of stage 1 is missing)"
    "$stage solve --seconds 0 $scratch/new.stg|--seconds には 0 より大きく|--seconds needs a number of seconds"
    "$stage solve --stage 3 $scratch/new.stg|のステージは 1 個で、ステージ 3 はありません|has 1 stage(s), no stage 3"
    "$stage resave $scratch/new.stg $scratch/no/such/out.stg|ファイルを作れません|cannot create the file"
    "$sim --ms soon|--ms: \"soon\" はミリ秒の整数ではありません|--ms: \"soon\" is not a whole number of milliseconds"
    "$sim --script $scratch/missing.script|を読めません|cannot read the script"
    "$sim --script $scratch/bad.script|1 行目: 知らない動詞です: \"jump\"|line 1: unknown verb \"jump\""
    "$sim --replay $scratch/bad.replay|2 行目: 乱数の種の書き方がちがいます|line 2: the seed is malformed"
)
for case in "${cases[@]}"; do
    IFS='|' read -r command japanese english <<<"$case"
    for locale in "C:-:$japanese" "POSIX:-:$japanese" "ja_JP.UTF-8:-:$japanese" "C:en:$japanese" \
                  "en_US.UTF-8:-:$english" "fr_FR.UTF-8:-:$english" "en_US.UTF-8:ja:$japanese"; do
        IFS=':' read -r lang language expected <<<"$locale"
        [ "$language" = "-" ] && language=
        # shellcheck disable=SC2086
        run "$lang" "$language" $command > /dev/null 2> "$scratch/err"
        # The first line says what is wrong (a usage line may follow).
        if ! head -n 1 "$scratch/err" | grep -qF -- "$expected"; then
            echo "FAIL: LANG=$lang LANGUAGE=$language $command: wanted \"$expected\", got:" >&2
            cat "$scratch/err" >&2
            failures=$((failures + 1))
        fi
    done
done

# check's reports are for a person: they follow the locale too.
run en_US.UTF-8 "" "$stage" check "$scratch/odd.stg" > "$scratch/en"
run C "" "$stage" check "$scratch/odd.stg" > "$scratch/ja"
if ! grep -qxF "$scratch/odd.stg:10: row 2 of stage 1 has a character that is not a digit in column 0 (read as an empty cell)" "$scratch/en" ||
   ! grep -qxF "$scratch/odd.stg:10: ステージ1 の 2 行目 の 0 列目に数字でない文字があります（何もないマスとして読みます）" "$scratch/ja"; then
    echo "FAIL: check's reports in English and Japanese:" >&2
    cat "$scratch/en" "$scratch/ja" >&2
    failures=$((failures + 1))
fi

# The JSON is the same in every language, the engine's messages in it too.
for command in "$stage dump $scratch/new.stg" "$sim --ms 100 $scratch/short.stg"; do
    # shellcheck disable=SC2086
    run C "" $command > "$scratch/ja" 2>/dev/null
    # shellcheck disable=SC2086
    run en_US.UTF-8 "" $command > "$scratch/en" 2>/dev/null
    if ! cmp -s "$scratch/ja" "$scratch/en" || [ ! -s "$scratch/ja" ]; then
        echo "FAIL: $command writes differently in English:" >&2
        diff "$scratch/ja" "$scratch/en" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ]
