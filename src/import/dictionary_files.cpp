#include "import/dictionary_files.h"

#include <fcntl.h>
#include <unistd.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "config/config.h"
#include "config/display_codepage.h"
#include "database/factory.h"
#include "database/file.h"
#include "database/index_progress.h"
#include "dictwrite/language_codes.h"
#include "foundation/terminal_text.h"
#include "import/import_error.h"

namespace {

// Opens a direction with its user file chained behind it, as loading does.
std::unique_ptr<file> openDirection(const std::string& data, const std::string& user,
                                    CConfig& config, const std::string& section) {
    std::unique_ptr<file> database(CreateDatabase(data));
    database->open(data, config, section, false, false);
    std::unique_ptr<file> userDatabase(CreateDatabase(user));
    userDatabase->open(user, config, section, false, false);
    database->setSlave(userDatabase.release());
    return database;
}

// The library names files as the configuration does, relative to the
// working directory: the indexes are built from within the dictionary's
// directory, and the program returns to where it was however that ends.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::string& directory)
        : back_(open(".", O_RDONLY | O_DIRECTORY)) {
        if (back_ < 0 || chdir(directory.c_str()) != 0)
            throw ImportError(directory, std::string("cannot be entered: ") + std::strerror(errno));
    }
    ~WorkingDirectory() {
        if (fchdir(back_) != 0) std::perror("lexaro-import: returning to the working directory");
        close(back_);
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    int back_;
};

}  // namespace

std::string dictionaryTarget(const std::string& output, const std::string& name,
                             const std::string& database) {
    if (name.empty() || name[0] == '.' || name.find('/') != std::string::npos)
        throw ImportError(database, "gives the dictionary the name \"" + name +
                                        "\", which is not a plain directory name; give the "
                                        "database files another name");
    // Compared with a final separator each, as "out" and "out/" name one directory.
    const std::filesystem::path inside = std::filesystem::absolute(output).lexically_normal() / "";
    const std::filesystem::path target = (inside / name).lexically_normal();
    if (target.parent_path() / "" != inside || target.filename() != name)
        throw ImportError(target.string(), "is not a directory inside " + output);
    return output + "/" + name;
}

std::string languageName(const std::string& code) {
    icu::UnicodeString name;
    canonicalLocale(code).getDisplayLanguage(icu::Locale::getEnglish(), name);
    std::string utf8;
    name.toUTF8String(utf8);
    return utf8.empty() ? code : utf8;
}

std::string configurationText(const DictionaryLayout& layout, const PairCharsets& charsets,
                              const std::string& origin, const std::string& hunspell) {
    return "; " + origin + "\n" +
           "[languages]\n"
           "from=" + languageName(layout.from) + "\n" +
           "to=" + languageName(layout.to) + "\n" +
           "\n[files]\n"
           "forward=" + layout.forward() + "\n" +
           "backward=" + layout.backward() + "\n" +
           "\n[user]\n"
           "forward=" + layout.userForward() + "\n" +
           "backward=" + layout.userBackward() + "\n" +
           "\n[entries]\n"
           "forward=" + layout.forwardEntries() + "\n" +
           "backward=" + layout.backwardEntries() + "\n\n" +
           charsets.sections(layout.from, layout.to) + (hunspell.empty() ? "" : "\n" + hunspell);
}

void buildIndexes(const std::string& directory, const DictionaryLayout& layout) {
    const WorkingDirectory inside(directory);
    CConfig config;
    config.Load(layout.configuration(), nullptr);
    // The index build shows its progress words on a terminal in the
    // dictionary's own display page.
    terminal_text::setCodePage(displayCodePage(config, layout.configuration()));
    // An import run by a script or make keeps its output to the summary.
    IndexProgress::writeOnlyToTerminal();
    InitFactory();
    openDirection(layout.forward(), layout.userForward(), config, "source charset")
        ->writeSoundexIndexes();
    openDirection(layout.backward(), layout.userBackward(), config, "destination charset")
        ->writeSoundexIndexes();
}
