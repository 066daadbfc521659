// lexaro-build: makes a dictionary data file from a "word|translation" list,
// the inverse of "lexaro -e".
#include <getopt.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "builder/record_set.h"
#include "builder/word_list.h"
#include "config/config.h"
#include "config/dictionary_places.h"
#include "config/display_codepage.h"
#include "database/charset.h"
#include "database/file.h"
#include "foundation/standard_output.h"
#include "foundation/terminal_text.h"

namespace {

constexpr int kInputError = 1;
constexpr int kUsageError = 2;

const char kHelp[] =
    "Usage: lexaro-build [-b] [-s SECTION] CONFIG INPUT OUTPUT\n"
    "Builds a Lexaro dictionary data file from a word list.\n"
    "\n"
    "INPUT holds one \"word|translation\" line per record (\"-\" reads standard\n"
    "input), split at the first \"|\"; blank lines are skipped. The text is in the\n"
    "data file's own charset, byte for byte (the bytes of the \"input\" key, not\n"
    "UTF-8): the lines that \"lexaro -e\" exports. Convert other encodings first,\n"
    "for example with iconv -f UTF-8 -t ISO-8859-1.\n"
    "\n"
    "OUTPUT gets the records sorted under the collation of the charset section\n"
    "of CONFIG; records with equal words keep their order. CONFIG is found as\n"
    "lexaro finds it: \".ini\" is added to a name without a dot, and a name that\n"
    "is not a file here is looked up in the user's dictionaries\n"
    "($XDG_DATA_HOME/lexaro/*/), then in the installed ones (share/lexaro/*/).\n"
    "\n"
    "  -b, --backward       build the other direction: every translation, split\n"
    "                       at commas, becomes a word translated by its line's word\n"
    "  -s, --section NAME   charset section to check and sort by (default\n"
    "                       \"source charset\", with -b \"destination charset\")\n"
    "  -h, --help           show this help and exit\n"
    "\n"
    "A word longer than 31 bytes or a translation longer than 53 bytes is cut to\n"
    "fit, with a warning. A line without \"|\", an empty word or a byte outside the\n"
    "charset is an error: OUTPUT is not written and the exit status is 1. Wrong\n"
    "options give status 2; a configuration that cannot be read, 255.\n";

struct Options {
    bool backward = false;
    std::string section;
    std::string config, input, output;
};

[[noreturn]] void usageError(const char* problem) {
    std::fprintf(stderr, "lexaro-build: %s\nTry 'lexaro-build --help'.\n", problem);
    std::exit(kUsageError);
}

Options readOptions(int argc, char** argv) {
    static const option longOptions[] = {{"backward", no_argument, nullptr, 'b'},
                                         {"section", required_argument, nullptr, 's'},
                                         {"help", no_argument, nullptr, 'h'},
                                         {nullptr, 0, nullptr, 0}};
    Options options;
    int c;
    while ((c = getopt_long(argc, argv, "bs:h", longOptions, nullptr)) != -1) {
        switch (c) {
        case 'b': options.backward = true; break;
        case 's': options.section = optarg; break;
        case 'h': std::fputs(kHelp, stdout); std::exit(closeStandardOutput() ? 0 : kInputError);
        default: usageError("unknown option or missing argument");
        }
    }
    if (argc - optind != 3) usageError("expected CONFIG, INPUT and OUTPUT");
    options.config = findConfiguration(configurationFileName(argv[optind]),
                                       DictionaryPlaces::fromEnvironment());
    options.input = argv[optind + 1];
    options.output = argv[optind + 2];
    if (options.section.empty())
        options.section = options.backward ? "destination charset" : "source charset";
    return options;
}

[[noreturn]] void unreadable(const Options& options, int error) {
    std::fprintf(stderr, "lexaro-build: cannot read %s: %s; %s not written\n", options.input.c_str(),
                 std::strerror(error), options.output.c_str());
    std::exit(kInputError);
}

// A list that cannot be read is an error, never an empty list.
std::vector<Entry> readInput(const Options& options, Report& report) {
    if (options.input == "-") {
        std::vector<Entry> entries = readEntries(std::cin, report);
        if (std::cin.bad()) unreadable(options, EIO);
        return entries;
    }
    // A directory opens like a file, and reading it ends at once as if empty.
    struct stat status;
    if (stat(options.input.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) unreadable(options, EISDIR);
    std::ifstream in(options.input, std::ios::binary);
    if (!in) unreadable(options, errno);
    std::vector<Entry> entries = readEntries(in, report);
    if (in.bad()) unreadable(options, EIO);
    return entries;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = readOptions(argc, argv);

    CConfig config;
    config.Load(options.config, nullptr);
    terminal_text::setCodePage(displayCodePage(config, options.config));
    if (config.find(options.section) == config.end()) {
        std::fprintf(stderr, "lexaro-build: %s has no section [%s]\n", options.config.c_str(),
                     options.section.c_str());
        return kInputError;
    }
    const CharsetStrings charset = readCharset(config, options.section, false, false);
    file collation;
    collation.LoadCharSet(charset.input, charset.output, charset.sort);

    // The messages quote words of the list, in the file charset: gathered,
    // then shown as the screen would show them.
    std::ostringstream messages;
    Report report(messages, options.input == "-" ? "<stdin>" : options.input);
    std::vector<Entry> entries = readInput(options, report);
    if (options.backward) entries = backwardEntries(entries);
    fitRecords(entries, collation, options.section, report);
    report.flush();
    terminal_text::write(stderr, collation.displayForm(messages.str()));
    if (report.failed()) {
        std::fprintf(stderr, "lexaro-build: %ld error(s); %s not written\n", report.errors(),
                     options.output.c_str());
        return kInputError;
    }

    sortEntries(entries, collation);
    if (!writeDataFile(options.output, entries)) {
        std::fprintf(stderr, "lexaro-build: cannot write %s: %s\n", options.output.c_str(),
                     std::strerror(errno));
        return kInputError;
    }
    return 0;
}
