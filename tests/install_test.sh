#!/bin/sh
# `make install` into a staging directory: the tree it lays out, the installed
# programs run from there, their completion, and `make uninstall`.
#   install_test.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=$1
build_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

stage=$scratch/stage
prefix=/usr/local
root=$stage$prefix
make -s -C "$source_dir" install BUILD_DIR="$build_dir" DESTDIR="$stage" >"$scratch/log" 2>&1 ||
    { cat "$scratch/log"; fail "make install failed"; exit 1; }

# The README's list of what is installed ("Installing": one row a directory,
# its files in the second column), the tree laid out and the manifest that
# `make uninstall` reads all name the same files.
sed -n '/^## Installing$/,/^## [^I]/p' "$source_dir/README.md" |
    awk -F'|' '/^\| `/ {
        directory = $2; gsub(/[ `]/, "", directory)
        n = split($3, files, ",")
        for (i = 1; i <= n; i++) { name = files[i]; gsub(/[ `]/, "", name); print directory name }
    }' | sort >"$scratch/readme"
[ -s "$scratch/readme" ] || fail "no list of installed files in the README's \"Installing\""
(cd "$root" && find . -type f | sed 's|^\./||' | sort) >"$scratch/installed"
diff "$scratch/readme" "$scratch/installed" >"$scratch/diff" ||
    fail "the files installed (>) differ from the README's list in \"Installing\" (<); mend the list:
$(cat "$scratch/diff")"
# (CMake leaves the manifest's last line without its line feed.)
{ awk 1 "$root/share/lexaro/install-manifest.txt" | sed "s|^$prefix/||"; echo share/lexaro/install-manifest.txt; } |
    sort >"$scratch/manifest"
diff "$scratch/readme" "$scratch/manifest" >"$scratch/diff" ||
    fail "the install manifest (>) differs from the README's list (<):$(cat "$scratch/diff")"
[ -z "$(find "$root/share/lexaro/sample" -type f -perm /222)" ] ||
    fail "the installed sample is writable"

# The installed programs, with a fresh user.
export HOME=$scratch/home
unset XDG_DATA_HOME
mkdir -p "$HOME"
cd "$scratch" || exit 1
"$root/bin/lexaro" -v | grep -q '^Lexaro ' || fail "lexaro -v"
"$root/bin/lexaro-build" --help | grep -q '^Usage: lexaro-build' || fail "lexaro-build --help"
"$root/bin/lexaro" -C en-fr || fail "lexaro -C en-fr on the installed sample"
"$root/bin/lexaro" -M -e 1 en-fr | grep -qx 'hello|bonjour, salut' ||
    fail "lexaro -e 1 en-fr does not export the installed sample"
[ ! -e "$HOME/.local/share/lexaro" ] || fail "a tool copied the installed sample"

copy=$HOME/.local/share/lexaro/sample
out=$("$root/bin/lexaro" -M en-fr </dev/null 2>/dev/null)
[ "$out" = "Using $copy/en-fr.ini" ] || fail "the session did not open a copy: $out"
[ -w "$copy/en-fr-user.wb" ] && cmp -s "$copy/en-fr.wb" "$root/share/lexaro/sample/en-fr.wb" ||
    fail "the sample's working copy is missing or not writable"

for page in "$root"/share/man/man*/*; do
    [ -n "$(MANWIDTH=80 man -l "$page" 2>/dev/null)" ] || fail "man -l $page"
done

# Completion of options and of dictionary names, installed ones included.
# Each program's completion is the file named after it.
complete_words() {
    PATH=$root/bin:$PATH bash -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1));
        "$(complete -p "$1" | sed "s/.*-F \([^ ]*\) .*/\1/")"; printf "%s\n" "${COMPREPLY[@]}"' - \
        "$root/share/bash-completion/completions/$1" "$@" 2>/dev/null
}
complete_words lexaro -K | grep -qx -- -K || fail "no completion of options"
complete_words lexaro en | grep -qx en-fr.ini || fail "no completion of the sample's name"
# lexaro-lookup's options are those its --help lists, whatever they are.
"$root/bin/lexaro-lookup" --help | grep -Eo -- '--[a-z][a-z-]*' | sort -u >"$scratch/help_options"
complete_words lexaro-lookup -- | sort -u | comm -23 "$scratch/help_options" - >"$scratch/missing"
[ -s "$scratch/help_options" ] && [ ! -s "$scratch/missing" ] ||
    fail "lexaro-lookup completes no $(tr "\n" " " <"$scratch/missing")"
complete_words lexaro-lookup -c | grep -qx -- -c || fail "no completion of lexaro-lookup's short options"
complete_words lexaro-lookup -b en | grep -qx en-fr.ini || fail "lexaro-lookup -b does not complete en-fr"
[ -z "$(complete_words lexaro-lookup en-fr.ini en)" ] ||
    fail "lexaro-lookup completes a word as a dictionary name"
[ -z "$(complete_words lexaro-lookup --all en)" ] || fail "lexaro-lookup --all completes a dictionary"

make -s -C "$source_dir" uninstall DESTDIR="$stage" >"$scratch/log" 2>&1 || fail "make uninstall"
[ -z "$(find "$stage" -type f)" ] || fail "make uninstall left $(find "$stage" -type f)"

exit $((failures > 0))
