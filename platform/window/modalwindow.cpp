#include "platform/window/modalwindow.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Shows every minimised window of the program again (an error box belongs to no window,
// so the window manager's group is the program's windows), the modal one on top.
void ShowAgain(QWidget* modal) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != modal && window->isVisible() && window->isMinimized())
            window->showNormal();
    if (modal->isMinimized())
        modal->showNormal();
    modal->raise();
    modal->activateWindow();
}

class ModalWindowKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
            auto* const widget = static_cast<QWidget*>(watched);
            QWidget* const modal = QApplication::activeModalWidget();
            if (modal != nullptr && widget->isWindow() && widget->isMinimized() && !pending_) {
                // After the window manager has finished minimising the whole group.
                pending_ = true;
                QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(modal)] {
                    pending_ = false;
                    if (target && target->isVisible())
                        ShowAgain(target);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool pending_ = false;
};

}  // namespace

void InstallModalWindowKeeper() {
    qApp->installEventFilter(new ModalWindowKeeper(qApp));
}
