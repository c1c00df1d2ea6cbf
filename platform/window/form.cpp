#include "platform/window/form.h"

#include "platform/window/activation.h"
#include "platform/window/application.h"
#include "platform/window/bitbtn.h"
#include "platform/window/fonts.h"
#include "platform/window/modalwindow.h"
#include "platform/window/placement.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

namespace {

// The widget that carries a form's controls inside its scrolling client area. It is as
// large as the area its visible controls cover, measured from its top-left corner, and
// follows them when they move, change size, appear or disappear.
class ControlArea final : public QWidget {
public:
    ControlArea() = default;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (event->type() == QEvent::ChildAdded && child->isWidgetType())
                child->installEventFilter(this);
            FitToControls();
        }
        return QWidget::event(event);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
                FitToControls();
                break;
            default:
                break;
        }
        return false;
    }

private:
    void FitToControls() {
        int right = 0;
        int bottom = 0;
        for (QObject* child : children()) {
            if (!child->isWidgetType())
                continue;
            const auto* control = static_cast<QWidget*>(child);
            if (control->isHidden())
                continue;
            right = std::max(right, control->x() + control->width());
            bottom = std::max(bottom, control->y() + control->height());
        }
        resize(right, bottom);
    }
};

// Fits a window placed before its frame was known into the available area once the window
// manager has framed it: the frame's title bar would otherwise push the bottom edge off a
// small screen. It goes with the first move or resize that shows the frame.
class FrameFitter final : public QObject {
public:
    explicit FrameFitter(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Move && event->type() != QEvent::Resize)
            return false;
        const QRect frame = window_.frameGeometry();
        if (frame == window_.geometry())
            return false;  // not framed yet
        const QRect available = window_.screen()->availableGeometry();
        if (!available.isEmpty() && !available.contains(frame)) {
            const QMargins margins(
                window_.geometry().left() - frame.left(), window_.geometry().top() - frame.top(),
                frame.right() - window_.geometry().right(), frame.bottom() - window_.geometry().bottom());
            const QSize outer = frame.size().boundedTo(available.size());
            window_.resize(outer.shrunkBy(margins));
            const QPoint place = FittedFramePlace(QRect(frame.topLeft(), outer), available);
            window_.move(place);
        }
        window_.removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window), client_(new QScrollArea(this)) {
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    client_->setFrameShape(QFrame::NoFrame);
    client_->setFocusPolicy(Qt::NoFocus);
    client_->setWidgetResizable(false);
    client_->setAutoFillBackground(false);
    client_->viewport()->setAutoFillBackground(false);
    client_->setWidget(new ControlArea);
    client_->setGeometry(rect());
    setBorderStyle(bsSizeable);
}

TForm::~TForm() {
    if (modalLoop_ != nullptr)
        modalLoop_->exit();
}

void TForm::setBorderStyle(TBorderStyle style) {
    borderStyle_ = style;
    Qt::WindowFlags flags =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style == bsDialog)
        flags |= Qt::Dialog;
    else
        flags |= Qt::Window | Qt::WindowMinMaxButtonsHint;
    setWindowFlags(flags);
    const Qt::ScrollBarPolicy bars = style == bsDialog ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    client_->setHorizontalScrollBarPolicy(bars);
    client_->setVerticalScrollBarPolicy(bars);
}

int TForm::FontPixelSize() const {
    return font().pixelSize();
}

void TForm::setFontPixelSize(int pixels) {
    SetFontPixelSize(*this, pixels);
}

void TForm::SetModalResult(TModalResult result) {
    modalResult_ = result;
    if (result != mrNone && modalLoop_ != nullptr)
        modalLoop_->exit();
}

TModalResult TForm::ShowModal() {
    const QPointer<QWidget> previous = WindowToReactivate();
    const QPointer<TForm> self(this);
    if (isVisible())
        hide();  // the modality of a visible window cannot change
    QEventLoop loop;
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    if (borderStyle_ == bsDialog)
        AskForFixedDialogFrame(*this);
    show();
    activateWindow();
    modalLoop_ = &loop;
    if (modalResult_ == mrNone)
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return mrCancel;  // destroyed while it was shown
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    if (previous != this)
        Reactivate(previous);
    return modalResult_;
}

void TForm::Close() {
    if (modalLoop_ != nullptr)
        SetModalResult(mrCancel);
    else
        close();
}

void TForm::closeEvent(QCloseEvent* event) {
    // The close box, the system menu and Alt+F4 close the form as Close does.
    if (modalLoop_ != nullptr) {
        SetModalResult(mrCancel);
        event->ignore();  // ShowModal hides it
        return;
    }
    QWidget::closeEvent(event);
    if (Application != nullptr && Application->MainForm() == this)
        Application->Terminate();
}

void TForm::setVisible(bool visible) {
    if (visible && !isVisible())
        PrepareToShow();
    QWidget::setVisible(visible);
}

void TForm::PrepareToShow() {
    // The stored size and place apply when the form is first shown; later showings keep
    // what the user made of them, except that a centred form is centred each time.
    const bool first = !controlsOnClient_;
    const bool laidOut = layout() != nullptr;
    MoveControlsToClient();
    create();  // a platform that knows its frame before the window is shown tells it now
    const auto frameOf = [](const QWidget& window) {
        return QMargins(window.geometry().left() - window.frameGeometry().left(),
                        window.geometry().top() - window.frameGeometry().top(),
                        window.frameGeometry().right() - window.geometry().right(),
                        window.frameGeometry().bottom() - window.geometry().bottom());
    };
    QMargins frame = frameOf(*this);
    // Where the platform tells the frame only once the window is shown (X11), that of the
    // owner's window, when shown, stands in for it; the window is then moved by its client
    // area, which is what the platform places while it knows no frame.
    QPoint clientOffset;
    if (frame.isNull() && parentWidget() != nullptr && parentWidget()->window()->isVisible()) {
        frame = frameOf(*parentWidget()->window());
        clientOffset = QPoint(frame.left(), frame.top());
    }
    if (first && laidOut)
        resize(size().expandedTo(client_->widget()->minimumSizeHint()));
    if (first && (outerWidth_ > 0 || outerHeight_ > 0)) {
        resize(outerWidth_ > 0 ? outerWidth_ - frame.left() - frame.right() : width(),
               outerHeight_ > 0 ? outerHeight_ - frame.top() - frame.bottom() : height());
    }
    if (borderStyle_ == bsDialog)
        setFixedSize(size());
    if (position_ == poScreenCenter) {
        const QRect screenArea = screen()->geometry();
        const QSize outer = size().grownBy(frame);
        move(screenArea.topLeft() + QPoint(std::max(0, (screenArea.width() - outer.width()) / 2),
                                           std::max(0, (screenArea.height() - outer.height()) / 2)));
    } else if (first) {
        // A screen smaller than the one the form was designed on, or a large scale
        // factor, would leave part of the frame and its close box off the screen.
        const QPoint stored(left_, top_);
        QScreen* const target =
            QGuiApplication::screenAt(stored) != nullptr ? QGuiApplication::screenAt(stored) : screen();
        const QRect available = target->availableGeometry();
        // A sizeable form larger than the screen is made as large as the screen, so that
        // its close box is on it; its scroll bars reach the rest.
        if (borderStyle_ == bsSizeable && !available.isEmpty()) {
            const QSize outer = size().grownBy(frame).boundedTo(available.size());
            resize(outer.shrunkBy(frame));
        }
        move(FittedFramePlace(QRect(stored, size().grownBy(frame)), available) + clientOffset);
        if (frame.isNull())
            new FrameFitter(*this);
    }
}

void TForm::MoveControlsToClient() {
    if (controlsOnClient_)
        return;
    controlsOnClient_ = true;
    if (QLayout* own = layout()) {
        // A form laid out by Qt layouts: its controls fill the client area and grow with
        // it; below the size their layouts need, the area scrolls. setLayout takes the
        // layout from the form together with its controls.
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("pnClient"));
        content->setLayout(own);
        client_->setWidget(content);  // in place of the area that follows placed controls
        client_->setWidgetResizable(true);
        return;
    }
    QWidget* area = client_->widget();
    // setParent takes each control out of children(), so the walk runs over a copy: over
    // the list itself it would skip every second control.
    const QObjectList controls = children();
    for (QObject* child : controls) {
        if (!child->isWidgetType() || child == client_)
            continue;
        auto* control = static_cast<QWidget*>(child);
        if (control->isWindow())
            continue;  // a dialog owned by this form
        const QRect place = control->geometry();
        control->setParent(area);
        control->setGeometry(place);
    }
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (focusWidget() == nullptr)
        FocusFirstControl();
}

void TForm::FocusFirstControl() {
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (w->window() == this && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) != 0) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    client_->setGeometry(rect());
}

TBitBtn* TForm::DefaultButton() const {
    for (TBitBtn* button : findChildren<TBitBtn*>()) {
        if (button->window() == this && button->isDefault())
            return button;
    }
    return nullptr;
}

TBitBtn* TForm::ButtonWithAccelerator(QChar letter) const {
    const QChar key = letter.toUpper();
    for (TBitBtn* button : findChildren<TBitBtn*>()) {
        if (button->window() == this && button->Accelerator() == key && button->isVisible() &&
            button->isEnabled())
            return button;
    }
    return nullptr;
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // Reached only by keys that the control with the focus did not take.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (modifiers == Qt::NoModifier) {
                TBitBtn* button = DefaultButton();
                if (button != nullptr && button->isVisible() && button->isEnabled())
                    button->click();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Escape:
            if (modifiers == Qt::NoModifier) {
                event->accept();  // there is no cancel button
                return;
            }
            break;
        default:
            if ((modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) &&
                event->text().size() == 1 && event->text().at(0).isLetterOrNumber()) {
                if (TBitBtn* button = ButtonWithAccelerator(event->text().at(0))) {
                    button->click();
                    event->accept();
                    return;
                }
            }
            break;
    }
    QWidget::keyPressEvent(event);
}
