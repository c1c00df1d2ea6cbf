#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Writes contents to the file at path through a temporary file in the same folder, which
// replaces the target by a rename only once it is completely written. A write that fails
// (no permission, a missing folder, a full disk) removes the temporary file, so it leaves
// the target as it was and nothing else behind. Returns nothing on success, else a German
// text of the failure, one sentence without the closing full stop.
std::optional<QString> WriteFileSafely(const QString& path, const QByteArray& contents);
