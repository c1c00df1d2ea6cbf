#pragma once

#include <QString>

#include <string>

class QLabel;

// The messages beside the fields of the windows "Hypothesentest" and "Umkehraufgaben"; the
// fields are read, and the messages written, by chart/questionfields.h.

// A whole field's text for the reading, with its blanks trimmed, also those beyond ASCII
// that the library's reading leaves (a fraction field's text is read as typed).
std::string WholeFieldText(const QString& text);

// Makes the label a message beside a field: dark red, wrapped, hidden while empty.
void MakeFieldMessage(QLabel& label);
// Shows the message beside its field, or hides the label where the message is empty. The
// window makes it the field's description, which a screen reader reads with the field.
void ShowFieldMessage(QLabel& label, const QString& message);
