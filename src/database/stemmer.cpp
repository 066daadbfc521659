#include "database/stemmer.h"

#include <dlfcn.h>
#include <hunspell/hunspell.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "config/dictionary_places.h"
#include "foundation/recoder.h"
#include "foundation/transliterate.h"

const char* const kHunspellSection = "hunspell";

namespace {

// Hunspell's library is opened when the first stems are asked for, not
// linked: loading it (and the C++ runtime it brings) would cost every
// look-up, and most find their word without it.
struct HunspellLibrary {
    decltype(&Hunspell_create) create = nullptr;
    decltype(&Hunspell_destroy) destroy = nullptr;
    decltype(&Hunspell_get_dic_encoding) encoding = nullptr;
    decltype(&Hunspell_stem) stem = nullptr;
    decltype(&Hunspell_free_list) freeList = nullptr;

    bool usable() const {
        return create != nullptr && destroy != nullptr && encoding != nullptr && stem != nullptr &&
               freeList != nullptr;
    }
};

const HunspellLibrary& hunspellLibrary() {
    static const HunspellLibrary library = [] {
        HunspellLibrary loaded;
        void* handle = dlopen("libhunspell-1.7.so.0", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) return loaded;
        const auto symbol = [&](const char* name) { return dlsym(handle, name); };
        loaded.create = reinterpret_cast<decltype(&Hunspell_create)>(symbol("Hunspell_create"));
        loaded.destroy = reinterpret_cast<decltype(&Hunspell_destroy)>(symbol("Hunspell_destroy"));
        loaded.encoding =
            reinterpret_cast<decltype(&Hunspell_get_dic_encoding)>(symbol("Hunspell_get_dic_encoding"));
        loaded.stem = reinterpret_cast<decltype(&Hunspell_stem)>(symbol("Hunspell_stem"));
        loaded.freeList = reinterpret_cast<decltype(&Hunspell_free_list)>(symbol("Hunspell_free_list"));
        return loaded;
    }();
    return library;
}

}  // namespace

// One Hunspell dictionary and the conversions between UTF-8 and its own
// encoding (some are ISO 8859). The library must be usable.
struct Stemmer::Language {
    explicit Language(const std::string& name)
        : handle(hunspellLibrary().create((name + ".aff").c_str(), (name + ".dic").c_str())),
          toDictionary("UTF-8", hunspellLibrary().encoding(handle)),
          fromDictionary(hunspellLibrary().encoding(handle), "UTF-8") {}
    ~Language() { hunspellLibrary().destroy(handle); }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // The text converted whole, or nothing when a character has no form.
    static std::optional<std::string> convert(const Recoder& recoder, std::string_view text) {
        std::string out;
        if (!recoder.append(text, out)) return std::nullopt;
        return out;
    }

    strings stems(const std::string& word) const {
        const HunspellLibrary& library = hunspellLibrary();
        char** list = nullptr;
        const int count = library.stem(handle, &list, word.c_str());
        strings found(list, list + std::max(count, 0));
        library.freeList(handle, &list, count);
        return found;
    }

    Hunhandle* handle;
    Recoder toDictionary;
    Recoder fromDictionary;
};

Stemmer::Stemmer(const strings& dictionaries) {
    for (const std::string& name : dictionaries) {
        std::error_code error;
        if (std::filesystem::is_regular_file(name + ".aff", error) &&
            std::filesystem::is_regular_file(name + ".dic", error))
            names_.push_back(name);
    }
}

const std::vector<std::unique_ptr<Stemmer::Language>>& Stemmer::languages() const {
    if (read_) return languages_;
    read_ = true;
    if (!hunspellLibrary().usable()) return languages_;
    for (const std::string& name : names_) {
        auto language = std::make_unique<Language>(name);
        if (language->toDictionary.usable() && language->fromDictionary.usable())
            languages_.push_back(std::move(language));
    }
    return languages_;
}

Stemmer::~Stemmer() = default;

void Stemmer::release() const {
    languages_.clear();
    read_ = false;
}

strings Stemmer::stems(const std::string& word) const {
    strings all;
    for (const auto& language : languages()) {
        const std::optional<std::string> typed = Language::convert(language->toDictionary, word);
        if (!typed) continue;  // a word in another script than the dictionary's
        for (const std::string& stem : language->stems(*typed)) {
            const std::optional<std::string> text =
                Language::convert(language->fromDictionary, stem);
            if (!text || text->empty() || *text == word) continue;
            if (std::find(all.begin(), all.end(), *text) == all.end()) all.push_back(*text);
        }
    }
    // Spelt as typed at the start: a capitalised noun's stem before its
    // lower-case variant.
    std::stable_partition(all.begin(), all.end(),
                          [&](const std::string& stem) { return stem[0] == word[0]; });
    return all;
}

std::unique_ptr<Stemmer> stemmerFor(CConfig& config, const std::string& configPath,
                                    bool backward) {
    const auto section = config.find(kHunspellSection);
    if (section == config.end()) return nullptr;
    const auto key = section->second.find(backward ? "to" : "from");
    if (key == section->second.end() || key->second.empty()) return nullptr;
    strings dictionaries;
    for (const std::string& name : split(key->second, ",", -1)) {
        // Found beside the configuration as data files are, by their .aff.
        const std::string aff = dataFilePath(name + ".aff", configPath);
        dictionaries.push_back(aff.substr(0, aff.size() - 4));
    }
    auto stemmer = std::make_unique<Stemmer>(dictionaries);
    return stemmer->usable() ? std::move(stemmer) : nullptr;
}

strings stemsFound(const Stemmer& stemmer, file& database, const std::string& word,
                   const CodePage& page) {
    strings found;
    // The word and the stems found, to compare as the dictionary compares:
    // "haus" after "Haus" is the same headword where case folds, and a stem
    // that is the word itself is none.
    strings stored;
    if (database.untypable(word) < 0) stored.push_back(database.typedForm(word));
    for (const std::string& stem : stemmer.stems(page.toUtf8(word))) {
        const std::optional<std::string> display = inPage(stem, page);
        if (!display || database.untypable(*display) >= 0) continue;
        const std::string typed = database.typedForm(*display);
        if (std::any_of(stored.begin(), stored.end(),
                        [&](const std::string& s) { return database.compare(s, typed) == 0; }))
            continue;
        std::string translations;
        if (!database.search(*display, translations)) continue;
        found.push_back(*display);
        stored.push_back(typed);
    }
    return found;
}
