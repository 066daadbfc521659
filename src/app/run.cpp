// The command line: options into run-mode flags, at most one maintenance
// tool, then either that tool or the interactive session.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/globals.h"
#include "config/dictionary_places.h"
#include "database/file.h"
#include "foundation/fatal_exit.h"
#include "foundation/str.h"
#include "palmtop/mydl3.h"

namespace {

constexpr const char* kOptions = "hvmMpPcCsdDkVSXx:o:e:aHzK";

// Numeric option arguments are read as atol does and kept in 16 bits; values
// beyond that range saturate instead of wrapping round to a valid choice.
int16_t number(const char* text)
{
    return static_cast<int16_t>(std::clamp<long>(std::atol(text), INT16_MIN, INT16_MAX));
}

[[noreturn]] void version()
{
    std::printf("Lexaro %s - bilingual word dictionary and dictionary maker's tools, "
                "by the Lexaro developers\n", LEXARO_VERSION);
    leave(0);
}

void smartProbing()
{
    probe = true;
    smartprobe = true;
}

void readOptions(int argc, char** argv)
{
    int option;
    while ((option = getopt(argc, argv, kOptions)) != -1) {
        switch (option) {
        case 'v': version();
        case 'm': tomap = true; break;
        case 'M': tomap = false; break;
        case 'p': probe = true; break;
        case 'P': probe = true; probeover = true; break;
        case 's': smartProbing(); break;
        case 'V': smartProbing(); vagueprobe = true; break;
        case 'S': smartProbing(); vagueprobe = true; strongvague = true; break;
        case 'x': smartProbing(); exclude = optarg; break;
        case 'X': smartProbing(); exclude = "'-"; break;
        case 'a': smartProbing(); autoexclude = true; break;
        case 'o':
            probeonly = number(optarg);
            if (probeonly < 1 || probeonly > 2) usage();
            break;
        case 'c': check = true; break;
        case 'C': check = true; checkonly = true; break;
        case 'd': dump = true; break;
        case 'D': dump = true; dumpsorted = true; break;
        case 'e': delimited = number(optarg); break;
        case 'K': create_sdx = true; break;
        case 'k': nokeymaps = true; break;
        case 'H': LoadHebrew(); break;
        case 'z': cachedep = true; break;
        default: usage();  // -h, or getopt's own report of a mistake
        }
    }
}

// The check counts as a tool of its own only outside a probing run, which
// checks by itself.
int toolCount()
{
    return probe + dump + (delimited != 0) + (check && !probe) + create_sdx;
}

// Whether the run goes on into the session (plain -c and an -e other than 1
// or 2 do), where words may be learnt.
bool sessionFollows()
{
    return !probe && !dump && !checkonly && delimited != 1 && delimited != 2 && !create_sdx;
}

void checkAndDump(file* database, bool selected)
{
    if (database == nullptr || !selected) return;
    if (check && !probe) database->check();
    if (dump) database->dump(dumpsorted);
}

void exportWords()
{
    if (delimited != 1 && delimited != 2) return;
    file* database = delimited == 1 ? db1 : db2;
    if (database != nullptr) database->delimited();
    leave(0);
}

void createSoundexIndexes()
{
    if (!create_sdx) return;
    if (db1 != nullptr && probeonly != 2) db1->create_soundex();
    if (db2 != nullptr && probeonly != 1) db2->create_soundex();
    leave(0);
}

}  // namespace

int run(int argc, char** argv)
{
    myself = argv[0];
    setFatalExit(leave);
    installPalmtopScreens();
    readOptions(argc, argv);
    const int tools = toolCount();
    if (tools > 1) croak("Invalid option combination");

    if (argc - optind > 1) usage();
    if (argc - optind == 1) {
        // Learning writes beside the configuration: for a session an
        // installed dictionary is opened in the user's own copy.
        const std::string name = configurationFileName(argv[optind]);
        const DictionaryPlaces places = DictionaryPlaces::fromEnvironment();
        dbn = sessionFollows() ? findWorkingConfiguration(name, places)
                               : findConfiguration(name, places);
        if (tools == 0) std::printf("Using %s\n", dbn.c_str());
        load(dbn);
    }

    // A tool's recoverable error has been shown already; it ends the run.
    try {
        checkAndDump(db1, probeonly != 2);
        checkAndDump(db2, probeonly != 1);
    } catch (int) {
        leave(255);
    }
    if (dump || (checkonly && !probe)) leave(0);
    if (probe) probeit();
    try {
        exportWords();
        createSoundexIndexes();
    } catch (int) {
        leave(255);
    }

    startPDA();
    session();
}
