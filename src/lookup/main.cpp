// lexaro-lookup: looks words up in a Lexaro dictionary from the shell or a
// script, exactly as the interactive program does, and writes the answers as
// lines of text or JSON.
#include <fcntl.h>
#include <getopt.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "config/dictionary_places.h"
#include "database/spelling_corrections.h"
#include "database/typed_word.h"
#include "entries/direction_entries.h"
#include "foundation/fatal_exit.h"
#include "foundation/out_of_memory.h"
#include "foundation/recoverable_report.h"
#include "foundation/visible_text.h"
#include "lookup/answer.h"
#include "lookup/dictionary_missing.h"
#include "lookup/every_dictionary.h"
#include "lookup/line_reader.h"
#include "lookup/listing.h"
#include "lookup/locale_text.h"
#include "lookup/opened_dictionary.h"
#include "lookup/output.h"

namespace {

// Exit statuses: 0 when every word was found, 1 when some word was not, 2 for trouble, which
// includes usage errors and unreadable input.
constexpr int kAllFound = 0;
constexpr int kSomeMissing = 1;
constexpr int kTrouble = 2;  // a usage error or a dictionary that cannot be used

// Everything the command line says; readOptions fills it in, and checkCombinations refuses bad
// mixes before anything is opened.
struct Options {
    bool backward = false;
    bool corrections = false;
    bool json = false;
    // 0 can only mean the default, because positiveNumber refuses 0 and negative numbers.
    long max = 0;  // -n: corrections a word, or headwords a listing; 0: the default
    std::optional<Listing> listing;  // --prefix or --match
    std::string listed;              // their WORD or PATTERN
    bool list = false;               // --list
    bool all = false;                // --all
    bool entry = false;              // --entry
    LanguageFilter languages;
    std::string config;
    // Words start at argv[firstWord]; when firstWord equals argc, words come from standard input
    // instead.
    int firstWord = 0;  // argv index of the first WORD; argc when none
};

const char* program = "lexaro-lookup";

// The text has five %s, each filled with the program name by the five arguments that follow.
void help() {
    std::printf(
        "Usage: %s [OPTION]... CONFIG [WORD]...\n"
        "  or:  %s [OPTION]... --prefix WORD CONFIG\n"
        "  or:  %s [OPTION]... --match PATTERN CONFIG\n"
        "  or:  %s --list [--from LANG] [--to LANG] [-j]\n"
        "  or:  %s --all [--from LANG] [--to LANG] [-j] [WORD]...\n"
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
        "                     text, all in JSON); with --prefix and --match, list\n"
        "                     at most N headwords (default: all)\n"
        "  -j, --json         write one JSON object a line instead of text\n"
        "      --entry        write each word found as its whole dictionary entries,\n"
        "                     for a dictionary lexaro-import made; with -j, each\n"
        "                     object gains \"entries\"\n"
        "      --prefix WORD  list the headwords that begin with WORD, in dictionary\n"
        "                     order, with their translations\n"
        "      --match PATTERN  list the headwords matching PATTERN, where * stands\n"
        "                     for any characters and ? for any one\n"
        "      --list         list the dictionaries found by name: NAME, the two\n"
        "                     languages, records forward and backward, path\n"
        "      --all          look each WORD up in every dictionary found by name,\n"
        "                     both directions; the first column names the dictionary\n"
        "                     (\"NAME -b\" for its backward direction)\n"
        "      --from LANG    with --list and --all, only directions from LANG (a\n"
        "                     language name, such as German, or the code in a\n"
        "                     dictionary's name, such as deu in deu-eng)\n"
        "      --to LANG      with --list and --all, only directions to LANG\n"
        "      --help         display this help and exit\n"
        "      --version      output version information and exit\n"
        "\n"
        "Text output, in the encoding of the locale: one line WORD<TAB>TRANSLATION per\n"
        "translation of a word found; WORD<TAB> for a word not found, with -c\n"
        "WORD<TAB><TAB>CORRECTIONS (separated by \", \"); WORD<TAB><TAB><TAB>REASON for\n"
        "a word that cannot be looked up (the reason also goes to standard error).\n"
        "A word answered for what it was looked up as (its stem through Hunspell, or\n"
        "the word cut to the word field) has a note line before its answer:\n"
        "WORD<TAB><TAB><TAB><TAB>looked up as TEXT.\n"
        "\n"
        "JSON output, in UTF-8: one object per word with \"word\", \"direction\"\n"
        "(\"forward\" or \"backward\"), \"found\" (true or false), \"translations\" (an\n"
        "array of strings), with -c \"corrections\" (an array, best first), and \"error\"\n"
        "for a word that cannot be looked up; \"lemma\" for a word answered for its\n"
        "stem, \"looked_up\" for a word cut to the word field, and with --all\n"
        "\"dictionary\".\n"
        "\n"
        "Exit status: 0 if every word was found (with --all, somewhere), 1 if any was\n"
        "not, 2 for a usage error, a dictionary that cannot be opened, or standard\n"
        "input that cannot be read.\n",
        program, program, program, program, program);
}

void version() {
    std::printf("%s (Lexaro) %s\n", program, LEXARO_VERSION);
}

// Input that cannot be read is an error, never the end of the words.
int unreadableInput(int error) {
    // Standard output is flushed first, so answers already written come out before the message.
    std::fflush(stdout);
    std::fprintf(stderr, "%s: cannot read standard input: %s\n", program, std::strerror(error));
    return kTrouble;
}

// Exits with kTrouble; a null message prints only the hint, for errors that getopt or the caller
// has already described.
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
    // Refuses empty text, trailing characters such as "3x", values outside long's range (errno
    // set) and numbers below 1.
    if (end == text || *end != '\0' || errno != 0 || n < 1) {
        std::fprintf(stderr, "%s: invalid number '%s': give a whole number from 1 on\n",
                     program, text);
        usageError(nullptr);
    }
    return n;
}

// The options that choose what is done exclude one another; a listing takes
// no WORD, and the other ways need a dictionary.
void checkCombinations(const Options& options, int operands) {
    // Each way chosen counts as one, since a bool adds as 0 or 1.
    const int ways = options.listing.has_value() + options.list + options.all;
    if (ways > 1) usageError("--prefix, --match, --list and --all exclude one another");
    if ((options.list || options.all) && (options.backward || options.corrections))
        usageError("--list and --all take no -b or -c: they use every direction");
    if (!options.list && !options.all && (!options.languages.from.empty() || !options.languages.to.empty()))
        usageError("--from and --to go with --list and --all");
    if (options.list && operands > 0) usageError("--list takes no WORD");
    // --all needs no CONFIG: every operand is a WORD.
    if (options.all) return;
    // Apart from --list, every way needs CONFIG as its first operand.
    if (!options.list && operands == 0) usageError("missing dictionary configuration (CONFIG)");
    // A listing takes its text from the option itself, so CONFIG is its only operand.
    if (options.listing && operands > 1)
        usageError("--prefix and --match take no WORD after CONFIG");
}

Options readOptions(int argc, char** argv) {
    // Long-only options get codes from 256 on, clear of every single-byte short option character.
    enum { kHelp = 256, kVersion, kEntry, kPrefix, kMatch, kList, kAll, kFrom, kTo };
    static const option longOptions[] = {
        {"backward", no_argument, nullptr, 'b'},
        {"corrections", no_argument, nullptr, 'c'},
        {"json", no_argument, nullptr, 'j'},
        {"max", required_argument, nullptr, 'n'},
        {"entry", no_argument, nullptr, kEntry},
        {"prefix", required_argument, nullptr, kPrefix},
        {"match", required_argument, nullptr, kMatch},
        {"list", no_argument, nullptr, kList},
        {"all", no_argument, nullptr, kAll},
        {"from", required_argument, nullptr, kFrom},
        {"to", required_argument, nullptr, kTo},
        {"help", no_argument, nullptr, kHelp},
        {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    };
    Options options;
    int option;
    // After this loop, optind points at the first operand; GNU getopt_long moves operands behind
    // the options.
    while ((option = getopt_long(argc, argv, "bcjn:", longOptions, nullptr)) != -1) {
        switch (option) {
        case 'b': options.backward = true; break;
        case 'c': options.corrections = true; break;
        case 'j': options.json = true; break;
        case 'n': options.max = positiveNumber(optarg); break;
        case kPrefix:
        case kMatch:
            // A second --prefix or --match is refused here, because the later one would otherwise
            // replace the first without notice.
            if (options.listing) usageError("--prefix, --match, --list and --all exclude one another");
            options.listing = option == kPrefix ? Listing::Prefix : Listing::Pattern;
            options.listed = optarg;
            break;
        case kList: options.list = true; break;
        case kAll: options.all = true; break;
        case kFrom: options.languages.from = optarg; break;
        case kTo: options.languages.to = optarg; break;
        case kEntry: options.entry = true; break;
        // --help and --version exit at once with status 0; options after them are not checked.
        case kHelp: help(); std::exit(kAllFound);
        case kVersion: version(); std::exit(kAllFound);
        // Unknown options and options missing their argument end up here.
        default: usageError(nullptr);  // getopt has said what was wrong
        }
    }
    // argc - optind counts the operands, CONFIG and the WORDs together.
    checkCombinations(options, argc - optind);
    // For --list and --all every operand is a word, so no configuration is searched for.
    if (options.list || options.all) {
        options.firstWord = optind;
        return options;
    }
    // Found as the interactive program finds it: as given, or by name among
    // the user's and the installed dictionaries.
    options.config = findConfiguration(configurationFileName(argv[optind]),
                                       DictionaryPlaces::fromEnvironment());
    // A missing configuration ends the run here, before any dictionary code runs, and the message
    // names the places searched.
    if (!dictionaryExists(options.config)) {
        std::fputs(missingDictionary(program, argv[optind], DictionaryPlaces::fromEnvironment()).c_str(),
                   stderr);
        std::exit(kTrouble);
    }
    // CONFIG is argv[optind], so the words start right after it.
    options.firstWord = optind + 1;
    return options;
}

// A dictionary that fails while it is used ends the run like one that fails to open.
[[noreturn]] void endUnusable(int) { std::exit(kTrouble); }

// Writes text out; false when standard output failed.
bool written() {
    // A failed flush shows a failed write; ferror also catches an earlier write error that fwrite
    // did not report.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    std::perror(program);
    return false;
}

// Answers each WORD, or else each line of standard input as it arrives;
// answer says whether a word was found.
template <typename AnswerWord>
bool answerEach(int argc, char** argv, int firstWord, AnswerWord answer) {
    bool allFound = true;
    // Words on the command line take precedence; standard input is read only when there are none.
    if (firstWord < argc) {
        // answer is called before the &&, so every word is answered even after a miss; with the
        // two sides swapped, the first miss would skip the rest.
        for (int i = firstWord; i < argc; ++i) allFound = answer(argv[i]) && allFound;
    } else {
        LineReader lines(STDIN_FILENO);
        std::string line;
        while (lines.next(line, [] { std::fflush(stdout); })) allFound = answer(line) && allFound;
        // A read error ends the run with status 2, even after some words were answered, instead of
        // counting as the end of the input.
        if (lines.error() != 0) std::exit(unreadableInput(lines.error()));
    }
    return allFound;
}

// Why a word could not be looked up, on standard error; a blank line is named
// as such rather than shown as nothing.
void report(const std::string& typed, const std::string& error) {
    // A line with no words gets a message of its own; otherwise the typed text and the reason are
    // passed through visibleText before they are printed.
    if (typedWords(typed).empty())
        std::fprintf(stderr, "%s: blank line: there is no word to look up\n", program);
    else
        std::fprintf(stderr, "%s: %s: %s\n", program, visibleText(typed).c_str(),
                     visibleText(error).c_str());
}

// Writes the bytes into stdout's buffer; a failure there is caught later by written.
void write(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stdout); }

// --list and --all.
int everyDictionary(const Options& options, int argc, char** argv, const LocaleText& locale) {
    // endUnusable becomes the fatal exit once opening is done, so a dictionary that fails during
    // look-ups ends the run with status 2.
    const EveryDictionary every(DictionaryPlaces::fromEnvironment(), endUnusable);
    bool allFound = true;
    if (options.list) {
        write(every.listing(options.languages, options.json));
    } else {
        allFound = answerEach(argc, argv, options.firstWord, [&](const std::string& typed) {
            bool found = false;
            write(every.answers(typed, options.languages, locale, options.json, found));
            return found;
        });
    }
    // written runs first, so output is flushed even when a dictionary was left out; either problem
    // gives status 2, which outranks a miss.
    if (!written() || every.trouble()) return kTrouble;
    return allFound ? kAllFound : kSomeMissing;
}

// The direction's entry file, when the configuration names one that fits;
// --entry on a dictionary without one says so once.
std::optional<EntryFile> openEntries(const OpenedDictionary& opened, const Options& options,
                                     int32_t records) {
    // problem stays empty unless the configuration names an entry file that cannot be used.
    std::string problem;
    std::optional<EntryFile> entries = openDirectionEntries(
        opened.config, options.config, options.backward, static_cast<size_t>(records), problem);
    // A broken entry file is reported whether or not --entry was given; look-ups then go on
    // without entries.
    if (!problem.empty())
        std::fprintf(stderr, "%s: %s: looking up without entries\n", program, problem.c_str());
    else if (options.entry && !entries)
        std::fprintf(stderr, "%s: %s has no entries, only translations (lexaro-import keeps "
                     "whole entries)\n", program, options.config.c_str());
    return entries;
}

}  // namespace

// Reads the options, sets up error handling and the locale, then either hands over to --list and
// --all or opens one dictionary direction and answers a listing or each word.
int main(int argc, char** argv) {
    // Taking LC_CTYPE from the environment makes nl_langinfo(CODESET) report the user's character
    // set; the other categories stay at C.
    std::setlocale(LC_CTYPE, "");
    setOutOfMemoryReport("lexaro-lookup: out of memory\n", kTrouble);
    const Options options = readOptions(argc, argv);
    // Closed, its descriptor would go to the dictionary's first file, read as words.
    const bool readsInput = options.firstWord >= argc && !options.list && !options.listing;
    // fcntl(F_GETFD) fails on a closed descriptor; this is checked before any dictionary file
    // could be given descriptor 0.
    if (readsInput && fcntl(STDIN_FILENO, F_GETFD) < 0) return unreadableInput(errno);
    // From here on, a fatal error in dictionary code exits with status 2.
    setFatalExit(endUnusable);
    // This must come before any lookUp, which needs keepRecoverable to hold its recoverable
    // errors.
    setRecoverableReport(keepRecoverable);
    // Typing comes in the locale's encoding; text goes out in it, JSON in UTF-8.
    const LocaleText locale(nl_langinfo(CODESET));
    // --list and --all open every dictionary themselves, so no single CONFIG is opened for them.
    if (options.list || options.all) return everyDictionary(options, argc, argv, locale);

    // The fatal exit is already endUnusable, so a CONFIG that cannot be opened ends the run with
    // status 2.
    const std::unique_ptr<OpenedDictionary> opened = openForAnswers(options.config);
    const Direction direction = options.backward ? Direction::Backward : Direction::Forward;
    // Null only for a backward direction that the configuration does not define.
    file* database = opened->database(direction);
    if (database == nullptr) {
        std::fprintf(stderr, "%s: %s has no backward dictionary (no \"backward\" in [files])\n",
                     program, options.config.c_str());
        return kTrouble;
    }
    // json is passed as utf8Output, so JSON is written in UTF-8 whatever the locale.
    const Encodings encodings{opened->display, locale, options.json};
    // The database's record count is passed along, to judge whether an entry file fits it.
    const std::optional<EntryFile> entries = openEntries(*opened, options, database->length());
    // Takes the answer by value, so the JSON word can be rewritten in UTF-8 without changing the
    // caller's copy.
    const auto writeAnswer = [&](Answer a) {
        if (options.json) a.word = locale.shownInUtf8(a.word);
        // JSON takes precedence over --entry, and JSON includes entries only when --entry was
        // given and an entry file opened; text uses entryPages with --entry and textLines without
        // it.
        write(options.json    ? jsonLine(a, direction, options.corrections, options.entry && entries)
              : options.entry ? entryPages(a, options.corrections, encodings)
                              : textLines(a, options.corrections));
    };

    // A listing answers its one text and returns; the word loop below is never reached.
    if (options.listing) {
        const std::string& typed = options.listed;
        bool found = false;
        // Without -n every headword is listed, since SIZE_MAX sets no limit.
        const size_t most = options.max > 0 ? static_cast<size_t>(options.max) : SIZE_MAX;
        for (Answer& a : listHeadwords(*database, typed, *options.listing, most, encodings)) {
            // Only the single answer for text that cannot be typed carries an error; the error
            // also goes to standard error.
            if (!a.error.empty()) report(typed, a.error);
            // found turns true once any headword is listed; the single not-found answer leaves it
            // false.
            found = found || a.found;
            writeAnswer(std::move(a));
        }
        // A failed write outranks the listing's result.
        if (!written()) return kTrouble;
        return found ? kAllFound : kSomeMissing;
    }

    // Built over the chosen direction's database, but passed to lookUp only with -c.
    SpellingCorrections corrections(*database);
    // A screenful on a terminal; a program reading JSON takes what it wants.
    const size_t maxCorrections = options.max > 0 ? static_cast<size_t>(options.max)
                                  : options.json ? SIZE_MAX
                                                 : 10;
    const bool allFound = answerEach(argc, argv, options.firstWord, [&](const std::string& typed) {
        // Without --entry, only translations are asked for; with --entry, JSON asks for
        // translations and entries and text asks for entries alone. The entry file is passed only
        // when one opened.
        Answer a = lookUp(*database, typed, options.corrections ? &corrections : nullptr,
                          opened->stemmer(direction), encodings, entries ? &*entries : nullptr,
                          !options.entry ? Answering::translations
                          : options.json ? Answering::translationsAndEntries
                                         : Answering::entries);
        // The cut comes after the look-up, so -n limits only what is shown: 25 corrections under
        // the text default become the first 10.
        if (a.corrections.size() > maxCorrections) a.corrections.resize(maxCorrections);
        if (!a.error.empty()) report(typed, a.error);
        // Read before the answer is moved into writeAnswer.
        const bool found = a.found;
        writeAnswer(std::move(a));
        return found;
    });
    // A failed final flush gives status 2, whatever the look-ups found.
    if (!written()) return kTrouble;
    return allFound ? kAllFound : kSomeMissing;
}
