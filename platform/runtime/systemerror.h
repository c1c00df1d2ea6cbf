#pragma once

#include <string>

// The German text of an operating system error number (errno), one phrase without a
// closing full stop, for the reasons a user can do something about: a missing folder,
// missing permissions, a read-only or full disk, a file too large, a name too long, a
// folder where a file was meant and the like. Any other number gets the system's own
// text, which may be English.
std::string SystemErrorText(int error);
