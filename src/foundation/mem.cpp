// The program's allocation policy: running out of memory ends the program at
// once. Blocks come from malloc so that memory checkers still track them.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "foundation/screen_hooks.h"

namespace {

[[noreturn]] void outOfMemory()
{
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
