// SPDX-License-Identifier: MIT
// Checked arithmetic and the bounds-checked array behind every array the
// engine indexes. A violation throws ERangeError or EIntOverflow, which ends
// the running command; the caller shows the message and carries on.
#pragma once

#include "TableMemory.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

class ERangeError : public std::runtime_error {
public:
    ERangeError() : std::runtime_error("Range check error") {}
};

class EIntOverflow : public std::runtime_error {
public:
    EIntOverflow() : std::runtime_error("Integer overflow") {}
};

template <typename T>
[[nodiscard]] inline T CheckedAdd(T a, T b)
{
    static_assert(std::is_signed_v<T>);
    T result;
    if (__builtin_add_overflow(a, b, &result)) [[unlikely]]
        throw EIntOverflow();
    return result;
}

template <typename T>
[[nodiscard]] inline T CheckedSub(T a, T b)
{
    static_assert(std::is_signed_v<T>);
    T result;
    if (__builtin_sub_overflow(a, b, &result)) [[unlikely]]
        throw EIntOverflow();
    return result;
}

template <typename T>
[[nodiscard]] inline T CheckedMul(T a, T b)
{
    static_assert(std::is_signed_v<T>);
    T result;
    if (__builtin_mul_overflow(a, b, &result)) [[unlikely]]
        throw EIntOverflow();
    return result;
}

// A wide accumulator for sums whose partial values may pass the 64-bit
// range while the result does not.
__extension__ using TWideInt = __int128;

[[nodiscard]] inline int64_t CheckedNarrow(TWideInt value)
{
    if (value < INT64_MIN || value > INT64_MAX) [[unlikely]]
        throw EIntOverflow();
    return static_cast<int64_t>(value);
}

[[noreturn]] inline void ThrowRangeError()
{
    throw ERangeError();
}

// A view of `length` entries whose every access is checked.
template <typename T>
class TCheckedSpan {
public:
    TCheckedSpan(T* items, int64_t length) : Items(items), Count(length) {}

    [[nodiscard]] int64_t Length() const { return Count; }
    [[nodiscard]] T& operator[](int64_t index) const
    {
        if (static_cast<uint64_t>(index) >= static_cast<uint64_t>(Count)) [[unlikely]]
            ThrowRangeError();
        return Items[index];
    }

    // Checks once that entries first .. first + count - 1 all lie inside and
    // returns the address of entry first, for a loop that writes that
    // stretch without a check per entry.
    [[nodiscard]] T* Stretch(int64_t first, int64_t count) const
    {
        if (first < 0 || count < 0 || first > Count - count) [[unlikely]]
            ThrowRangeError();
        return Items + first;
    }

private:
    T* Items;
    int64_t Count;
};

// A dynamic array with signed sizes and indexes; every access outside
// 0 .. Length()-1 and every negative length throws ERangeError.
template <typename T>
class TCheckedArray {
public:
    TCheckedArray() = default;
    explicit TCheckedArray(int64_t length, const T& fill = T()) { SetLength(length, fill); }

    [[nodiscard]] int64_t Length() const { return static_cast<int64_t>(Items.size()); }

    // New entries get the value `fill`; existing ones keep theirs.
    void SetLength(int64_t length, const T& fill = T())
    {
        if (length < 0) [[unlikely]]
            ThrowRangeError();
        Items.resize(static_cast<size_t>(length), fill);
    }

    [[nodiscard]] T& operator[](int64_t index) { return Whole()[index]; }
    [[nodiscard]] const T& operator[](int64_t index) const { return Whole()[index]; }

    // A checked view of every entry, valid until the length next changes.
    [[nodiscard]] TCheckedSpan<T> Whole() { return {Items.data(), Length()}; }
    [[nodiscard]] TCheckedSpan<const T> Whole() const { return {Items.data(), Length()}; }

    // The first `count` entries, checked against the length.
    [[nodiscard]] std::span<const T> First(int64_t count) const
    {
        if (count < 0 || count > Length()) [[unlikely]]
            ThrowRangeError();
        return {Items.data(), static_cast<size_t>(count)};
    }

private:
    std::vector<T> Items;
};

// A rows x columns table in one block, all zeros when made, indexed
// [row][column] with both indexes checked.
template <typename T>
class TCheckedTable {
public:
    TCheckedTable() = default;
    TCheckedTable(int64_t rows, int64_t columns)
    {
        if (rows < 0 || columns < 0) [[unlikely]]
            ThrowRangeError();
        Items = TZeroedBlock<T>(CheckedMul(rows, columns));
        Rows = rows;
        Columns = columns;
    }

    [[nodiscard]] TCheckedSpan<T> operator[](int64_t row) { return {RowStart(row), Columns}; }
    [[nodiscard]] TCheckedSpan<const T> operator[](int64_t row) const { return {RowStart(row), Columns}; }

private:
    [[nodiscard]] T* RowStart(int64_t row) const
    {
        if (static_cast<uint64_t>(row) >= static_cast<uint64_t>(Rows)) [[unlikely]]
            ThrowRangeError();
        // Columns = 0 leaves no entry to reach; any row start serves.
        return Columns == 0 ? nullptr : Items.Data() + row * Columns;
    }

    int64_t Rows = 0;
    int64_t Columns = 0;
    TZeroedBlock<T> Items;
};
