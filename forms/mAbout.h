#pragma once

#include "platform/window/form.h"
#include "ui_mAbout.h"

// The information dialog: the program's name and version, a copyright notice, a web and
// an e-mail address, the program's icon and a logo, with an OK button. Its creator makes
// a fresh one for each showing, shows it modally and destroys it.
class TAboutBox : public TForm {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* owner);

    void BitBtn1Click(QObject* Sender);

private:
    Ui::AboutBox ui;
};
