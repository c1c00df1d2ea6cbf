#pragma once

// A modal window is never minimised. Some window managers keep a minimise button on every
// dialog whatever its hints say (openbox: its own rule, which the Motif hints cannot
// remove), and minimise a dialog together with the windows it belongs to; with no task
// bar that leaves an empty screen and a program waiting for a window no one can reach.
// So a modal window that is minimised, or the window it belongs to, is shown again at
// once, and the modal window gets the activation back.

// Installs the watch on the application; needs the QApplication.
void InstallModalWindowKeeper();
