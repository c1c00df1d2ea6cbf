#include "platform/system/safefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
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
