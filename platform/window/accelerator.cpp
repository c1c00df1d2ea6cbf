/*
 * Reads the "&" marks of a caption: AcceleratorOf finds the letter after the first single mark,
 * and WithoutAcceleratorMarks strips the marks for drawing; both read "&&" as a literal "&".
 */
#include "platform/window/accelerator.h"

QChar AcceleratorOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toUpper();
        ++i;  // "&&"
    }
    return {};
}

QString WithoutAcceleratorMarks(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            ++i;  // the mark goes; after "&&" one "&" stays
            // A lone "&" at the end is dropped: "Ab&" shows as "Ab".
            if (i == caption.size())
                break;
        }
        shown.append(caption.at(i));
    }
    return shown;
}
