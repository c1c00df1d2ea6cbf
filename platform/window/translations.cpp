/*
 * Loads Qt's German qtbase translations from Qt's translations folder and installs them on the
 * running application.
 */
#include "platform/window/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallGermanQtTranslations() {
    QCoreApplication* const application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Parented to the application so that it lives as long as the application does; deleted at
    // once when loading fails.
    auto* const translator = new QTranslator(application);
    // qtbase holds the texts of the widgets, dialogs and message boxes.
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                         QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
