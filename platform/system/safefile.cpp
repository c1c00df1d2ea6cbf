#include "platform/system/safefile.h"

#include <QDir>
#include <QSaveFile>

namespace {

TWriteResult Failure(const char* what, const QString& path, const QFileDevice& file) {
    QString reason = file.errorString();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    return TWriteResult::Failed(QString::fromUtf8(what).arg(QDir::toNativeSeparators(path), reason));
}

}  // namespace

TWriteResult WriteFileSafely(const QString& path, const QByteArray& contents) {
    QSaveFile file(path);
    // Never write into the target itself, even where no temporary file can be made beside
    // it: a failure would then leave it half-written.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return Failure("Die Datei „%1“ kann nicht angelegt werden: %2", path, file);
    if (file.write(contents) != contents.size()) {
        const TWriteResult failure = Failure("Die Datei „%1“ kann nicht geschrieben werden: %2", path, file);
        file.cancelWriting();
        return failure;
    }
    if (!file.commit())
        return Failure("Die Datei „%1“ kann nicht gespeichert werden: %2", path, file);
    return TWriteResult::Written();
}
