#include "database/headword_listing.h"

#include <algorithm>
#include <functional>

#include "database/record_scan.h"

namespace {

// A headword as its file holds it, to be ordered among those of the other
// files of the chain, and as it is shown.
struct Listed {
    std::string stored;
    Headword shown;
};

// The first record whose word does not come before word (file bytes).
int32_t firstNotBefore(file& database, const std::string& word) {
    int32_t lo = 0;
    int32_t hi = database.length();
    RecordView record;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        database.read(mid, record);
        if (database.compare(word, record.source) > 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

// Walks one file's headwords from the first not before start, each with its
// translations, while keep says the headword's sort key may still belong to
// the listing; take says whether it does. At most limit are listed.
std::vector<Listed> walk(file& database, const std::string& start,
                         const std::function<bool(const std::string&)>& keep,
                         const std::function<bool(const std::string&)>& take, size_t limit) {
    std::vector<Listed> listed;
    RecordScan scan(database, firstNotBefore(database, start));
    std::string_view source;
    std::string_view target;
    bool taking = false;
    while (scan.next(source, target)) {
        const bool sameWord = !listed.empty() && database.compare(listed.back().stored, source) == 0;
        if (!sameWord) {
            const std::string key = database.sortKey(source);
            if (!keep(key)) break;
            taking = take(key);
            if (!taking) continue;
            if (listed.size() == limit) break;
            std::string word(source);
            database.convert(word);
            listed.push_back({std::string(source), {word, {}}});
        } else if (!taking) {
            continue;
        }
        std::string translation(target);
        database.convert(translation);
        listed.back().shown.translations.push_back(translation);
    }
    return listed;
}

// The listing over the database and its user databases: their headwords in
// dictionary order, those of one word together.
std::vector<Headword> list(file& database, const std::string& start,
                           const std::function<bool(const std::string&)>& keep,
                           const std::function<bool(const std::string&)>& take, size_t limit) {
    std::vector<Listed> all;
    for (file* db = &database; db != nullptr; db = db->getSlave()) {
        std::vector<Listed> some = walk(*db, db->typedForm(start), keep, take, limit);
        std::move(some.begin(), some.end(), std::back_inserter(all));
    }
    std::stable_sort(all.begin(), all.end(), [&](const Listed& a, const Listed& b) {
        return database.compare(a.stored, b.stored) < 0;
    });
    std::vector<Headword> headwords;
    for (size_t i = 0; i < all.size() && headwords.size() < limit; ++i) {
        if (i > 0 && database.compare(all[i - 1].stored, all[i].stored) == 0) {
            strings& translations = headwords.back().translations;
            translations.insert(translations.end(), all[i].shown.translations.begin(),
                                all[i].shown.translations.end());
        } else {
            headwords.push_back(std::move(all[i].shown));
        }
    }
    return headwords;
}

// A pattern over sort keys: each key byte of its literal parts, and the
// two wildcards.
constexpr int kAnyOne = -1;
constexpr int kAnyRun = -2;

std::vector<int> compile(const file& database, const std::string& pattern) {
    std::vector<int> tokens;
    std::string literal;
    const auto addLiteral = [&] {
        for (const char k : database.sortKey(database.typedForm(literal)))
            tokens.push_back(static_cast<unsigned char>(k));
        literal.clear();
    };
    for (const char c : pattern) {
        if (c != '*' && c != '?') {
            literal += c;
            continue;
        }
        addLiteral();
        tokens.push_back(c == '*' ? kAnyRun : kAnyOne);
    }
    addLiteral();
    return tokens;
}

// Whether the key matches the tokens: a run wildcard first matches nothing
// and takes one more byte each time what follows it fails.
bool matches(const std::vector<int>& tokens, std::string_view key) {
    size_t t = 0;
    size_t k = 0;
    size_t runAt = std::string::npos;  // the last run wildcard's token
    size_t runFrom = 0;                // where the key stood after it
    while (k < key.size()) {
        if (t < tokens.size() && tokens[t] == kAnyRun) {
            runAt = t++;
            runFrom = k;
        } else if (t < tokens.size() &&
                   (tokens[t] == kAnyOne || tokens[t] == static_cast<unsigned char>(key[k]))) {
            ++t;
            ++k;
        } else if (runAt != std::string::npos) {
            t = runAt + 1;
            k = ++runFrom;
        } else {
            return false;
        }
    }
    while (t < tokens.size() && tokens[t] == kAnyRun) ++t;
    return t == tokens.size();
}

}  // namespace

std::vector<Headword> headwordsStarting(file& database, const std::string& prefix,
                                        size_t limit) {
    const std::string key = database.sortKey(database.typedForm(prefix));
    const auto starts = [&](const std::string& word) { return word.starts_with(key); };
    return list(database, prefix, starts, starts, limit);
}

std::vector<Headword> headwordsMatching(file& database, const std::string& pattern,
                                        size_t limit) {
    const std::vector<int> tokens = compile(database, pattern);
    const std::string lead = pattern.substr(0, pattern.find_first_of("*?"));
    const std::string key = database.sortKey(database.typedForm(lead));
    return list(
        database, lead, [&](const std::string& word) { return word.starts_with(key); },
        [&](const std::string& word) { return matches(tokens, word); }, limit);
}
