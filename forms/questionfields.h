#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#ifndef Q_MOC_RUN
#include "chart/real6.h"
#endif

class QLabel;

// The reading of the fields of the windows "Hypothesentest" and "Umkehraufgaben": each
// field's value or the German message beside it, which says what the field takes and which
// value goes on being used.

// A whole number from `least` to `most`, blanks around it allowed.
std::optional<std::int32_t> ReadWholeField(const QString& text, std::int32_t least, std::int32_t most);
// A number greater than 0 and less than 1, written with separator, as a field of p reads it;
// a p whose six-byte value is 1 is refused.
std::optional<Extended> ReadFractionField(const QString& text, char separator);

// Makes the label a message beside a field: dark red, wrapped, hidden while empty.
void MakeFieldMessage(QLabel& label);
// Shows the message beside its field, or hides the label where the message is empty. The
// window makes it the field's description, which a screen reader reads with the field.
void ShowFieldMessage(QLabel& label, const QString& message);
