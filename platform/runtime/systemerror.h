#pragma once

#include <string>

// The German text of an operating system error number (errno), one phrase without a
// closing full stop, for every number the system defines; a number it does not define is
// named as an unknown system error with that number.
std::string SystemErrorText(int error);
