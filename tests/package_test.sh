#!/bin/sh
# `make package`: the .deb, unpacked into a scratch root, holds programs that
# run, manual pages that render and the sample dictionary.
#   package_test.sh SOURCE_DIR BUILD_DIR
set -u
source_dir=$1
build_dir=$2
for tool in dpkg-deb dpkg-shlibdeps cpack; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -f "$build_dir"/lexaro_*.deb
make -s -C "$source_dir" package BUILD_DIR="$build_dir" >"$scratch/log" 2>&1 ||
    { cat "$scratch/log"; fail "make package failed"; exit 1; }
set -- "$build_dir"/lexaro_*.deb
[ -f "$1" ] || { fail "no .deb in $build_dir"; exit 1; }
deb=$1

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libncursesw6; do
    case $depends in *"$library "*) ;; *) fail "Depends lacks $library: $depends" ;; esac
done

root=$scratch/root
dpkg -x "$deb" "$root" || fail "dpkg -x"
export HOME=$scratch/home
unset XDG_DATA_HOME
mkdir -p "$HOME"
cd "$scratch" || exit 1

"$root/usr/bin/lexaro" -v | grep -q '^Lexaro ' || fail "the installed lexaro -v"
"$root/usr/bin/lexaro" -C en-fr || fail "the installed lexaro -C on the installed sample"
[ -f "$root/usr/share/doc/lexaro/copyright" ] || fail "no copyright file"
[ -f "$root/usr/share/bash-completion/completions/lexaro" ] || fail "no bash completion"

pages=0
for page in "$root"/usr/share/man/man*/*; do
    pages=$((pages + 1))
    [ -n "$(MANWIDTH=80 man -l "$page" 2>/dev/null)" ] || fail "man -l $page"
done
[ "$pages" -eq "$(ls "$source_dir"/doc/*.[1-8] | wc -l)" ] ||
    fail "$pages manual pages packaged for $(ls "$source_dir"/doc/*.[1-8] | wc -l) in doc/"

# The shell look-up, once it is built, answers from the installed sample.
if [ -x "$root/usr/bin/lexaro-lookup" ]; then
    "$root/usr/bin/lexaro-lookup" en-fr hello | grep -q 'bonjour' ||
        fail "the installed lexaro-lookup finds no hello in the installed sample"
else
    echo "lexaro-lookup is not built yet: its check is left out"
fi

exit $((failures > 0))
