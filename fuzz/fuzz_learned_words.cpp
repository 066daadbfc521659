// The learned-word store under random sequences of additions, checked byte
// for byte against a model: a list of records where each addition's packed
// definitions go after every record whose word sorts before or equal to it.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "config/config.h"
#include "database/file.h"
#include "foundation/str.h"
#include "fuzz_support.h"

namespace {

// Bytes of the input become text of this alphabet: letters, the blank and
// the separators that split and join definitions.
const std::string kAlphabet = "abcAB ,'-.";
constexpr size_t kMaxAdditions = 8;

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::string text(size_t longest) {
        std::string t;
        for (size_t n = empty() ? 0 : data_[at_++] % (longest + 1); n > 0 && !empty(); --n)
            t += kAlphabet[data_[at_++] % kAlphabet.size()];
        return t;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// How definitions share records: joined while the text stays under the field.
strings packed(const strings& parts) {
    strings texts{parts.front()};
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string joined = texts.back() + ", " + parts[i];
        if (joined.size() >= size_t{kTargetWidth}) texts.push_back(parts[i]);
        else texts.back() = joined;
    }
    return texts;
}

// A record's word as the reader gives it: up to the first NUL, trailing white space dropped.
std::string wordOf(const std::string& record) {
    std::string word = record.substr(0, record.find('\0'));
    word = word.substr(0, std::min<size_t>(word.size(), kSourceWidth));
    while (!word.empty() && isspace2(word.back())) word.pop_back();
    return word;
}

// A typed word as learning stores it: its blank-separated words joined by
// single blanks, cut to the word field without the white space the cut
// leaves at its end.
std::string storedWord(const std::string& typed) {
    std::string stored;
    for (const std::string& w : split(typed, " ", -1)) {
        if (w.empty()) continue;
        if (!stored.empty()) stored += ' ';
        stored += w;
    }
    stored.resize(std::min<size_t>(stored.size(), kSourceWidth));
    while (!stored.empty() && isspace2(stored.back())) stored.pop_back();
    return stored;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = scratchFile("user.wb", "");
    Input input(data, size);
    std::vector<std::string> model;  // the records, 84 bytes each, in file order
    CConfig config;
    file db;
    guarded([&] { db.open(path, config, "source charset", false, false); });
    for (size_t n = 0; n < kMaxAdditions && !input.empty(); ++n) {
        const std::string word = input.text(40);
        const std::string definitions = input.text(120);
        const strings parts = split(definitions, ", ", -1);
        const std::string source = storedWord(word);
        if (!parts.empty() && !source.empty()) {
            size_t p = 0;
            while (p < model.size() && db.compare(source, wordOf(model[p])) >= 0) ++p;
            strings records;
            for (const std::string& text : packed(parts)) records.push_back(encodeRecord(source, text));
            model.insert(model.begin() + static_cast<long>(p), records.begin(), records.end());
        }
        guarded([&] { db.addDef(word, definitions); });
        std::string expected;
        for (const std::string& record : model) expected += record;
        if (bytesOf(path) != expected || db.length() != static_cast<int32_t>(model.size())) __builtin_trap();
    }
    return 0;
}
