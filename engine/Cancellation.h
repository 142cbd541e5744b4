// SPDX-License-Identifier: MIT
// A stop asked of long work from another thread. The thread that runs the
// work points its TCancelScope at a flag; the engine's own long loops (the
// distinct-parts series, the Boltzmann draws' tries, the big counts' and
// tables' sweeps a size at a time, the bounded counts' halvings and terms)
// look at it between their steps and end by throwing ECancelled once it is
// set. Work inside one
// call of FLINT (its p(N)) cannot stop and runs to the end of that call.
#pragma once

#include <atomic>
#include <stdexcept>

class ECancelled : public std::runtime_error {
public:
    ECancelled() : std::runtime_error("Cancelled") {}
};

// The flag the work of this thread looks at; none outside a TCancelScope.
inline thread_local const std::atomic<bool>* CancelFlag = nullptr;

// Points this thread's work at Flag for the life of the scope.
class TCancelScope {
public:
    explicit TCancelScope(const std::atomic<bool>& Flag) : Before(CancelFlag) { CancelFlag = &Flag; }
    ~TCancelScope() { CancelFlag = Before; }
    TCancelScope(const TCancelScope&) = delete;
    TCancelScope& operator=(const TCancelScope&) = delete;

private:
    const std::atomic<bool>* Before;
};

// Throws ECancelled when the work of this thread has been asked to stop.
inline void ThrowIfCancelled()
{
    if (CancelFlag != nullptr && CancelFlag->load(std::memory_order_relaxed)) [[unlikely]]
        throw ECancelled();
}
