#pragma once

// What assistive technology (a screen reader, through AT-SPI on Linux) is told about the
// window layer's own classes, where Qt's defaults for their base classes would mislead:
// - a TForm is a window with its caption as name, role Window (AT-SPI "frame"), or Dialog
//   while it is a fixed dialog (bsDialog) or shown modally;
// - a TImage is a picture, role Graphic (AT-SPI "image"), named and described by its
//   accessibleName and accessibleDescription;
// - a QMessageBox (the error box) is an alert (AT-SPI "alert") with its caption as name
//   and its text as description.
// Every other control keeps Qt's interface (labels, edit fields, push buttons).
//
// Installs the interfaces once; call it before the first window is created (the
// application object does).
void InstallAccessibleInterfaces();
