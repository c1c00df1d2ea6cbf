/*
 * Remembers the window Reactivate last activated, so WindowToReactivate can return it before Qt
 * reports it active.
 */
#include "platform/window/activation.h"

#include <QApplication>
#include <QPointer>

namespace {
// QPointer turns null once that window is destroyed.
QPointer<QWidget> handedBackTo;
}  // namespace

QWidget* WindowToReactivate() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (handedBackTo && handedBackTo->isVisible())
        return handedBackTo;
    return nullptr;
}

void Reactivate(QWidget* window) {
    if (window == nullptr || !window->isVisible())
        return;
    handedBackTo = window;
    window->activateWindow();
}
