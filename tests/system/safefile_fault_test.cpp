// Faults the system shows rarely and not on demand: a failing fsync or rename, a signal in
// the middle of a write. This test program is linked with fsync and rename wrapped
// (-Wl,--wrap), so that a test can make them fail or raise a signal.
#include "platform/system/safefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What the wrapped calls do: 0 for their real work, otherwise fail with this errno, or
// raise this signal where the write reaches fsync.
int fsyncError = 0;
int fsyncSignal = 0;
int renameError = 0;

}  // namespace

extern "C" {
int __real_fsync(int descriptor);
int __real_rename(const char* from, const char* to);

// Only the sync of a regular file: that of a folder after the rename stays real.
int __wrap_fsync(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        if (fsyncSignal != 0)
            raise(fsyncSignal);
        if (fsyncError != 0) {
            errno = fsyncError;
            return -1;
        }
    }
    return __real_fsync(descriptor);
}

int __wrap_rename(const char* from, const char* to) {
    if (renameError != 0) {
        errno = renameError;
        return -1;
    }
    return __real_rename(from, to);
}
}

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

class SafeFileFaultTest : public ::testing::Test {
protected:
    void TearDown() override { fsyncError = fsyncSignal = renameError = 0; }
    QString Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    QTemporaryDir folder_;
};

}  // namespace

// A sync or rename that fails leaves the old file exactly as it was and no temporary
// file, and says why in German.
TEST_F(SafeFileFaultTest, AFailedSyncOrRenameKeepsTheOldFile) {
    ASSERT_TRUE(folder_.isValid());
    struct Case {
        const char* name;
        int* fault;
        const char* failure;
    };
    const Case cases[] = {
        {"fsync", &fsyncError, "kann nicht geschrieben werden: Ein- oder Ausgabefehler"},
        {"rename", &renameError, "kann nicht gespeichert werden: Ein- oder Ausgabefehler"},
    };
    for (const Case& c : cases) {
        WriteFile(Path("chart.png"), "old");
        *c.fault = EIO;
        const TWriteResult written = WriteFileSafely(Path("chart.png"), "new");
        *c.fault = 0;
        EXPECT_EQ(written.Failure(),
                  QStringLiteral("Die Datei „%1“ %2")
                      .arg(QDir::toNativeSeparators(Path("chart.png")), QString::fromUtf8(c.failure)))
            << c.name;
        EXPECT_EQ(Contents(Path("chart.png")), "old") << c.name;
        EXPECT_EQ(Entries(folder_.path()), QStringList{"chart.png"}) << c.name;
    }
}

// Where the rename is refused for the file's sake (a file mounted on its own gives EBUSY,
// a sticky folder EPERM), the file is written in place instead, and the temporary file
// is gone.
TEST_F(SafeFileFaultTest, ARefusedRenameWritesInPlace) {
    ASSERT_TRUE(folder_.isValid());
    for (const int error : {EBUSY, EPERM}) {
        WriteFile(Path("chart.png"), "old, and longer");
        struct stat before {};
        struct stat after {};
        ASSERT_EQ(stat(QFile::encodeName(Path("chart.png")).constData(), &before), 0);
        renameError = error;
        const TWriteResult written = WriteFileSafely(Path("chart.png"), "new");
        renameError = 0;
        EXPECT_TRUE(written.Succeeded()) << written.Failure().toStdString();
        EXPECT_EQ(Contents(Path("chart.png")), "new");
        ASSERT_EQ(stat(QFile::encodeName(Path("chart.png")).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(Entries(folder_.path()), QStringList{"chart.png"});
    }
}

// Written in place, only a failing device can cut the file short; the failure says that
// the file was overwritten.
TEST_F(SafeFileFaultTest, AFailureInPlaceSaysTheFileIsIncomplete) {
    ASSERT_TRUE(folder_.isValid());
    WriteFile(Path("chart.png"), "old");
    ASSERT_EQ(link(QFile::encodeName(Path("chart.png")).constData(),
                   QFile::encodeName(Path("copy.png")).constData()),
              0);
    fsyncError = EIO;
    const TWriteResult written = WriteFileSafely(Path("chart.png"), "new");
    EXPECT_EQ(
        written.Failure(),
        QStringLiteral(
            "Die Datei „%1“ wurde an Ort und Stelle überschrieben und ist möglicherweise unvollständig: "
            "Ein- oder Ausgabefehler")
            .arg(Path("chart.png")));
}

// A program ended by an interrupt, a termination or a hang-up while it writes leaves no
// temporary file, and the old file as it was; the signal still ends it.
TEST_F(SafeFileFaultTest, ASignalWhileWritingRemovesTheTemporaryFile) {
    ASSERT_TRUE(folder_.isValid());
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        WriteFile(Path("chart.png"), "old");
        const int status = StatusOfChild([&] {
            fsyncSignal = signal;
            WriteFileSafely(Path("chart.png"), "new");
        });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << ": " << status;
        EXPECT_EQ(Contents(Path("chart.png")), "old") << signal;
        EXPECT_EQ(Entries(folder_.path()), QStringList{"chart.png"}) << signal;
    }
}

// SIGKILL leaves the temporary file, under a name that shows what it is; the next write
// to the folder removes it.
TEST_F(SafeFileFaultTest, ALeftoverOfAKilledWriterIsRemovedByTheNextWrite) {
    ASSERT_TRUE(folder_.isValid());
    WriteFile(Path("chart.png"), "old");
    const int status = StatusOfChild([&] {
        fsyncSignal = SIGKILL;
        WriteFileSafely(Path("chart.png"), "new");
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    const QStringList left = Entries(folder_.path());
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.chart\\.png\\.stabplot-[A-Za-z0-9]{6}$"))
                    .match(left[0])
                    .hasMatch())
        << left[0].toStdString();
    EXPECT_EQ(Contents(Path("chart.png")), "old");
    ASSERT_TRUE(WriteFileSafely(Path("other.png"), "picture").Succeeded());
    EXPECT_EQ(Entries(folder_.path()), (QStringList{"chart.png", "other.png"}));
}
