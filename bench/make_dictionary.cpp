// Writes a benchmark dictionary of N records per direction in DIR:
// bench.ini with bench.wb, and with "varied" also bench-back.wb.
//   plain:  six-letter small-letter words in runs of one to three records
//           (dictionary_words.h); forward only. Memory does not grow with N.
//   varied: about two words in three distinct, made up like a real word list
//           (varied_words.h); the backward direction has runs of up to 150
//           records per word. The words are sorted in memory.
// The same arguments always give the same bytes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "config/config.h"
#include "database/file.h"
#include "database/testing/record_file.h"
#include "dictionary_words.h"
#include "varied_words.h"

namespace {

// Writes the records in the pieces lexaro-build writes (whole huge pages):
// how a file was written decides the size of the pages that hold it in
// memory, and so what mapping it costs the tools measured on it. False when
// the file cannot be written.
class RecordWriter {
public:
    explicit RecordWriter(const std::string& path) : path_(path), out_(std::fopen(path.c_str(), "wb")) {
        if (out_ != nullptr) std::setvbuf(out_, nullptr, _IONBF, 0);
    }
    ~RecordWriter() {
        if (out_ != nullptr) std::fclose(out_);
    }
    bool add(const std::string& source, const std::string& target) {
        block_ += testdata::encodeRecord({source, target});
        return block_.size() < kBlock || flush(kBlock);
    }
    bool close() {
        const bool closed = flush(block_.size()) && out_ != nullptr && std::fclose(out_) == 0;
        out_ = nullptr;
        if (!closed) std::perror(path_.c_str());
        return closed;
    }

private:
    static constexpr size_t kBlock = size_t{2} << 20;

    // Writes the first size bytes of the block.
    bool flush(size_t size) {
        const bool written = out_ != nullptr && std::fwrite(block_.data(), 1, size, out_) == size;
        block_.erase(0, size);
        return written;
    }

    std::string path_;
    FILE* out_;
    std::string block_;
};

bool writePlain(int32_t records, const std::string& dir) {
    RecordWriter out(dir + "/bench.wb");
    int32_t written = 0;
    for (int32_t group = 0; written < records; ++group) {
        for (int32_t k = 0; k < bench::groupSize(group) && written < records; ++k, ++written) {
            if (!out.add(bench::wordOf(group), "t" + std::to_string(written))) return out.close() && false;
        }
    }
    return out.close();
}

// `distinct` different words, sorted under the varied charset.
std::vector<std::string> sortedWords(bench::VariedWords& words, size_t distinct, const file& collation) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> list;
    while (list.size() < distinct) {
        std::string w = words.word();
        while (!w.empty() && w.back() == ' ') w.pop_back();
        if (!w.empty() && seen.insert(w).second) list.push_back(std::move(w));
    }
    std::stable_sort(list.begin(), list.end(),
                     [&](const std::string& a, const std::string& b) { return collation.compare(a, b) < 0; });
    return list;
}

// Writes about `records` records: every word at least once and at most
// `longest` times, the repeats shaped by `draw` (whose mean is drawMean) and
// scaled so that the words share the records evenly to the end of the list.
template <typename Draw>
bool writeRuns(const std::string& path, const std::vector<std::string>& list, int32_t records, int32_t longest,
               Draw draw, double drawMean) {
    RecordWriter out(path);
    int32_t left = records - static_cast<int32_t>(list.size());
    for (size_t k = 0; k < list.size(); ++k) {
        const double mean = static_cast<double>(left) / static_cast<double>(list.size() - k);
        int32_t extra = static_cast<int32_t>(draw() * mean / drawMean + 0.5);
        if (k + 1 == list.size()) extra = left;
        extra = std::min({extra, left, longest - 1});
        left -= extra;
        for (int32_t r = 0; r <= extra; ++r) {
            if (!out.add(list[k], "t" + std::to_string(r))) return out.close() && false;
        }
    }
    return out.close();
}

bool writeVaried(int32_t records, const std::string& dir) {
    file collation;
    collation.LoadCharSet(bench::kVariedInput, bench::kVariedInput, bench::kVariedSort);
    bench::VariedWords words(static_cast<uint64_t>(records));

    // Forward: about 0.66 distinct words per record, one to three records each.
    const auto forward = sortedWords(words, static_cast<size_t>(records) * 66 / 100, collation);
    const bool forwardWritten = writeRuns(
        dir + "/bench.wb", forward, records, 3,
        [&] {
            const uint32_t r = words.below(100);
            return r < 60 ? 0.0 : r < 88 ? 1.0 : 2.0;
        },
        0.52);
    // Backward: mostly short runs, a few of up to 150 records.
    const auto backward = sortedWords(words, static_cast<size_t>(records) / 7, collation);
    const bool backwardWritten = writeRuns(
        dir + "/bench-back.wb", backward, records, 150,
        [&] {
            const double r = words.below(1000000) / 1e6;
            double p = 149;
            for (int i = 0; i < 24; ++i) p *= r;
            return p;
        },
        149.0 / 25);
    return forwardWritten && backwardWritten;
}

}  // namespace

int main(int argc, char** argv) {
    const bool varied = argc == 4 && std::strcmp(argv[3], "varied") == 0;
    if ((argc != 3 && !varied) || std::atol(argv[1]) < 0) {
        std::fprintf(stderr, "usage: make_dictionary RECORDS DIR [varied]\n");
        return 2;
    }
    const auto records = static_cast<int32_t>(std::atol(argv[1]));
    const std::string dir = argv[2];
    if (!(varied ? writeVaried(records, dir) : writePlain(records, dir))) return 1;

    CConfig config;
    config["languages"]["from"] = "Benchlish";
    config["languages"]["to"] = "Benchese";
    config["files"]["forward"] = dir + "/bench.wb";
    config["source charset"]["input"] = varied ? bench::kVariedInput : kDefaultCharset;
    config["source charset"]["sort"] = varied ? bench::kVariedSort : kDefaultCharset;
    if (varied) {
        config["files"]["backward"] = dir + "/bench-back.wb";
        config["destination charset"] = config["source charset"];
    }
    testdata::writeIni(dir + "/bench.ini", config);
    return 0;
}
