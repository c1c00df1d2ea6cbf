#include "platform/system/safefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "tests/support/devicenode.h"
#include "tests/support/filesizelimit.h"

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void WriteFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(contents), contents.size());
}

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

class SafeFileTest : public ::testing::Test {
protected:
    QTemporaryDir folder_;
    QString Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
};

}  // namespace

TEST_F(SafeFileTest, WritesANewFileAndReplacesAnOldOne) {
    ASSERT_TRUE(folder_.isValid());
    EXPECT_TRUE(WriteFileSafely(Path("chart.png"), "first").Succeeded());
    EXPECT_EQ(Contents(Path("chart.png")), "first");
    EXPECT_TRUE(WriteFileSafely(Path("chart.png"), "second, longer").Succeeded());
    EXPECT_EQ(Contents(Path("chart.png")), "second, longer");
    EXPECT_EQ(Entries(folder_.path()), QStringList{"chart.png"});  // no temporary file is left
}

// Tests run as root, where missing permissions stop no write; a folder that is in truth a
// regular file, or a target that is a folder, refuses the write for any user.
TEST_F(SafeFileTest, AFailedWriteLeavesNothingBehind) {
    ASSERT_TRUE(folder_.isValid());
    WriteFile(Path("plain"), "a file, not a folder");
    const TWriteResult intoFile = WriteFileSafely(Path("plain/chart.png"), "picture");
    ASSERT_FALSE(intoFile.Succeeded());
    EXPECT_TRUE(intoFile.Failure().startsWith(QStringLiteral("Die Datei „%1“ kann nicht angelegt werden: ")
                                                  .arg(QDir::toNativeSeparators(Path("plain/chart.png")))))
        << intoFile.Failure().toStdString();
    EXPECT_FALSE(intoFile.Failure().endsWith('.'));
    EXPECT_EQ(Contents(Path("plain")), "a file, not a folder");

    const TWriteResult missing = WriteFileSafely(Path("missing/chart.png"), "picture");
    ASSERT_FALSE(missing.Succeeded());
    EXPECT_TRUE(missing.Failure().contains(QStringLiteral("kann nicht angelegt werden")))
        << missing.Failure().toStdString();

    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder"));
    WriteFile(Path("folder/inside"), "kept");
    const TWriteResult ontoFolder = WriteFileSafely(Path("folder"), "picture");
    ASSERT_FALSE(ontoFolder.Succeeded());
    EXPECT_EQ(Entries(Path("folder")), QStringList{"inside"});
    EXPECT_EQ(Contents(Path("folder/inside")), "kept");

    EXPECT_EQ(Entries(folder_.path()), (QStringList{"folder", "plain"}));
}

// Past a file size limit every write fails with EFBIG, as on a full disk: the whole write
// fails with the reason, the old file stays exactly as it was and no temporary file is left.
TEST_F(SafeFileTest, AWriteCutShortKeepsTheOldFile) {
    ASSERT_TRUE(folder_.isValid());
    const QByteArray old(3000, 'o');
    WriteFile(Path("chart.png"), old);
    const std::string failure = InChildWithFileSizeLimit(1024, [&] {
        const TWriteResult written = WriteFileSafely(Path("chart.png"), QByteArray(5000, 'n'));
        return written.Succeeded() ? std::string("written") : written.Failure().toStdString();
    });
    EXPECT_EQ(failure, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: Datei zu groß")
                           .arg(QDir::toNativeSeparators(Path("chart.png")))
                           .toStdString());
    EXPECT_EQ(Contents(Path("chart.png")), old);
    EXPECT_EQ(Entries(folder_.path()), QStringList{"chart.png"});
}

TEST_F(SafeFileTest, ReasonsInGerman) {
    ASSERT_TRUE(folder_.isValid());
    WriteFile(Path("plain"), "a file, not a folder");
    ASSERT_TRUE(QDir(folder_.path()).mkdir("folder"));
    struct Case {
        const char* name;
        QString path;
        const char* failure;
    };
    const Case cases[] = {
        {"missing folder", Path("missing/chart.png"),
         "kann nicht angelegt werden: Datei oder Verzeichnis nicht gefunden"},
        {"file as folder", Path("plain/chart.png"), "kann nicht angelegt werden: Ist kein Verzeichnis"},
        {"folder as file", Path("folder"), "kann nicht angelegt werden: Ist ein Verzeichnis"},
        {"name too long", Path(std::string(300, 'x').c_str()),
         "kann nicht angelegt werden: Der Dateiname ist zu lang"},
    };
    for (const Case& c : cases) {
        const TWriteResult written = WriteFileSafely(c.path, "picture");
        ASSERT_FALSE(written.Succeeded()) << c.name;
        EXPECT_EQ(written.Failure(), QStringLiteral("Die Datei „%1“ %2")
                                         .arg(QDir::toNativeSeparators(c.path), QString::fromUtf8(c.failure)))
            << c.name;
    }
    EXPECT_EQ(Entries(folder_.path()), (QStringList{"folder", "plain"}));
    // A full device, written in place: the disk's being full is the reason.
    if (MakeDeviceNode(Path("full"), kFullDevice[0], kFullDevice[1])) {
        const TWriteResult full = WriteFileSafely(Path("full"), "picture");
        EXPECT_EQ(full.Failure(),
                  QStringLiteral(
                      "Die Datei „%1“ kann nicht geschrieben werden: Kein Speicherplatz mehr auf dem Gerät")
                      .arg(Path("full")));
        struct stat node {};
        ASSERT_EQ(lstat(QFile::encodeName(Path("full")).constData(), &node), 0);
        EXPECT_TRUE(S_ISCHR(node.st_mode));
    }
}

// A link is followed and stays a link; the file it points to, in another folder, is
// replaced with its permissions kept.
TEST_F(SafeFileTest, ALinkStaysALink) {
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(QDir(folder_.path()).mkdir("real"));
    WriteFile(Path("real/chart.png"), "old");
    ASSERT_EQ(chmod(QFile::encodeName(Path("real/chart.png")).constData(), 0640), 0);
    ASSERT_EQ(symlink("real/chart.png", QFile::encodeName(Path("link.png")).constData()), 0);
    ASSERT_TRUE(WriteFileSafely(Path("link.png"), "new").Succeeded());
    EXPECT_TRUE(QFileInfo(Path("link.png")).isSymLink());
    EXPECT_EQ(Contents(Path("real/chart.png")), "new");
    struct stat replaced {};
    ASSERT_EQ(stat(QFile::encodeName(Path("real/chart.png")).constData(), &replaced), 0);
    EXPECT_EQ(replaced.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(folder_.path()), (QStringList{"link.png", "real"}));
    EXPECT_EQ(Entries(Path("real")), QStringList{"chart.png"});
}

// A device or a FIFO is written in place, never replaced by a regular file.
TEST_F(SafeFileTest, SpecialFilesAreWrittenInPlace) {
    ASSERT_TRUE(folder_.isValid());
    QStringList made{"f.png"};
    if (MakeDeviceNode(Path("null"), kNullDevice[0], kNullDevice[1])) {
        ASSERT_EQ(symlink("null", QFile::encodeName(Path("null.png")).constData()), 0);
        EXPECT_TRUE(WriteFileSafely(Path("null.png"), "picture").Succeeded());
        EXPECT_TRUE(QFileInfo(Path("null.png")).isSymLink());
        struct stat device {};
        ASSERT_EQ(lstat(QFile::encodeName(Path("null")).constData(), &device), 0);
        EXPECT_TRUE(S_ISCHR(device.st_mode));
        made << "null"
             << "null.png";
    }

    const QByteArray fifo = QFile::encodeName(Path("f.png"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    // A reader that is already there lets the writer open the FIFO without waiting.
    const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(WriteFileSafely(Path("f.png"), "through the pipe").Succeeded());
    char buffer[64] = {};
    EXPECT_EQ(read(reader, buffer, sizeof buffer), 16);
    EXPECT_STREQ(buffer, "through the pipe");
    close(reader);
    struct stat node {};
    ASSERT_EQ(lstat(fifo.constData(), &node), 0);
    EXPECT_TRUE(S_ISFIFO(node.st_mode));
    made.sort();
    EXPECT_EQ(Entries(folder_.path()), made);
}

namespace {

// Runs work as a user without root's privileges: where the tests run as root, in a forked
// child that has become the user "nobody"; returns what work returned.
std::string AsPlainUser(const std::function<std::string()>& work) {
    if (geteuid() != 0)
        return work();
    return InChildWithFileSizeLimit(RLIM_INFINITY, [&]() -> std::string {
        if (setgid(65534) != 0 || setuid(65534) != 0)
            return "cannot drop root's privileges";
        return work();
    });
}

}  // namespace

// Missing permissions refuse the write, with the German reason: a folder the user may not
// write into, and a write-protected file in a folder that would allow replacing it.
TEST_F(SafeFileTest, NoPermission) {
    ASSERT_TRUE(folder_.isValid());
    const QByteArray folder = QFile::encodeName(folder_.path());
    ASSERT_EQ(chmod(folder.constData(), 0755), 0);
    const auto write = [](const QString& path) {
        return [path] {
            const TWriteResult written = WriteFileSafely(path, "picture");
            return written.Succeeded() ? std::string("written") : written.Failure().toStdString();
        };
    };
    if (geteuid() == 0) {
        EXPECT_EQ(AsPlainUser(write(Path("new.png"))),
                  QStringLiteral("Die Datei „%1“ kann nicht angelegt werden: Keine Berechtigung")
                      .arg(Path("new.png"))
                      .toStdString());
    }
    ASSERT_EQ(chmod(folder.constData(), 0777), 0);
    WriteFile(Path("protected.png"), "kept");
    ASSERT_EQ(chmod(QFile::encodeName(Path("protected.png")).constData(), 0444), 0);
    EXPECT_EQ(AsPlainUser(write(Path("protected.png"))),
              QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: Keine Berechtigung")
                  .arg(Path("protected.png"))
                  .toStdString());
    EXPECT_EQ(Contents(Path("protected.png")), "kept");
    EXPECT_EQ(Entries(folder_.path()), QStringList{"protected.png"});
    ASSERT_EQ(chmod(folder.constData(), 0700), 0);
}

// A link to one of the process's own descriptors is written through that descriptor, as
// the shell's "-o /dev/stdout" or "-o >(…)" mean, also where it is a pipe, whose link
// reads "pipe:[N]" and names no file.
TEST_F(SafeFileTest, ALinkToAnOwnDescriptorWritesToIt) {
    ASSERT_TRUE(folder_.isValid());
    int channel[2];
    // A reader that does not wait, so that nothing written fails the test at once.
    ASSERT_EQ(pipe2(channel, O_NONBLOCK), 0);
    const QString number = QString::number(channel[1]);
    ASSERT_EQ(symlink(QFile::encodeName("/dev/fd/" + number).constData(),
                      QFile::encodeName(Path("out")).constData()),
              0);
    for (const QString& path : {"/proc/self/fd/" + number, "/dev/fd/" + number, Path("out")}) {
        const TWriteResult written = WriteFileSafely(path, "picture");
        EXPECT_TRUE(written.Succeeded()) << written.Failure().toStdString();
        char buffer[16] = {};
        EXPECT_EQ(read(channel[0], buffer, sizeof buffer), 7) << path.toStdString();
        EXPECT_STREQ(buffer, "picture");
    }
    close(channel[0]);
    close(channel[1]);
    EXPECT_EQ(Entries(folder_.path()), QStringList{"out"});
}

// Every name the folder takes can be written: the temporary name is cut to fit.
TEST_F(SafeFileTest, NamesUpToTheLongestTheFolderTakes) {
    ASSERT_TRUE(folder_.isValid());
    std::string umlauts = "x";  // 1 + 127 times "ä" of two bytes: 255 bytes
    for (int i = 0; i < 127; ++i)
        umlauts += "ä";
    for (const std::string& written :
         {std::string(244, 'a'), std::string(250, 'b'), std::string(255, 'c'), umlauts}) {
        const QString path = folder_.filePath(QFile::decodeName(written.c_str()));
        const TWriteResult result = WriteFileSafely(path, "picture");
        EXPECT_TRUE(result.Succeeded()) << written.size() << ": " << result.Failure().toStdString();
        EXPECT_TRUE(WriteFileSafely(path, "replaced").Succeeded()) << written.size();
        EXPECT_EQ(Contents(path), "replaced") << written.size();
        EXPECT_EQ(Entries(folder_.path()).size(), 1);
        ASSERT_TRUE(QFile::remove(path));
    }
}

namespace {

// Runs work in a forked child and returns its wait status.
int StatusOfChild(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

}  // namespace

// A write past the file size limit, where SIGXFSZ keeps its default action, ends the
// program; the temporary file goes with it and the old file stays.
TEST_F(SafeFileTest, TheFileSizeSignalLeavesNoTemporaryFile) {
    ASSERT_TRUE(folder_.isValid());
    WriteFile(Path("chart.png"), "old");
    const int status = StatusOfChild([&] {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        WriteFileSafely(Path("chart.png"), QByteArray(5000, 'n'));
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(Contents(Path("chart.png")), "old");
    EXPECT_EQ(Entries(folder_.path()), QStringList{"chart.png"});
}

// A write removes the leftovers of writers killed outright in its folder: this user's
// regular files of the temporary name that no living writer holds, and nothing else.
TEST_F(SafeFileTest, TheNextWriteRemovesLeftovers) {
    ASSERT_TRUE(folder_.isValid());
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {".chart.png.stabplot-Ab12Cd", true},  {".other.svg.stabplot-zZ9900", true},
        {".held.png.stabplot-Xy12ab", false},  {".chart.png.X3fG7a", false},
        {"chart.png.stabplot-Ab12Cd", false},  {".chart.png.stabplot-Ab12C", false},
        {".chart.png.stabplot-Ab12C!", false}, {".nobody.png.stabplot-Qq12qq", geteuid() != 0},
    };
    QStringList kept{"chart.png"};
    for (const Case& c : cases) {
        WriteFile(Path(c.name), "left over");
        if (!c.removed)
            kept << QString::fromUtf8(c.name);
    }
    ASSERT_TRUE(QDir(folder_.path()).mkdir(".folder.stabplot-AAAAAA"));
    kept << ".folder.stabplot-AAAAAA";
    if (geteuid() == 0) {
        ASSERT_EQ(chown(QFile::encodeName(Path(".nobody.png.stabplot-Qq12qq")).constData(), 65534, 65534), 0);
    }
    // A writer at work holds its temporary file.
    const int held = open(QFile::encodeName(Path(".held.png.stabplot-Xy12ab")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_TRUE(WriteFileSafely(Path("chart.png"), "picture").Succeeded());
    close(held);
    kept.sort();
    QStringList entries = Entries(folder_.path());
    entries.sort();
    EXPECT_EQ(entries, kept);
}

// A file of several hard links is overwritten in place: every name shows the new
// contents; past the file size limit nothing of it changes.
TEST_F(SafeFileTest, HardLinksStayOneFile) {
    ASSERT_TRUE(folder_.isValid());
    WriteFile(Path("chart.png"), QByteArray(3000, 'o'));
    ASSERT_EQ(link(QFile::encodeName(Path("chart.png")).constData(),
                   QFile::encodeName(Path("copy.png")).constData()),
              0);
    ASSERT_TRUE(WriteFileSafely(Path("chart.png"), "new").Succeeded());
    EXPECT_EQ(Contents(Path("copy.png")), "new");
    struct stat first {};
    struct stat second {};
    ASSERT_EQ(stat(QFile::encodeName(Path("chart.png")).constData(), &first), 0);
    ASSERT_EQ(stat(QFile::encodeName(Path("copy.png")).constData(), &second), 0);
    EXPECT_EQ(first.st_ino, second.st_ino);
    EXPECT_EQ(first.st_nlink, 2u);

    const std::string failure = InChildWithFileSizeLimit(1024, [&] {
        const TWriteResult written = WriteFileSafely(Path("copy.png"), QByteArray(5000, 'n'));
        return written.Succeeded() ? std::string("written") : written.Failure().toStdString();
    });
    EXPECT_EQ(failure, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: Datei zu groß")
                           .arg(Path("copy.png"))
                           .toStdString());
    EXPECT_EQ(Contents(Path("chart.png")), "new");
    EXPECT_EQ(Entries(folder_.path()), (QStringList{"chart.png", "copy.png"}));
}

// A write of exactly the file size limit is allowed, one byte more is refused with the old
// file kept: for a file replaced through a temporary file, which the system itself limits,
// and for one overwritten in place (a second hard link), which checks the limit first.
TEST_F(SafeFileTest, TheFileSizeLimitAllowsExactlyItsSize) {
    ASSERT_TRUE(folder_.isValid());
    constexpr int kLimit = 1024;
    struct Case {
        bool hardLinked;
        int size;
        bool written;
    };
    for (const Case& c : {Case{false, kLimit, true}, Case{false, kLimit + 1, false}, Case{true, kLimit, true},
                          Case{true, kLimit + 1, false}}) {
        SCOPED_TRACE(std::to_string(c.size) + (c.hardLinked ? " in place" : " replaced"));
        QFile::remove(Path("copy.png"));
        WriteFile(Path("chart.png"), "old");
        if (c.hardLinked) {
            ASSERT_EQ(link(QFile::encodeName(Path("chart.png")).constData(),
                           QFile::encodeName(Path("copy.png")).constData()),
                      0);
        }
        const QByteArray contents(c.size, 'n');
        const std::string failure = InChildWithFileSizeLimit(kLimit, [&] {
            const TWriteResult written = WriteFileSafely(Path("chart.png"), contents);
            return written.Succeeded() ? std::string("written") : written.Failure().toStdString();
        });
        EXPECT_EQ(failure, c.written
                               ? std::string("written")
                               : QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: Datei zu groß")
                                     .arg(Path("chart.png"))
                                     .toStdString());
        EXPECT_EQ(Contents(Path("chart.png")), c.written ? contents : QByteArray("old"));
    }
}

namespace {

// Runs work in a forked child with a tmpfs of sizeBytes mounted on folder, in a mount
// namespace of its own (made as root, or inside a user namespace for another user), and
// returns the text work returned; "no tmpfs: <reason>" where the mount cannot be made.
std::string InChildWithTmpfs(const QString& folder, int sizeBytes, const std::function<std::string()>& work) {
    int channel[2];
    if (pipe(channel) != 0)
        return "no tmpfs: no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const auto answer = [&](const std::string& text) {
            const ssize_t written = write(channel[1], text.data(), text.size());
            _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
        };
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (unshare(CLONE_NEWNS) != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                answer(std::string("no tmpfs: no mount namespace (") + std::strerror(errno) + ")");
            const auto put = [](const char* file, const std::string& text) {
                const int descriptor = open(file, O_WRONLY);
                const bool ok = descriptor >= 0 && write(descriptor, text.data(), text.size()) ==
                                                       static_cast<ssize_t>(text.size());
                if (descriptor >= 0)
                    close(descriptor);
                return ok;
            };
            if (!put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !put("/proc/self/setgroups", "deny") ||
                !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                answer("no tmpfs: the user namespace cannot map this user");
        }
        const std::string options = "size=" + std::to_string(sizeBytes);
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.c_str()) != 0)
            answer(std::string("no tmpfs: mount refused (") + std::strerror(errno) + ")");
        answer(work());
    }
    close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child process failed";
    return text;
}

}  // namespace

// On a full disk an in-place write (a file of two hard links) is refused before its first
// byte, since room for all of it is taken first: the old contents stay whole. The test
// needs a small file system of its own to fill; as root, which CI is, it must get one.
TEST_F(SafeFileTest, AFullDiskRefusesAnInPlaceWriteBeforeItChangesTheFile) {
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(QDir(folder_.path()).mkdir("disk"));
    const QString chart = Path("disk/chart.png");
    const QByteArray old(8192, 'o');
    const std::string answer = InChildWithTmpfs(Path("disk"), 64 * 1024, [&]() -> std::string {
        WriteFile(chart, old);
        if (link(QFile::encodeName(chart).constData(),
                 QFile::encodeName(Path("disk/copy.png")).constData()) != 0)
            return "no link";
        // Fill the rest of the disk.
        const int filler = open(QFile::encodeName(Path("disk/filler")).constData(), O_WRONLY | O_CREAT, 0644);
        const QByteArray block(4096, 'f');
        while (write(filler, block.constData(), block.size()) > 0) {
        }
        close(filler);
        const TWriteResult written = WriteFileSafely(chart, QByteArray(16384, 'n'));
        return (written.Succeeded() ? std::string("written") : written.Failure().toStdString()) + "\n" +
               (Contents(Path("disk/copy.png")) == old ? "kept" : "changed");
    });
    if (answer.starts_with("no tmpfs")) {
        if (geteuid() == 0)
            FAIL() << "as root the test must mount its own file system: " << answer;
        GTEST_SKIP() << "not tested: " << answer;
    }
    EXPECT_EQ(answer,
              QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: Kein Speicherplatz mehr auf dem "
                             "Gerät\nkept")
                  .arg(chart)
                  .toStdString());
}

namespace {

// An access control list in the form the kernel keeps as system.posix_acl_access: the
// owner may read and write, the user "nobody" and the group may read.
QByteArray AccessControlList() {
    QByteArray list;
    const auto add = [&list](quint16 tag, quint16 permissions, quint32 id) {
        for (int i = 0; i < 2; ++i)
            list.append(static_cast<char>((tag >> (8 * i)) & 0xFF));
        for (int i = 0; i < 2; ++i)
            list.append(static_cast<char>((permissions >> (8 * i)) & 0xFF));
        for (int i = 0; i < 4; ++i)
            list.append(static_cast<char>((id >> (8 * i)) & 0xFF));
    };
    list.append("\x02\x00\x00\x00", 4);  // version 2
    add(0x01, 6, 0xFFFFFFFF);            // the owner
    add(0x02, 4, 65534);                 // the user "nobody"
    add(0x04, 4, 0xFFFFFFFF);            // the owning group
    add(0x10, 4, 0xFFFFFFFF);            // the mask
    add(0x20, 0, 0xFFFFFFFF);            // others
    return list;
}

QByteArray Attribute(const QString& path, const char* name) {
    QByteArray value(4096, '\0');
    const ssize_t size = getxattr(QFile::encodeName(path).constData(), name, value.data(), value.size());
    return size < 0 ? QByteArray("<none>") : value.left(size);
}

}  // namespace

// A replaced file keeps its extended attributes and its access control list; a folder's
// default list does not replace the file's own.
TEST_F(SafeFileTest, AttributesAndAccessControlListsAreKept) {
    ASSERT_TRUE(folder_.isValid());
    const QByteArray file = QFile::encodeName(Path("chart.png"));
    WriteFile(Path("chart.png"), "old");
    const QByteArray list = AccessControlList();
    if (setxattr(file.constData(), "user.comment", "Kurs 9", 6, 0) != 0 ||
        setxattr(file.constData(), "system.posix_acl_access", list.constData(), list.size(), 0) != 0)
        GTEST_SKIP() << "the file system keeps no extended attributes or access control lists";
    ASSERT_EQ(setxattr(QFile::encodeName(folder_.path()).constData(), "system.posix_acl_default",
                       list.constData(), list.size(), 0),
              0);
    WriteFile(Path("plain.png"), "old");
    ASSERT_EQ(removexattr(QFile::encodeName(Path("plain.png")).constData(), "system.posix_acl_access"), 0);
    ASSERT_EQ(chmod(QFile::encodeName(Path("plain.png")).constData(), 0600), 0);

    ASSERT_TRUE(WriteFileSafely(Path("chart.png"), "new").Succeeded());
    EXPECT_EQ(Contents(Path("chart.png")), "new");
    EXPECT_EQ(Attribute(Path("chart.png"), "user.comment"), "Kurs 9");
    EXPECT_EQ(Attribute(Path("chart.png"), "system.posix_acl_access"), list);
    ASSERT_TRUE(WriteFileSafely(Path("plain.png"), "new").Succeeded());
    EXPECT_EQ(Attribute(Path("plain.png"), "system.posix_acl_access"), "<none>");
    struct stat plain {};
    ASSERT_EQ(stat(QFile::encodeName(Path("plain.png")).constData(), &plain), 0);
    EXPECT_EQ(plain.st_mode & 07777, 0600u);
    EXPECT_EQ(Entries(folder_.path()), (QStringList{"chart.png", "plain.png"}));
}

// Where the user may write the file but not replace it, it is written in place, as a plain
// write does: a writable file in a folder the user cannot write to, and another user's
// writable file in a sticky folder. So is another user's writable file in the user's own
// folder, which a replacement would give to the user. The owner stays.
TEST_F(SafeFileTest, AWritableFileThatCannotBeReplacedIsWrittenInPlace) {
    ASSERT_TRUE(folder_.isValid());
    if (geteuid() != 0)
        GTEST_SKIP() << "needs a second user, made from root";
    const QByteArray folder = QFile::encodeName(folder_.path());
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
    };
    const Case cases[] = {
        {"closed folder", 0755, 0}, {"sticky folder", 01777, 0}, {"own folder", 0755, 65534}};
    for (const Case& c : cases) {
        ASSERT_EQ(chmod(folder.constData(), 0700), 0);
        WriteFile(Path("shared.png"), "old");
        ASSERT_EQ(chmod(QFile::encodeName(Path("shared.png")).constData(), 0666), 0);
        ASSERT_EQ(chmod(folder.constData(), c.folderMode), 0);
        ASSERT_EQ(chown(folder.constData(), c.folderOwner, c.folderOwner), 0);
        const std::string written = AsPlainUser([&] {
            const TWriteResult result = WriteFileSafely(Path("shared.png"), "new");
            return result.Succeeded() ? std::string("written") : result.Failure().toStdString();
        });
        EXPECT_EQ(written, "written") << c.name;
        EXPECT_EQ(Contents(Path("shared.png")), "new") << c.name;
        struct stat shared {};
        ASSERT_EQ(stat(QFile::encodeName(Path("shared.png")).constData(), &shared), 0);
        EXPECT_EQ(shared.st_uid, 0u) << c.name;
        EXPECT_EQ(Entries(folder_.path()), QStringList{"shared.png"}) << c.name;
        ASSERT_EQ(chown(folder.constData(), 0, 0), 0);
        ASSERT_EQ(chmod(folder.constData(), 0700), 0);
        ASSERT_TRUE(QFile::remove(Path("shared.png")));
    }
}

// A descriptor that does not block (a standard output some other program set so) is
// waited for where it is full, not given up.
TEST(WriteToDescriptor, WaitsForAFullDescriptorThatDoesNotBlock) {
    int channel[2];
    ASSERT_EQ(pipe2(channel, O_CLOEXEC), 0);
    ASSERT_EQ(fcntl(channel[1], F_SETFL, O_NONBLOCK), 0);
    const int capacity = fcntl(channel[1], F_GETPIPE_SZ);
    ASSERT_GT(capacity, 0);
    const QByteArray contents(4 * capacity, 'x');
    std::atomic<bool> done{false};
    std::string failure;
    std::thread writer([&] {
        const TWriteResult written = WriteToDescriptor(channel[1], contents, QStringLiteral("Das Bild"));
        failure = written.Failure().toStdString();
        close(channel[1]);
        done = true;
    });
    // Reading starts only once the pipe is full, so that the writer meets it full.
    for (int queued = 0; queued < capacity && !done;) {
        ASSERT_EQ(ioctl(channel[0], FIONREAD, &queued), 0);
        std::this_thread::yield();
    }
    QByteArray read;
    char buffer[65536];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        read.append(buffer, got);
    writer.join();
    close(channel[0]);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(read.size(), contents.size());
}
