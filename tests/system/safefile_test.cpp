#include "platform/system/safefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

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
        {"full device", QStringLiteral("/dev/full"),
         "kann nicht geschrieben werden: Kein Speicherplatz mehr auf dem Gerät"},
    };
    for (const Case& c : cases) {
        const TWriteResult written = WriteFileSafely(c.path, "picture");
        ASSERT_FALSE(written.Succeeded()) << c.name;
        EXPECT_EQ(written.Failure(), QStringLiteral("Die Datei „%1“ %2")
                                         .arg(QDir::toNativeSeparators(c.path), QString::fromUtf8(c.failure)))
            << c.name;
    }
    EXPECT_EQ(Entries(folder_.path()), (QStringList{"folder", "plain"}));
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
    ASSERT_EQ(symlink("/dev/null", QFile::encodeName(Path("null.png")).constData()), 0);
    EXPECT_TRUE(WriteFileSafely(Path("null.png"), "picture").Succeeded());
    EXPECT_EQ(QFileInfo(Path("null.png")).symLinkTarget(), QStringLiteral("/dev/null"));
    struct stat device {};
    ASSERT_EQ(stat("/dev/null", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));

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
    EXPECT_EQ(Entries(folder_.path()), (QStringList{"f.png", "null.png"}));
}
