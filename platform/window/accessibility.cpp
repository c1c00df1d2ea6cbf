#include "platform/window/accessibility.h"

#include "platform/window/form.h"
#include "platform/window/image.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMessageBox>

namespace {

class FormInterface final : public QAccessibleWidget {
public:
    explicit FormInterface(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

    QAccessible::Role role() const override {
        // The modality is set before a modal form is shown and cleared after it is hidden,
        // so a reader meets the dialog role for exactly as long as the form is modal.
        const auto* form = static_cast<const TForm*>(widget());
        return form->BorderStyle() == TForm::bsDialog || form->isModal() ? QAccessible::Dialog
                                                                         : QAccessible::Window;
    }
};

// A picture with a context menu offers to open it, as the context-menu key does.
class ImageInterface final : public QAccessibleWidget {
public:
    explicit ImageInterface(TImage* image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (HasMenu())
            names << showMenuAction();
        return names;
    }
    void doAction(const QString& actionName) override {
        if (actionName != showMenuAction() || !HasMenu()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        QWidget* image = widget();
        const QPoint middle = image->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, middle, image->mapToGlobal(middle));
        QCoreApplication::sendEvent(image, &event);
    }

private:
    bool HasMenu() const {
        return widget()->isEnabled() && widget()->contextMenuPolicy() == Qt::CustomContextMenu;
    }
};

// A message box is an alert: a reader speaks its caption and text as soon as it appears.
class MessageBoxInterface final : public QAccessibleWidget {
public:
    explicit MessageBoxInterface(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return static_cast<const QMessageBox*>(widget())->text();
        return QAccessibleWidget::text(which);
    }
};

// Qt asks with the class name of each level of the object's class chain, most derived
// first, so a form class of the program is matched at its TForm level.
QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("TForm")) {
        if (auto* form = qobject_cast<TForm*>(object))
            return new FormInterface(form);
    } else if (className == QLatin1String("TImage")) {
        if (auto* image = qobject_cast<TImage*>(object))
            return new ImageInterface(image);
    } else if (className == QLatin1String("QMessageBox")) {
        if (auto* box = qobject_cast<QMessageBox*>(object))
            return new MessageBoxInterface(box);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(CreateInterface);  // a second installation is ignored
}
