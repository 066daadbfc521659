#include <gtest/gtest.h>

#include "foundation/fatal_exit.h"
#include "foundation/out_of_memory.h"

#include <cstdint>
#include <new>
#include <unistd.h>

// A failing allocation must reach the program's own policy, not the address
// sanitizer's report.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace {

// The message goes to standard output; death tests see standard error.
void allocateTooMuch(bool array)
{
    dup2(STDERR_FILENO, STDOUT_FILENO);
    volatile std::size_t size = SIZE_MAX / 2;
    if (array)
        delete[] static_cast<char*>(::operator new[](size));
    else
        ::operator delete(::operator new(size));
}

TEST(MemDeathTest, RunningOutOfMemoryEndsWith255)
{
    EXPECT_EXIT(allocateTooMuch(false), testing::ExitedWithCode(255),
                "(^|\n)Out of memory\\. Aborting\\.\n$");
    EXPECT_EXIT(allocateTooMuch(true), testing::ExitedWithCode(255),
                "(^|\n)Out of memory\\. Aborting\\.\n$");
}

// A tool reports on standard error and ends through its own exit and status.
TEST(MemDeathTest, AToolsReportAndStatusReplaceTheDefault)
{
    EXPECT_EXIT(
        {
            setOutOfMemoryReport("tool: out of memory\n", 3);
            setFatalExit([](int status) { std::_Exit(status + 1); });
            allocateTooMuch(false);
        },
        testing::ExitedWithCode(4), "(^|\n)tool: out of memory\n$");
}

TEST(Mem, ZeroSizedBlocksAreDistinct)
{
    void* a = ::operator new(0);
    void* b = ::operator new[](0);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_NE(a, b);
    ::operator delete(a);
    ::operator delete[](b);
    ::operator delete(nullptr);
    ::operator delete[](nullptr);
}

}  // namespace
