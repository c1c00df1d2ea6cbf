#include "platform/window/label.h"

#include "platform/window/fonts.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::setCaption(const QString& caption)
{
    setText(caption);
    hasCaption_ = true;
    FitToText();
}

void TLabel::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    FitToText();
}

void TLabel::setWordWrap(bool wrap)
{
    QLabel::setWordWrap(wrap);
    FitToText();
}

void TLabel::setShowAccelChar(bool show)
{
    showAccelChar_ = show;
    FitToText();
    update();
}

int TLabel::FontPixelSize() const
{
    return font().pixelSize();
}

void TLabel::setFontPixelSize(int pixels)
{
    SetFontPixelSize(*this, pixels);
}

QColor TLabel::FontColor() const
{
    return TextColor(*this);
}

void TLabel::setFontColor(const QColor& color)
{
    SetTextColor(*this, color);
}

int TLabel::TextFlags() const
{
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    if (showAccelChar_)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

void TLabel::FitToText()
{
    // Until its caption is set (while its form is being built) the label keeps its stored
    // size: a font or WordWrap set before the caption must not shrink it to nothing.
    if (!autoSize_ || !hasCaption_)
        return;
    const QFontMetrics metrics = fontMetrics();
    if (wordWrap()) {
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, width(), QWIDGETSIZE_MAX), TextFlags(), text());
        resize(width(), std::max(wrapped.height(), metrics.height()));
    } else {
        const QSize line = metrics.size(TextFlags(), text());
        resize(line.width(), std::max(line.height(), metrics.height()));
    }
}

void TLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToText();
}

void TLabel::paintEvent(QPaintEvent*)
{
    // Drawn here rather than by QLabel, which shows "&" literally without a buddy.
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), TextFlags(), palette(), isEnabled(), text(),
                          foregroundRole());
}
