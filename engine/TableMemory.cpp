// SPDX-License-Identifier: MIT
#include "TableMemory.h"

#include <cstdlib>
#include <sys/mman.h>

namespace {

constexpr size_t OwnMappingFrom = size_t(1) << 20;
constexpr size_t HugePage = size_t(2) << 20;

[[nodiscard]] size_t MappedLength(size_t Bytes)
{
    return (Bytes + HugePage - 1) & ~(HugePage - 1);
}

} // namespace

void* ZeroedTableMemory(size_t Bytes) noexcept
{
    if (Bytes < OwnMappingFrom)
        return std::calloc(Bytes == 0 ? 1 : Bytes, 1);
    const size_t length = MappedLength(Bytes);
    if (length < Bytes)
        return nullptr;
    // Map a huge page more than needed and keep the aligned stretch inside.
    const size_t reserved = length + HugePage;
    void* mapped = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = (start + HugePage - 1) & ~uintptr_t(HugePage - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    const uintptr_t end = start + reserved;
    if (end > aligned + length)
        munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
#ifdef MADV_HUGEPAGE
    // Advice only: where huge pages are off, the block is paged as any other.
    madvise(reinterpret_cast<void*>(aligned), length, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<void*>(aligned);
}

void ReleaseTableMemory(void* Block, size_t Bytes) noexcept
{
    if (Block == nullptr)
        return;
    if (Bytes < OwnMappingFrom)
        std::free(Block);
    else
        munmap(Block, MappedLength(Bytes));
}
