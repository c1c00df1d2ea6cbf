#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// The system's default locale on Linux is the one configured for the whole system, not
// the user's environment: what systemd-localed reports, else its configuration file.

// Where the system's locale is read from.
struct SystemLocaleSource {
    // Ask systemd-localed (org.freedesktop.locale1 on the system bus) first, and follow the
    // changes it announces.
    bool useLocaled = true;
    // Without an answer from localed, the first of these files that can be read decides.
    // Each is watched, together with its folder, so that a file written, created or
    // replaced by a rename is read again.
    QStringList files = {QStringLiteral("/etc/locale.conf"), QStringLiteral("/etc/default/locale")};
};

// The assignments of a locale file in shell syntax, "KEY=value" each, in file order:
// blank lines and comments are skipped, an "export " before the key is dropped, and the
// value is unquoted ("..." with backslash escapes, '...', or a bare word ending at blank).
QStringList ParseLocaleAssignments(const QString& text);

// The locale that numbers are written in: the last non-empty LC_NUMERIC, else the last
// non-empty LANG; empty where neither is set. (LC_ALL is no setting of the system's
// configuration and is not read.)
QString NumericLocaleName(const QStringList& assignments);

// The locale that a command-line program writes numbers in, chosen from its environment as
// POSIX tools choose it: the first of LC_ALL, LC_NUMERIC and LANG that is set and not empty;
// empty where none is (the program then follows the system's locale, as the window does).
QString EnvironmentNumericLocaleName(const QProcessEnvironment& environment);

// The decimal separator a decimal symbol gives: the symbol if it is a single ASCII
// character, else ".".
char SeparatorOfDecimalSymbol(const QString& symbol);

// The decimal separator of a locale such as "de_DE.UTF-8" from Qt's locale data, which
// does not need the locale to be installed: "," for de_DE. "." for an empty name, "C",
// "POSIX" and names Qt does not know.
char DecimalSeparatorOfLocale(const QString& localeName);

// Keeps the program's decimal separator at that of the system's locale: reads the files
// when constructed, asks localed as soon as the event loop runs (its answer wins over the
// files'), and reads again whenever localed announces a change or a watched file changes;
// it sets the separator with SetDecimalSeparator, so a change applies to the next command.
// Construct it once the application object exists: the watching runs in its event loop.
class SystemLocaleWatcher : public QObject {
    Q_OBJECT

public:
    explicit SystemLocaleWatcher(SystemLocaleSource source = {}, QObject* parent = nullptr);

    // Reads the system's locale again and sets the decimal separator.
    void Refresh();

private slots:
    // localed's org.freedesktop.DBus.Properties.PropertiesChanged.
    void LocaledPropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                  const QStringList& invalidated);

private:
    // Connects to the system bus, follows localed's changes and asks it.
    void ConnectLocaled();
    // Asks localed for its Locale property; the answer, when it comes, sets the separator.
    void AskLocaled();
    // The numeric locale of the first readable file.
    QString FileNumericLocale() const;
    void WatchFiles();

    SystemLocaleSource source_;
    QFileSystemWatcher watcher_;
    bool localedConnected_ = false;
    unsigned localedQuestions_ = 0;
};
