#include "forms/questionfields.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/runtime/convert.h"
#include "platform/window/label.h"

std::optional<std::int32_t> ReadWholeField(const QString& text, std::int32_t least, std::int32_t most) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || value < least || value > most)
        return std::nullopt;
    return value;
}

std::optional<Extended> ReadFractionField(const QString& text, char separator) {
    const std::string typed = text.toStdString();
    const FloatText parsed = ReadFloatText(typed, separator);
    if (parsed.fault != FloatFault::kNone)
        return std::nullopt;
    const FloatValue read = ValueOfFloatText(parsed);
    if (read.fault != FloatFault::kNone || !(read.value > 0 && read.value < 1) ||
        !(Real6ToExtended(ExtendedToReal6(read.value)) < 1))
        return std::nullopt;
    return read.value;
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
