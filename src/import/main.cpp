// lexaro-import: makes a whole, ready dictionary from one or two dictd
// databases, such as Debian's dict-freedict-* packages install under
// /usr/share/dictd.
#include <getopt.h>
#include <malloc.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <iostream>
#include <optional>

#include "dictwrite/language_charsets.h"
#include "database/file.h"
#include "foundation/atomic_file.h"
#include "foundation/out_of_memory.h"
#include "foundation/standard_output.h"
#include "import/dictd_database.h"
#include "import/dictionary_files.h"
#include "import/hunspell_dictionaries.h"
#include "import/irregular_forms.h"
#include "import/direction_records.h"
#include "import/direction_reading.h"
#include "import/entry_records.h"
#include "import/import_error.h"
#include "import/import_summary.h"
#include "import/kept_user_files.h"
#include "import/progress_bar.h"
#include "import/tallying_encoder.h"
#include "import/unfinished_directory.h"

namespace {

constexpr int kFailure = 1;
constexpr int kUsageError = 2;

const char kVersion[] = "lexaro-import 1.0.0\n";

const char kHelp[] =
    "Usage: lexaro-import [-o DIR] [OPTION]... FORWARD [BACKWARD]\n"
    "Makes a Lexaro dictionary from dictd databases, such as the FreeDict\n"
    "dictionaries Debian's dict-freedict-* packages install in /usr/share/dictd.\n"
    "\n"
    "FORWARD and BACKWARD name databases by path, with or without \".index\"\n"
    "(/usr/share/dictd/freedict-eng-fra); each is NAME.index with NAME.dict.dz or\n"
    "NAME.dict beside it. Given both, each direction comes from its own database;\n"
    "a database with fewer than a quarter of the other's entries (Debian's\n"
    "ces-eng beside eng-ces) also has its direction derived from the other one,\n"
    "and the summary says so;\n"
    "given FORWARD alone, the backward direction is derived from it: every\n"
    "translation becomes a headword. The dictionary is the directory DIR/NAME,\n"
    "NAME being FORWARD's name without \"freedict-\" (eng-fra): NAME.ini, both\n"
    "data files, empty user files for the words you teach it, and the\n"
    "sound-alike indexes. lexaro opens it by name from anywhere when it is in\n"
    "the user's data directory (lexaro eng-fra), otherwise by its configuration\n"
    "(lexaro DIR/NAME/NAME.ini).\n"
    "\n"
    "  -o, --output DIR         put the dictionary in DIR/NAME (default: the user's\n"
    "                           data directory, $XDG_DATA_HOME/lexaro or\n"
    "                           ~/.local/share/lexaro)\n"
    "  -l, --languages FROM-TO  the languages' ISO 639 codes (deu-eng); by default\n"
    "                           NAME gives them\n"
    "      --charset NAME       write the data files in this 8-bit charset (an\n"
    "                           iconv name such as KOI8-R) instead of the one\n"
    "                           chosen for the languages\n"
    "  -f, --force              replace DIR/NAME if it exists, keeping the words\n"
    "                           taught to it: the user files its configuration\n"
    "                           names become the new ones'\n"
    "  -v, --verbose            list every headword made equal to another by\n"
    "                           cutting and every character spelt otherwise\n"
    "  -h, --help               show this help and exit\n"
    "  -V, --version            show the version and exit\n"
    "\n"
    "Each entry's headword and its alternative forms (in parentheses) become\n"
    "headwords; its senses' translations, with their domain labels such as\n"
    "[jur.], are the translations. Pronunciations, grammar, examples, synonyms,\n"
    "notes and \"see:\" references do not fit the records and are counted; the\n"
    "entry files (FROM-TO.entries) keep every entry whole. Characters the\n"
    "charset lacks are transliterated (oe for œ). A headword longer than 31\n"
    "bytes is cut as look-up cuts a typed word; a translation longer than 53\n"
    "bytes continues in further records. The summary at the end counts each.\n"
    "\n"
    "The dictionary is made in a hidden directory beside DIR/NAME and renamed\n"
    "into place when complete: a failure leaves nothing behind. An existing\n"
    "DIR/NAME is refused without --force. Exit status: 0 when the dictionary\n"
    "was made, 1 when the input is bad or a file cannot be written (the message\n"
    "names the file and line), 2 for wrong options.\n";

struct Options {
    std::string output;
    std::string from, to;
    std::string charset;
    bool force = false;
    bool verbose = false;
    std::string forward, backward;
};

[[noreturn]] void usageError(const std::string& problem) {
    std::fprintf(stderr, "lexaro-import: %s\nTry 'lexaro-import --help'.\n", problem.c_str());
    std::exit(kUsageError);
}

// "deu-eng" as its two codes; false when it is not two parts.
bool splitPair(const std::string& pair, std::string& from, std::string& to) {
    const size_t dash = pair.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == pair.size() ||
        pair.find('-', dash + 1) != std::string::npos)
        return false;
    from = pair.substr(0, dash);
    to = pair.substr(dash + 1);
    return true;
}

Options readOptions(int argc, char** argv) {
    enum { kCharset = 256 };
    static const option longOptions[] = {{"output", required_argument, nullptr, 'o'},
                                         {"languages", required_argument, nullptr, 'l'},
                                         {"charset", required_argument, nullptr, kCharset},
                                         {"force", no_argument, nullptr, 'f'},
                                         {"verbose", no_argument, nullptr, 'v'},
                                         {"help", no_argument, nullptr, 'h'},
                                         {"version", no_argument, nullptr, 'V'},
                                         {nullptr, 0, nullptr, 0}};
    Options options;
    int c;
    while ((c = getopt_long(argc, argv, "o:l:fvhV", longOptions, nullptr)) != -1) {
        switch (c) {
        case 'o': options.output = optarg; break;
        case 'l':
            if (!splitPair(optarg, options.from, options.to))
                usageError("--languages takes two ISO 639 codes joined by \"-\", such as deu-eng");
            break;
        case kCharset: options.charset = optarg; break;
        case 'f': options.force = true; break;
        case 'v': options.verbose = true; break;
        case 'h': std::fputs(kHelp, stdout); std::exit(closeStandardOutput() ? 0 : kFailure);
        case 'V': std::fputs(kVersion, stdout); std::exit(closeStandardOutput() ? 0 : kFailure);
        default: usageError("unknown option or missing argument");
        }
    }
    const int operands = argc - optind;
    if (operands < 1 || operands > 2) usageError("expected FORWARD and at most one BACKWARD");
    options.forward = argv[optind];
    if (operands == 2) options.backward = argv[optind + 1];
    return options;
}

// Where a user's dictionaries live, and lexaro finds them by name: "lexaro"
// in the XDG data directory (an absolute $XDG_DATA_HOME, else
// ~/.local/share); empty when neither variable says.
std::string userDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/lexaro";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return {};
    return std::string(home) + "/.local/share/lexaro";
}

// The dictionary's name and languages, from the forward database's name
// ("freedict-eng-fra") unless --languages gives them.
DictionaryLayout layoutFor(const std::string& databaseName, const Options& options) {
    const std::string prefix = "freedict-";
    DictionaryLayout layout;
    layout.name = databaseName.compare(0, prefix.size(), prefix) == 0
                      ? databaseName.substr(prefix.size())
                      : databaseName;
    layout.from = options.from;
    layout.to = options.to;
    if (layout.from.empty() && !splitPair(layout.name, layout.from, layout.to))
        usageError("the languages of \"" + databaseName +
                   "\" cannot be told from its name: give them with --languages FROM-TO");
    return layout;
}

// The collation of a language's charset section, for sorting its records.
void loadCollation(file& collation, const PairCharsets& charsets, const std::string& language) {
    const CharsetKeys keys = charsets.keys(language);
    collation.LoadCharSet(keys.input, keys.output, keys.sort);
}

// Throws AtomicFileError.
void writeWhole(const std::string& path, const std::string& bytes) {
    AtomicFile out(path);
    out.write(bytes);
    out.commit();
}

// A direction being made: its records, the collation they sort under and
// its name in the summary ("English to French").
struct Direction {
    explicit Direction(const std::string& directory) : entries(directory) {}

    DirectionRecords records;
    EntryCollection entries;
    file collation;
    std::string title;
};

// Sorts a direction and gives its figures, the headwords that cutting made
// equal shown in UTF-8. A derived direction meets the same pair once for each
// entry that gives it: dropRepeats keeps one.
DirectionSummary sortDirection(Direction& direction, bool dropRepeats, const CodePage& filePage) {
    direction.records.sort(direction.collation, dropRepeats);
    DirectionSummary summary;
    summary.title = direction.title;
    summary.records = static_cast<long>(direction.records.records().size());
    summary.headwordsCut = direction.records.headwordsCut();
    summary.itemsCut = direction.records.itemsCut();
    for (DirectionRecords::Collision collision : direction.records.collisions(direction.collation)) {
        collision.stored = filePage.toUtf8(collision.stored);
        for (std::string& headword : collision.headwords) headword = filePage.toUtf8(headword);
        summary.collisions.push_back(std::move(collision));
    }
    return summary;
}

// What a failed run says last: the dictionary as it stands.
struct Outcome {
    std::string target;  // empty until known
    bool existed = false;
};

// The configuration's first comment: where the dictionary came from.
std::string origin(const DictdDatabase& forward, const DictdDatabase* backward) {
    std::string text = forward.description().empty() ? forward.files().name : forward.description();
    text += ", imported by lexaro-import from " + forward.files().name;
    if (backward != nullptr) text += " and " + backward->files().name;
    return text;
}

void writeSummary(const ImportSummary& summary, const std::string& target,
                  const DictionaryLayout& layout, bool verbose) {
    std::cout << "Imported ";
    for (size_t i = 0; i < summary.sources.size(); ++i)
        std::cout << (i > 0 ? " and " : "") << summary.sources[i];
    std::cout << " into " << target << "\n";
    writeSummary(std::cout, summary, verbose);
    // lexaro finds a dictionary of the user's data directory by its name.
    const std::string userDirectory = userDataDirectory();
    const bool byName = !userDirectory.empty() &&
                        std::filesystem::path(target).parent_path() ==
                            std::filesystem::path(userDirectory).lexically_normal();
    std::cout << "Open it with: lexaro "
              << (byName ? layout.name : target + "/" + layout.configuration()) << "\n";
}

void import(const Options& options, Outcome& outcome) {
    DictdDatabase forward(locateDictd(options.forward));
    std::optional<DictdDatabase> backward;
    if (!options.backward.empty()) backward.emplace(locateDictd(options.backward));
    const DictionaryLayout layout = layoutFor(forward.files().name, options);
    const PairCharsets charsets = PairCharsets::choose(layout.from, layout.to, options.charset);
    outcome.target = dictionaryTarget(options.output, layout.name, forward.files().index);
    outcome.existed = std::filesystem::exists(outcome.target);
    UnfinishedDirectory directory(outcome.target, options.force);

    ProgressBar progress;
    TallyingEncoder encoder(charsets);
    ImportSummary summary;
    summary.tally = &encoder.tally();
    Direction there(directory.path()), back(directory.path());
    summary.sources.push_back(forward.files().name);
    if (backward) summary.sources.push_back(backward->files().name);
    const DirectionSources sources =
        readDirections(forward, backward ? &*backward : nullptr, encoder,
                       {there.records, there.entries}, {back.records, back.entries},
                       summary.counts, progress);
    if (there.records.records().empty())
        throw ImportError(forward.files().index, "holds no entry with a headword and a translation");

    const std::string fromName = languageName(layout.from), toName = languageName(layout.to);
    there.title = fromName + " to " + toName;
    back.title = toName + " to " + fromName;
    loadCollation(there.collation, charsets, layout.from);
    loadCollation(back.collation, charsets, layout.to);
    progress.start("Sorting", 1);
    // Each direction sorts its own records under its own collation, so the
    // two run side by side.
    auto thereSorted = std::async(std::launch::async, [&] {
        return sortDirection(there, sources.forwardAlsoDerived, charsets.filePage());
    });
    DirectionSummary backSummary =
        sortDirection(back, !backward || sources.backwardAlsoDerived, charsets.filePage());
    summary.directions.push_back(thereSorted.get());
    summary.directions.push_back(std::move(backSummary));
    if (sources.forwardAlsoDerived)
        summary.directions[0].merged = mergedNote(forward.files().name, forward.entryCount(),
                                                  backward->files().name, backward->entryCount());
    if (sources.backwardAlsoDerived)
        summary.directions[1].merged = mergedNote(backward->files().name, backward->entryCount(),
                                                  forward.files().name, forward.entryCount());
    progress.update(1);

    // One file at a time: the atomic writer keeps one list of pending files.
    // Nobody sees them before the directory is in place, so each is synced
    // once when all are written, and the directory once.
    DeferredSyncs syncs;
    progress.start("Writing", 2);
    // The records go first and make room for the entries, read back from
    // their scratch files.
    there.records.write(directory.path(layout.forward()));
    back.records.write(directory.path(layout.backward()));
    const std::vector<uint32_t> thereEntries = there.records.records().lines();
    const std::vector<uint32_t> backEntries = back.records.records().lines();
    there.records.clear();
    back.records.clear();
    // What the records took goes back to the system, not only to the heap,
    // before the entries are mapped.
    malloc_trim(0);
    progress.update(1);
    there.entries.write(directory.path(layout.forwardEntries()), thereEntries);
    back.entries.write(directory.path(layout.backwardEntries()), backEntries);
    progress.update(2);
    // English stems that no affix rule gives come from WordNet's lists, when
    // they are installed.
    const IrregularForms forms = isEnglish(layout.from) || isEnglish(layout.to)
                                     ? irregularForms()
                                     : IrregularForms{};
    if (!forms.dic.empty()) {
        writeWhole(directory.path(kIrregularFormsName + ".aff"), forms.aff);
        writeWhole(directory.path(kIrregularFormsName + ".dic"), forms.dic);
    }
    writeWhole(directory.path(layout.configuration()),
               configurationText(layout, charsets, origin(forward, backward ? &*backward : nullptr),
                                 hunspellSection(layout.from, layout.to,
                                                 forms.dic.empty() ? "" : kIrregularFormsName)));
    // Learning into the old dictionary waits from here until the new one is in place.
    const KeptUserFiles kept(directory.target(), layout.configuration(), layout);
    const std::vector<std::string> keptBeside = kept.write(directory, layout);

    progress.clear();
    buildIndexes(directory.path(), layout);
    syncs.sync();
    directory.commit();
    writeSummary(summary, directory.target(), layout, options.verbose);
    for (const std::string& line : keptBeside) std::cout << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Through the fatal exit, which removes the directory being filled.
    setOutOfMemoryReport("lexaro-import: out of memory: free memory or raise the limit (ulimit -v) "
                         "and run it again; the dictionary being made was removed\n",
                         kFailure);
    Options options = readOptions(argc, argv);
    if (options.output.empty()) options.output = userDataDirectory();
    if (options.output.empty())
        usageError("neither HOME nor XDG_DATA_HOME is set: give the directory with -o DIR");
    Outcome outcome;
    try {
        import(options, outcome);
        // The dictionary is in place; only the summary can still fail.
        return closeStandardOutput() ? 0 : kFailure;
    } catch (const ImportError& e) {
        std::fprintf(stderr, "lexaro-import: %s\n", e.what());
    } catch (const CharsetError& e) {
        std::fprintf(stderr, "lexaro-import: %s\n", e.what());
    } catch (const AtomicFileError& e) {
        // A full disk or a file size limit, in any phase: nothing is left
        // behind, so the same import runs again once there is room.
        std::fprintf(stderr, "lexaro-import: %s%s\n", e.what(),
                     e.step == AtomicFileError::Step::write ? "; make room and import again" : "");
    } catch (int) {
        // The library has shown its message; the operation was abandoned.
    }
    if (!outcome.target.empty())
        std::fprintf(stderr, "lexaro-import: %s %s\n", outcome.target.c_str(),
                     outcome.existed ? "is unchanged" : "was not made");
    return kFailure;
}
