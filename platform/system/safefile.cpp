#include "platform/system/safefile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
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
const char kLeftIncomplete[] =
    "Die Datei „%1“ wurde an Ort und Stelle überschrieben und ist möglicherweise unvollständig: %2";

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

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool InProcFileSystem(const std::string& folder) {
    struct statfs system {};
    return statfs(folder.c_str(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

// The descriptor of this process that a link in /proc names (/proc/self/fd/1, reached
// from /dev/stdout or /dev/fd/63 as the shell's ">(…)" passes it), or -1. Such a link reads
// as "pipe:[N]" or "socket:[N]", which is no path: the descriptor itself is written.
int OwnDescriptorOf(const std::string& link) {
    if (!InProcFileSystem(FolderOf(link)))
        return -1;
    struct stat folder {};
    struct stat own {};
    if (stat(FolderOf(link).c_str(), &folder) != 0)
        return -1;
    const bool ours = (stat("/proc/self/fd", &own) == 0 && SameFile(folder, own)) ||
                      (stat("/proc/thread-self/fd", &own) == 0 && SameFile(folder, own));
    const std::string name = NameOf(link);
    if (!ours || name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    const int descriptor = std::stoi(name);
    return fcntl(descriptor, F_GETFD) == -1 ? -1 : descriptor;
}

// The file that path names once every symbolic link on its last part is followed; a
// relative link counts from the folder of the link. A link to one of this process's open
// descriptors ends the search with that descriptor. Errno where a link cannot be read.
int FollowLinks(std::string& path, int& ownDescriptor) {
    for (int links = 0;; ++links) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return 0;
        if ((ownDescriptor = OwnDescriptorOf(path)) >= 0)
            return 0;
        if (links == kMaxLinks)
            return ELOOP;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return errno;
        target.resize(static_cast<std::size_t>(length));
        // Another process's pipe or socket in /proc ("pipe:[N]") is no path; opening the
        // link itself reaches it.
        if (!target.starts_with('/') && target.find(':') != std::string::npos &&
            InProcFileSystem(FolderOf(path)))
            return 0;
        path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
    }
}

// Waits until a descriptor opened without blocking (a standard output some other program
// set so) takes data again.
int AwaitWritable(int descriptor) {
    pollfd waiting{descriptor, POLLOUT, 0};
    while (poll(&waiting, 1, -1) < 0) {
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// Writes all of contents, through partial writes, interruptions and a descriptor that
// does not block; errno or 0.
int WriteAll(int descriptor, const QByteArray& contents) {
    const char* data = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t written = write(descriptor, data, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (const int error = AwaitWritable(descriptor); error != 0)
                    return error;
                continue;
            }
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

// Writes and syncs an open descriptor; a pipe or terminal cannot be synced, a file behind
// the descriptor is, so that a full disk shows here and not later.
int WriteAndSync(int descriptor, const QByteArray& contents) {
    int error = WriteAll(descriptor, contents);
    if (error == 0 && fsync(descriptor) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        error = errno;
    return error;
}

// A device or FIFO cannot be replaced, only written.
TWriteResult WriteSpecialFile(const QString& path, const std::string& target, const QByteArray& contents) {
    const int descriptor = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return Failure(kCannotCreate, path, errno);
    int error = WriteAndSync(descriptor, contents);
    const int closed = CloseChecked(descriptor);
    if (error == 0)
        error = closed;
    if (error != 0)
        return Failure(kCannotWrite, path, error);
    return TWriteResult::Written();
}

// Overwrites a regular file where it stands, keeping its inode with its links, owner,
// permissions and extended attributes, as a plain write does. Room for all of contents
// is taken before the first byte changes, so that a full disk or the file size limit
// refuses the write with the old file untouched; only an error of the device itself
// leaves it cut short, and the failure says so.
TWriteResult OverwriteInPlace(const QString& path, const std::string& target, const QByteArray& contents) {
    const int descriptor = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return Failure(kCannotWrite, path, errno);
    const auto size = static_cast<off_t>(contents.size());
    int error = 0;
    if (rlimit limit{}; getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
                        static_cast<rlim_t>(size) > limit.rlim_cur)
        error = EFBIG;
    // A file system that cannot reserve room is written all the same.
    if (error == 0 && size > 0 && fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
        error = errno;
    if (error != 0) {
        close(descriptor);
        return Failure(kCannotWrite, path, error);
    }
    error = WriteAll(descriptor, contents);
    if (error == 0 && ftruncate(descriptor, size) != 0)
        error = errno;
    if (error == 0 && fsync(descriptor) != 0)
        error = errno;
    const int closed = CloseChecked(descriptor);
    if (error == 0)
        error = closed;
    if (error != 0)
        return Failure(kLeftIncomplete, path, error);
    return TWriteResult::Written();
}

// A temporary file is named ".NAME.stabplot-XXXXXX" beside its target, the name cut
// where the whole would be too long for the folder. The writing process holds a lock on
// it as long as it lives; one that nobody holds is the leftover of a process that was
// killed outright, and the next write to the folder removes it.
constexpr std::string_view kTemporaryMark = ".stabplot-";
constexpr std::size_t kRandomLength = 6;

bool IsTemporaryName(std::string_view name) {
    if (name.size() < 2 + kTemporaryMark.size() + kRandomLength || !name.starts_with('.'))
        return false;
    const std::string_view random = name.substr(name.size() - kRandomLength);
    return name.substr(name.size() - kRandomLength - kTemporaryMark.size(), kTemporaryMark.size()) ==
               kTemporaryMark &&
           random.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") ==
               std::string_view::npos;
}

std::string TemporaryTemplate(const std::string& target) {
    const std::string folder = FolderOf(target);
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t nameMax = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
    const std::size_t frame = 1 + kTemporaryMark.size() + kRandomLength;
    const std::size_t room = nameMax > frame ? nameMax - frame : 1;
    std::string name = NameOf(target);
    if (name.size() > room) {
        std::size_t cut = room;
        // Not inside a character of several bytes.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return folder + "/." + name + std::string(kTemporaryMark) + std::string(kRandomLength, 'X');
}

// Removes the leftovers of killed writers in folder: regular files of this user under the
// temporary name that no living writer holds.
void RemoveLeftovers(const std::string& folder) {
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr)
        return;
    const int folderDescriptor = dirfd(entries);
    while (const dirent* entry = readdir(entries)) {
        if (!IsTemporaryName(entry->d_name))
            continue;
        const int descriptor = openat(folderDescriptor, entry->d_name,
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        if (fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
            flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(folderDescriptor, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(opened, named))
            unlinkat(folderDescriptor, entry->d_name, 0);
        close(descriptor);
    }
    closedir(entries);
}

// The temporary files being written, for the signal handler; a fixed number of slots, so
// that the handler touches nothing but these.
struct TTemporarySlot {
    std::atomic<bool> taken{false};
    std::atomic<bool> armed{false};
    char path[PATH_MAX] = {};
};
constexpr int kSlots = 8;
TTemporarySlot temporarySlots[kSlots];

// The signals that end a program by default and that a user or the system sends while it
// writes: an interrupt, a termination, a hang-up, the file size limit.
constexpr int kCleanedSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGXFSZ};

void RemoveTemporariesAndDie(int signal) {
    for (TTemporarySlot& slot : temporarySlots) {
        if (slot.armed.load())
            unlink(slot.path);
    }
    // SA_RESETHAND has given the signal its default action back; raised again, it ends the
    // program once the handler returns, as it would have without the handler.
    raise(signal);
}

// Removes the temporary files when one of those signals ends the program, for as long as
// any write is at work. A signal that has a handler of its own or is ignored is left so.
class TSignalCleanup {
public:
    TSignalCleanup() {
        const std::lock_guard lock(mutex_);
        if (users_++ > 0)
            return;
        for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i) {
            struct sigaction old {};
            installed_[i] = false;
            if (sigaction(kCleanedSignals[i], nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
                old.sa_handler != SIG_DFL)
                continue;
            struct sigaction cleanup {};
            cleanup.sa_handler = RemoveTemporariesAndDie;
            cleanup.sa_flags = SA_RESETHAND;
            sigemptyset(&cleanup.sa_mask);
            for (const int signal : kCleanedSignals)
                sigaddset(&cleanup.sa_mask, signal);
            installed_[i] = sigaction(kCleanedSignals[i], &cleanup, nullptr) == 0;
        }
    }
    ~TSignalCleanup() {
        const std::lock_guard lock(mutex_);
        if (--users_ > 0)
            return;
        for (std::size_t i = 0; i < std::size(kCleanedSignals); ++i) {
            if (installed_[i])
                signal(kCleanedSignals[i], SIG_DFL);
        }
    }
    TSignalCleanup(const TSignalCleanup&) = delete;
    TSignalCleanup& operator=(const TSignalCleanup&) = delete;

private:
    static inline std::mutex mutex_;
    static inline int users_ = 0;
    static inline bool installed_[std::size(kCleanedSignals)] = {};
};

// Holds the signals back while a temporary file is made and entered in its slot, so that
// none can come between.
class TSignalsHeld {
public:
    TSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kCleanedSignals)
            sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~TSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    TSignalsHeld(const TSignalsHeld&) = delete;
    TSignalsHeld& operator=(const TSignalsHeld&) = delete;

private:
    sigset_t before_{};
};

// A temporary file beside its target, open, locked and entered for the signal handler;
// removed when it is destroyed unless it was renamed.
class TTemporaryFile {
public:
    explicit TTemporaryFile(const std::string& target) {
        const TSignalsHeld held;
        for (int attempt = 0; attempt < 3 && descriptor_ < 0; ++attempt) {
            path_ = TemporaryTemplate(target);
            // mkostemp creates the file with O_EXCL under a name no other file has.
            descriptor_ = mkostemp(path_.data(), O_CLOEXEC);
            if (descriptor_ < 0) {
                error_ = errno;
                return;
            }
            // Another writer can take the file for a leftover in the moment before the
            // lock and remove it; then a new one is made.
            flock(descriptor_, LOCK_EX);
            struct stat opened {};
            struct stat named {};
            if (fstat(descriptor_, &opened) != 0 || stat(path_.c_str(), &named) != 0 ||
                !SameFile(opened, named)) {
                close(descriptor_);
                descriptor_ = -1;
                error_ = EEXIST;
            }
        }
        if (descriptor_ < 0 || path_.size() >= PATH_MAX)
            return;
        for (TTemporarySlot& slot : temporarySlots) {
            if (!slot.taken.exchange(true)) {
                std::memcpy(slot.path, path_.c_str(), path_.size() + 1);
                slot.armed.store(true);
                slot_ = &slot;
                break;
            }
        }
    }
    ~TTemporaryFile() {
        if (descriptor_ >= 0) {
            if (!renamed_)
                unlink(path_.c_str());
            // The data reached the disk with fsync; closing reports nothing more.
            close(descriptor_);
        }
        if (slot_ != nullptr) {
            slot_->armed.store(false);
            slot_->taken.store(false);
        }
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    int Descriptor() const { return descriptor_; }
    int Error() const { return error_; }
    // Errno of the rename over target, or 0.
    int RenameTo(const std::string& target) {
        if (rename(path_.c_str(), target.c_str()) != 0)
            return errno;
        renamed_ = true;
        return 0;
    }

private:
    std::string path_;
    int descriptor_ = -1;
    int error_ = 0;
    bool renamed_ = false;
    TTemporarySlot* slot_ = nullptr;
};

// The names of the extended attributes that list (listxattr or flistxattr) gives; false
// where they cannot be read.
template <typename List>
bool AttributeNames(const List& list, std::vector<std::string>& names) {
    const ssize_t size = list(nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP;
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    const ssize_t got = list(buffer.data(), buffer.size() - 1);
    if (got < 0)
        return false;
    for (ssize_t at = 0; at < got;) {
        names.emplace_back(buffer.data() + at);
        at += static_cast<ssize_t>(names.back().size()) + 1;
    }
    return true;
}

// Gives the new file the extended attributes of the one it replaces, its access control
// list among them, and none it lacks (such as a list a folder's default gave it). False
// where one cannot be kept.
bool CopyAttributes(const std::string& replaced, int descriptor) {
    std::vector<std::string> kept, present;
    if (!AttributeNames([&](char* list, std::size_t size) { return listxattr(replaced.c_str(), list, size); },
                        kept) ||
        !AttributeNames([&](char* list, std::size_t size) { return flistxattr(descriptor, list, size); },
                        present))
        return false;
    for (const std::string& name : present) {
        if (std::find(kept.begin(), kept.end(), name) == kept.end() &&
            fremovexattr(descriptor, name.c_str()) != 0)
            return false;
    }
    for (const std::string& name : kept) {
        const ssize_t size = getxattr(replaced.c_str(), name.c_str(), nullptr, 0);
        if (size < 0)
            return false;
        std::vector<char> value(static_cast<std::size_t>(size) + 1);
        const ssize_t got = getxattr(replaced.c_str(), name.c_str(), value.data(), value.size() - 1);
        if (got < 0 ||
            fsetxattr(descriptor, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) != 0)
            return false;
    }
    return true;
}

// The permissions of a new file: those the umask leaves.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Gives the new file the owner, group, permissions and extended attributes of the file it
// replaces; false where one of them cannot be kept.
bool KeepAttributes(int descriptor, const std::string& target, const struct stat& replaced) {
    struct stat made {};
    if (fstat(descriptor, &made) != 0)
        return false;
    if ((made.st_uid != replaced.st_uid || made.st_gid != replaced.st_gid) &&
        fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0)
        return false;
    return fchmod(descriptor, replaced.st_mode & 07777) == 0 && CopyAttributes(target, descriptor);
}

// Writes through a temporary file renamed over the target. Where renaming is impossible
// (a folder the user cannot write to, another user's file in a sticky folder, a file
// mounted on its own) or would lose the replaced file's owner or attributes, the file is
// overwritten in place instead.
TWriteResult ReplaceFile(const QString& path, const std::string& target, const struct stat* replaced,
                         const QByteArray& contents) {
    RemoveLeftovers(FolderOf(target));
    const TSignalCleanup cleanup;
    bool inPlace = false;
    {
        TTemporaryFile temporary(target);
        const int descriptor = temporary.Descriptor();
        if (descriptor < 0) {
            const int error = temporary.Error();
            if (replaced == nullptr || (error != EACCES && error != EPERM))
                return Failure(kCannotCreate, path, error);
            inPlace = true;
        } else if (replaced == nullptr) {
            if (fchmod(descriptor, NewFileMode()) != 0)
                return Failure(kCannotCreate, path, errno);
        } else {
            inPlace = !KeepAttributes(descriptor, target, *replaced);
        }
        if (!inPlace) {
            int error = WriteAll(descriptor, contents);
            if (error == 0 && fsync(descriptor) != 0)
                error = errno;
            if (error != 0)
                return Failure(kCannotWrite, path, error);
            error = temporary.RenameTo(target);
            const bool renameImpossible =
                error == EPERM || error == EACCES || error == EBUSY || error == EXDEV;
            if (error != 0 && (replaced == nullptr || !renameImpossible))
                return Failure(kCannotSave, path, error);
            inPlace = error != 0;
        }
    }  // the temporary file is gone here, before the target is overwritten in place
    if (inPlace)
        return OverwriteInPlace(path, target, contents);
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
    int ownDescriptor = -1;
    if (const int error = FollowLinks(target, ownDescriptor); error != 0)
        return Failure(kCannotCreate, path, error);
    if (ownDescriptor >= 0) {
        if (const int error = WriteAndSync(ownDescriptor, contents); error != 0)
            return Failure(kCannotWrite, path, error);
        return TWriteResult::Written();
    }
    struct stat status {};
    if (stat(target.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return Failure(kCannotCreate, path, errno);
        return ReplaceFile(path, target, nullptr, contents);
    }
    if (S_ISDIR(status.st_mode))
        return Failure(kCannotCreate, path, EISDIR);
    if (!S_ISREG(status.st_mode))
        return WriteSpecialFile(path, target, contents);
    // A file its owner has write-protected is not replaced behind that protection, though
    // the folder would allow the rename.
    if (access(target.c_str(), W_OK) != 0)
        return Failure(kCannotWrite, path, errno);
    // Renaming would split a file of several names (hard links) from its other names.
    if (status.st_nlink > 1)
        return OverwriteInPlace(path, target, contents);
    return ReplaceFile(path, target, &status, contents);
}

TWriteResult WriteToDescriptor(int descriptor, const QByteArray& contents, const QString& what) {
    if (const int error = WriteAndSync(descriptor, contents); error != 0)
        return TWriteResult::Failed(
            QStringLiteral("%1 kann nicht geschrieben werden: %2").arg(what, Reason(error)));
    return TWriteResult::Written();
}
