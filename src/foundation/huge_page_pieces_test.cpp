#include "foundation/huge_page_pieces.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "foundation/atomic_file.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kPiece = HugePagePieces::kHugePage;

// Bytes that tell every offset apart within a few pieces.
std::string numbered(size_t size, size_t from) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((from + i) * 131 / 7);
    return bytes;
}

off_t sizeOnDisk(const AtomicFile& out) {
    struct stat status {};
    fstat(out.descriptor(), &status);
    return status.st_size;
}

// Writes of every size a writer gives (a record, a block, more than a piece,
// exactly a piece) reach the file only as whole pieces until the end, and the
// file holds the bytes given, in order.
TEST(HugePagePieces, WritesWholePiecesAndKeepsTheBytes) {
    char name[] = "/tmp/huge_page_pieces_test.XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string path = std::string(name) + "/data.wb";
    const std::vector<size_t> writes = {84, 65536, 3 * kPiece + 5, kPiece - 65541, kPiece, 0, 84, 2 * kPiece};
    std::string given;
    {
        AtomicFile out(path);
        HugePagePieces pieces(out);
        for (const size_t size : writes) {
            const std::string bytes = numbered(size, given.size());
            pieces.write(bytes);
            given += bytes;
            EXPECT_EQ(pieces.size(), given.size());
            EXPECT_EQ(static_cast<size_t>(sizeOnDisk(out)), given.size() / kPiece * kPiece) << "after " << size;
        }
        pieces.finish();
        EXPECT_EQ(static_cast<size_t>(sizeOnDisk(out)), given.size());
        out.commit();
    }
    std::ifstream in(path, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_TRUE(written == given) << written.size() << " bytes written of " << given.size();
    fs::remove_all(name);
}

}  // namespace
