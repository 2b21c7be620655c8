// malloc, calloc and realloc are replaced for the whole benchmark program (Qt's containers
// and strings allocate through them); each forwards to glibc's own allocator and, while
// counting is on for this thread, adds the request to the tally.
#include "alloccounter.h"

extern "C" {
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *pointer, std::size_t size);
}

namespace {
thread_local bool counting = false;
thread_local AllocationCount tally;

void note(std::size_t size)
{
    if (counting) {
        ++tally.calls;
        tally.bytes += size;
    }
}
} // namespace

extern "C" void *malloc(std::size_t size)
{
    note(size);
    return __libc_malloc(size);
}

extern "C" void *calloc(std::size_t count, std::size_t size)
{
    note(count * size);
    return __libc_calloc(count, size);
}

extern "C" void *realloc(void *pointer, std::size_t size)
{
    note(size);
    return __libc_realloc(pointer, size);
}

void AllocCounter::start()
{
    tally = {};
    counting = true;
}

AllocationCount AllocCounter::stop()
{
    counting = false;
    return tally;
}
