#!/bin/bash
# lexaro-lookup on the sample dictionary as scripts use it: words on the
# command line and from a pipe, text and JSON answers, corrections, exit
# statuses, and a word that cannot be looked up in the middle of a batch.
#
#   tests/lookup_test.sh path/to/lexaro-lookup path/to/lexaro-build path/to/build/sample
set -u
usage="usage: $0 path/to/lexaro-lookup path/to/lexaro-build path/to/sample-directory"
lookup=$(realpath "${1:?$usage}") || exit 1
build=$(realpath "${2:?$usage}") || exit 1
sample=$(realpath "${3:?$usage}") || exit 1

. "$(dirname "$0")/expect_output.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sample"/en-fr.ini "$sample"/*.wb "$sample"/*.sdx "$work"/
cd "$work" || exit 1
# Words are typed in UTF-8, whatever the machine's default locale.
export LC_ALL=C.UTF-8


expect "found word" 0 "friend${tab}ami
friend${tab}amie
friend${tab}copain
friend${tab}copine" "$lookup" en-fr friend
expect "phrase, blanks tidied" 0 "thank you${tab}merci
  good   night ${tab}bonne nuit" "$lookup" en-fr "thank you" "  good   night "
expect "missing word" 1 "nosuchword${tab}" "$lookup" en-fr nosuchword
expect "backward, accented word in UTF-8" 0 "été${tab}summer
sœur${tab}sister" "$lookup" -b en-fr été sœur
expect "corrections: fewest slips first" 1 "frend${tab}${tab}friend, bread, field, find, read, red
gilr${tab}${tab}girl, air, give, ill, milk" "$lookup" -c en-fr frend gilr

# A bad word is answered for itself and the batch goes on.
expect "bad word mid-batch" 1 "hello${tab}bonjour
hello${tab}salut
bad#${tab}${tab}${tab}Invalid character # in input string bad#.
дом${tab}${tab}${tab}д cannot be typed in this dictionary's code page (CP850)
yes${tab}oui" "$lookup" en-fr hello 'bad#' дом yes
grep -q "^lexaro-lookup: bad#: Invalid character # in input string bad#.$" err ||
    fail "bad word: not reported on standard error: $(cat err)"

# Standard input in a pipe, a blank line among the words.
expect "pipe" 1 "hello${tab}bonjour
hello${tab}salut
${tab}${tab}${tab}the line is blank: there is no word to look up
no${tab}non" sh -c "printf 'hello\n\nno\r\n' | '$lookup' en-fr"

# JSON Lines, read back by a JSON parser.
json=$("$lookup" -j -c en-fr friend 'say "hi"' frend 'bad#' 2>/dev/null)
parsed=$(python3 -c '
import json, sys
for line in sys.stdin:
    a = json.loads(line)
    print(a["word"], a["direction"], a["found"], "|".join(a["translations"]),
          "|".join(a["corrections"]), a.get("error", "-"), sep=";")
' <<<"$json") || fail "JSON: not parsed: $json"
[ "$parsed" == 'friend;forward;True;ami|amie|copain|copine;;-
say "hi";forward;False;;;Invalid character " in input string say "hi".
frend;forward;False;;friend|bread|field|find|read|red;-
bad#;forward;False;;;Invalid character # in input string bad#.' ] || fail "JSON: $parsed"
[ "$("$lookup" -j -b en-fr ami | jq -r '.direction + " " + .translations[0]')" == "backward friend" ] ||
    fail "JSON with jq"

# A word of the user dictionary, after the main dictionary's own. (Its index
# no longer fits it: it goes.)
printf 'friend|pote\nlexaro|dictionnaire\n' | "$build" en-fr.ini - en-fr-user.wb 2>/dev/null ||
    fail "building the user dictionary"
rm en-fr-user.sdx
expect "user dictionary" 0 "lexaro${tab}dictionnaire
friend${tab}ami
friend${tab}amie
friend${tab}copain
friend${tab}copine
friend${tab}pote" "$lookup" en-fr lexaro friend

# Answers leave as soon as their line arrives: a coprocess gets each answer
# while standard input is still open.
coproc LOOKUP { "$lookup" -j en-fr; }
# Kept at once: bash forgets LOOKUP_PID as soon as the coprocess has ended.
lookup_pid=$LOOKUP_PID
echo hello >&"${LOOKUP[1]}"
if read -r -t 10 answer <&"${LOOKUP[0]}"; then
    [ "$(jq -r .translations[1] <<<"$answer")" == salut ] || fail "coprocess: $answer"
else
    fail "coprocess: no answer while its input stays open"
fi
exec {LOOKUP[1]}>&-
wait "$lookup_pid"

# Corrections come from the headwords themselves: a dictionary without its
# sound-alike index gets the same, and nothing on standard error.
rm en-fr.sdx
expect "corrections without the index" 1 "frend${tab}${tab}friend, bread, field, find, read, red
gilr${tab}${tab}girl, air, give, ill, milk" "$lookup" -c en-fr frend gilr
[ ! -s err ] || fail "corrections without the index: $(cat err)"

# -n caps the corrections, in text and in JSON.
expect "at most one correction" 1 "frend${tab}${tab}friend" "$lookup" -c -n 1 en-fr frend
[ "$("$lookup" -j -c --max=1 en-fr frend | jq -c .corrections)" == '["friend"]' ] || fail "JSON, --max=1"
expect "no corrections at all" 2 "" "$lookup" -c -n 0 en-fr frend

# Input that cannot be read is an error, never the end of the words.
for input in "<." "<&-" "</proc/self/mem"; do
    expect "input $input" 2 "" sh -c "'$lookup' en-fr $input"
    grep -q "^lexaro-lookup: cannot read standard input: " err || fail "input $input: $(cat err)"
done

# A line far longer than a word is cut, read in bounded memory (unlimited
# under the address sanitizer, whose shadow memory needs terabytes of address
# space).
limit="ulimit -v 200000;"
ldd "$lookup" 2>/dev/null | grep -q libasan && limit=""
long_line=$(head -c 4096 /dev/zero | tr '\0' a)
expect "300 MB line" 1 "${long_line}${tab}${tab}${tab}${tab}looked up as ${long_line:0:31}
${long_line}${tab}" \
    sh -c "$limit head -c 300000000 /dev/zero | tr '\0' a | '$lookup' en-fr"

# Control characters of the input or of a damaged data file are shown
# escaped: they would act on the terminal.
expect "control characters" 1 \
    "\\x1B[31mred\\x07${tab}${tab}${tab}Invalid character \\x1B in input string \\x1B[31mred\\x07." \
    "$lookup" en-fr $'\e[31mred\a'
grep -qF 'lexaro-lookup: \x1B[31mred\x07: Invalid character \x1B' err ||
    fail "control characters: not shown escaped on standard error: $(cat -v err)"
printf 'bell|dingXdong\n' | "$build" en-fr.ini - en-fr-user.wb 2>/dev/null ||
    fail "building the user dictionary"
python3 -c 'import sys; p = sys.argv[1]; b = open(p, "rb").read(); open(p, "wb").write(b.replace(b"dingXdong", b"ding\adong"))' en-fr-user.wb
out=$("$lookup" en-fr bell 2>err)
[[ $out == "bell${tab}${tab}${tab}Invalid character '\\x07' (7) in target[4] for database en-fr-user.wb:\\x0Abell "* &&
   $out$(cat err) != *[$'\a\n']* ]] || fail "control character of the data: $(cat -v <<<"$out")"

# Usage errors and dictionaries that cannot be opened.
expect "no configuration" 2 "" "$lookup"
expect "unknown option" 2 "" "$lookup" --frobnicate en-fr hello
expect "missing configuration file" 2 "" env XDG_DATA_HOME="$work/data" "$lookup" nosuch hello
grep -q "^lexaro-lookup: no dictionary nosuch: no file nosuch.ini here, nor in a dictionary directory of $work/data/lexaro " err ||
    fail "missing configuration: $(cat err)"
sed 's/^backward=fr-en.wb$//' en-fr.ini >one-way.ini
expect "no backward dictionary" 2 "" "$lookup" -b one-way.ini ami
sed 's/^forward=en-fr.wb$/forward=gone.wb/' en-fr.ini >gone.ini
expect "missing data file" 2 "" "$lookup" gone.ini hello
grep -q "^Can't find file gone.wb.$" err || fail "missing data file: $(cat err)"
"$lookup" --help | grep -q '^Usage: lexaro-lookup \[OPTION\]... CONFIG \[WORD\]...$' || fail "--help"
"$lookup" --version | grep -q '^lexaro-lookup (Lexaro) ' || fail "--version"

all_passed
