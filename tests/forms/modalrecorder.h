#pragma once

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

#include "platform/window/form.h"

// Records every modal window that opens while it lives, in order, as "caption | text…",
// and closes each as its OK button would: the tests see which dialogs a command showed
// without anyone having to click them away.
class ModalRecorder {
public:
    ModalRecorder() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }

    const std::vector<std::string>& Seen() const { return seen_; }

private:
    void Look() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == last_)
            return;
        last_ = modal;
        std::string description = modal->windowTitle().toStdString();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            description += " | " + box->text().toStdString();
            box->accept();
        } else {
            for (const char* name : {"lbFehler", "lbFehlerText"})
                if (auto* label = modal->findChild<QLabel*>(name))
                    description += " | " + label->text().toStdString();
            if (auto* form = qobject_cast<TForm*>(modal))
                form->SetModalResult(mrOk);
        }
        seen_.push_back(description);
    }

    QTimer timer_;
    QPointer<QWidget> last_;
    std::vector<std::string> seen_;
};
