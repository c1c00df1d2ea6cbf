#pragma once

#include <QByteArray>
#include <QString>

#include <utility>

// The outcome of a write: written, or failed with a German text of the reason, one
// sentence without the closing full stop.
class TWriteResult {
public:
    static TWriteResult Written() { return TWriteResult(QString()); }
    static TWriteResult Failed(QString failure) { return TWriteResult(std::move(failure)); }

    bool Succeeded() const { return failure_.isNull(); }
    const QString& Failure() const { return failure_; }

private:
    explicit TWriteResult(QString failure) : failure_(std::move(failure)) {}
    QString failure_;
};

// Writes contents to the file at path. A regular file, or a name not yet taken, is written
// through a new temporary file in the same folder (".NAME.stabplot-XXXXXX"), written to the
// end, synced to the disk and only then renamed over the target, with the replaced file's
// owner, permissions and extended attributes (access control lists among them); a write
// that fails at any step (no permission, a missing folder, a full disk, a file size limit)
// or is ended by SIGINT, SIGTERM, SIGHUP or SIGXFSZ removes the temporary file and leaves
// the target exactly as it was. The leftover of a writer killed outright is removed by the
// next write to its folder.
// Where the replacement is impossible or would lose something a plain write keeps (a
// folder the user cannot write to, another user's file in a sticky folder, a file of
// several hard links, an owner or attribute that cannot be given to a new file), the file
// is overwritten in place, once room for all of contents is taken; only a failing device
// can then leave it cut short, and the failure says so.
// A symbolic link is followed: the file it finally points to is written, and the link
// stays; a link to one of this process's open descriptors (/dev/stdout, /proc/self/fd/N,
// the shell's ">(…)") writes to that descriptor. A target that is neither a regular file
// nor a folder (a device, a FIFO) is written in place, as it cannot be replaced; a folder
// is refused. Every failure names the file as given and the reason in German.
TWriteResult WriteFileSafely(const QString& path, const QByteArray& contents);

// Writes contents to the open file descriptor to the end, through every partial write and
// waiting where a descriptor that does not block is full;
// what stands in the failure is "<what> kann nicht geschrieben werden: <reason>".
TWriteResult WriteToDescriptor(int descriptor, const QByteArray& contents, const QString& what);
