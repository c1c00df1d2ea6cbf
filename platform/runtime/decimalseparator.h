#pragma once

// The decimal separator for reading and writing numbers: one character, "." until the
// system's setting has been read.
char DecimalSeparator();
void SetDecimalSeparator(char separator);
