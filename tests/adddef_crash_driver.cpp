// Helper of adddef_crash_test.sh: learns a fixed sequence of words into a user
// dictionary, and checks that a dictionary holds exactly a whole prefix of
// that sequence in sorted order.
//
//   adddef_crash_driver add FILE FIRST [COUNT]   learn words FIRST, FIRST+1, ...
//   adddef_crash_driver verify FILE              print how many words it holds
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "config/config.h"
#include "database/file.h"

namespace {

struct Entry {
    std::string word;
    std::string target;
};

// Unique lower-case words scattered over the alphabet, so additions land
// anywhere in the file.
std::string wordOf(long i) {
    std::string word;
    for (unsigned long h = (unsigned long)(i) * 2654435761u + 12345u, n = 0; n < 3; ++n, h /= 26)
        word += char('a' + h % 26);
    for (long rest = i; rest > 0 || word.size() == 3; rest /= 26) word += char('a' + rest % 26);
    return word;
}

// Every fourth word has definitions that need two records.
std::string definitionsOf(long i) {
    std::string tag = std::to_string(i);
    if (i % 4 != 3) return "def" + tag;
    auto padded = [&](const char* head) { return (head + tag + std::string(25, 'x')).substr(0, 25); };
    return padded("one") + ", " + padded("two") + ", " + padded("three");
}

std::vector<std::string> targetsOf(long i) {
    std::string all = definitionsOf(i);
    if (i % 4 != 3) return {all};
    size_t second = all.rfind(", ");
    return {all.substr(0, second), all.substr(second + 2)};
}

void openDatabase(file& db, const std::string& path) {
    CConfig config;
    db.open(path, config, "source charset", false, false);
}

int add(const std::string& path, long first, long count) {
    file db;
    openDatabase(db, path);
    for (long i = first; count < 0 || i < first + count; ++i) db.addDef(wordOf(i), definitionsOf(i));
    return 0;
}

std::string cut(const std::string& field) { return field.substr(0, field.find('\0')); }

int fail(const std::string& why) {
    std::fprintf(stderr, "verify: %s\n", why.c_str());
    return 1;
}

int verify(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() % kRecordSize != 0)
        return fail("length " + std::to_string(bytes.size()) + " is not a whole number of records");

    std::vector<Entry> found;
    std::map<std::string, int> words;
    for (size_t at = 0; at < bytes.size(); at += kRecordSize) {
        found.push_back({cut(bytes.substr(at, kSourceWidth)),
                         cut(bytes.substr(at + kSourceWidth, kTargetWidth))});
        ++words[found.back().word];
    }

    // The words must be exactly the first n of the sequence, all records of
    // each present, in collation order.
    long n = long(words.size());
    file db;
    openDatabase(db, path);
    std::vector<Entry> expected;
    for (long i = 0; i < n; ++i)
        for (const std::string& target : targetsOf(i)) expected.push_back({wordOf(i), target});
    std::stable_sort(expected.begin(), expected.end(), [&](const Entry& a, const Entry& b) {
        return db.compare(a.word, b.word) < 0;
    });
    for (size_t r = 0; r < std::max(found.size(), expected.size()); ++r) {
        if (r >= found.size() || r >= expected.size() || found[r].word != expected[r].word ||
            found[r].target != expected[r].target)
            return fail("record " + std::to_string(r) + " is not the one expected for the first " +
                        std::to_string(n) + " words");
    }
    std::printf("%ld\n", n);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "add" && argc >= 4)
        return add(argv[2], std::atol(argv[3]), argc > 4 ? std::atol(argv[4]) : -1);
    if (mode == "verify" && argc == 3) return verify(argv[2]);
    std::fprintf(stderr, "usage: %s add FILE FIRST [COUNT] | verify FILE\n", argv[0]);
    return 2;
}
