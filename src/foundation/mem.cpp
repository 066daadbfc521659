// The program's allocation policy: running out of memory ends the program at
// once. Blocks come from malloc so that memory checkers still track them.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/fatal_exit.h"
#include "foundation/out_of_memory.h"
#include "foundation/screen_hooks.h"

namespace {

const char* toolReport = nullptr;
int toolStatus = 255;
std::atomic<bool> ending{false};

[[noreturn]] void outOfMemory()
{
    // Threads that run out together: the first ends the program, the others wait for it.
    if (ending.exchange(true))
        for (;;) pause();
    if (toolReport != nullptr) {
        const ssize_t written = write(STDERR_FILENO, toolReport, std::strlen(toolReport));
        (void)written;  // nothing more can be said if standard error fails
        fatalExit(toolStatus);
    }
    leaveScreen();
    std::fputs("Out of memory. Aborting.\n", stdout);
    std::exit(255);
}

void* allocate(std::size_t size)
{
    // malloc(0) may return null; every new must still give a distinct block.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) outOfMemory();
    return block;
}

}  // namespace

void setOutOfMemoryReport(const char* message, int status)
{
    toolReport = message;
    toolStatus = status;
}

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

// The library's own nothrow requests (stable_sort's buffer, for one) must pair
// with the delete above, and running out ends the program for them too.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
