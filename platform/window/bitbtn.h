#pragma once

#include "platform/window/modalresult.h"

#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include <functional>

// A push button with a glyph beside its caption. The caption's "&" marks the accelerator
// letter, drawn underlined.
//
// Stored properties (set by uic through the setters): Kind, Glyph, NumGlyphs, Default,
// FontPixelSize (pixels at 96 dpi) and FontColor; the caption is the button's text.
//
// Kind bkOK: caption "OK", the green tick glyph, default button, modal result mrOk.
// Kind bkClose: caption "&Schließen", the door glyph; a press closes the form the button
// stands on and raises no click event. Kind bkCustom: caption and glyph as stored.
//
// The glyph holds NumGlyphs images side by side: the first is drawn while the button is
// enabled (also while pressed), the second while it is disabled. Pixels of the colour of
// the bitmap's bottom-left pixel are transparent. Glyph and caption are drawn 4 pixels
// apart, and the pair is centred on the button. The default button, or the button with
// the focus, shows the default frame.
class TBitBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(TBitBtnKind Kind READ Kind WRITE setKind)
    Q_PROPERTY(QPixmap Glyph READ Glyph WRITE setGlyph)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE setNumGlyphs)
    Q_PROPERTY(int FontPixelSize READ FontPixelSize WRITE setFontPixelSize)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)

public:
    enum TBitBtnKind { bkCustom, bkOK, bkClose };
    Q_ENUM(TBitBtnKind)

    explicit TBitBtn(QWidget* parent = nullptr);

    TBitBtnKind Kind() const { return kind_; }
    void setKind(TBitBtnKind kind);
    QPixmap Glyph() const { return glyph_; }
    void setGlyph(const QPixmap& glyph);
    int NumGlyphs() const { return numGlyphs_; }
    void setNumGlyphs(int count);
    int FontPixelSize() const;
    void setFontPixelSize(int pixels);
    QColor FontColor() const;
    void setFontColor(const QColor& color);

    // The modal result that a press gives the form the button stands on (mrNone: none).
    TModalResult ModalResult() const { return modalResult_; }
    void setModalResult(TModalResult result) { modalResult_ = result; }

    // The click event: runs after a press has set the form's modal result. Bind event
    // handlers with BindClick (eventbinding.h), which guards them.
    void SetOnClick(std::function<void()> handler) { onClick_ = std::move(handler); }

    // The accelerator letter of the caption, upper case; a null QChar when there is none.
    QChar Accelerator() const;
    // The image drawn for the state (enabled or disabled), transparency applied.
    QImage GlyphImage(bool enabled) const;
    // Whether the button shows the default frame now.
    bool ShowsDefaultFrame() const;

    // Room for the glyph and the caption side by side, as they are drawn, so that a layout
    // never cuts the caption.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void HandleClick();
    void UpdateButtonsOfWindow();

    TBitBtnKind kind_ = bkCustom;
    QPixmap glyph_;
    QImage transparentGlyph_;
    int numGlyphs_ = 1;
    TModalResult modalResult_ = mrNone;
    std::function<void()> onClick_;
};
