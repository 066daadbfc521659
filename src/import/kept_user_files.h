// The words taught to a dictionary that an import replaces. The user files
// its configuration names are locked against learning before they are read
// and stay locked until the new dictionary has taken the old one's place, so
// no word a session learns meanwhile is lost: it waits, then learns into the
// new dictionary's file.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/config.h"
#include "foundation/file_lock.h"
#include "import/dictionary_files.h"
#include "import/unfinished_directory.h"

class KeptUserFiles {
public:
    // Locks and reads the user files of the dictionary in target, as the
    // configuration there (configurationName) names them, whatever the new
    // layout calls them; without a readable configuration, the files the
    // new layout names. Nothing for a target that does not exist. Throws
    // ImportError.
    KeptUserFiles(const std::string& target, const std::string& configurationName,
                  const DictionaryLayout& layout);

    // Writes the new dictionary's two user files into directory, whose
    // configuration is written already: each direction's words under the
    // new name when the old file's charset section is the new one's.
    // Otherwise the new file starts empty and the old one is kept beside it,
    // under its own name (with ".kept" when a file of the new dictionary has
    // that name). One line for each file kept so. Throws AtomicFileError.
    std::vector<std::string> write(const UnfinishedDirectory& directory,
                                   const DictionaryLayout& layout) const;

private:
    struct Kept {
        std::string path;                    // where it was
        std::string words;                   // its records
        std::optional<CSection> charset;     // unknown without the old configuration
    };

    std::vector<std::unique_ptr<FileLock>> locks_;
    std::optional<Kept> forward_, backward_;
};
