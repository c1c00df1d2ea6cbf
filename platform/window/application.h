#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <memory>
#include <vector>

class TForm;

// The application object: the program's title, its forms, its message loop and the
// default error box. Exactly one exists while the program runs; it creates the Qt
// application and is reachable through the global Application.
class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The title: the caption of the default error box.
    const QString& Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // Creates a form of class F, owned by the application, and sets reference to it. The
    // first form created is the main form: the message loop shows it, and closing it ends
    // the loop.
    template <class F>
    void CreateForm(F*& reference) {
        auto form = std::make_unique<F>(nullptr);
        reference = form.get();
        AdoptForm(std::move(form));
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form, then runs the message loop until Terminate; returns the loop's
    // exit code.
    int Run();
    // Ends the message loop.
    void Terminate();

    // The default error box for an error that left an event handler, with the title as
    // caption.
    void ShowException(const std::exception& error);
    void ShowUnknownException();

private:
    void AdoptForm(std::unique_ptr<TForm> form);

    QApplication qt_;  // first member: outlives the forms
    QString title_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
};

// The application object, null before it is created and after it is destroyed.
extern TApplication* Application;
