# Bash completion for the Lexaro programs: their options, and configuration
# files (.ini) for the arguments that name a dictionary, both the ones in the
# current directory and the dictionaries the programs find by name in the
# user's data directory and the installation; lexaro-import's arguments are
# dictd databases (.index files). lexaro-lookup's options are read from its
# --help, so that the completion knows every option the installed program has.

# Dictionary names found in $XDG_DATA_HOME/lexaro/*/ (by default
# ~/.local/share/lexaro/*/) and in the installation's share/lexaro/*/.
_lexaro_dictionaries()
{
    local data=${XDG_DATA_HOME:-}
    [[ $data == /* ]] || data=$HOME/.local/share
    local program installed=
    program=$(command -v "$1" 2>/dev/null) &&
        installed=$(dirname -- "$(readlink -f -- "$program")")/../share/lexaro
    local file
    for file in "$data"/lexaro/*/*.ini "$installed"/*/*.ini; do
        [[ -f $file ]] && printf '%s\n' "${file##*/}"
    done
}

# Adds the .ini files of the current word's directory and the dictionary
# names to COMPREPLY.
_lexaro_configurations()
{
    local cur=$1 program=$2
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    COMPREPLY+=($(compgen -f -X '!*.ini' -- "$cur") $(compgen -d -- "$cur"))
    [[ $cur == */* ]] ||
        COMPREPLY+=($(compgen -W "$(_lexaro_dictionaries "$program" | sort -u)" -- "$cur"))
}

_lexaro()
{
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        -o|-e) COMPREPLY=($(compgen -W '1 2' -- "$cur")); return ;;
        -x) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '-h -v -m -M -k -c -C -d -D -e -K -p -P -s -V -S -x -X -a
                                  -o -H' -- "$cur"))
        return
    fi
    COMPREPLY=()
    _lexaro_configurations "$cur" "${COMP_WORDS[0]}"
}

# lexaro-build CONFIG INPUT OUTPUT: a configuration first, then any files.
_lexaro_build()
{
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    case $prev in
        -s|--section|-l|--languages|--charset) return ;;
        --encoding) COMPREPLY=($(compgen -W 'utf-8 raw' -- "$cur")); return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '-b --backward -s --section -l --languages --charset
                                  --encoding -v --verbose -h --help' -- "$cur"))
        return
    fi
    local i arguments=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            -s|--section|-l|--languages|--charset|--encoding) ((i++)) ;;
            -*) ;;
            *) ((arguments++)) ;;
        esac
    done
    COMPREPLY=()
    if ((arguments == 0)); then
        _lexaro_configurations "$cur" "${COMP_WORDS[0]}"
    else
        compopt -o filenames 2>/dev/null
        local IFS=$'\n'
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}

# lexaro-import FORWARD [BACKWARD]: dictd databases, named by their .index
# files (Debian's are in /usr/share/dictd).
_lexaro_import()
{
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '-o --output -l --languages --charset -f --force -v --verbose
                                  -h --help -V --version' -- "$cur"))
        return
    fi
    compopt -o filenames 2>/dev/null
    local IFS=$'\n'
    case $prev in
        -o|--output) COMPREPLY=($(compgen -d -- "$cur")) ;;
        -l|--languages|--charset) COMPREPLY=() ;;
        *) COMPREPLY=($(compgen -f -X '!*.index' -- "$cur") $(compgen -d -- "$cur")) ;;
    esac
}

# The options a GNU-style program's --help lists at the start of its lines
# ("  -b, --backward", "      --help"), one a line, each followed by "=" when
# it takes an argument ("  -o, --output=DIR", "  -x CHARS").
_lexaro_help_options()
{
    "$1" --help 2>/dev/null | awk '/^ +-/ {
        sub(/^ +/, ""); sub(/  .*/, "")
        forms = $0; gsub(/, /, ",", forms)
        argument = forms ~ /[= ]/ && forms !~ /\[=/ ? "=" : ""
        n = split(forms, form, ",")
        for (i = 1; i <= n; i++) { sub(/[= [].*/, "", form[i]); print form[i] argument }
    }'
}

# lexaro-lookup [OPTION]... CONFIG [WORD]...: a configuration, then words;
# --list and --all take no configuration.
_lexaro_lookup()
{
    local cur=${COMP_WORDS[COMP_CWORD]} options
    options=$(_lexaro_help_options "${COMP_WORDS[0]}")
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "${options//=/}" -- "$cur"))
        return
    fi
    COMPREPLY=()
    local i word
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        [[ $word == --list || $word == --all ]] && return
        if [[ $word == -* ]]; then
            # An option's argument is no configuration.
            [[ $word == *=* ]] || ! grep -qxF -- "$word=" <<<"$options" || ((i++))
        else
            return  # the configuration is given: words follow
        fi
    done
    ((i == COMP_CWORD)) && _lexaro_configurations "$cur" "${COMP_WORDS[0]}"
}

complete -F _lexaro lexaro
complete -F _lexaro_build lexaro-build
complete -F _lexaro_import lexaro-import
complete -F _lexaro_lookup lexaro-lookup
