#!/bin/bash
# lexaro-lookup finding words as people meet them, on the sample dictionary
# and a second small one: inflected words through a fixture Hunspell
# dictionary, prefixes and patterns, every dictionary at once, and the
# messages a new user meets.
#
#   tests/lookup_find_test.sh path/to/lexaro-lookup path/to/lexaro-build path/to/build/sample path/to/hunspell-fixtures
set -u
usage="usage: $0 path/to/lexaro-lookup path/to/lexaro-build path/to/sample-directory path/to/hunspell-fixtures"
lookup=$(realpath "${1:?$usage}") || exit 1
build=$(realpath "${2:?$usage}") || exit 1
sample=$(realpath "${3:?$usage}") || exit 1
hunspell=$(realpath "${4:?$usage}") || exit 1

. "$(dirname "$0")/expect_output.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
# The places the programs search hold the two fixture dictionaries only.
export XDG_DATA_HOME=$work/data
places=$XDG_DATA_HOME/lexaro
mkdir -p "$places/en-fr" "$places/en-de"
cp "$sample"/en-fr.ini "$sample"/*.wb "$sample"/*.sdx "$places/en-fr/"
cd "$places/en-de" || exit 1
sed 's/^to=French$/to=German/; s/en-fr/en-de/g; s/fr-en/de-en/g' "$sample/en-fr.ini" >en-de.ini
printf 'dog|Hund\nhouse|Haus, Gebäude\nhouses|Häuser\n' | "$build" en-de.ini - en-de.wb 2>/dev/null &&
    printf 'Gebäude|building\nHaus|house\nHund|dog\n' | "$build" en-de.ini - de-en.wb 2>/dev/null &&
    "$build" en-de.ini - en-de-user.wb </dev/null 2>/dev/null &&
    "$build" en-de.ini - de-en-user.wb </dev/null 2>/dev/null || { echo "FAIL: building en-de"; exit 1; }
cd "$work" || exit 1


# Inflected words, once the configuration names a Hunspell dictionary.
cp "$places"/en-fr/* "$work"/
expect "no Hunspell dictionary named" 1 "went${tab}" "$lookup" en-fr.ini went
printf '\n[hunspell]\nfrom=%s/inflections\n' "$hunspell" >>en-fr.ini
expect "stems" 0 "went${tab}${tab}${tab}${tab}looked up as go
went${tab}aller
houses${tab}${tab}${tab}${tab}looked up as house
houses${tab}maison
go${tab}aller" "$lookup" en-fr.ini went houses go
[ "$("$lookup" -j en-fr.ini went | jq -r '.lemma + " " + .translations[0]')" == "go aller" ] ||
    fail "stems: JSON lemma"
expect "stems: the other direction names none" 1 "maisons${tab}" "$lookup" -b en-fr.ini maisons

# A word longer than the word field says what it was looked up as.
long=supercalifragilisticexpialidocious
expect "cut word" 1 "$long${tab}${tab}${tab}${tab}looked up as ${long:0:31}
$long${tab}" "$lookup" en-fr.ini "$long"
[ "$("$lookup" -j en-fr.ini "$long" | jq -r .looked_up)" == "${long:0:31}" ] || fail "cut word: JSON"

# Prefixes and patterns, with their translations, capped by -n.
expect "prefix" 0 "hot${tab}chaud
hotel${tab}hôtel" "$lookup" --prefix HOT en-fr  # capitals fold as the dictionary folds them
expect "prefix at the end of the file" 0 "young${tab}jeune" "$lookup" --prefix yo en-fr
expect "prefix capped, a record of two translations" 0 "holiday${tab}vacances
holiday${tab}jour férié
home${tab}maison
home${tab}foyer
home${tab}domicile" "$lookup" -n 2 --prefix ho en-fr
expect "prefix found nowhere" 1 "qx${tab}" "$lookup" --prefix qx en-fr
expect "pattern" 0 "hat${tab}chapeau
hot${tab}chaud" "$lookup" --match 'h?t' en-fr
expect "pattern, leading star" 0 "house${tab}maison
mouse${tab}souris" "$lookup" --match '*ouse' en-fr
[ "$("$lookup" -j -n 1 --match '*ouse' en-fr | jq -c '[.word, .translations]')" == '["house",["maison"]]' ] ||
    fail "pattern: JSON"
expect "pattern the dictionary cannot hold" 1 "a#*${tab}${tab}${tab}Invalid character # in input string a#." \
    "$lookup" --match 'a#*' en-fr

# Every dictionary in the places searched.
expect "list" 0 "en-de${tab}English${tab}German${tab}3${tab}3${tab}$places/en-de/en-de.ini
en-fr${tab}English${tab}French${tab}$(( $(stat -c %s "$places/en-fr/en-fr.wb") / 84 ))${tab}$(( $(stat -c %s "$places/en-fr/fr-en.wb") / 84 ))${tab}$places/en-fr/en-fr.ini" \
    "$lookup" --list
[ "$("$lookup" --list -j --to german | jq -r '.dictionary + " " + (.forward|tostring)')" == "en-de 3" ] ||
    fail "list: JSON, narrowed"
expect "all" 0 "en-de${tab}house${tab}Haus
en-de${tab}house${tab}Gebäude
en-fr${tab}house${tab}maison
en-de -b${tab}Haus${tab}house
en-fr -b${tab}chien${tab}dog" "$lookup" --all house Haus chien
expect "all: found nowhere" 1 "en-fr${tab}dog${tab}chien
${tab}nosuchword${tab}" "$lookup" --all --to fr dog nosuchword
expect "all: narrowed by language name and code" 0 "en-de -b${tab}Hund${tab}dog" "$lookup" --all --from de Hund
expect "all: nothing left after narrowing" 1 "${tab}dog${tab}" "$lookup" --all --from French --to German dog
[ "$(printf 'house\n' | "$lookup" --all -j | jq -r '.dictionary + " " + .direction' | tr '\n' ,)" == "en-de forward,en-fr forward," ] ||
    fail "all: JSON"
[ "$("$lookup" --all -j nosuchword | jq -c '[.dictionary, .found]')" == '[null,false]' ] || fail "all: JSON miss"
echo "garbage" >"$places/en-de/broken.ini"
expect "all: a dictionary that cannot be opened" 2 "en-fr${tab}dog${tab}chien" "$lookup" --all --to French dog
grep -q "broken.ini left out" err || fail "all: broken dictionary not reported: $(cat err)"
rm "$places/en-de/broken.ini"

# Messages a new user meets.
expect "missing dictionary" 2 "" "$lookup" nosuch hello
grep -q "^lexaro-lookup: no dictionary nosuch: .* $places" err || fail "missing dictionary: $(cat err)"
printf 'hello\n\n' | "$lookup" en-fr >/dev/null 2>err
[ "$(cat err)" == "lexaro-lookup: blank line: there is no word to look up" ] || fail "blank line: $(cat err)"
expect "plain ASCII locale: answers spelt in ASCII" 0 "hospital${tab}hopital" env LC_ALL=C "$lookup" en-fr hospital
expect "plain ASCII locale: a word typed in UTF-8" 0 "été${tab}summer" env LC_ALL=C "$lookup" -b en-fr été
[ "$("$lookup" -c en-fr hosue gilr | cut -f3 | cut -d, -f1 | tr '\n' ' ')" == "house girl " ] ||
    fail "the README's corrections"
expect "usage: --all with -b" 2 "" "$lookup" --all -b house
expect "usage: --list with a word" 2 "" "$lookup" --list house
expect "usage: -n not a number" 2 "" "$lookup" -n x --prefix ho en-fr

all_passed
