#pragma once

#include <cstddef>
#include <functional>

// The decimal separator for reading and writing numbers: one character, "." until the
// system's setting has been read.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// A function run after each change of the separator (a SetDecimalSeparator with another
// one than before), for texts kept ready that hold a number. Returns the key that removes
// it again; the key of a removed observer is never handed out again.
std::size_t AddDecimalSeparatorObserver(std::function<void()> observer);
void RemoveDecimalSeparatorObserver(std::size_t key);
