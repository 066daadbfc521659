// The size of a data file's text before reading it: plain files by their
// size, dictzip files by their header and trailer, other gzip files unknown.
#include "import/data_size.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>

#include "database/testing/record_file.h"
#include "import/testing/dictd_fixture.h"

namespace {

// Text compressed as dictzip writes it: one gzip member whose header holds
// the "RA" field with the chunk length and count (the chunks' compressed
// sizes, which only random access needs, left zero).
void writeDictzip(const std::string& path, const std::string& text, unsigned chunk,
                  unsigned chunks) {
    std::string field = {'R', 'A', 0, 0, 1, 0};
    for (const unsigned value : {chunk, chunks}) field += {char(value & 0xFF), char(value >> 8)};
    field += std::string(2 * chunks, '\0');
    const size_t length = field.size() - 4;
    field[2] = char(length & 0xFF);
    field[3] = char(length >> 8);
    gz_header header{};
    header.extra = reinterpret_cast<Bytef*>(field.data());
    header.extra_len = static_cast<uInt>(field.size());
    z_stream stream{};
    ASSERT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY), Z_OK);
    ASSERT_EQ(deflateSetHeader(&stream, &header), Z_OK);
    std::string out(deflateBound(&stream, text.size()) + field.size() + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    testdata::writeBytes(path, out);
}

TEST(KnownTextSize, PlainFilesAndDictzipAreKnownOtherGzipNot) {
    testdata::TempDir dir;
    const std::string text(100000, 'x');
    const std::string path = dir.file("data");
    testdata::writeBytes(path, text);
    EXPECT_EQ(knownTextSize(path), 100000u);
    testdata::writeGzip(path, text);
    EXPECT_EQ(knownTextSize(path), std::nullopt) << "gzip without the dictzip field";

    const struct {
        size_t size;
        unsigned chunk, chunks;
        std::optional<uint64_t> known;
    } cases[] = {
        {100000, 58315, 2, 100000},
        {58315, 58315, 1, 58315},   // a last chunk that is full
        {0, 58315, 0, 0},
        {100000, 58315, 1, std::nullopt},  // a header that does not fit the trailer
        {100000, 58315, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        writeDictzip(path, text.substr(0, c.size), c.chunk, c.chunks);
        EXPECT_EQ(knownTextSize(path), c.known) << c.size << " in " << c.chunks;
    }
    EXPECT_EQ(knownTextSize(dir.file("missing")), std::nullopt);
}

}  // namespace
