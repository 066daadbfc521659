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

# The programs still being written are installed when they are built; the
# rest of the tree is fixed, apart from the pages in doc/.
(cd "$root" && find . -type f | sed 's|^\./||' | grep -Ev 'lexaro-(import|lookup)' | sort) \
    >"$scratch/installed"
{
    printf '%s\n' bin/lexaro bin/lexaro-build \
        share/bash-completion/completions/lexaro share/bash-completion/completions/lexaro-build \
        share/doc/lexaro/README.md share/doc/lexaro/copyright share/doc/lexaro/changelog.gz \
        share/lexaro/install-manifest.txt
    for f in en-fr.ini en-fr.wb fr-en.wb en-fr-user.wb fr-en-user.wb \
             en-fr.sdx fr-en.sdx en-fr-user.sdx fr-en-user.sdx; do
        echo "share/lexaro/sample/$f"
    done
    for page in "$source_dir"/doc/*.[1-8]; do
        name=${page##*/}
        case $name in lexaro-import.* | lexaro-lookup.*) continue ;; esac
        echo "share/man/man${name##*.}/$name.gz"
    done
} | sort >"$scratch/expected"
diff "$scratch/expected" "$scratch/installed" >"$scratch/diff" ||
    fail "installed tree differs from the expected one:$(cat "$scratch/diff")"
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
complete_words() {
    PATH=$root/bin:$PATH bash -c '. "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1));
        eval "_${1//-/_}"; printf "%s\n" "${COMPREPLY[@]}"' - \
        "$root/share/bash-completion/completions/$1" "$@" 2>/dev/null
}
complete_words lexaro -K | grep -qx -- -K || fail "no completion of options"
complete_words lexaro en | grep -qx en-fr.ini || fail "no completion of the sample's name"
complete_words lexaro-lookup --pre | grep -qx -- --prefix || fail "no completion of lexaro-lookup's options"
complete_words lexaro-lookup -j en | grep -qx en-fr.ini || fail "no completion of lexaro-lookup's dictionary"
[ -z "$(complete_words lexaro-lookup --all en)" ] || fail "lexaro-lookup --all completes a dictionary"

make -s -C "$source_dir" uninstall DESTDIR="$stage" >"$scratch/log" 2>&1 || fail "make uninstall"
[ -z "$(find "$stage" -type f)" ] || fail "make uninstall left $(find "$stage" -type f)"

exit $((failures > 0))
