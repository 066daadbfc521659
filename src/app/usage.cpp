// The usage text, shown for -h and for every command-line mistake.
#include <cstdio>
#include <cstdlib>

#include "app/globals.h"

void usage()
{
    // The lines printed after the first, one per line; an empty string prints a blank line between
    // the groups of options.
    static const char* const lines[] = {
        "   [ [ -s [ -V [ -S ] ] ] [ -p | -P ] [ -o [ 1 | 2 ] ]",
        "   [ -x <chars> | -X ] [ -a ] [ -H ] | -c | -C | -e [ 1 | 2 ]",
        "   | -d | -D | -m | -M | -k ] <config file>]",
        "-m Force ASCII translation even on non DOS platforms",
        "-M Avoid ASCII translation even on DOS platforms",
        "-k Don't use keymaps",
        "-v Print version",
        "-c Check database integrity",
        "-C Check database integrity and exit",
        "-d Dump ASCII priorities sorted by char code",
        "-D Dump ASCII priorities sorted by priority",
        "-e 1|2 export pipe delimited word list",
        "-K Create soundex file",
        "",
        "-p Probe charset, output to standard output",
        "-P Probe charset, append to the end of config file",
        "-s Smart probing (might fail)",
        "-V Vague probing (Implies smart probing)",
        "-S Strong vague probing (Implies smart probing)",
        "-x <chars> Assume chars are excluded",
        "-X Identical to -x '-",
        "-a Automatically follow excluding recommendation",
        "-o 1|2 Probe only 1st/2nd charset",
        "-H Use Hebrew ANS2ASC (Default is Latin)",
        "",
        "-h Print help message",
    };
    // The first line names the program by myself and opens the option list that these lines
    // continue.
    std::printf("Usage: %s  [ -h | -v |\n", myself.c_str());
    for (const char* line : lines) std::printf("%s\n", line);
    // Exits with status 255 after printing, so a call to usage never returns, for -h as well as
    // for a mistake.
    std::exit(255);
}
