/*
 * Fills the error dialog's heading and explanation labels through SetzeFehler, before it is shown,
 * and closes the dialog when its OK button is clicked.
 */
#include "forms/mFehler.h"

#include "platform/window/eventbinding.h"

TDatenFehler::TDatenFehler(QWidget* owner) : TForm(owner) {
    ui.setupUi(this);
    BindClick(ui.BitBtn1, this, &TDatenFehler::BitBtn1Click);
}

void TDatenFehler::SetzeFehler(const QString& heading, const QString& explanation) {
    ui.lbFehler->setCaption(heading);
    ui.lbFehlerText->setCaption(explanation);
}

void TDatenFehler::BitBtn1Click(QObject*) {
    Close();
}
