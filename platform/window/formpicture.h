#pragma once

#include <QPixmap>

// A picture that a stored form names (a glyph, an icon, an image), as the form's generated
// code loads it (the .ui file's pixmap function). It is read in the format that its name
// ends in: read by name alone, every installed image-format plugin would first be loaded
// to look at its contents, which costs the program's start milliseconds for formats it
// never reads.
QPixmap FormPicture(const char* path);
