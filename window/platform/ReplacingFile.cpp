// SPDX-License-Identifier: MIT
#include "ReplacingFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <mutex>

namespace {

// The names of this process's named temporary files, for the signal
// handler, which only reads them: a slot's Path is written while the slot is
// Taken, and the handler removes it once it is Live (its file exists).
enum TSlotState : int { Free, Taken, Live };
struct TNameSlot {
    std::atomic<int> State{Free};
    char Path[4096];
};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may read only lock-free atomics");
// Far more than are written at once: an export, a save and a print.
constexpr int SlotCount = 8;
TNameSlot NameSlots[SlotCount];

// The signals that end a program and that a user or a session sends: the
// terminal's Ctrl+C, its hang-up, and kill's default. Each one's action
// before this file's handler, which that handler passes it on to.
constexpr int EndingSignals[] = {SIGTERM, SIGINT, SIGHUP};
struct sigaction ActionsBefore[std::size(EndingSignals)];

extern "C" void RemoveNamedAndPassOn(int signal, siginfo_t* info, void* context)
{
    const int saved = errno;
    for (TNameSlot& slot : NameSlots)
        if (slot.State.load(std::memory_order_acquire) == Live)
            ::unlink(slot.Path);
    errno = saved;
    size_t which = 0;
    while (which + 1 < std::size(EndingSignals) && EndingSignals[which] != signal)
        ++which;
    struct sigaction& before = ActionsBefore[which];
    // Another handler (the window's printing module keeps a copy of this
    // file): it goes on from here.
    if ((before.sa_flags & SA_SIGINFO) != 0) {
        before.sa_sigaction(signal, info, context);
        return;
    }
    if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(signal);
        return;
    }
    // The default action put back, the signal raised again ends the program
    // as it would have ended it without this handler (held until the handler
    // returns), so that its parent sees the signal.
    ::sigaction(signal, &before, nullptr);
    ::raise(signal);
}

void HandleEndingSignals()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (size_t which = 0; which < std::size(EndingSignals); ++which) {
            const int signal = EndingSignals[which];
            struct sigaction& before = ActionsBefore[which];
            // A signal ignored (nohup) stays ignored.
            if (::sigaction(signal, nullptr, &before) != 0 ||
                ((before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_IGN))
                continue;
            struct sigaction action {};
            action.sa_sigaction = RemoveNamedAndPassOn;
            sigemptyset(&action.sa_mask);
            for (const int other : EndingSignals)
                sigaddset(&action.sa_mask, other);
            action.sa_flags = SA_SIGINFO | SA_RESTART;
            ::sigaction(signal, &action, nullptr);
        }
    });
}

int ClaimSlot(const QByteArray& target)
{
    // The path, a dot, 6 letters and the terminating zero.
    if (size_t(target.size()) + 8 > sizeof(TNameSlot::Path))
        return -1;
    for (int slot = 0; slot < SlotCount; ++slot) {
        int expected = Free;
        if (NameSlots[slot].State.compare_exchange_strong(expected, Taken))
            return slot;
    }
    return -1;
}

// QTemporaryFile's ".XXXXXX", which the export's removal of leftovers knows.
QByteArray TemporaryName(const QByteArray& target)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    QByteArray name = target + '.';
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))];
    return name;
}

} // namespace

TReplacingFile::TReplacingFile(const QString& path)
{
    // As QSaveFile does: a link followed to the file it names, even one not
    // there yet. Made absolute, so that the signal handler's names hold
    // whatever the current folder becomes.
    QFileInfo file(path);
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    Target = QFile::encodeName(file.isSymLink() ? QFileInfo(path).absoluteFilePath() : file.absoluteFilePath());
}

TReplacingFile::~TReplacingFile()
{
    Discard();
}

bool TReplacingFile::Failed(int error)
{
    Error = qt_error_string(error);
    return false;
}

bool TReplacingFile::Open()
{
    struct stat existing {};
    if (::stat(Target.constData(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            // As QSaveFile says it.
            Error = QStringLiteral("Filename refers to a directory");
            return false;
        }
        if (::access(Target.constData(), W_OK) != 0)
            return Failed(errno);
        KeptMode = int(existing.st_mode & 07777);
    } else if (errno != ENOENT) {
        return Failed(errno);
    }
    HandleEndingSignals();
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(Target)).absolutePath());
    Descriptor = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (Descriptor >= 0) {
        // Named at the commit through /proc; without it, named from the start.
        if (::access("/proc/self/fd", X_OK) != 0) {
            ::close(Descriptor);
            Descriptor = -1;
        }
    } else if (errno != EOPNOTSUPP && errno != EISDIR) {
        // EISDIR: a kernel that knows no O_TMPFILE took it for O_DIRECTORY.
        return Failed(errno);
    }
    if (Descriptor < 0 && !GiveName())
        return false;
    if (KeptMode >= 0 && ::fchmod(Descriptor, mode_t(KeptMode)) != 0)
        return Failed(errno);
    return true;
}

bool TReplacingFile::GiveName()
{
    const bool unnamed = Descriptor >= 0;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(Descriptor);
    Slot = ClaimSlot(Target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = TemporaryName(Target);
        if (Slot >= 0)
            std::memcpy(NameSlots[Slot].Path, name.constData(), size_t(name.size()) + 1);
        const bool made = unnamed ? ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0
                                  : (Descriptor = ::open(name.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666)) >= 0;
        if (made) {
            Named = name;
            if (Slot >= 0)
                NameSlots[Slot].State.store(Live, std::memory_order_release);
            return true;
        }
        if (errno != EEXIST)
            return Failed(errno);
    }
    return Failed(EEXIST);
}

bool TReplacingFile::Write(const char* data, qint64 size)
{
    if (Descriptor < 0)
        return Failed(EBADF);
    // A full disk first takes part of a write without an error; the next
    // write then fails with the reason.
    for (qint64 done = 0; done < size;) {
        const ssize_t written = ::write(Descriptor, data + done, size_t(size - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return Failed(errno);
        if (written == 0)
            return Failed(ENOSPC);
        done += written;
    }
    return true;
}

bool TReplacingFile::Commit()
{
    if (Descriptor < 0)
        return Failed(EBADF);
    if (::fdatasync(Descriptor) != 0)
        return Failed(errno);
    // An unnamed file for a path where there was no file: linked there
    // directly, unless one has come meanwhile.
    if (Named.isEmpty() && KeptMode < 0) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(Descriptor);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, Target.constData(), AT_SYMLINK_FOLLOW) == 0) {
            Discard();
            return true;
        }
        if (errno != EEXIST)
            return Failed(errno);
    }
    if (Named.isEmpty() && !GiveName())
        return false;
    const int closed = ::close(Descriptor);
    Descriptor = -1;
    if (closed != 0)
        return Failed(errno);
    if (::rename(Named.constData(), Target.constData()) != 0)
        return Failed(errno);
    Named.clear();
    Discard();
    return true;
}

void TReplacingFile::Discard()
{
    if (Descriptor >= 0)
        ::close(Descriptor);
    Descriptor = -1;
    if (!Named.isEmpty())
        ::unlink(Named.constData());
    Named.clear();
    if (Slot >= 0)
        NameSlots[Slot].State.store(Free, std::memory_order_release);
    Slot = -1;
}
