#include "platform/window/errorbox.h"

#include "platform/window/activation.h"

#include "platform/runtime/exception.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

QString ErrorMessage(const std::exception& error) {
    if (const auto* exception = dynamic_cast<const Exception*>(&error))
        return QString::fromStdString(exception->Message());
    return QString::fromUtf8(error.what());
}

QString UnknownErrorMessage() {
    return QStringLiteral("Unbekannter Fehler");
}

std::unique_ptr<QMessageBox> CreateErrorBox(const QString& caption, const QString& message) {
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(QMessageBox::Critical);
    box->setWindowTitle(caption);
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(ErrorBoxText(message.toStdString())));
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    // A screen reader names the critical icon instead of saying just "image".
    for (QLabel* label : box->findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            label->setAccessibleName(QStringLiteral("Fehler"));
    return box;
}

void ShowErrorBox(const QString& caption, const QString& message) {
    const QPointer<QWidget> previous = WindowToReactivate();
    const std::unique_ptr<QMessageBox> box = CreateErrorBox(caption, message);
    box->exec();
    box->hide();
    Reactivate(previous);
}
