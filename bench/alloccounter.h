// Counts the heap allocations made on the calling thread between start() and stop().
#pragma once

#include <cstddef>

struct AllocationCount
{
    std::size_t calls = 0;
    std::size_t bytes = 0;
};

namespace AllocCounter {
void start();
AllocationCount stop();
} // namespace AllocCounter
