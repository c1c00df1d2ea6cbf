#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// A character device node of the test's own, such as a null device (1, 3) or a full one
// (1, 7), so that a fault that replaced a device never touches the system's /dev. Only
// root may make one; false where it cannot be made.
inline bool MakeDeviceNode(const QString& path, unsigned major, unsigned minor) {
    return mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

inline constexpr unsigned kNullDevice[] = {1, 3};
inline constexpr unsigned kFullDevice[] = {1, 7};
