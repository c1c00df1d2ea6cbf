/*
 * Reads the picture at path with the format named by its lowercased suffix.
 */
#include "platform/window/formpicture.h"

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QString>

QPixmap FormPicture(const char* path) {
    const QString name = QString::fromUtf8(path);
    QImageReader reader(name, QFileInfo(name).suffix().toLower().toLatin1());
    // A suffix that does not match the contents gives a null pixmap.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
