#pragma once

#include <QString>

#include <exception>
#include <memory>

class QMessageBox;

// The default error box: the box that reports an error which left an event handler.
// Its text is the error's message followed by "." (always appended), shown as plain text,
// never as markup, wrapped between words and inside a word longer than a line, so that
// all of it shows; its caption is the application's title, and the box is wide enough
// for the whole caption; it has the critical icon and one OK button, and it blocks every
// window of the program while it is shown.

// The message of an error: an Exception's Message(), any other std::exception's what(),
// both read as UTF-8.
QString ErrorMessage(const std::exception& error);

// The message for an error that is no std::exception.
QString UnknownErrorMessage();

// The box for a message, built but not shown.
std::unique_ptr<QMessageBox> CreateErrorBox(const QString& caption, const QString& message);

// Shows the box and returns when it is closed. The window that was active before it is
// active again afterwards.
void ShowErrorBox(const QString& caption, const QString& message);
