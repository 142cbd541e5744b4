// SPDX-License-Identifier: MIT
// A file written whole before it takes the place of the one at its path, as
// QSaveFile writes, but through a temporary file this program knows by name,
// so that a program ended midway leaves none behind.
//
// Where the file system makes unnamed temporary files (O_TMPFILE: ext4,
// tmpfs, XFS, Btrfs) the data goes to one, which the kernel frees however the
// program ends; it gets a name only to be renamed over the path. Elsewhere
// (vfat, many network file systems) the temporary file is named as QSaveFile
// names its own: the path, a dot and 6 random letters, "out.txt.kQzRbe".
// Either way, while a named one exists a SIGTERM, SIGINT or SIGHUP removes it
// before the program ends as the signal ends it (a signal ignored, as under
// nohup, stays ignored; a handler set before is called after the removal).
// A SIGKILL cannot be caught: the next export of the same path removes what
// it left (window/export).
//
//   TReplacingFile file(path);
//   if (!file.Open() || !file.Write(data, size) || !file.Commit())
//       return file.ErrorString();   // the file at path as it was
#pragma once

#include <QByteArray>
#include <QString>

class TReplacingFile {
public:
    // A path that is a symbolic link is followed: the file it names is replaced.
    explicit TReplacingFile(const QString& path);
    // Removes the temporary file of a file not committed.
    ~TReplacingFile();
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;

    // Makes the temporary file beside the path; refused for a folder and for
    // a file there that may not be written.
    [[nodiscard]] bool Open();
    // Writes all of `data` (a full disk fails it, with the reason).
    [[nodiscard]] bool Write(const char* data, qint64 size);
    // Puts the file in place: on the disk (fdatasync), with the permissions
    // of the file it replaces, then renamed over it.
    [[nodiscard]] bool Commit();
    // Why the last step failed, as the system says it ("No space left on device").
    [[nodiscard]] QString ErrorString() const { return Error; }

private:
    bool Failed(int error);
    // Creates a named temporary file, or names the unnamed one open.
    bool GiveName();
    void Discard();

    QByteArray Target;
    // The temporary file's name while it has one.
    QByteArray Named;
    int Descriptor = -1;
    // Its place among the names the signal handler removes, or -1.
    int Slot = -1;
    // The mode the committed file takes: that of the file it replaces.
    int KeptMode = -1;
    QString Error;
};
