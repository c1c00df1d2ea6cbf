#pragma once

#include "platform/window/form.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Runs `action` inside the modal loop of the next modal window, with that window. A
// window that the action left open is closed afterwards and the test fails, so that a
// fault cannot leave the test waiting forever. Until the window is there, the check is
// repeated on each turn of the event loop, a bounded number of times.
inline void InModalLoop(std::function<void(QWidget* modal)> action, int turnsLeft = 1000) {
    QTimer::singleShot(0, qApp, [action = std::move(action), turnsLeft]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            if (turnsLeft > 0)
                InModalLoop(std::move(action), turnsLeft - 1);
            else
                ADD_FAILURE() << "no modal window was shown";
            return;
        }
        action(modal);
        const auto* form = qobject_cast<TForm*>(modal);
        const bool open = form != nullptr ? form->ModalResult() == mrNone : modal->isVisible();
        if (open) {
            ADD_FAILURE() << "the modal window is still open";
            modal->close();
        }
    });
}
