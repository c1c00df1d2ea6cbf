#include "platform/window/label.h"

#include <QPalette>

#include "platform/window/accelerator.h"
#include "platform/window/fonts.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QtMath>

#include <algorithm>

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::setCaption(const QString& caption) {
    setText(caption);
    hasCaption_ = true;
    FitToText();
}

void TLabel::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    FitToText();
}

void TLabel::setWordWrap(bool wrap) {
    QLabel::setWordWrap(wrap);
    FitToText();
}

void TLabel::setShowAccelChar(bool show) {
    showAccelChar_ = show;
    FitToText();
    update();
}

int TLabel::FontPixelSize() const {
    return font().pixelSize();
}

void TLabel::setFontPixelSize(int pixels) {
    SetFontPixelSize(*this, pixels);
}

QColor TLabel::FontColor() const {
    return TextColor(*this);
}

void TLabel::setFontColor(const QColor& color) {
    SetTextColor(*this, color);
}

int TLabel::TextFlags() const {
    int flags = Qt::AlignLeft | Qt::AlignTop;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    if (showAccelChar_)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

void TLabel::FitToText() {
    // Until its caption is set (while its form is being built) the label keeps its stored
    // size: a font or WordWrap set before the caption must not shrink it to nothing.
    if (!autoSize_ || !hasCaption_)
        return;
    // A text's size is the sum of its advances by the height of its lines: each line as
    // high as the font's ascent and descent together, rounded up.
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = qCeil(QFontMetricsF(font()).height());
    if (wordWrap()) {
        const QRectF wrapped =
            QFontMetricsF(font()).boundingRect(QRectF(0, 0, width(), QWIDGETSIZE_MAX), TextFlags(), text());
        resize(width(), std::max(lineHeight, qCeil(wrapped.height())));
        return;
    }
    const QString shown = showAccelChar_ ? WithoutAcceleratorMarks(text()) : text();
    const QStringList lines = shown.split(QLatin1Char('\n'));
    int lineWidth = 0;
    for (const QString& line : lines)
        lineWidth = std::max(lineWidth, metrics.horizontalAdvance(line));
    resize(lineWidth, static_cast<int>(lines.size()) * lineHeight);
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToText();
}

void TLabel::paintEvent(QPaintEvent*) {
    // Drawn here rather than by QLabel, which shows "&" literally without a buddy.
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), TextFlags(), palette(), isEnabled(), text(),
                          foregroundRole());
}

void MakeFieldMessageLabel(QLabel& label, bool keepRoom) {
    if (keepRoom) {
        QSizePolicy policy = label.sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        label.setSizePolicy(policy);
        label.setMinimumHeight(2 * label.fontMetrics().lineSpacing());
    }
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(0xa4, 0x00, 0x00));
    label.setPalette(palette);
}
