#include "platform/system/safefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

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
