#include "platform/window/application.h"

#include "platform/window/accessibility.h"
#include "platform/window/errorbox.h"
#include "platform/window/fonts.h"
#include "platform/window/form.h"
#include "platform/window/modalwindow.h"
#include "platform/window/translations.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : qt_(argc, argv) {
    InstallFontSubstitutes();
    InstallAccessibleInterfaces();
    InstallGermanQtTranslations();
    InstallModalWindowKeeper();
    // The main form ends the program when it closes, not the last window: a dialog or
    // error box closing must never end the loop.
    QApplication::setQuitOnLastWindowClosed(false);
    Application = this;
}

TApplication::~TApplication() {
    forms_.clear();
    Application = nullptr;
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    if (mainForm_ == nullptr)
        mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

int TApplication::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->show();
        // The main form starts with the keyboard focus. A window manager would usually give
        // it that anyway; without one (a bare X server) the window would stay inactive.
        mainForm_->activateWindow();
    }
    return QApplication::exec();
}

void TApplication::Terminate() {
    QApplication::exit(0);
}

void TApplication::ShowException(const std::exception& error) {
    ShowErrorBox(title_, ErrorMessage(error));
}

void TApplication::ShowUnknownException() {
    ShowErrorBox(title_, UnknownErrorMessage());
}
