#pragma once

#include <QWidget>

// Handing the activation back when a modal window closes. Activating a window takes a turn
// of the event loop; a second modal window that opens before that turn (two dialogs, or a
// dialog and an error box, within one command) finds no window active. So the window that
// the activation is on its way to counts as the active one until it has arrived.

// The window that is active now, or the one the activation is being handed back to.
QWidget* WindowToReactivate();

// Gives the activation back to window, if it is still shown.
void Reactivate(QWidget* window);
