// SPDX-License-Identifier: MIT
// morvale._morvale: the C++ library's interface for Python, as thin as it
// can be. The Python package around it (morvale/__init__.py) reads the
// keywords into the command line's options and checks the types; here
// every number crosses as decimal text, every count comes back as a Python
// int, and morvale::Error becomes ValueError in one place.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <morvale/Morvale.h>

// The engine's stop flag, which its long loops look at (the module carries
// the engine inside).
#include "Cancellation.h"

#include <array>
#include <atomic>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

using TOptions = std::vector<std::pair<std::string, std::string>>;

morvale::Constraints ConstraintsOf(const TOptions& Options)
{
    morvale::Constraints constraints;
    for (const auto& [name, value] : Options)
        constraints.Option(name, value);
    return constraints;
}

// Threads that run long work while Python's thread waits. They outlive each
// task and wait for the next: a fresh thread would start on a fresh heap,
// which p(10^9) pays some 15 % for. A thread left busy by an abandoned task
// is not waited for; the next task goes to another. The pool is made once
// and never destroyed, so that no exit waits on a thread still counting.
class TWorkers {
public:
    static TWorkers& Shared()
    {
        static TWorkers* const workers = new TWorkers;
        return *workers;
    }

    void Run(std::function<void()> Task)
    {
        std::unique_lock lock(Guard);
        Tasks.push_back(std::move(Task));
        if (Idle == 0) {
            std::thread([this] { Serve(); }).detach();
        } else {
            lock.unlock();
            Ready.notify_one();
        }
    }

private:
    void Serve()
    {
        std::unique_lock lock(Guard);
        for (;;) {
            if (Tasks.empty()) {
                ++Idle;
                Ready.wait(lock, [this] { return !Tasks.empty(); });
                --Idle;
            }
            std::function<void()> task = std::move(Tasks.front());
            Tasks.pop_front();
            lock.unlock();
            task();
            lock.lock();
        }
    }

    std::mutex Guard;
    std::condition_variable Ready;
    std::deque<std::function<void()>> Tasks;
    int Idle = 0;
};

// Runs Work on a worker while this thread waits without the GIL, looking
// for a signal every few milliseconds: Ctrl+C then raises KeyboardInterrupt
// at once and asks the abandoned work to stop. The engine's own loops (the
// distinct-parts series, the Boltzmann draws) end within milliseconds; one
// call of FLINT's p(N) runs to its end (some 7 s at N = 10^12) on the worker.
template <typename TResult>
TResult Interruptibly(std::function<TResult()> Work)
{
    auto stop = std::make_shared<std::atomic<bool>>(false);
    auto task = std::make_shared<std::packaged_task<TResult()>>([stop, work = std::move(Work)] {
        const TCancelScope scope(*stop);
        return work();
    });
    std::future<TResult> result = task->get_future();
    TWorkers::Shared().Run([task] { (*task)(); });
    for (;;) {
        {
            py::gil_scoped_release released;
            if (result.wait_for(std::chrono::milliseconds(20)) == std::future_status::ready)
                break;
        }
        if (PyErr_CheckSignals() != 0) {
            stop->store(true, std::memory_order_relaxed);
            throw py::error_already_set();
        }
    }
    return result.get();
}

// A count from the bytes of its magnitude, as Python's int.from_bytes reads
// them: in linear time, and with no limit on its digits (Python refuses to
// read a decimal of more than 4,300).
py::object IntOfBytes(const std::vector<std::uint8_t>& Bytes)
{
    const auto Int = py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(&PyLong_Type));
    return Int.attr("from_bytes")(py::bytes(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), "little");
}

// A decimal from the library (a fact, a count within 64 bits) as a Python int.
py::object IntOf(const std::string& Decimal)
{
    if (Decimal.size() <= 18)
        return py::reinterpret_steal<py::object>(PyLong_FromLongLong(std::stoll(Decimal)));
    return py::int_(py::str(Decimal));
}

// The ints 0 .. 375, made once: a part of a listed partition is one of them.
class TSmallInts {
public:
    TSmallInts()
    {
        for (size_t i = 0; i < Ints.size(); ++i)
            Ints[i] = PyLong_FromLong(static_cast<long>(i));
    }
    // Kept for the life of the process, as Python keeps its own small ints.
    [[nodiscard]] PyObject* New(std::int32_t Value) const
    {
        if (static_cast<size_t>(Value) < Ints.size()) {
            Py_INCREF(Ints[static_cast<size_t>(Value)]);
            return Ints[static_cast<size_t>(Value)];
        }
        return PyLong_FromLong(Value);
    }

private:
    std::array<PyObject*, 376> Ints{};
};

const TSmallInts& SmallInts()
{
    static const TSmallInts ints;
    return ints;
}

PyObject* NewTuple(std::span<const std::int32_t> Parts, const TSmallInts& Ints)
{
    PyObject* tuple = PyTuple_New(static_cast<Py_ssize_t>(Parts.size()));
    if (tuple == nullptr)
        throw py::error_already_set();
    PyObject** items = &PyTuple_GET_ITEM(tuple, 0);
    for (const std::int32_t part : Parts)
        *items++ = Ints.New(part);
    // A tuple of ints holds no cycle: the collector need not follow it, as
    // it would stop following it at its first pass anyway.
    PyObject_GC_UnTrack(tuple);
    return tuple;
}

py::tuple TupleOf(std::span<const std::int32_t> Parts)
{
    return py::reinterpret_steal<py::tuple>(NewTuple(Parts, SmallInts()));
}

// N above the listing's limit: a count that may take seconds.
bool Long(const std::string& N)
{
    return N.size() > 3;
}

py::object Count(const std::string& N, const TOptions& Options)
{
    const morvale::Listing listing(N, ConstraintsOf(Options));
    if (!Long(N))
        return IntOf(listing.Count());
    using TBytes = std::vector<std::uint8_t>;
    return IntOfBytes(Interruptibly<TBytes>([listing] { return listing.CountBytes(); }));
}

// The counts of every N from First to Last, from one sweep: a long table
// runs without the GIL.
py::list Counts(const std::string& First, const std::string& Last, const TOptions& Options)
{
    const morvale::Constraints rule = ConstraintsOf(Options);
    using TDecimals = std::vector<std::string>;
    const TDecimals counts = Interruptibly<TDecimals>([=] { return morvale::Counts(First, Last, rule); });
    py::list result;
    for (const std::string& count : counts)
        result.append(IntOf(count));
    return result;
}

// A slice of a listing as a Python iterator, written against Python's C API
// rather than through pybind11 so that a step costs one tuple and little
// more: each partition's tuple is made as it is asked for, from a batch read
// without the GIL. Between batches it looks for a signal, so that Ctrl+C
// stops even list() or sum() over a long listing at once.
struct TSliceObject {
    PyObject_HEAD
    morvale::Partitions* Walk;
    morvale::Batch* Block;
    std::int64_t At;
    std::int64_t Most;
};

// The batches grow from a few partitions (a quick first one) to a size that
// still sits in the cache.
constexpr std::int64_t FirstBatch = 16;
constexpr std::int64_t LargestBatch = 4096;

PyObject* NextOfSlice(PyObject* Self)
{
    auto* slice = reinterpret_cast<TSliceObject*>(Self);
    if (slice->At >= slice->Block->Size()) {
        if (PyErr_CheckSignals() != 0)
            return nullptr;
        try {
            py::gil_scoped_release released;
            slice->Walk->Read(*slice->Block, slice->Most);
        } catch (const morvale::Error& error) {
            PyErr_SetString(PyExc_ValueError, error.what());
            return nullptr;
        } catch (const std::bad_alloc&) {
            return PyErr_NoMemory();
        } catch (const std::exception& error) {
            // Nothing may leave this C function as a C++ exception.
            PyErr_SetString(PyExc_RuntimeError, error.what());
            return nullptr;
        }
        slice->At = 0;
        slice->Most = std::min(slice->Most * 4, LargestBatch);
        if (slice->Block->Size() == 0)
            return nullptr; // the end, without an exception set
    }
    return NewTuple((*slice->Block)[slice->At++], SmallInts());
}

void FreeSlice(PyObject* Self)
{
    auto* slice = reinterpret_cast<TSliceObject*>(Self);
    delete slice->Walk;
    delete slice->Block;
    PyTypeObject* type = Py_TYPE(Self);
    type->tp_free(Self);
    Py_DECREF(type);
}

PyType_Slot SliceSlots[] = {
    {Py_tp_iter, reinterpret_cast<void*>(PyObject_SelfIter)},
    {Py_tp_iternext, reinterpret_cast<void*>(NextOfSlice)},
    {Py_tp_dealloc, reinterpret_cast<void*>(FreeSlice)},
    {Py_tp_doc, const_cast<char*>("The partitions of a listing, each a tuple, in reverse lexicographic order.")},
    {0, nullptr},
};

PyType_Spec SliceSpec = {"morvale._morvale.Partitions", sizeof(TSliceObject), 0, Py_TPFLAGS_DEFAULT, SliceSlots};

PyTypeObject* SliceType = nullptr;

// The slice's arguments are checked here, when it is made.
py::object Slice(const std::string& N, const std::string& Start, const std::string& Limit, const TOptions& Options)
{
    auto walk = std::make_unique<morvale::Partitions>(morvale::Listing(N, ConstraintsOf(Options)), Start, Limit);
    auto block = std::make_unique<morvale::Batch>();
    PyObject* object = SliceType->tp_alloc(SliceType, 0);
    if (object == nullptr)
        throw py::error_already_set();
    auto* slice = reinterpret_cast<TSliceObject*>(object);
    slice->Walk = walk.release();
    slice->Block = block.release();
    slice->At = 0;
    slice->Most = FirstBatch;
    return py::reinterpret_steal<py::object>(object);
}

py::tuple At(const std::string& N, const std::string& Rank, const TOptions& Options)
{
    return TupleOf(morvale::Listing(N, ConstraintsOf(Options)).At(std::string_view(Rank)));
}

// Past 64 bits too: the library's decimal rank as a Python int.
py::object Rank(const std::string& Partition, const TOptions& Options)
{
    return IntOf(morvale::RankDecimal(std::string_view(Partition), ConstraintsOf(Options)));
}

// The facts under the command line's names with "_" for " " and "-".
py::dict Facts(const std::string& Partition, const TOptions& Options)
{
    py::dict facts;
    for (const morvale::Fact& fact : morvale::Facts(std::string_view(Partition), ConstraintsOf(Options))) {
        std::string key = fact.Name;
        for (char& c : key)
            if (c == ' ' || c == '-')
                c = '_';
        py::object value;
        if (const auto* number = std::get_if<std::int64_t>(&fact.Value))
            value = py::int_(*number);
        else if (const auto* yes = std::get_if<bool>(&fact.Value))
            value = py::bool_(*yes);
        else if (const auto* parts = std::get_if<std::vector<std::int32_t>>(&fact.Value))
            value = TupleOf(*parts);
        else if (const auto* text = std::get_if<std::string>(&fact.Value))
            value = py::str(*text);
        else
            value = IntOf(std::get<morvale::BigNumber>(fact.Value).Decimal);
        facts[py::str(key)] = value;
    }
    return facts;
}

py::list Random(const std::string& N, const std::string& Count, const std::string& Seed, const TOptions& Options)
{
    const morvale::Listing listing(N, ConstraintsOf(Options));
    const std::string seed = Seed.empty() ? std::to_string(morvale::Listing::FreshSeed()) : Seed;
    using TDraws = std::vector<std::vector<std::int32_t>>;
    // Many draws, or draws of a large N, may take a while.
    const TDraws draws = Count.size() <= 4 && !Long(N) ? listing.Random(Count, seed)
                                           : Interruptibly<TDraws>([listing, Count, seed] { return listing.Random(Count, seed); });
    py::list drawn(draws.size());
    for (size_t i = 0; i < draws.size(); ++i)
        PyList_SET_ITEM(drawn.ptr(), static_cast<Py_ssize_t>(i), TupleOf(draws[i]).release().ptr());
    return drawn;
}

std::vector<std::pair<std::int64_t, std::int64_t>> Shards(const std::string& N, const std::string& M,
                                                          const TOptions& Options)
{
    const morvale::Listing listing(N, ConstraintsOf(Options));
    std::vector<std::pair<std::int64_t, std::int64_t>> pairs;
    for (const morvale::Listing::Shard& shard : listing.Shards(std::string_view(M)))
        pairs.emplace_back(shard.Start, shard.Limit);
    return pairs;
}

} // namespace

PYBIND11_MODULE(_morvale, module)
{
    module.doc() = "The C++ side of the morvale package; use the functions of morvale itself.";
    module.attr("__version__") = morvale::Version();

    // Every refusal in one place: the command line's message as ValueError.
    // std::bad_alloc is MemoryError by pybind11's own translation.
    py::register_exception_translator([](std::exception_ptr raised) {
        try {
            if (raised)
                std::rethrow_exception(raised);
        } catch (const morvale::Error& error) {
            PyErr_SetString(PyExc_ValueError, error.what());
        }
    });

    SliceType = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&SliceSpec));
    if (SliceType == nullptr)
        throw py::error_already_set();
    module.add_object("Partitions", reinterpret_cast<PyObject*>(SliceType));

    module.def("count", &Count, py::arg("n"), py::arg("options"));
    module.def("counts", &Counts, py::arg("first"), py::arg("last"), py::arg("options"));
    module.def("partitions", &Slice, py::arg("n"), py::arg("start"), py::arg("limit"), py::arg("options"));
    module.def("at", &At, py::arg("n"), py::arg("rank"), py::arg("options"));
    module.def("rank", &Rank, py::arg("partition"), py::arg("options"));
    module.def("facts", &Facts, py::arg("partition"), py::arg("options"));
    module.def("random", &Random, py::arg("n"), py::arg("count"), py::arg("seed"), py::arg("options"));
    module.def("shards", &Shards, py::arg("n"), py::arg("m"), py::arg("options"));
}
