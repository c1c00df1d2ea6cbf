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

// Writes contents to the file at path through a temporary file in the same folder, which
// replaces the target by a rename only once it is completely written. A write that fails
// (no permission, a missing folder, a full disk) removes the temporary file, so it leaves
// the target as it was and nothing else behind.
TWriteResult WriteFileSafely(const QString& path, const QByteArray& contents);
