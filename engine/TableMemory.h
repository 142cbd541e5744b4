// SPDX-License-Identifier: MIT
// Memory for the tables of counts, zeroed. A table is filled once and read
// where a walk goes, so what it costs is mostly the kernel's: a fault for each
// 4 KB page it touches, some 2 µs apiece, 1.5 ms for a 2.7 MB table; that is
// more than the fill. A block of 1 MB or more is therefore mapped on its own,
// aligned to 2 MB and marked for the kernel to back with huge pages (where
// the kernel leaves that to the program), one fault each 2 MB; a smaller one
// comes from calloc, whose fresh pages are zeros without clearing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

// At least Bytes of zeros, or nullptr when the memory is not there. Release
// with ReleaseTableMemory and the same Bytes.
[[nodiscard]] void* ZeroedTableMemory(size_t Bytes) noexcept;
void ReleaseTableMemory(void* Block, size_t Bytes) noexcept;

// Length entries of T, all zeros (T's zero is all bits 0), owned, neither
// copied nor resized; std::bad_alloc when the memory is not there.
template <typename T>
class TZeroedBlock {
public:
    TZeroedBlock() = default;
    explicit TZeroedBlock(int64_t Length)
    {
        if (Length < 0 || uint64_t(Length) > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
        Items = static_cast<T*>(ZeroedTableMemory(size_t(Length) * sizeof(T)));
        if (Items == nullptr)
            throw std::bad_alloc();
        Count = Length;
    }
    TZeroedBlock(TZeroedBlock&& Other) noexcept : Items(Other.Items), Count(Other.Count)
    {
        Other.Items = nullptr;
        Other.Count = 0;
    }
    TZeroedBlock& operator=(TZeroedBlock&& Other) noexcept
    {
        if (this != &Other) {
            ReleaseTableMemory(Items, Bytes());
            Items = Other.Items;
            Count = Other.Count;
            Other.Items = nullptr;
            Other.Count = 0;
        }
        return *this;
    }
    TZeroedBlock(const TZeroedBlock&) = delete;
    TZeroedBlock& operator=(const TZeroedBlock&) = delete;
    ~TZeroedBlock() { ReleaseTableMemory(Items, Bytes()); }

    [[nodiscard]] T* Data() const { return Items; }
    [[nodiscard]] int64_t Length() const { return Count; }

private:
    [[nodiscard]] size_t Bytes() const { return size_t(Count) * sizeof(T); }

    T* Items = nullptr;
    int64_t Count = 0;
};
