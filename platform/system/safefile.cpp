#include "platform/system/safefile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/systemerror.h"

namespace {

// Longer chains of links are refused, as the system refuses them.
constexpr int kMaxLinks = 40;

QString Reason(int error) {
    return QString::fromStdString(SystemErrorText(error));
}

TWriteResult Failure(const char* what, const QString& path, int error) {
    return TWriteResult::Failed(QString::fromUtf8(what).arg(QDir::toNativeSeparators(path), Reason(error)));
}

const char kCannotCreate[] = "Die Datei „%1“ kann nicht angelegt werden: %2";
const char kCannotWrite[] = "Die Datei „%1“ kann nicht geschrieben werden: %2";
const char kCannotSave[] = "Die Datei „%1“ kann nicht gespeichert werden: %2";

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that path names once every symbolic link on its last part is followed; a
// relative link counts from the folder of the link. Errno where a link cannot be read.
int FollowLinks(std::string& path) {
    for (int links = 0;; ++links) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return 0;
        if (links == kMaxLinks)
            return ELOOP;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return errno;
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
    }
}

// Writes all of contents, through partial writes and interruptions; errno or 0.
int WriteAll(int descriptor, const QByteArray& contents) {
    const char* data = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t written = write(descriptor, data, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        data += written;
        left -= written;
    }
    return 0;
}

int CloseChecked(int descriptor) {
    // After close, the descriptor is gone whatever it returned; EINTR is not retried.
    return close(descriptor) == 0 || errno == EINTR ? 0 : errno;
}

// A device or FIFO cannot be replaced, only written.
TWriteResult WriteInPlace(const QString& path, const std::string& target, const QByteArray& contents) {
    const int descriptor = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return Failure(kCannotCreate, path, errno);
    int error = WriteAll(descriptor, contents);
    // Syncing means nothing to most devices; they say so with EINVAL.
    if (error == 0 && fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        error = errno;
    const int closed = CloseChecked(descriptor);
    if (error == 0)
        error = closed;
    if (error != 0)
        return Failure(kCannotWrite, path, error);
    return TWriteResult::Written();
}

// The permissions of a new file: those of the file it replaces, or those the umask leaves.
mode_t NewFileMode(const struct stat* replaced) {
    if (replaced != nullptr)
        return replaced->st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

TWriteResult ReplaceFile(const QString& path, const std::string& target, const struct stat* replaced,
                         const QByteArray& contents) {
    std::string temporary = FolderOf(target) + "/." + NameOf(target) + ".XXXXXX";
    // mkostemp creates the file with O_EXCL under a name no other file has.
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return Failure(kCannotCreate, path, errno);
    int error = 0;
    if (fchmod(descriptor, NewFileMode(replaced)) != 0)
        error = errno;
    if (error == 0 && replaced != nullptr &&
        (replaced->st_uid != geteuid() || replaced->st_gid != getegid())) {
        // Only the owner's group can be kept by someone else, and only root keeps the
        // owner; the replaced file's owner is worth keeping, not worth failing for.
        [[maybe_unused]] const bool kept = fchown(descriptor, replaced->st_uid, replaced->st_gid) == 0 ||
                                           fchown(descriptor, static_cast<uid_t>(-1), replaced->st_gid) == 0;
    }
    if (error == 0)
        error = WriteAll(descriptor, contents);
    if (error == 0 && fsync(descriptor) != 0)
        error = errno;
    const int closed = CloseChecked(descriptor);
    if (error == 0)
        error = closed;
    if (error != 0) {
        unlink(temporary.c_str());
        return Failure(kCannotWrite, path, error);
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        unlink(temporary.c_str());
        return Failure(kCannotSave, path, error);
    }
    // The rename itself reaches the disk with the folder; a folder that cannot be synced
    // leaves the file written all the same.
    if (const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return TWriteResult::Written();
}

}  // namespace

TWriteResult WriteFileSafely(const QString& path, const QByteArray& contents) {
    if (path.isEmpty())
        return Failure(kCannotCreate, path, ENOENT);
    std::string target = QFile::encodeName(path).toStdString();
    if (const int error = FollowLinks(target); error != 0)
        return Failure(kCannotCreate, path, error);
    struct stat status {};
    if (stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return Failure(kCannotCreate, path, errno);
        return ReplaceFile(path, target, nullptr, contents);
    }
    if (S_ISDIR(status.st_mode))
        return Failure(kCannotCreate, path, EISDIR);
    if (!S_ISREG(status.st_mode))
        return WriteInPlace(path, target, contents);
    // A file its owner has write-protected is not replaced behind that protection, though
    // the folder would allow the rename.
    if (access(target.c_str(), W_OK) != 0)
        return Failure(kCannotWrite, path, errno);
    return ReplaceFile(path, target, &status, contents);
}

TWriteResult WriteToDescriptor(int descriptor, const QByteArray& contents, const QString& what) {
    int error = WriteAll(descriptor, contents);
    // A pipe or terminal cannot be synced; a file behind the descriptor is synced, so that
    // a full disk shows here and not later.
    if (error == 0 && fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        error = errno;
    if (error != 0)
        return TWriteResult::Failed(
            QStringLiteral("%1 kann nicht geschrieben werden: %2").arg(what, Reason(error)));
    return TWriteResult::Written();
}
