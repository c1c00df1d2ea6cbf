#include "forms/mAbout.h"

#include "platform/window/eventbinding.h"

TAboutBox::TAboutBox(QWidget* owner) : TForm(owner) {
    ui.setupUi(this);
    BindClick(ui.BitBtn1, this, &TAboutBox::BitBtn1Click);
    // A screen reader names the two pictures rather than saying "image" twice.
    ui.ProgramIcon->setAccessibleName(QStringLiteral("Programmsymbol"));
    ui.imLogo->setAccessibleName(QStringLiteral("Stabplot-Logo"));
}

void TAboutBox::BitBtn1Click(QObject*) {
    Close();
}
