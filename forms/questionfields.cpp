/*
 * Trims a field's text for reading, and sets up and fills the message label beside a field, shown
 * only while non-empty.
 */
#include "forms/questionfields.h"

#include <QLabel>

#include "platform/window/label.h"

std::string WholeFieldText(const QString& text) {
    return text.trimmed().toStdString();
}

void MakeFieldMessage(QLabel& label) {
    label.setWordWrap(true);
    MakeFieldMessageLabel(label, false);
    label.hide();
}

void ShowFieldMessage(QLabel& label, const QString& message) {
    label.setText(message);
    label.setVisible(!message.isEmpty());
}
