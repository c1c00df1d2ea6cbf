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
// through a new temporary file in the same folder, written to the end, synced to the disk
// and only then renamed over the target; a write that fails at any step (no permission, a
// missing folder, a full disk, a file size limit) removes the temporary file and leaves
// the target exactly as it was. A symbolic link is followed: the file it finally points
// to is replaced, and the link stays. A target that is neither a regular file nor a
// folder (a device, a FIFO) is written in place, as it cannot be replaced; a folder is
// refused. Every failure names the file as given and the reason in German.
TWriteResult WriteFileSafely(const QString& path, const QByteArray& contents);

// Writes contents to the open file descriptor to the end, through every partial write;
// what stands in the failure is "<what> kann nicht geschrieben werden: <reason>".
TWriteResult WriteToDescriptor(int descriptor, const QByteArray& contents, const QString& what);
