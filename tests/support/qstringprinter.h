#pragma once

// Readable Qt texts in GoogleTest's failure messages: a QString is printed as its UTF-8
// text in quotes, not as the bytes of its object. GoogleTest finds the printer by
// argument-dependent lookup, so it is declared in the namespace of QString. Its printer of
// a type is an inline function, one for the whole test program: a single unit compiled
// without this declaration would give every unit the bytes. So the window test programs
// include it in each of their units ahead of everything else (tests/CMakeLists.txt).
#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
