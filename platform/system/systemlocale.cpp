#include "platform/system/systemlocale.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTimer>

#include "platform/runtime/decimalseparator.h"

namespace {

const QString kLocaledService = QStringLiteral("org.freedesktop.locale1");
const QString kLocaledPath = QStringLiteral("/org/freedesktop/locale1");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// localed is started on demand by the bus; a service that hangs must not hold up the
// program for longer than this.
constexpr int kLocaledTimeoutMs = 1000;

bool IsKeyStart(QChar c) {
    return c == u'_' || (c.unicode() < 0x80 && c.isLetter());
}
bool IsKeyChar(QChar c) {
    return IsKeyStart(c) || (c.unicode() < 0x80 && c.isDigit());
}
bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The value of a shell word from position i: quoted parts joined, up to the first blank
// outside quotes. An unterminated quote runs to the end of the line.
QString ShellWord(const QString& line, qsizetype i) {
    QString value;
    while (i < line.size() && !IsBlank(line[i])) {
        const QChar c = line[i++];
        if (c == u'\'') {
            while (i < line.size() && line[i] != u'\'')
                value += line[i++];
            ++i;
        } else if (c == u'"') {
            while (i < line.size() && line[i] != u'"') {
                // In double quotes a backslash escapes only these characters.
                if (line[i] == u'\\' && i + 1 < line.size() && QStringLiteral("\"\\$`").contains(line[i + 1]))
                    ++i;
                value += line[i++];
            }
            ++i;
        } else if (c == u'\\' && i < line.size()) {
            value += line[i++];
        } else {
            value += c;
        }
    }
    return value;
}

}  // namespace

QStringList ParseLocaleAssignments(const QString& text) {
    QStringList assignments;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        qsizetype i = 0;
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (line.mid(i, 6) == QStringLiteral("export") && i + 6 < line.size() && IsBlank(line[i + 6])) {
            i += 6;
            while (i < line.size() && IsBlank(line[i]))
                ++i;
        }
        if (i >= line.size() || !IsKeyStart(line[i]))
            continue;  // blank, a comment, or no assignment
        const qsizetype keyStart = i;
        while (i < line.size() && IsKeyChar(line[i]))
            ++i;
        if (i >= line.size() || line[i] != u'=')
            continue;
        assignments.append(line.mid(keyStart, i - keyStart) + u'=' + ShellWord(line, i + 1));
    }
    return assignments;
}

QString NumericLocaleName(const QStringList& assignments) {
    QString numeric, lang;
    for (const QString& assignment : assignments) {
        const qsizetype equals = assignment.indexOf(u'=');
        if (equals < 0)
            continue;
        const QStringView key = QStringView(assignment).left(equals);
        const QString value = assignment.mid(equals + 1);
        if (value.isEmpty())
            continue;  // set to nothing counts as not set
        if (key == u"LC_NUMERIC")
            numeric = value;
        else if (key == u"LANG")
            lang = value;
    }
    return numeric.isEmpty() ? lang : numeric;
}

QString EnvironmentNumericLocaleName(const QProcessEnvironment& environment) {
    for (const QString& variable :
         {QStringLiteral("LC_ALL"), QStringLiteral("LC_NUMERIC"), QStringLiteral("LANG")}) {
        if (QString value = environment.value(variable); !value.isEmpty())
            return value;
    }
    return {};
}

char SeparatorOfDecimalSymbol(const QString& symbol) {
    // Number texts are UTF-8 and the separator is one byte of them.
    if (symbol.size() == 1 && symbol[0].unicode() > 0 && symbol[0].unicode() < 0x80)
        return static_cast<char>(symbol[0].unicode());
    return '.';
}

char DecimalSeparatorOfLocale(const QString& localeName) {
    // language[_territory][.codeset][@modifier]: Qt's data needs only the first two.
    QString name = localeName;
    for (const QChar stop : {u'@', u'.'}) {
        if (const qsizetype at = name.indexOf(stop); at >= 0)
            name.truncate(at);
    }
    if (name.isEmpty() || name == u"C" || name == u"POSIX")
        return '.';
    const QLocale locale(name);
    if (locale.language() == QLocale::C)  // what Qt makes of a name it does not know
        return '.';
    return SeparatorOfDecimalSymbol(locale.decimalPoint());
}

SystemLocaleWatcher::SystemLocaleWatcher(SystemLocaleSource source, QObject* parent)
    : QObject(parent), source_(std::move(source)) {
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &SystemLocaleWatcher::Refresh);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SystemLocaleWatcher::Refresh);
    Refresh();
    // localed is asked once the event loop runs: connecting to the system bus, and the
    // answer of a localed that the bus first has to start, would otherwise hold up the
    // program's start. Its answer replaces what the files said.
    if (source_.useLocaled)
        QTimer::singleShot(0, this, &SystemLocaleWatcher::ConnectLocaled);
}

void SystemLocaleWatcher::Refresh() {
    WatchFiles();
    SetDecimalSeparator(DecimalSeparatorOfLocale(FileNumericLocale()));
    AskLocaled();
}

void SystemLocaleWatcher::ConnectLocaled() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    localedConnected_ = true;
    // QDBusConnection connects D-Bus signals to slots by name only.
    bus.connect(kLocaledService, kLocaledPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"),
                this, SLOT(LocaledPropertiesChanged(QString, QVariantMap, QStringList)));
    AskLocaled();
}

void SystemLocaleWatcher::LocaledPropertiesChanged(const QString& interfaceName, const QVariantMap&,
                                                   const QStringList&) {
    if (interfaceName == kLocaledService)
        Refresh();
}

void SystemLocaleWatcher::AskLocaled() {
    if (!localedConnected_)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kLocaledService, kLocaledPath, kPropertiesInterface,
                                                       QStringLiteral("Get"));
    call << kLocaledService << QStringLiteral("Locale");
    auto* pending =
        new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call, kLocaledTimeoutMs), this);
    const unsigned question = ++localedQuestions_;
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, question](QDBusPendingCallWatcher* answer) {
                answer->deleteLater();
                if (question != localedQuestions_)
                    return;  // a newer question is on its way
                const QDBusMessage reply = answer->reply();
                if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                    return;
                const QVariant locale = reply.arguments().constFirst().value<QDBusVariant>().variant();
                if (locale.metaType() == QMetaType::fromType<QStringList>())
                    SetDecimalSeparator(DecimalSeparatorOfLocale(NumericLocaleName(locale.toStringList())));
            });
}

QString SystemLocaleWatcher::FileNumericLocale() const {
    for (const QString& path : source_.files) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return NumericLocaleName(ParseLocaleAssignments(QString::fromUtf8(file.readAll())));
    }
    return {};
}

void SystemLocaleWatcher::WatchFiles() {
    // A file replaced or deleted loses its watch; the folder's watch sees it come back.
    const QStringList watchedFiles = watcher_.files();
    if (!watchedFiles.isEmpty())
        watcher_.removePaths(watchedFiles);
    QStringList files, folders;
    for (const QString& path : source_.files) {
        const QFileInfo info(path);
        if (info.exists())
            files.append(path);
        const QString folder = info.absolutePath();
        if (!folders.contains(folder) && !watcher_.directories().contains(folder) &&
            QFileInfo::exists(folder))
            folders.append(folder);
    }
    if (!files.isEmpty())
        watcher_.addPaths(files);
    if (!folders.isEmpty())
        watcher_.addPaths(folders);
}
