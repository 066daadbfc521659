#!/usr/bin/env bash
# Prints the benchmark figures: `bench/run.sh BUILD_DIR` (what `make bench` runs).
# Each section measures one part of the program; add new sections at the end.
set -euo pipefail

build=${1:?usage: bench/run.sh BUILD_DIR}
build_abs="$(cd "$build" && pwd)"
bin="$build_abs/bench"
lexaro="$build_abs/src/app/lexaro"
lookup="$build_abs/src/lookup/lexaro-lookup"
importer="$build_abs/src/import/lexaro-import"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

section() { printf '\n== %s ==\n' "$1"; }

# Prints the directory of a benchmark dictionary of N records (bench.wb and
# bench.ini), writing it on first use.
dictionary() {
  local dir="$work/dictionary-$1"
  if [ ! -d "$dir" ]; then
    mkdir -p "$dir"
    "$bin/make_dictionary" "$1" "$dir"
  fi
  echo "$dir"
}

section "Word search"
# Peak memory is measured at two sizes a hundredfold apart: the data file is
# never loaded, so it must stay about the same.
declare -A search_peak
for records in 10000 1000000; do
  echo
  figures=$("$bin/search_bench" "$(dictionary "$records")/bench.ini" 100000) || search_status=$?
  echo "$figures"
  search_peak[$records]=$(sed -n 's/^peak resident memory: //p' <<<"$figures")
  [ "${search_status:-0}" -eq 0 ] || exit "$search_status"
done
echo
echo "peak resident memory: ${search_peak[10000]} at 10000 records," \
  "${search_peak[1000000]} at 1000000 records"

section "Charset probe"
# The probe reads the data file front to back like the integrity check ("-C")
# and then works on what it gathered; goal: at most twice the check's time on
# the same 1,000,000-record file. "-c" adds a second, verifying pass.
probed="$(dictionary 1000000)/bench.ini"
wall() {  # wall-clock seconds of one run, its output discarded; a failed run stops the script
  local TIMEFORMAT=%R probe_status=0 seconds
  seconds=$( { time "$lexaro" "$@" "$probed" >/dev/null 2>"$work/probe-errors"; } 2>&1 ) || probe_status=$?
  if [ "$probe_status" -ne 0 ]; then
    echo "lexaro $* failed with status $probe_status:" >&2
    cat "$work/probe-errors" >&2
    exit "$probe_status"
  fi
  echo "$seconds"
}
check_seconds=$(wall -C)
printf '%-12s %6.2f s\n' "-C" "$check_seconds"
for options in "-p" "-p -s" "-p -V" "-p -S" "-p -S -c"; do
  # shellcheck disable=SC2086 # the options are separate words
  seconds=$(wall $options)
  printf '%-12s %6.2f s  (%.2f x the check)\n' "$options" "$seconds" \
    "$(awk -v a="$seconds" -v b="$check_seconds" 'BEGIN { print (b > 0 ? a / b : 0) }')"
done

section "Maintenance tools"
# "-C", "-e 1" and "-K" on one dictionary, each beside the same run's floor:
# cat of the data file (reading it once) and, for the check, sort -c of the
# exported words. The tools keep one block of records and fixed-size tables,
# never the file, so peak memory must be the same at both sizes. Wall times
# are the best of three runs, to keep other load on the machine out.
# Runs a command three times, output discarded; sets wall (seconds) of the
# best run, cpu (processor seconds of that run) and peak (KiB), and prints them.
measure() {
  local label=$1 best=0 start end run
  cpu=""
  shift
  for run in 1 2 3; do
    start=$(date +%s%N)
    if ! /usr/bin/time -f '%M %U %S' -o "$work/usage" "$@" >/dev/null 2>&1; then
      echo "$label: failed"
      exit 1
    fi
    end=$(date +%s%N)
    if [ "$best" -eq 0 ] || [ $((end - start)) -lt "$best" ]; then
      best=$((end - start))
      read -r peak user system < <(tail -n 1 "$work/usage")
      cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
    fi
  done
  wall=$(awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }')
  printf '  %-30s %7s s wall %6s s cpu %8s KiB peak\n' "$label" "$wall" "$cpu" "$peak"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b > 0 ? a / b : 0) }'; }

if [ ! -x /usr/bin/time ]; then
  echo "skipped: peak memory needs /usr/bin/time (Debian package time)"
else
  for records in 10000 1000000; do
    dir=$(dictionary "$records")
    "$lexaro" -e 1 "$dir/bench.ini" >"$dir/bench.txt"
    echo
    echo "$records records ($(wc -c <"$dir/bench.wb") bytes):"
    measure "cat bench.wb (floor)" cat "$dir/bench.wb"; floor=$wall
    measure "LC_ALL=C sort -c (exported)" env LC_ALL=C sort -c -s -t'|' -k1,1 "$dir/bench.txt"
    sorted=$wall
    measure "lexaro -C" "$lexaro" -C "$dir/bench.ini"; checked=$wall
    measure "lexaro -e 1" "$lexaro" -e 1 "$dir/bench.ini"; exported=$wall
    measure "lexaro -K" "$lexaro" -K "$dir/bench.ini"; indexed=$wall
    echo "  -C is $(ratio "$checked" "$sorted") x sort -c;" \
         "-e 1 is $(ratio "$exported" "$floor") x cat; -K is $(ratio "$indexed" "$floor") x cat"
  done
fi

section "Tools beside their floors"
# Each tool beside the floor it is held to, both measured in this run; the
# ratio is taken on processor time, the best of several runs: on a busy
# machine wall time mostly measures the wait for a processor. Goals:
#   lexaro -K       at most 3 x cat of the data files
#   lexaro -C       at most 1 x LC_ALL=C sort -c of the same words (each
#                   direction's exported words sorted in C order)
#   lexaro-import   at most 5 x zcat of the pair's data, for every pair
#   lexaro-lookup CONFIG WORD, one process a word: at most 2 x look WORD on
#                   the sorted text export in processor time, and no slower
#                   than dict against a local dictd server in wall time, on
#                   words both find
# Dictionaries: the plain and the varied 1,000,000-record ones (the varied
# one holds about 660,000 distinct words with accented letters, phrases and
# words filling the field, its backward direction in runs of up to 150
# records) and, when installed, the FreeDict German-English import.
# Runs a command RUNS times (default 10), output discarded; sets cpu and wall
# (seconds) to those of the best runs and prints them. Bash times a run to
# the millisecond; /usr/bin/time counts processor time in hundredths of a
# second, and cat takes only a few of them.
measure_best() {
  local label=$1 run times real user system
  shift
  cpu="" wall=""
  for ((run = 1; run <= ${RUNS:-10}; run++)); do
    if ! times=$( { TIMEFORMAT="%3R %3U %3S"; time "$@" >/dev/null 2>&1; } 2>&1 ); then
      echo "$label: failed (run $run)"
      exit 1
    fi
    read -r real user system <<<"$times"
    cpu=$(awk -v best="$cpu" -v u="$user" -v s="$system" \
      'BEGIN { t = u + s; printf "%.3f", (best == "" || t < best ? t : best) }')
    wall=$(awk -v best="$wall" -v t="$real" 'BEGIN { printf "%.3f", (best == "" || t < best ? t : best) }')
  done
  printf '  %-40s %7s s wall %7s s cpu (best of %d)\n' "$label" "$wall" "$cpu" "${RUNS:-10}"
}
# Prints "NAME: RATIO x FLOOR (goal: at most GOAL)" and whether it is met.
goal() {
  awk -v name="$1" -v a="$2" -v b="$3" -v floor="$4" -v goal="$5" 'BEGIN {
    r = (b > 0 ? a / b : 0)
    printf "  %-40s %5.2f x %s (goal: at most %s) %s\n", name, r, floor, goal, (r <= goal ? "met" : "NOT MET") }'
}
# The per-process figures of one process a word ("CPU_MS WALL_MS"), for the
# words of a file.
per_word() { "$bin/per_process" "$@"; }

echo "load: $(uptime)"
varied="$work/dictionary-varied"
mkdir -p "$varied"
"$bin/make_dictionary" 1000000 "$varied" varied
freedict=/usr/share/dictd/freedict-deu-eng
tools_dirs=("$(dictionary 1000000)/bench.ini" "$varied/bench.ini")
if [ -f "$freedict.index" ]; then
  "$importer" --force -o "$work/tools" "$freedict" >/dev/null 2>&1
  tools_dirs+=("$work/tools/deu-eng/deu-eng.ini")
fi
for config in "${tools_dirs[@]}"; do
  dir=$(dirname "$config")
  data=("$dir"/*.wb)
  echo
  echo "$(basename "$dir") ($(basename "$config")): $(cat "${data[@]}" | wc -c) bytes of data files"
  # -K indexes both directions (and the user files), so its floor reads them all.
  measure_best "cat of the data files (floor)" cat "${data[@]}"; cat_cpu=$cpu
  measure_best "lexaro -K" "$lexaro" -K "$config"; index_cpu=$cpu
  # -C checks both directions: their words in C order are the floor's input.
  for direction in 1 2; do
    "$lexaro" -e "$direction" "$config" 2>/dev/null | cut -d'|' -f1 | LC_ALL=C sort >"$dir/words.$direction"
  done
  sort_both() { LC_ALL=C sort -c "$dir/words.1" && LC_ALL=C sort -c "$dir/words.2"; }
  measure_best "LC_ALL=C sort -c of its words (floor)" sort_both; sort_cpu=$cpu
  measure_best "lexaro -C" "$lexaro" -C "$config"; check_cpu=$cpu
  goal "lexaro -K" "$index_cpu" "$cat_cpu" cat 3
  goal "lexaro -C" "$check_cpu" "$sort_cpu" "sort -c" 1

  # One look-up a process, in the locale's encoding (UTF-8) for lexaro-lookup
  # and as stored for look. The goal is held on words both find (headwords
  # of the export look searches); a word the dictionary lacks costs
  # lexaro-lookup a search for its stems through Hunspell, when the
  # configuration names its dictionaries, and is shown apart, beside look
  # given the same words.
  "$lexaro" -e 1 "$config" 2>/dev/null | cut -d'|' -f1 | uniq | LC_ALL=C sort -u >"$dir/export.sorted"
  pick() {  # pick N SUFFIX SEED: N words of the export, each with SUFFIX appended
    awk -v n="$1" -v suffix="$2" -v seed="$3" '{ w[NR] = $0 } END { srand(seed); for (i = 0; i < n; i++)
        print w[int(rand() * NR) + 1] suffix }' "$dir/export.sorted"
  }
  pick 300 "" 2 >"$dir/look-words"
  pick 40 q 3 >"$dir/look-missing"
  for words in look-words look-missing; do
    iconv -f ISO-8859-1 -t UTF-8 "$dir/$words" >"$dir/lookup-${words#look-}"
  done
  read -r look_cpu look_wall < <(LC_ALL=C per_word "$dir/look-words" look {} "$dir/export.sorted")
  read -r lookup_cpu lookup_wall < <(per_word "$dir/lookup-words" "$lookup" "$config" {})
  read -r version_cpu version_wall < <(per_word "$dir/lookup-words" "$lookup" --version {})
  read -r look_missing_cpu look_missing_wall < <(LC_ALL=C per_word "$dir/look-missing" look {} "$dir/export.sorted")
  read -r missing_cpu missing_wall < <(per_word "$dir/lookup-missing" "$lookup" "$config" {})
  printf '  %-40s %7.3f ms cpu %7.3f ms wall\n' "look WORD export (floor), a process" "$look_cpu" "$look_wall" \
    "lexaro-lookup CONFIG WORD, a process" "$lookup_cpu" "$lookup_wall" \
    "lexaro-lookup --version (its start)" "$version_cpu" "$version_wall"
  goal "lexaro-lookup CONFIG WORD" "$lookup_cpu" "$look_cpu" look 2
  printf '  %-40s %7.3f ms cpu %7.3f ms wall\n' "look MISSING-WORD export, a process" "$look_missing_cpu" \
    "$look_missing_wall" "lexaro-lookup CONFIG MISSING-WORD" "$missing_cpu" "$missing_wall"
  printf '  %-40s %5.2f x look (stems looked up; not held to the goal)\n' "a word the dictionary lacks" \
    "$(awk -v a="$missing_cpu" -v b="$look_missing_cpu" 'BEGIN { print (b > 0 ? a / b : 0) }')"
  if [ "$config" = "$work/tools/deu-eng/deu-eng.ini" ]; then
    # dict against a dictd on the loopback serving the same FreeDict database.
    if command -v dictd >/dev/null && command -v dict >/dev/null; then
      port=$((20000 + $$ % 20000))
      printf 'database deu-eng {\n  data "%s.dict.dz"\n  index "%s.index"\n}\n' "$freedict" "$freedict" \
        >"$work/dictd.conf"
      chmod a+rx "$work" && chmod a+r "$work/dictd.conf"
      if dictd -c "$work/dictd.conf" --listen-to 127.0.0.1 -p "$port" --pid-file "$work/dictd.pid" \
           --locale C.UTF-8 && sleep 1; then
        dictd_pid=$(cat "$work/dictd.pid")
        trap 'kill "$dictd_pid"; rm -rf "$work"' EXIT
        read -r dict_cpu dict_wall < <(per_word --any-status "$dir/lookup-words" \
                                         dict -h 127.0.0.1 -p "$port" -d deu-eng {})
        kill "$dictd_pid"
        trap 'rm -rf "$work"' EXIT
        printf '  %-40s %7.3f ms cpu %7.3f ms wall\n' "dict WORD against a local dictd" "$dict_cpu" "$dict_wall"
        goal "lexaro-lookup wall time" "$lookup_wall" "$dict_wall" dict 1
      else
        echo "  dictd did not start: dict not compared"
      fi
    else
      echo "  dict not compared: dictd and dict are not installed (Debian packages dictd, dict)"
    fi
  fi
done

# Every pair is held to the goal; the bench imports a sample unless
# BENCH_ALL_PAIRS=1: the smallest pairs, where fixed costs weigh most, a small
# one with accented letters, and the largest.
echo
echo "lexaro-import beside zcat of the pair's data (processor time, the mean of 3 runs each):"
pairs=()
if [ "${BENCH_ALL_PAIRS:-0}" = 1 ]; then
  pairs=(/usr/share/dictd/freedict-*.index)
else
  # The two smallest the importer takes: a pair it refuses (no 8-bit charset
  # writes both languages) ends at once and would flatter the figure.
  while read -r data; do
    [ "${#pairs[@]}" -eq 2 ] && break
    "$importer" -o "$work/pairs" "${data%.dict.dz}" >/dev/null 2>&1 && pairs+=("${data%.dict.dz}.index")
    rm -rf "$work/pairs"
  done < <(ls -rS /usr/share/dictd/freedict-*.dict.dz 2>/dev/null)
  for pair in eng-fra deu-eng; do
    [ -f "/usr/share/dictd/freedict-$pair.index" ] && pairs+=("/usr/share/dictd/freedict-$pair.index")
  done
fi
if [ "${#pairs[@]}" -eq 0 ]; then
  echo "  skipped: no FreeDict pair is installed (Debian packages dict-freedict-*)"
fi
worst=0
for index in "${pairs[@]}"; do
  pair=${index%.index}
  # Small pairs take a few milliseconds: timed by the process, not by the shell.
  read -r zcat_cpu _ < <(per_word <(seq 3) zcat "$pair.dict.dz")
  # per_word takes status 1 (a word not found) as success, so the importer's
  # failure is told by a run of its own first. Each timed run makes a new
  # dictionary, as a first import does.
  if ! "$importer" -o "$work/pairs/trial" "$pair" >/dev/null 2>&1 ||
    ! figures=$(per_word <(seq 3) "$importer" -o "$work/pairs/{}" "$pair" 2>&1); then
    echo "  lexaro-import $(basename "$pair"): failed"
    rm -rf "$work/pairs"
    continue
  fi
  read -r import_cpu _ <<<"$figures"
  goal "lexaro-import $(basename "$pair" | sed 's/^freedict-//') ($import_cpu ms)" "$import_cpu" "$zcat_cpu" zcat 5
  worst=$(awk -v w="$worst" -v a="$import_cpu" -v b="$zcat_cpu" 'BEGIN { r = (b > 0 ? a / b : 0); print (r > w ? r : w) }')
  rm -rf "$work/pairs"
done
[ "${#pairs[@]}" -gt 0 ] && echo "  worst: $worst x zcat"
echo "load: $(uptime)"

section "Look-up from the shell"
# lexaro-lookup answering 100,000 words from a pipe (three found for each one
# missing); goal: at least 100,000 words/s and under 8 MB peak at both sizes.
# Beside it, one process per word for 1,000 words, with look(1) on the
# exported words as the floor of a look-up that starts a process. The
# in-process look-up rate and reads per look-up are under "Word search".
# Runs the command with standard input from a file; sets wall and peak. The
# status may be 1: some words are not found.
measure_from() {
  local input=$1 label=$2 start end status=0
  shift 2
  start=$(date +%s%N)
  /usr/bin/time -f '%M %U %S' -o "$work/usage" "$@" <"$input" >/dev/null 2>&1 || status=$?
  if [ "$status" -gt 1 ]; then
    echo "$label: failed with status $status"
    exit 1
  fi
  end=$(date +%s%N)
  wall=$(awk -v ns="$((end - start))" 'BEGIN { printf "%.3f", ns / 1e9 }')
  read -r peak user system < <(tail -n 1 "$work/usage")
  cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')
}
if [ ! -x /usr/bin/time ]; then
  echo "skipped: peak memory needs /usr/bin/time (Debian package time)"
else
  for records in 10000 1000000; do
    dir=$(dictionary "$records")
    "$lexaro" -e 1 "$dir/bench.ini" | cut -d'|' -f1 | uniq >"$dir/words"
    awk -v n=100000 '{ w[NR] = $0 } END { srand(1); for (i = 0; i < n; i++) {
        x = w[int(rand() * NR) + 1]; print (i % 4 == 3 ? x "a" : x) } }' "$dir/words" >"$dir/queries"
    head -n 1000 "$dir/queries" >"$dir/queries-1000"
    echo
    echo "$records records:"
    measure_from "$dir/queries" "lookup" "$lookup" "$dir/bench.ini"
    printf '  %-34s %7s s %9.0f words/s (%s s cpu: %.0f words/s) %7s KiB peak\n' \
      "lexaro-lookup < 100000 words" "$wall" "$(awk -v w="$wall" 'BEGIN { print (w > 0 ? 100000 / w : 0) }')" \
      "$cpu" "$(awk -v c="$cpu" 'BEGIN { print (c > 0 ? 100000 / c : 0) }')" "$peak"
    start=$(date +%s%N)
    while read -r word; do "$lookup" "$dir/bench.ini" "$word" >/dev/null || true; done <"$dir/queries-1000"
    end=$(date +%s%N)
    printf '  %-34s %7.3f ms per word\n' "lexaro-lookup WORD, 1000 processes" \
      "$(awk -v ns="$((end - start))" 'BEGIN { print ns / 1e9 }')"
    if command -v look >/dev/null; then
      start=$(date +%s%N)
      while read -r word; do look "$word" "$dir/words" >/dev/null || true; done <"$dir/queries-1000"
      end=$(date +%s%N)
      printf '  %-34s %7.3f ms per word\n' "look WORD words (floor)" \
        "$(awk -v ns="$((end - start))" 'BEGIN { print ns / 1e9 }')"
    else
      echo "  look: not installed (Debian package bsdextrautils)"
    fi
  done
fi

section "Corrections"
# lexaro-lookup -c on typing slips of a dictionary's 1,000 commonest
# headwords (one slip each: a letter replaced, put in, left out, or two
# swapped, anywhere, the first letter included; see make_slips.cpp), 500 per
# dictionary, in German, Russian and Greek. Goals on each: the word meant
# first for at least 85 %, in the first five for at least 99 %, under 1 ms
# of processor time per miss at the 95th percentile, at most 32 MiB peak.
# Beside the corrections lexaro-lookup gives ("table"), the sound-code
# chains of the index they came from before ("chains"), and, where dictd is
# installed, the same slips through its Levenshtein match on the same
# FreeDict database. The slips are written again from the installed
# dictionary; the sets in bench/slips are those of the figures in the
# repository's history, and the script says whether they are the same.
slip_sets="$(cd "$(dirname "$0")" && pwd)/slips"
# Scores dictd's "lev" matches of the slips in $1 on the database $2 of the
# configuration $3: writes SLIP<TAB>WORD<TAB>MATCH... lines for corrections_bench.
dictd_answers() {
  local slips=$1 database=$2 conf=$3
  cut -f1 "$slips" | awk -v db="$database" '{ gsub(/"/, "\\\""); printf "MATCH %s lev \"%s\"\r\n", db, $0 }
      END { printf "QUIT\r\n" }' |
    dictd -i -c "$conf" --locale C.UTF-8 2>/dev/null |
    python3 -c '
import sys
slips = [line.rstrip("\n").split("\t") for line in open(sys.argv[1], encoding="utf-8")]
answers, current, n = [], None, 0
for line in sys.stdin.buffer.read().decode("utf-8", "replace").split("\r\n"):
    if line.startswith("152 "):
        current = []
    elif line.startswith("552 "):
        answers.append([])
    elif line == "." and current is not None:
        answers.append(current)
        current = None
    elif current is not None:
        current.append(line.split(" ", 1)[1].strip("\""))
for (slip, word), found in zip(slips, answers):
    print("\t".join([slip, word] + found))
' "$slips"
}
corrections_case() {  # PAIR DIRECTION LANGUAGE
  local pair=$1 direction=$2 language=$3 dir="$work/corrections/$1" slips
  if [ ! -r "/usr/share/dictd/freedict-$pair.index" ]; then
    echo
    echo "$language ($pair $direction): not installed (Debian package dict-freedict-$pair)"
    return
  fi
  [ -f "$dir/$pair.ini" ] || "$importer" -o "$work/corrections" "/usr/share/dictd/freedict-$pair" >/dev/null 2>&1
  slips="$work/$pair-$direction.slips"
  (cd "$dir" && "$bin/make_slips" "$pair.ini" "$direction" 500 >"$slips")
  echo
  if cmp -s "$slips" "$slip_sets/$pair-$direction.txt"; then
    echo "$language ($pair $direction), the slips of bench/slips/$pair-$direction.txt:"
  else
    echo "$language ($pair $direction), slips of this version of the dictionary" \
         "(not those of bench/slips/$pair-$direction.txt):"
  fi
  for technique in table chains; do
    echo "  $technique:"
    (cd "$dir" && "$bin/corrections_bench" "$technique" "$pair.ini" "$direction" "$slips") | sed 's/^/    /'
  done
  if [ -x /usr/bin/time ]; then
    local options=(-c)
    [ "$direction" = forward ] || options+=(-b)
    cut -f1 "$slips" >"$slips.typed"
    measure_from "$slips.typed" "lexaro-lookup -c" "$lookup" "${options[@]}" "$dir/$pair.ini"
    echo "  lexaro-lookup ${options[*]} < the 500 slips: $wall s, peak $peak KiB" \
         "($((peak / 1024)) MiB; goal: at most 32)"
  fi
  if [ "$direction" = forward ] && command -v dictd >/dev/null; then
    # dictd gives up root for its own user, who must read the configuration.
    chmod a+rx "$work"
    printf 'database fd {\n  data /usr/share/dictd/freedict-%s.dict.dz\n  index /usr/share/dictd/freedict-%s.index\n}\n' \
      "$pair" "$pair" >"$work/dictd.conf"
    dictd_answers "$slips" fd "$work/dictd.conf" >"$slips.dictd"
    echo "  dictd, match strategy lev (the same slips, its matches in its order):"
    (cd "$dir" && "$bin/corrections_bench" answers "$pair.ini" "$direction" "$slips.dictd") | sed 's/^/    /'
  elif [ "$direction" = forward ]; then
    echo "  dictd: not installed (Debian package dictd), no comparison"
  fi
}
corrections_case deu-eng forward German
corrections_case eng-rus backward Russian
corrections_case eng-rus forward English
corrections_case eng-ell backward Greek

section "Importing a FreeDict dictionary"
# lexaro-import of the German-English FreeDict database (over 500,000
# entries; both directions, their sorting and indexes) beside the floor of
# reading its data at all: zcat of the compressed data file. Goals: at most
# 5 x that floor, and under 256 MB of memory. The import inflates the data on
# a second core beside its other work, so its wall time can be the smaller
# ratio; on a busy machine processor time is the steadier one.
freedict=/usr/share/dictd/freedict-deu-eng
if [ ! -x /usr/bin/time ]; then
  echo "skipped: peak memory needs /usr/bin/time (Debian package time)"
elif [ ! -f "$freedict.index" ]; then
  echo "skipped: $freedict is not installed (Debian package dict-freedict-deu-eng)"
else
  echo
  echo "freedict-deu-eng ($(wc -l <"$freedict.index") index lines," \
       "$(wc -c <"$freedict.dict.dz") bytes compressed):"
  measure "zcat of the data (floor)" zcat "$freedict.dict.dz"; floor=$wall; floor_cpu=$cpu
  measure "lexaro-import" "$importer" --force -o "$work/imported" "$freedict"
  echo "  lexaro-import is $(ratio "$wall" "$floor") x zcat in wall time," \
       "$(ratio "$cpu" "$floor_cpu") x in processor time (goal: at most 5);" \
       "peak $((peak / 1024)) MiB (goal: under 256)"
fi

section "Hostile input"
# Memory follows the work, not what the input inflates to: lexaro-import of a
# database whose 2 GiB of inflated zeros (a 2 MB gzip bomb) are one entry,
# skipped, before an entry of its own; lexaro-lookup reading a 1 GiB line,
# of which it keeps the first 4096 bytes. Goal: both peaks about those of a
# small input (a few MiB), not gigabytes.
if [ ! -x /usr/bin/time ]; then
  echo "skipped: peak memory needs /usr/bin/time (Debian package time)"
else
  bomb="$work/bomb"
  mkdir -p "$bomb"
  python3 - "$bomb" <<'PY'
import gzip, sys
digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
def number(n):
    text = ""
    while True:
        text = digits[n % 64] + text
        n //= 64
        if n == 0:
            return text
member, zeros, entry = gzip.compress(bytes(64 << 20)), 2 << 30, b"\ncat /x/\nchat\n"
with open(sys.argv[1] + "/freedict-eng-fra.dict.dz", "wb") as data:
    for _ in range(zeros // (64 << 20)):
        data.write(member)
    data.write(gzip.compress(entry))
with open(sys.argv[1] + "/freedict-eng-fra.index", "w") as index:
    index.write(f"00databaseutf8\t{number(zeros)}\tB\nbomb\tA\t{number(zeros)}\n"
                f"cat\t{number(zeros + 1)}\t{number(len(entry) - 1)}\n")
PY
  echo
  measure "lexaro-import of a 2 GiB bomb" "$importer" --force -o "$work/bomb-out" "$bomb/freedict-eng-fra"
  line="$work/line"
  head -c $((1 << 30)) /dev/zero | tr '\0' a >"$line"
  measure_from "$line" "line" "$lookup" "$(dictionary 10000)/bench.ini"
  printf '  %-30s %7s s wall %6s s cpu %8s KiB peak\n' "lexaro-lookup < a 1 GiB line" "$wall" "$cpu" "$peak"
  rm -f "$line"
fi

section "Pasting into the word field"
# 10 KB pasted into lexaro's word field in an 80 x 24 terminal (tmux): the
# seconds until the program has taken every key (an Enter at the end of the
# paste has looked the cut word up), and the bells it rang for the keys past
# the full field. Goal: a fraction of a second and one bell.
if ! command -v tmux >/dev/null; then
  echo "skipped: needs tmux"
else
  socket="lexaro-bench-$$"
  sample="$build_abs/sample"
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 24 -s bench \
    "cd '$sample' && '$lexaro' en-fr.ini; sleep 60"
  for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p -t bench | grep -q 'Word:' && break
    sleep 0.1
  done
  { head -c 10240 /dev/zero | tr '\0' a; printf '\r'; } >"$work/paste"
  tmux -L "$socket" load-buffer "$work/paste"
  tmux -L "$socket" pipe-pane -t bench -o "cat >>'$work/paste-output'"
  start=$(date +%s%N)
  tmux -L "$socket" paste-buffer -t bench
  taken=""
  for _ in $(seq 600); do
    if tmux -L "$socket" capture-pane -p -t bench | grep -q -e 'No match' -e 'English: a'; then
      taken=$(awk -v ns="$(($(date +%s%N) - start))" 'BEGIN { printf "%.2f", ns / 1e9 }')
      break
    fi
    sleep 0.05
  done
  sleep 0.5
  printf '  %-30s %7s s, %s bell(s)\n' "10 KB pasted" "${taken:-over 30}" \
    "$(tr -cd '\a' <"$work/paste-output" | wc -c)"
  tmux -L "$socket" kill-server
fi

section "Whole entries"
# English-German imported from Debian's dict-freedict-eng-deu alone (skipped
# without it), its backward direction derived: in the forward direction, the
# look-up rate of the records alone, with the entry files beside them, and
# with the entries read and set as pages (lexaro-lookup --entry), in processor
# time; goal: at least 80 %. Then the bytes of both entry files against the
# dictd text they come from (goal: at most its size).
freedict=/usr/share/dictd/freedict-eng-deu
if [ ! -e "$freedict.index" ] || [ ! -e "$freedict.dict.dz" ]; then
  echo "skipped: $freedict is not installed (Debian package dict-freedict-eng-deu)"
else
  "$importer" -o "$work" "$freedict" >/dev/null 2>&1
  (cd "$work/eng-deu" && "$bin/entry_bench" eng-deu.ini 200000)
  text=$(zcat "$freedict.dict.dz" | wc -c)
  for entries in "$work"/eng-deu/*.entries; do
    printf '%-16s %10d bytes, %.0f %% of the %d bytes of dictd text\n' "$(basename "$entries")" \
      "$(wc -c <"$entries")" "$(awk -v e="$(wc -c <"$entries")" -v t="$text" 'BEGIN { print 100 * e / t }')" \
      "$text"
  done
fi
