#pragma once

class QWidget;

// A modal window is never minimised. Some window managers keep a minimise button on every
// dialog whatever its hints say (openbox: its own rule, which the Motif hints cannot
// remove), and minimise a dialog together with the windows it belongs to; with no task
// bar that leaves an empty screen and a program waiting for a window no one can reach.
// So a modal window that is minimised, or the window it belongs to, is shown again at
// once, and the modal window gets the activation back.

// Installs the watch on the application; needs the QApplication.
void InstallModalWindowKeeper();

// Asks for the frame of a fixed dialog, a caption and a close box and nothing else, where
// the window manager takes more than the dialog type, the fixed size and the Motif hints
// to give it. Openbox does: it keeps minimise on a dialog whatever the Motif hints say,
// and with it a maximise button even where the window cannot be maximised; it leaves both
// off only for a toolbar or menu window. And it draws an icon in every caption, the
// window's own or its default. So under openbox the dialog is announced as a toolbar
// before the dialog type and gets an icon with no visible pixel. Other window managers
// keep the dialog's type and icon. Call it before each showing, and only for a window
// that is modal while shown: openbox gives a toolbar the focus only while it is modal.
void AskForFixedDialogFrame(QWidget& dialog);
