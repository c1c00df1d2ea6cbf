#include "platform/window/modalwindow.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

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

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The value of a window's property of the given type; empty where it has none.
std::string Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                     xcb_atom_t type) {
    // A window manager that has ended may leave the root naming a window that is gone: the
    // error is taken here, not left for Qt to report.
    xcb_generic_error_t* error = nullptr;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024),
                               &error),
        &std::free);
    std::free(error);
    if (reply == nullptr || reply->type != type)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

// The name the running window manager gives itself (_NET_WM_NAME of the window it names
// in the root's _NET_SUPPORTING_WM_CHECK); empty without X11 or without such a manager.
std::string WindowManagerName() {
    // The offscreen platform has an X11 interface too, with no connection or not its own.
    if (qGuiApp == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return {};
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* const connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::string check =
        Property(connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    if (check.size() != sizeof(xcb_window_t))
        return {};
    xcb_window_t manager = XCB_WINDOW_NONE;
    std::memcpy(&manager, check.data(), sizeof manager);
    return Property(connection, manager, Atom(connection, "_NET_WM_NAME"), Atom(connection, "UTF8_STRING"));
}

}  // namespace

void AskForFixedDialogFrame(QWidget& dialog) {
    if (WindowManagerName() != "Openbox")
        return;
    // Qt lists the attribute's type before the dialog type it gives from the flags. It
    // applies the attribute only to a window that the X server has already.
    dialog.winId();
    dialog.setAttribute(Qt::WA_X11NetWmWindowTypeToolBar);
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    dialog.setWindowIcon(QIcon(blank));
}

void InstallModalWindowKeeper() {
    qApp->installEventFilter(new ModalWindowKeeper(qApp));
}
