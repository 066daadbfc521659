/*
 * Builds dictd test databases in memory and then writes them out. Each headword gets an index line
 * giving its text's offset and length in the data, both in dictd's base64 digits. The data is
 * written plain or gzip-compressed, as the options say.
 */
#include "import/testing/dictd_fixture.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>

#include "database/testing/record_file.h"

namespace testdata {

std::string dictdNumber(uint64_t value) {
    static const char digits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // A do-while, so zero still yields one digit, "A". For example, 100 = 1·64 + 36 gives
    // digits[1] and digits[36], which is "Bk".
    do {
        text.insert(text.begin(), digits[value % 64]);
        value /= 64;
    } while (value > 0);
    return text;
}

void writeGzip(const std::string& path, const std::string& bytes) {
    gzFile out = gzopen(path.c_str(), "wb");
    if (out == nullptr) throw std::runtime_error("cannot write " + path);
    const int written = gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
    // gzclose always runs, closing the file even after a short write; either failure throws.
    if (gzclose(out) != Z_OK || written != static_cast<int>(bytes.size()))
        throw std::runtime_error("cannot write " + path);
}

std::string writeDictd(const std::string& dir, const std::string& name,
                       const std::vector<DictdEntry>& entries, const DictdOptions& options) {
    std::string data;
    std::string index;
    auto add = [&](const std::vector<std::string>& headwords, const std::string& text) {
        // Several headwords share one offset and size, and the text is stored once after them.
        for (const std::string& headword : headwords)
            index += headword + "\t" + dictdNumber(data.size()) + "\t" +
                     dictdNumber(text.size()) + "\n";
        data += text;
    };
    // The description entry starts the data at offset 0.
    add({"00databaseshort"}, options.description + "\n");
    if (options.utf8) add({"00databaseutf8"}, "\n");
    for (const DictdEntry& entry : entries) add(entry.headwords, entry.text);

    const std::string base = dir + "/" + name;
    writeBytes(base + ".index", index);
    if (options.compressed) {
        writeGzip(base + ".dict.dz", data);
    } else {
        writeBytes(base + ".dict", data);
    }
    return base;
}

}  // namespace testdata
