#pragma once

#include "platform/window/form.h"
#include "ui_mFehler.h"

#include <QString>

// The error dialog: reports an input value out of its range with a red heading, one line
// of explanation and an OK button. Its creator makes a fresh one for each report, sets the
// texts, shows it modally and destroys it.
class TDatenFehler : public TForm {
    Q_OBJECT

public:
    explicit TDatenFehler(QWidget* owner);

    // Sets the heading, then the explanation; each label takes the size of its text on
    // one line.
    void SetzeFehler(const QString& heading, const QString& explanation);

    void BitBtn1Click(QObject* Sender);

private:
    Ui::DatenFehler ui;
};
