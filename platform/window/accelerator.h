#pragma once

#include <QChar>
#include <QString>

// Captions mark their accelerator letter with "&" ("&Schließen": S); "&&" stands for a
// plain "&".

// The accelerator letter, upper case; a null QChar when there is none.
QChar AcceleratorOf(const QString& caption);

// The caption as it is drawn: the marks removed, "&&" shown as "&".
QString WithoutAcceleratorMarks(const QString& caption);
