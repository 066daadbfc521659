/*
 * Finds a dictd database's index and data files from a base path, then reads its entries. The
 * constructor parses the index, sorts the entry places by offset and merges duplicate places with
 * a headword count. When the data size is known in advance, it rejects entries past the end before
 * reading anything. readEntries walks the sorted places through one DictdData, skipping oversized
 * entries and converting Latin-1 or checking UTF-8. It picks up the "short" description on the
 * way, so the data is inflated only once.
 */
#include "import/dictd_database.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "foundation/whole_file.h"
#include "import/data_size.h"
#include "import/dictd_data.h"
#include "import/import_error.h"

namespace {

bool isFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The position of the first byte that does not belong to a UTF-8 character,
// or npos.
size_t invalidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // Callers pass at most kLargestEntry bytes, so the size fits the int32_t index that U8_NEXT
    // works with.
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        // Plain ASCII, most of a dictionary's text, goes eight bytes at a time.
        if (i + 8 <= length) {
            uint64_t eight;
            std::memcpy(&eight, bytes + i, sizeof eight);
            // The mask keeps the high bit of each of the eight bytes; if all are clear, the eight
            // bytes are ASCII.
            if ((eight & 0x8080808080808080) == 0) {
                i += 8;
                continue;
            }
        }
        const int32_t start = i;
        UChar32 c;
        // U8_NEXT moves i past one character and sets c negative for an ill-formed sequence, so
        // start is the first bad byte.
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return static_cast<size_t>(start);
    }
    return std::string_view::npos;
}

void latin1ToUtf8(std::string_view text, std::string& utf8) {
    utf8.clear();
    for (const char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            utf8 += byte;
        } else {
            // Each Latin-1 byte is the code point of the same value, so bytes 0x80 to 0xFF take
            // two UTF-8 bytes: 0xE9 becomes 0xC3 0xA9.
            utf8 += static_cast<char>(0xC0 | b >> 6);
            utf8 += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
}

// An entry whose end lies past the text, found before reading any of it.
void refusePastTheEnd(const EntryPlace& place, uint64_t size, const DictdFiles& files) {
    const uint64_t end = place.offset + place.length;
    // end below the offset means the sum wrapped, which counts as past the end.
    if (end >= place.offset && end <= size) return;
    throw ImportError(files.index, place.line,
                      "the entry (offset " + std::to_string(place.offset) + ", length " +
                          std::to_string(place.length) + ") lies past the end of " + files.data +
                          " (" + std::to_string(size) + " bytes)");
}

std::string firstLine(std::string_view text) {
    const size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

DictdFiles locateDictd(const std::string& path) {
    const std::string extension = ".index";
    // The path must be longer than ".index" to count as named, so a bare ".index" is itself taken
    // as the base.
    const bool named = path.size() > extension.size() &&
                       path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
    const std::string base = named ? path.substr(0, path.size() - extension.size()) : path;

    DictdFiles files;
    files.index = base + extension;
    files.name = std::filesystem::path(base).filename().string();
    if (!isFile(files.index))
        throw ImportError(files.index, "not found (a dictd database is NAME.index with "
                                       "NAME.dict.dz or NAME.dict beside it)");
    // The compressed form is chosen when both files exist.
    for (const std::string& data : {base + ".dict.dz", base + ".dict"}) {
        if (isFile(data)) {
            files.data = data;
            return files;
        }
    }
    throw ImportError(base + ".dict.dz", "not found, nor " + base + ".dict: the data of " +
                                             files.index);
}

DictdDatabase::DictdDatabase(DictdFiles files) : files_(std::move(files)) {
    std::string text;
    if (const int error = readWholeFile(files_.index, text))
        throw ImportError(files_.index, std::string("cannot be read: ") + std::strerror(error));
    DictdIndex index = readIndex(text, files_.index);
    if (index.entries.empty()) throw ImportError(files_.index, "holds no entries");

    entries_ = std::move(index.entries);
    // Sorting by offset and then length puts equal places side by side for the merge. It also
    // gives DictdData the nondecreasing offsets it requires.
    std::sort(entries_.begin(), entries_.end(), [](const EntryPlace& a, const EntryPlace& b) {
        return a.offset != b.offset ? a.offset < b.offset : a.length < b.length;
    });
    // Each entry once, with the number of headwords that lead to it.
    size_t kept = 0;
    // In-place compaction: kept is the count of distinct places so far. Three index lines naming
    // offset 0 and length 40 leave one place with headwords 3.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (kept > 0 && entries_[kept - 1].offset == entries_[i].offset &&
            entries_[kept - 1].length == entries_[i].length) {
            ++entries_[kept - 1].headwords;
            continue;
        }
        entries_[kept++] = entries_[i];
    }
    entries_.resize(kept);

    // Only the presence of the utf8 entry counts; its text is never read.
    utf8_ = index.about.count("utf8") > 0;
    const auto description = index.about.find("short");
    if (description != index.about.end()) {
        descriptionPlace_ = description->second;
        // A description longer than kLargestEntry is ignored rather than read.
        hasDescription_ = descriptionPlace_.length <= kLargestEntry;
    }
    // With no size known up front, past-the-end places are caught later by DictdData while
    // reading.
    if (const std::optional<uint64_t> size = knownTextSize(files_.data)) {
        for (const EntryPlace& place : entries_) refusePastTheEnd(place, *size, files_);
        if (hasDescription_) refusePastTheEnd(descriptionPlace_, *size, files_);
    }
}

void DictdDatabase::readEntries(
    const std::function<void(std::string_view text, long line, size_t headwords)>& visit) {
    DictdData data(files_.data);
    // Cleared so that a second call reports only its own pass.
    oversizedLines_.clear();
    bool descriptionDue = hasDescription_;
    std::string converted;
    for (const EntryPlace& place : entries_) {
        if (place.length > kLargestEntry) {
            oversizedLines_.push_back(place.line);
            continue;
        }
        // The description is read on the way, so the data is read only once.
        if (descriptionDue && descriptionPlace_.offset <= place.offset) {
            // firstLine copies the text, which matters because the view dies at the next text()
            // call.
            description_ = firstLine(data.text(descriptionPlace_, files_.index));
            descriptionDue = false;
        }
        // converted is reused for every entry, so text points into it until the next entry is
        // read.
        std::string_view text = data.text(place, files_.index);
        if (!utf8_) {
            latin1ToUtf8(text, converted);
            text = converted;
        } else if (const size_t bad = invalidUtf8(text); bad != std::string_view::npos) {
            throw ImportError(files_.index, place.line,
                              "the entry's text in " + files_.data +
                                  " is not valid UTF-8 (at byte " +
                                  std::to_string(place.offset + bad) + ")");
        }
        visit(text, place.line, place.headwords);
    }
    // A description lying after every word entry is read last.
    if (descriptionDue) description_ = firstLine(data.text(descriptionPlace_, files_.index));
}
