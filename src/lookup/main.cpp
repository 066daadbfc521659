// lexaro-lookup: looks words up in a Lexaro dictionary from the shell or a
// script, exactly as the interactive program does, and writes the answers as
// lines of text or JSON.
#include <getopt.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/config.h"
#include "config/dictionary_places.h"
#include "config/display_codepage.h"
#include "database/dictionary.h"
#include "database/spelling_corrections.h"
#include "entries/direction_entries.h"
#include "foundation/codepage.h"
#include "foundation/fatal_exit.h"
#include "foundation/recoverable_report.h"
#include "foundation/terminal_text.h"
#include "lookup/answer.h"
#include "lookup/line_reader.h"
#include "lookup/output.h"
#include "lookup/recoder.h"

namespace {

constexpr int kAllFound = 0;
constexpr int kSomeMissing = 1;
constexpr int kTrouble = 2;  // a usage error or a dictionary that cannot be used

struct Options {
    bool backward = false;
    bool corrections = false;
    bool json = false;
    bool entry = false;
    long maxCorrections = 0;  // per word; 0: as many as the output takes by default
    std::string config;
    int firstWord = 0;  // argv index of the first WORD; argc when none
};

const char* program = "lexaro-lookup";

void help() {
    std::printf(
        "Usage: %s [OPTION]... CONFIG [WORD]...\n"
        "Look each WORD up in the Lexaro dictionary CONFIG, as the interactive dictionary\n"
        "does. Without WORDs, look up each line of standard input, answering as the\n"
        "lines arrive. CONFIG is a configuration file, or the name of one among the\n"
        "user's and the installed dictionaries; \".ini\" is added to a name without a dot.\n"
        "\n"
        "  -b, --backward     look up in the backward direction (destination language\n"
        "                     to source language)\n"
        "  -c, --corrections  offer corrections for a word that is not found: the\n"
        "                     headwords at most two typing slips away, fewest first,\n"
        "                     compared as the dictionary compares words (imported\n"
        "                     dictionaries: case and accents aside)\n"
        "  -n, --max=N        offer at most N corrections a word (default: 10 in\n"
        "                     text, all in JSON)\n"
        "  -j, --json         write one JSON object a line instead of text\n"
        "      --entry        write each word found as its whole dictionary entries,\n"
        "                     for a dictionary lexaro-import made; with -j, each\n"
        "                     object gains \"entries\"\n"
        "      --help         display this help and exit\n"
        "      --version      output version information and exit\n"
        "\n"
        "Text output, in the encoding of the locale: one line WORD<TAB>TRANSLATION per\n"
        "translation of a word found; WORD<TAB> for a word not found, with -c\n"
        "WORD<TAB><TAB>CORRECTIONS (separated by \", \"); WORD<TAB><TAB><TAB>REASON for\n"
        "a word that cannot be looked up (the reason also goes to standard error).\n"
        "\n"
        "JSON output, in UTF-8: one object per word with \"word\", \"direction\"\n"
        "(\"forward\" or \"backward\"), \"found\" (true or false), \"translations\" (an\n"
        "array of strings), with -c \"corrections\" (an array, best first), and \"error\"\n"
        "for a word that cannot be looked up.\n"
        "\n"
        "Exit status: 0 if every word was found, 1 if any was not, 2 for a usage error\n"
        "or a dictionary that cannot be opened.\n",
        program);
}

void version() {
    std::printf("%s (Lexaro) %s\n", program, LEXARO_VERSION);
}

[[noreturn]] void usageError(const char* message) {
    if (message != nullptr) std::fprintf(stderr, "%s: %s\n", program, message);
    std::fprintf(stderr, "Try '%s --help' for more information.\n", program);
    std::exit(kTrouble);
}

// The argument of -n: a whole number from 1 on.
long positiveNumber(const char* text) {
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || n < 1) {
        std::fprintf(stderr, "%s: invalid number of corrections '%s': give a whole number from 1 on\n",
                     program, text);
        usageError(nullptr);
    }
    return n;
}

Options readOptions(int argc, char** argv) {
    enum { kHelp = 256, kVersion, kEntry };
    static const option longOptions[] = {
        {"backward", no_argument, nullptr, 'b'},
        {"corrections", no_argument, nullptr, 'c'},
        {"json", no_argument, nullptr, 'j'},
        {"max", required_argument, nullptr, 'n'},
        {"entry", no_argument, nullptr, kEntry},
        {"help", no_argument, nullptr, kHelp},
        {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    };
    Options options;
    int option;
    while ((option = getopt_long(argc, argv, "bcjn:", longOptions, nullptr)) != -1) {
        switch (option) {
        case 'b': options.backward = true; break;
        case 'c': options.corrections = true; break;
        case 'j': options.json = true; break;
        case 'n': options.maxCorrections = positiveNumber(optarg); break;
        case kEntry: options.entry = true; break;
        case kHelp: help(); std::exit(kAllFound);
        case kVersion: version(); std::exit(kAllFound);
        default: usageError(nullptr);  // getopt has said what was wrong
        }
    }
    if (optind >= argc) usageError("missing dictionary configuration (CONFIG)");
    // Found as the interactive program finds it: as given, or by name among
    // the user's and the installed dictionaries.
    options.config = findConfiguration(configurationFileName(argv[optind]),
                                       DictionaryPlaces::fromEnvironment());
    options.firstWord = optind + 1;
    return options;
}

// A dictionary that fails while it is used ends the run like one that fails to open.
[[noreturn]] void endUnusable(int) { std::exit(kTrouble); }

// Opening writes its notices (a charset assumed) on standard output, which
// here is for answers only: they go to standard error while it runs.
Dictionary openQuietly(CConfig& config, const std::string& configPath) {
    std::fflush(stdout);
    const int answers = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    Dictionary dictionary = openDictionary(config, configPath, {});
    std::fflush(stdout);
    dup2(answers, STDOUT_FILENO);
    close(answers);
    return dictionary;
}

// The direction's entry file, when the configuration names one that fits;
// --entry on a dictionary without one says so once.
std::optional<EntryFile> openEntries(const CConfig& config, const Options& options,
                                     int32_t records) {
    std::string problem;
    std::optional<EntryFile> entries = openDirectionEntries(
        config, options.config, options.backward, static_cast<size_t>(records), problem);
    if (!problem.empty())
        std::fprintf(stderr, "%s: %s: looking up without entries\n", program, problem.c_str());
    else if (options.entry && !entries)
        std::fprintf(stderr, "%s: %s has no entries, only translations (lexaro-import keeps "
                     "whole entries)\n", program, options.config.c_str());
    return entries;
}

}  // namespace

int main(int argc, char** argv) {
    std::setlocale(LC_CTYPE, "");
    const Options options = readOptions(argc, argv);
    setFatalExit(endUnusable);
    setRecoverableReport(keepRecoverable);

    CConfig config;
    config.Load(options.config, nullptr);
    const CodePage display = displayCodePage(config, options.config);
    terminal_text::setCodePage(display);
    const Dictionary dictionary = openQuietly(config, options.config);
    file* database = options.backward ? dictionary.backward.get() : dictionary.forward.get();
    if (database == nullptr) {
        std::fprintf(stderr, "%s: %s has no backward dictionary (no \"backward\" in [files])\n",
                     program, options.config.c_str());
        return kTrouble;
    }

    // Typing comes in the locale's encoding; text goes out in it, JSON in UTF-8.
    const std::string locale = nl_langinfo(CODESET);
    const bool utf8Locale = locale == "UTF-8";
    const Recoder localeToUtf8(locale, "UTF-8");
    const Recoder utf8ToLocale("UTF-8", locale + "//TRANSLIT");
    const Encodings encodings{display, utf8Locale ? nullptr : &localeToUtf8,
                              utf8Locale || options.json ? nullptr : &utf8ToLocale};
    SpellingCorrections corrections(*database);
    // A screenful on a terminal; a program reading JSON takes what it wants.
    const size_t maxCorrections = options.maxCorrections > 0 ? static_cast<size_t>(options.maxCorrections)
                                  : options.json ? SIZE_MAX
                                                 : 10;
    const std::optional<EntryFile> entries = openEntries(config, options, database->length());

    const Direction direction = options.backward ? Direction::Backward : Direction::Forward;
    bool allFound = true;
    const auto answer = [&](const std::string& typed) {
        Answer a = lookUp(*database, typed, options.corrections ? &corrections : nullptr, encodings,
                          entries ? &*entries : nullptr, options.entry);
        allFound = allFound && a.found;
        if (a.corrections.size() > maxCorrections) a.corrections.resize(maxCorrections);
        if (!a.error.empty())
            std::fprintf(stderr, "%s: %s: %s\n", program, typed.c_str(), a.error.c_str());
        // The text repeats the word byte for byte; JSON is UTF-8 throughout.
        if (options.json && !utf8Locale) a.word = localeToUtf8.shown(a.word, "\xEF\xBF\xBD");
        const std::string written =
            options.json    ? jsonLine(a, direction, options.corrections, options.entry && entries)
            : options.entry ? entryPages(a, options.corrections, encodings.utf8ToOutput)
                            : textLines(a, options.corrections);
        std::fwrite(written.data(), 1, written.size(), stdout);
    };

    if (options.firstWord < argc) {
        for (int i = options.firstWord; i < argc; ++i) answer(argv[i]);
    } else {
        LineReader lines(STDIN_FILENO);
        std::string line;
        while (lines.next(line, [] { std::fflush(stdout); })) answer(line);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::perror(program);
        return kTrouble;
    }
    return allFound ? kAllFound : kSomeMissing;
}
