#include "foundation/file_window.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A file of the given bytes, open for reading, removed at the end.
class OpenFile {
public:
    explicit OpenFile(const std::string& bytes) {
        std::FILE* f = std::tmpfile();
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
        file_ = f;
    }
    ~OpenFile() { std::fclose(file_); }
    int fd() const { return fileno(file_); }

private:
    std::FILE* file_;
};

std::string numbered(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26 + i / 4096 % 3);
    return bytes;
}

TEST(FileWindow, GivesTheBytesAtAnyOffsetUpToTheFilesEnd) {
    const std::string bytes = numbered(3 * 4096 + 100);
    OpenFile file(bytes);
    FileWindow window(file.fd());
    const struct {
        off_t offset;
        size_t size;
        size_t given;
    } cases[] = {
        {0, 10, 10},
        {4095, 2, 2},            // across a page boundary, from an offset off the page
        {4097, 8192, 8192},      // a window after a window: the first one is given up
        {3 * 4096 + 50, 84, 50}, // cut at the end of the file
        {3 * 4096 + 100, 84, 0}, // nothing past the end
        {5 * 4096, 84, 0},
    };
    for (const auto& c : cases) {
        const std::optional<std::string_view> mapped = window.map(c.offset, c.size);
        ASSERT_TRUE(mapped.has_value()) << c.offset;
        const std::string expected = c.given == 0 ? "" : bytes.substr(static_cast<size_t>(c.offset), c.given);
        EXPECT_EQ(*mapped, expected) << c.offset;
    }
}

TEST(FileWindow, AnEmptyFileGivesNoBytes) {
    OpenFile file("");
    FileWindow window(file.fd());
    EXPECT_EQ(window.map(0, 84), std::optional<std::string_view>(std::string_view()));
}

TEST(FileWindow, WhatCannotBeMappedIsLeftToTheCallerToRead) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    FileWindow pipe(ends[0]);
    EXPECT_FALSE(pipe.map(0, 84).has_value());
    FileWindow closed(-1);
    EXPECT_FALSE(closed.map(0, 84).has_value());
    close(ends[0]);
    close(ends[1]);
}

// The file pages this process has mapped, in KiB.
long mappedFileKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssFile:", 0) == 0) return std::stol(line.substr(8));
    }
    return -1;
}

// A pass in steps that fall anywhere in the file reads every byte as it is,
// and holds a few steps of the file, not the file: the pages behind are let
// go of whole, however the steps fall.
TEST(FileWindow, APassReadsEveryByteAndHoldsOnlyTheStretchesAroundIt) {
    constexpr size_t kSize = 48u << 20;
    constexpr size_t kStep = (1u << 20) + 84 * 1000;
    const std::string bytes = numbered(kSize);
    OpenFile file(bytes);
    FileWindow window(file.fd());
    const std::optional<std::string_view> mapped = window.map(0, kSize);
    ASSERT_TRUE(mapped.has_value());
    const long before = mappedFileKiB();
    long most = 0;
    for (size_t offset = 0; offset < kSize; offset += kStep) {
        const size_t size = std::min(kStep, kSize - offset);
        window.passAt(static_cast<off_t>(offset), size, static_cast<off_t>(offset) - static_cast<off_t>(kStep));
        ASSERT_TRUE(mapped->substr(offset, size) == std::string_view(bytes).substr(offset, size)) << offset;
        most = std::max(most, mappedFileKiB() - before);
    }
    if (before >= 0) {
        EXPECT_LT(most, 16 << 10) << "KiB of the file mapped at once";
    }
    // What was let go of is read again from the file.
    EXPECT_TRUE(mapped->substr(0, 4096) == std::string_view(bytes).substr(0, 4096));
}

}  // namespace
