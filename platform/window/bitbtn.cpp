/*
 * A push button that draws a glyph, one frame of an equal-width image strip, centered together
 * with its caption, and that presets caption, glyph and modal result by kind. A click closes the
 * form for bkClose; for other kinds it sets the form's modal result and then runs onClick_. The
 * default frame follows the focus: a focused button shows it, and the default button shows it only
 * while no button has focus, so each focus change repaints the window's buttons.
 */
#include "platform/window/bitbtn.h"

#include "platform/window/accelerator.h"
#include "platform/window/fonts.h"
#include "platform/window/form.h"
#include "platform/window/glyph.h"

#include <QKeyEvent>
#include <QShortcutEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace {

// Between glyph and caption.
constexpr int kGlyphSpacing = 4;

}  // namespace

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent) {
    connect(this, &QAbstractButton::clicked, this, &TBitBtn::HandleClick);
}

// bkCustom changes only the kind; the other kinds overwrite caption, glyph, frame count and modal
// result.
void TBitBtn::setKind(TBitBtnKind kind) {
    kind_ = kind;
    switch (kind) {
        case bkOK:
            setText(QStringLiteral("OK"));
            setGlyph(FormPicture(":/glyphs/ok.xpm"));
            setNumGlyphs(2);
            setDefault(true);
            modalResult_ = mrOk;
            break;
        case bkClose:
            setText(QStringLiteral("&Schließen"));
            setGlyph(FormPicture(":/glyphs/close.xpm"));
            setNumGlyphs(2);
            // No modal result: HandleClick closes the form for bkClose before a modal result would
            // be used.
            modalResult_ = mrNone;
            break;
        case bkCustom:
            break;
    }
}

void TBitBtn::setGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    // Converted once here; GlyphImage cuts its frames from this copy for both sizing and painting.
    transparentGlyph_ = TransparentGlyph(glyph.toImage());
    update();
}

void TBitBtn::setNumGlyphs(int count) {
    // At least one frame, so GlyphImage never divides by zero.
    numGlyphs_ = std::max(1, count);
    update();
}

int TBitBtn::FontPixelSize() const {
    return font().pixelSize();
}

void TBitBtn::setFontPixelSize(int pixels) {
    SetFontPixelSize(*this, pixels);
}

QColor TBitBtn::FontColor() const {
    return TextColor(*this);
}

void TBitBtn::setFontColor(const QColor& color) {
    SetTextColor(*this, color);
}

QChar TBitBtn::Accelerator() const {
    return AcceleratorOf(text());
}

QImage TBitBtn::GlyphImage(bool enabled) const {
    if (transparentGlyph_.isNull())
        return {};
    const int width = transparentGlyph_.width() / numGlyphs_;
    // A 32-pixel strip of two frames gives 16-pixel frames; the disabled state takes the second
    // frame at x 16, and a one-frame glyph shows the same frame in both states.
    const int index = !enabled && numGlyphs_ >= 2 ? 1 : 0;
    return transparentGlyph_.copy(index * width, 0, width, transparentGlyph_.height());
}

QSize TBitBtn::sizeHint() const {
    // Qt's own measure covers the caption alone, as the glyph is no icon of Qt's.
    QSize size = QPushButton::sizeHint();
    const QImage glyph = GlyphImage(true);
    if (!glyph.isNull()) {
        const QSize glyphSize = glyph.deviceIndependentSize().toSize();
        const int margins = size.height() - fontMetrics().height();  // the bevel's, above and below
        // A 16-pixel glyph beside a caption widens the hint by 20; without a caption, by 16.
        size.rwidth() += glyphSize.width() + (text().isEmpty() ? 0 : kGlyphSpacing);
        size.setHeight(std::max(size.height(), glyphSize.height() + margins));
    }
    return size;
}

bool TBitBtn::ShowsDefaultFrame() const {
    if (hasFocus())
        return true;
    const QWidget* focused = window()->focusWidget();
    // Focus on any button, even another one, takes the frame away from the default button.
    return isDefault() && qobject_cast<const QAbstractButton*>(focused) == nullptr;
}

void TBitBtn::HandleClick() {
    auto* form = qobject_cast<TForm*>(window());
    if (kind_ == bkClose) {
        if (form != nullptr)
            form->Close();
        return;
    }
    if (modalResult_ != mrNone && form != nullptr)
        form->SetModalResult(modalResult_);
    // A copy: the handler may destroy the button.
    if (const std::function<void()> handler = onClick_)
        handler();
}

bool TBitBtn::event(QEvent* event) {
    // The accelerator presses the button at once (Qt's own handling animates the press
    // over 100 ms) and leaves the focus where it is.
    if (event->type() == QEvent::Shortcut) {
        const auto* shortcutEvent = static_cast<QShortcutEvent*>(event);
        // Another key or an ambiguous shortcut goes on to Qt's own handling.
        if (shortcutEvent->key() == shortcut() && !shortcutEvent->isAmbiguous()) {
            click();
            return true;
        }
    }
    return QPushButton::event(event);
}

void TBitBtn::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out so that the keypad's Enter counts as unmodified.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        click();
        // Accepted, so the key does not travel on to the parent widgets.
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TBitBtn::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    // Repaints after Qt's handling, so each button's ShowsDefaultFrame already sees the new focus.
    UpdateButtonsOfWindow();
}

void TBitBtn::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    UpdateButtonsOfWindow();
}

void TBitBtn::UpdateButtonsOfWindow() {
    // The default frame moves with the focus.
    for (TBitBtn* button : window()->findChildren<TBitBtn*>()) {
        // findChildren also reaches buttons in nested windows, whose frames this focus does not
        // affect.
        if (button->window() == window())
            button->update();
    }
}

void TBitBtn::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Caption and icon are cleared so the style draws the bevel alone; glyph and caption follow
    // with this button's own layout.
    option.text.clear();
    option.icon = QIcon();
    if (ShowsDefaultFrame())
        option.features |= QStyleOptionButton::DefaultButton;
    else
        option.features &= ~QStyleOptionButton::DefaultButton;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (isDown()) {
        content.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                          style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    const QImage glyph = GlyphImage(isEnabled());
    const QSize glyphSize = glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize();
    const int textFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    // Measured without the marks, as the caption is drawn; drawItemText gets the marked caption
    // and underlines the accelerator through TextShowMnemonic.
    const int textWidth = fontMetrics().horizontalAdvance(WithoutAcceleratorMarks(text()));
    const int spacing = glyphSize.width() > 0 && textWidth > 0 ? kGlyphSpacing : 0;
    // Glyph, spacing and caption are centered as one block: in content 100 wide, a 16-pixel glyph
    // and a 40-pixel caption start at 20, and the caption starts at 40.
    int x = content.x() + (content.width() - (glyphSize.width() + spacing + textWidth)) / 2;
    if (!glyph.isNull()) {
        painter.drawImage(QPoint(x, content.y() + (content.height() - glyphSize.height()) / 2), glyph);
        x += glyphSize.width() + spacing;
    }
    if (textWidth > 0) {
        style()->drawItemText(&painter, QRect(x, content.y(), textWidth, content.height()), textFlags,
                              palette(), isEnabled(), text(), QPalette::ButtonText);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
