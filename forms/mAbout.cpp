#include "forms/mAbout.h"

#include "platform/window/eventbinding.h"

TAboutBox::TAboutBox(QWidget* owner) : TForm(owner) {
    ui.setupUi(this);
    BindClick(ui.BitBtn1, this, &TAboutBox::BitBtn1Click);
}

void TAboutBox::BitBtn1Click(QObject*) {
    Close();
}
