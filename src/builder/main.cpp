// lexaro-build: makes a dictionary data file from a "word|translation" list,
// the inverse of "lexaro -e".
#include <getopt.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "builder/config_sections.h"
#include "dictwrite/language_charsets.h"
#include "builder/record_set.h"
#include "dictwrite/text_encoder.h"
#include "builder/word_list.h"
#include "config/config.h"
#include "config/dictionary_places.h"
#include "config/display_codepage.h"
#include "database/charset.h"
#include "database/file.h"
#include "foundation/atomic_file.h"
#include "foundation/codepage.h"
#include "foundation/standard_output.h"
#include "foundation/terminal_text.h"
#include "foundation/whole_file.h"

namespace {

// Exit statuses: 1 for an input that cannot be read, rejected entries or a failed write, and 2 for
// wrong options.
constexpr int kInputError = 1;
constexpr int kUsageError = 2;
// Some editors begin a UTF-8 file with it; it is no part of the first word.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// Printed on standard output for -h; usageError only points to it.
const char kHelp[] =
    "Usage: lexaro-build [-b] [-s SECTION] CONFIG INPUT OUTPUT\n"
    "Builds a Lexaro dictionary data file from a word list.\n"
    "\n"
    "INPUT holds one \"word|translation\" line per record (\"-\" reads standard\n"
    "input), split at the first \"|\"; blank lines are skipped. Text in UTF-8 is\n"
    "written in the data file's charset: the characters its \"output\" key shows\n"
    "in the [display] code page of CONFIG (CP850 without one). A character the\n"
    "charset lacks is spelt in its letters (oe for the ligature, \" for curly\n"
    "quotes, - for dashes, e for an accented e it lacks), or written as \"?\" when\n"
    "nothing spells it; each is a warning. Any other text is the data file's own\n"
    "charset, byte for byte: the lines that \"lexaro -e\" exports.\n"
    "\n"
    "OUTPUT gets the records sorted under the collation of the charset section\n"
    "of CONFIG; records with equal words keep their order. CONFIG is found as\n"
    "lexaro finds it: \".ini\" is added to a name without a dot, and a name that\n"
    "is not a file here is looked up in the user's dictionaries\n"
    "($XDG_DATA_HOME/lexaro/*/), then in the installed ones (share/lexaro/*/).\n"
    "\n"
    "  -b, --backward         build the other direction: every translation, split\n"
    "                         at commas, becomes a word translated by its line's\n"
    "                         word\n"
    "  -s, --section NAME     charset section to check and sort by (default\n"
    "                         \"source charset\", with -b \"destination charset\")\n"
    "  -l, --languages FROM-TO  write the charset sections and the [display]\n"
    "                         section of CONFIG, in place of any it has, for this\n"
    "                         pair of languages named by their ISO 639 codes\n"
    "                         (deu-eng, pl-en, rus-eng): the 8-bit charset that\n"
    "                         writes both, each language's alphabetical order,\n"
    "                         the code page the screen shows\n"
    "      --charset NAME     with -l: write the data files in this charset (an\n"
    "                         iconv name such as KOI8-R) instead of the one chosen\n"
    "      --encoding WHAT    INPUT is \"utf-8\" or \"raw\" (the data file's bytes)\n"
    "                         rather than what its bytes suggest\n"
    "  -v, --verbose          list every warning, not only how many of each kind\n"
    "  -h, --help             show this help and exit\n"
    "\n"
    "A word longer than 31 bytes is cut to fit (a warning). A translation longer\n"
    "than 53 bytes continues in further records of the same word, split between\n"
    "the translations its commas separate; one too long for a record on its own\n"
    "is cut after a word (a warning). The number of each kind of warning is\n"
    "shown at the end; --verbose lists them line by line. A line without \"|\",\n"
    "an empty word, a byte outside the charset or, with --encoding=utf-8, text\n"
    "that is not UTF-8 is an error: OUTPUT is not written and the exit status\n"
    "is 1. Wrong options give status 2; a configuration that cannot be read, 255.\n"
    "\n"
    "The user data file that CONFIG names for the direction built ([user]\n"
    "forward, with -b backward) is created empty when it does not exist.\n"
    "\n"
    "A German-English dictionary from a UTF-8 list, its charsets written for you:\n"
    "  lexaro-build -l deu-eng de-en.ini words.txt de-en.wb\n"
    "  lexaro-build -l deu-eng -b de-en.ini words.txt en-de.wb\n";

// Filled by readOptions. from and to are set only by --languages, and section gets its default
// there from backward.
struct Options {
    bool backward = false;
    bool verbose = false;
    std::string section;
    std::string from, to;  // the language pair, when the charsets are to be written
    std::string fileCharset;
    std::string encoding = "auto";
    std::string config, input, output;
};

// Reports the problem and exits with status 2.
[[noreturn]] void usageError(const std::string& problem) {
    std::fprintf(stderr, "lexaro-build: %s\nTry 'lexaro-build --help'.\n", problem.c_str());
    std::exit(kUsageError);
}

[[noreturn]] void inputError(const std::string& problem) {
    std::fprintf(stderr, "lexaro-build: %s\n", problem.c_str());
    std::exit(kInputError);
}

// Splits at the first "-": "deu-eng" gives "deu" and "eng", and "a-b-c" gives "a" and "b-c". A
// missing dash, or one at either end, is a usage error.
void readLanguages(const std::string& pair, Options& options) {
    const size_t dash = pair.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == pair.size())
        usageError("--languages takes two ISO 639 codes joined by \"-\", such as deu-eng");
    options.from = pair.substr(0, dash);
    options.to = pair.substr(dash + 1);
}

Options readOptions(int argc, char** argv) {
    // The long-only options get codes from 256 up, so they cannot clash with any short option's
    // character.
    enum { kCharsetOption = 256, kEncodingOption };
    static const option longOptions[] = {{"backward", no_argument, nullptr, 'b'},
                                         {"section", required_argument, nullptr, 's'},
                                         {"languages", required_argument, nullptr, 'l'},
                                         {"charset", required_argument, nullptr, kCharsetOption},
                                         {"encoding", required_argument, nullptr, kEncodingOption},
                                         {"verbose", no_argument, nullptr, 'v'},
                                         {"help", no_argument, nullptr, 'h'},
                                         {nullptr, 0, nullptr, 0}};
    Options options;
    int c;
    while ((c = getopt_long(argc, argv, "bs:l:vh", longOptions, nullptr)) != -1) {
        switch (c) {
        case 'b': options.backward = true; break;
        case 's': options.section = optarg; break;
        case 'l': readLanguages(optarg, options); break;
        case kCharsetOption: options.fileCharset = optarg; break;
        case kEncodingOption: options.encoding = optarg; break;
        case 'v': options.verbose = true; break;
        // Help exits with 0 only when standard output closes without error; otherwise it exits
        // with 1.
        case 'h': std::fputs(kHelp, stdout); std::exit(closeStandardOutput() ? 0 : kInputError);
        default: usageError("unknown option or missing argument");
        }
    }
    // After the options, exactly three names must remain, in this order: CONFIG, INPUT, OUTPUT.
    if (argc - optind != 3) usageError("expected CONFIG, INPUT and OUTPUT");
    if (options.encoding != "auto" && options.encoding != "utf-8" && options.encoding != "raw")
        usageError("--encoding is utf-8 or raw");
    // --charset only changes the charset that --languages chooses, so it is refused alone.
    if (!options.fileCharset.empty() && options.from.empty())
        usageError("--charset chooses the charset of --languages; give both");
    // The configuration name is resolved before anything reads it or writes it.
    options.config = findConfiguration(configurationFileName(argv[optind]),
                                       DictionaryPlaces::fromEnvironment());
    options.input = argv[optind + 1];
    options.output = argv[optind + 2];
    if (options.section.empty())
        options.section = options.backward ? "destination charset" : "source charset";
    return options;
}

// Puts the pair's charset and display sections into the configuration, in
// place of any it had.
void writeCharsetSections(const Options& options) {
    // A bad language code or charset exits with status 2; a configuration that cannot be replaced
    // exits with 1.
    try {
        const PairCharsets charsets =
            PairCharsets::choose(options.from, options.to, options.fileCharset);
        // The old text without the three sections, followed by the new ones: "a.ini" with [files]
        // and an old [display] keeps [files] and gets the new sections after it.
        const std::string text =
            configurationWithout(options.config,
                                 {"source charset", "destination charset", "display"}) +
            charsets.sections(options.from, options.to);
        AtomicFile out(options.config);
        out.write(text);
        out.commit();
    } catch (const CharsetError& error) {
        usageError(error.what());
    } catch (const AtomicFileError& error) {
        inputError(error.what());
    }
}

[[noreturn]] void unreadable(const Options& options, int error) {
    std::fprintf(stderr, "lexaro-build: cannot read %s: %s; %s not written\n", options.input.c_str(),
                 std::strerror(error), options.output.c_str());
    std::exit(kInputError);
}

// The whole input, byte for byte. A list that cannot be read is an error,
// never an empty list.
std::string readInput(const Options& options) {
    std::string text;
    // "-" reads standard input; any other name is read as a file. Either way, the error code is 0
    // on success.
    const int error = options.input == "-" ? readWhole(STDIN_FILENO, text)
                                           : readWholeFile(options.input, text);
    if (error != 0) unreadable(options, error);
    return text;
}

bool isUtf8Input(const Options& options, const std::string& text) {
    // "raw" is never UTF-8, "utf-8" always is, and "auto" is decided by the bytes of the text.
    return options.encoding == "utf-8" || (options.encoding == "auto" && isUtf8Text(text));
}

// One line for each kind of warning, with how many there were.
void summarizeWarnings(const Report& report, bool listed) {
    // Without warnings, nothing is printed.
    if (report.warningCounts().empty()) return;
    std::fprintf(stderr, "lexaro-build: warnings%s:\n", listed ? "" : " (--verbose lists them)");
    for (const auto& [kind, count] : report.warningCounts())
        std::fprintf(stderr, "  %s: %ld\n", kind.c_str(), count);
}

// The user data file of the direction built, so that the dictionary opens
// and checks without one made by hand.
void createUserFile(const CConfig& config, const Options& options) {
    // Nothing is created without a [user] section, without a name for the direction, or with an
    // empty one.
    const auto user = config.find("user");
    if (user == config.end()) return;
    const auto name = user->second.find(options.backward ? "backward" : "forward");
    if (name == user->second.end() || name->second.empty()) return;
    // An error while checking for the file counts as absent, so creation is tried and reports its
    // own error.
    std::error_code ignored;
    if (std::filesystem::exists(name->second, ignored)) return;
    try {
        // Committed without a write, so the file is created empty.
        AtomicFile(name->second).commit();
    } catch (const AtomicFileError& error) {
        inputError(std::string(error.what()) + " (the empty user data file)");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The charset sections are written before the configuration is loaded, so the load below sees
    // them.
    const Options options = readOptions(argc, argv);
    if (!options.from.empty()) writeCharsetSections(options);

    CConfig config;
    config.Load(options.config, nullptr);
    // The section is checked first, so a wrong -s gives a clear error rather than a missing
    // charset.
    if (config.find(options.section) == config.end())
        inputError(options.config + " has no section [" + options.section + "]");
    const CharsetStrings charset = readCharset(config, options.section, false, false);
    file collation;
    // collation only holds the charset: it sorts the entries and turns the messages into their
    // display form.
    collation.LoadCharSet(charset.input, charset.output, charset.sort);
    const CodePage display = displayCodePage(config, options.config);
    terminal_text::setCodePage(display);

    // The messages quote words of the list, in the file charset: gathered,
    // then shown as the screen would show them.
    std::ostringstream messages;
    // Messages go into a string stream, which is shown once all the steps have run. Standard input
    // is named "<stdin>" in them.
    Report report(messages, options.input == "-" ? "<stdin>" : options.input, options.verbose);
    std::string text = readInput(options);
    const bool utf8 = isUtf8Input(options, text);
    // The byte order mark is removed only from UTF-8 input, and only at its very start.
    if (utf8 && text.rfind(kByteOrderMark, 0) == 0) text.erase(0, kByteOrderMark.size());
    std::istringstream lines(std::move(text));
    std::vector<Entry> entries = readEntries(lines, report);
    if (utf8)
        encodeEntries(entries, TextEncoder(sectionCharacters(charset, display), display), report);
    // The backward split makes a word of each translation split at its commas; long translations
    // are then continued and the records fitted in the direction being built.
    if (options.backward) entries = backwardEntries(entries);
    continueLongTranslations(entries, report);
    fitRecords(entries, collation, options.section, report);
    // The report is flushed into the stream before the gathered text is converted and written to
    // standard error.
    report.flush();
    terminal_text::write(stderr, collation.displayForm(messages.str()));
    summarizeWarnings(report, options.verbose);
    // With any error, OUTPUT is left untouched and the status is 1, after all the messages and the
    // warning summary have been shown.
    if (report.failed()) {
        std::fprintf(stderr, "lexaro-build: %ld error(s); %s not written\n", report.errors(),
                     options.output.c_str());
        return kInputError;
    }

    // Sorting and writing happen only when no error was reported.
    sortEntries(entries, collation);
    // errno is read right after the failed write.
    if (!writeDataFile(options.output, entries))
        inputError("cannot write " + options.output + ": " + std::strerror(errno));
    // The user data file is made only after the data file has been written.
    createUserFile(config, options);
    return 0;
}
