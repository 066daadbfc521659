// The commands a pass carries out when its first word begins with "/".
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "app/entry_window.h"
#include "app/globals.h"
#include "app/session.h"
#include "config/config.h"
#include "config/dictionary_places.h"
#include "database/file.h"
#include "kit/pal.h"
#include "palmtop/mydl3.h"

namespace {

struct Command {
    const char* name;
    bool (*available)();
    void (Session::*run)();
};

bool always() { return true; }
bool bothDirections() { return db1 && db2; }
bool backward() { return db2 != nullptr; }
bool forward() { return db1 != nullptr; }

// A data file as the report names it: without its directory, which would
// push the line off the screen.
std::string shortName(const file& db) {
    const std::string& name = db.name();
    return name.substr(name.rfind('/') + 1);
}

// "a is in order", "a and b are in order": the files a check found sound.
std::string inOrder(const strings& names) {
    if (names.size() == 1) return names.front() + " is in order";
    return join(strings(names.begin(), names.end() - 1), ", ") + " and " + names.back() +
           " are in order";
}

}  // namespace

void Session::runCommand() {
    // The first name that matches decides; a command whose database is
    // missing does nothing, and so does an unknown command.
    static const Command commands[] = {
        {"/add", always, &Session::addDefinition},
        {"/quit", always, &Session::quit},
        {"/swap", bothDirections, &Session::swapDirections},
        {"/cross", backward, &Session::crossLookUp},
        {"/check", always, &Session::checkDatabases},
        {"/probe", always, &Session::probeCharsets},
        {"/about", always, &Session::about},
        {"/more", always, &Session::more},
        {"/learn", always, &Session::learn},
        {"/candidates", forward, &Session::candidatesOfRest},
        {"/choose", always, &Session::choose},
        {"/load", always, &Session::loadAnother},
        {"/entry", always, &Session::showEntry},
    };
    for (const Command& c : commands) {
        if (command != c.name) continue;
        if (c.available()) (this->*c.run)();
        return;
    }
}

// The second word read as a number; a command given alone means 1.
long Session::numberArgument() const {
    return args.size() < 2 ? 1 : std::atol(args[1].c_str());
}

void Session::addDefinition() {
    file* user = db1 ? db1->getSlave() : nullptr;
    if (!user) return;
    const char* word = nullptr;
    const char* first = nullptr;
    const char* second = nullptr;
    const char* third = nullptr;
    dialog4(word, first, second, third, src.c_str(), dst.c_str());
    if (!word || !*word) return;
    strings definitions;
    for (const char* text : {first, second, third})
        if (text && *text) definitions.push_back(text);
    if (definitions.empty()) return;
    // Storing may rebuild the user database's index.
    showBusy();
    user->addDef(word, join(definitions, ", "));
    hideBusy();
    GraphMode();
}

void Session::quit() { leave(0); }

void Session::swapDirections() {
    std::swap(db1, db2);
    std::swap(stemmer1, stemmer2);
    std::swap(src, dst);
    title = src + " to " + dst + " dictionary";
    results.clear();
    suggestions.clear();
    lastword.clear();
}

void Session::crossLookUp() {
    long n = numberArgument();
    if (n < 1 || n > long(results.size())) carp("Invalid choice: %ld", n);
    const std::string& entry = results[n - 1];
    showBusy();
    std::string found;
    if (!db2->search(entry, found)) {
        NoMatch();
        return;
    }
    strings translations = split(found, ",", -1);
    entryDatabase = db2;
    entryWord = entry;
    hideBusy();
    auto lines = textArray(translations);
    popup(entry.c_str(), lines.get());
}

// The entry key: the whole entries of the word last found; the word field
// gets back what was typed in it.
void Session::showEntry() {
    retype = join(strings(args.begin() + 1, args.end()), " ");
    if (hasEntries(entryDatabase) && !showEntries(*entryDatabase, entryWord)) NoMatch();
}

void Session::checkDatabases() {
    endPDA();
    // The dictionary's files first, then the user files behind them.
    strings mainFiles, userFiles;
    try {
        for (file* db : {db1, db2}) {
            if (!db) continue;
            db->check();
            mainFiles.push_back(shortName(*db));
        }
        for (file* db : {db1, db2}) {
            file* user = db ? db->getSlave() : nullptr;
            if (!user) continue;
            // A user file nothing has been learned into yet is in order; the
            // check itself refuses a file without records.
            if (user->length() > 0) user->check();
            userFiles.push_back(shortName(*user));
        }
    } catch (int) {
        leave(255);
    }
    startPDA();
    // A check that found nothing wrong says so, rather than return silently.
    strings lines;
    for (const strings& files : {mainFiles, userFiles})
        if (!files.empty()) lines.push_back(inOrder(files));
    if (lines.empty()) return;
    auto array = textArray(lines);
    popup("Check integrity", array.get());
}

// Probing rewrites the configuration and ends the program: it runs only when
// the user confirms it, Cancel being what Enter alone gives.
void Session::probeCharsets() {
    const std::string target = dbn.empty() ? std::string("the configuration") : dbn;
    const std::string text = "Probing rewrites the charset sections of " + target +
                             ".\nThe program ends when it is done.";
    static const char* const buttons[] = {"Probe", "Cancel", nullptr};
    if (MsgBox("Probe charset", text.c_str(), MB_FOCUS_LAST, buttons) != 0) return;
    endPDA();
    std::printf("\n\n\nProbing with -P -V -s -c\nWarning: Application will terminate after done\n");
    std::fflush(stdout);
    ::check = ::probe = probeover = vagueprobe = smartprobe = autoexclude = true;
    probeit();
}

void Session::about() {
    strings lines = {"Lexaro - bilingual dictionary by the Lexaro authors",
                     "Palmtop edition for the HP 200LX"};
    if (!dbn.empty()) lines.push_back("Now using " + dbn);
    if (db1) lines.push_back(src + " to " + dst + ": " + nstr(db1->length()) + " entries");
    if (db2) lines.push_back(dst + " to " + src + ": " + nstr(db2->length()) + " entries");
    auto array = textArray(lines);
    popup("About", array.get());
}

// The menu's choice runs as the next pass's command.
void Session::more() { pending = dialog2(); }

void Session::learn() {
    showBusy();
    if (db1) db1->create_soundex();
    if (db2) db2->create_soundex();
    hideBusy();
}

void Session::candidatesOfRest() {
    if (args.size() < 2) carp("No parameter for /candidates");
    // Everything after "/candidates " is corrected as one text.
    std::string text = input.substr(12);
    suggestions = db1->candidates(text);
    // Only shown: "/choose" picks from the list later.
    alternatives(text, suggestions);
}

void Session::choose() {
    long n = numberArgument();
    if (n < 1 || n > long(suggestions.size())) carp("Invalid choice: %ld", n);
    pending = suggestions[n - 1];
}

void Session::loadAnother() {
    for (;;) {
        GraphMode();
        WriteText(50, 34, "Choose dictionary");
        const DictionaryPlaces places = DictionaryPlaces::fromEnvironment();
        char* picked = DictionaryPickList(places, 8, 50, 50);
        if (!picked) return;
        const std::string pickedName = picked;
        PalFree(picked);
        // A name seen in the list finds the same file it was listed for.
        const std::string name = findWorkingConfiguration(pickedName, places);

        CConfig config;
        config.Load(name, nullptr);
        if (config["languages"]["from"].empty()) {
            GraphMode();
            MsgWin("Error", "Not a dictionary definition");
            GetKey();
            MsgWin(nullptr, nullptr);
            continue;
        }
        dbn = name;
        entryDatabase = nullptr;
        delete db1;
        delete db2;
        db1 = db2 = nullptr;
        GraphMode();
        load(dbn);
        return;
    }
}
