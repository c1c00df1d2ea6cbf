// The controls: labels, bitmap buttons and their glyphs, panels and images.
#include "platform/runtime/graphics.h"
#include "platform/window/bitbtn.h"
#include "platform/window/glyph.h"
#include "platform/window/image.h"
#include "platform/window/label.h"
#include "platform/window/panel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QtMath>

#include <gtest/gtest.h>

namespace {

// A pixel size rather than a point size, so the widths and heights measured below with
// QFontMetrics match the label's font whatever the screen's resolution.
QFont Arial13() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    return font;
}

// The height of one line: the font's ascent and descent together, rounded up.
int LineHeight(const QWidget& control) {
    // QFontMetricsF gives a fractional height; qCeil makes a whole number of pixels, e.g. 14.95
    // becomes 15 and 15.0 stays 15.
    return qCeil(QFontMetricsF(control.font()).height());
}

}  // namespace

TEST(Label, TakesTheSizeOfItsTextOnOneLineWithLeftAndTopFixed) {
    struct Case {
        QString caption;
        QString measured;  // what is drawn
    };
    // The caption is plain text, so markup is measured literally; a single "&" is not drawn and
    // takes the character after it as its accelerator, and "&&" draws one ampersand, so "&lt;" is
    // measured as "lt;".
    const Case cases[] = {
        {QStringLiteral("Kein Fehler"), QStringLiteral("Kein Fehler")},
        {QStringLiteral("<b>fett</b> &lt;"), QStringLiteral("<b>fett</b> lt;")},  // "&" marks l
        {QStringLiteral("<b>fett</b>"), QStringLiteral("<b>fett</b>")},           // no markup
        {QStringLiteral("&Datei"), QStringLiteral("Datei")},
        {QStringLiteral("A && B"), QStringLiteral("A & B")},
    };
    for (const Case& c : cases) {
        TLabel label;
        label.setFont(Arial13());
        // The 500 by 100 set here is replaced by the caption: left 40 and top 96 stay, width and
        // height become those of the drawn text on one line.
        label.setGeometry(40, 96, 500, 100);
        label.setCaption(c.caption);
        EXPECT_EQ(label.Caption(), c.caption);
        // Plain text whatever the caption holds, which is why "<b>fett</b>" is measured with its
        // tags.
        EXPECT_EQ(label.textFormat(), Qt::PlainText);
        EXPECT_EQ(label.geometry(),
                  QRect(40, 96, QFontMetrics(label.font()).horizontalAdvance(c.measured), LineHeight(label)))
            << c.caption.toStdString();
    }
}

TEST(Label, WithoutShowAccelCharShowsTheAmpersand) {
    TLabel label;
    label.setFont(Arial13());
    // With the accelerator character off, the "&" is drawn as it stands and counts in the width.
    label.setShowAccelChar(false);
    label.setCaption(QStringLiteral("A & B"));
    EXPECT_EQ(label.width(), QFontMetrics(label.font()).horizontalAdvance(QStringLiteral("A & B")));
}

TEST(Label, WordWrapKeepsTheWidthAndGrowsInHeight) {
    TLabel label;
    label.setFont(Arial13());
    // The stored height of 16 is replaced by whole lines; only the width of 142 survives a
    // caption.
    label.setGeometry(8, 104, 142, 16);
    label.setWordWrap(true);
    const int line = LineHeight(label);
    label.setCaption(QStringLiteral("kurz"));
    EXPECT_EQ(label.geometry(), QRect(8, 104, 142, line));
    label.setCaption(QStringLiteral("ein Text, der auf eine Zeile von 142 Pixeln nicht passt"));
    EXPECT_EQ(label.x(), 8);
    EXPECT_EQ(label.width(), 142);
    // At least two lines, because the sentence cannot fit into 142 pixels; the exact height is
    // left to where the words break.
    EXPECT_GE(label.height(), 2 * line);
}

// Font and word wrap change after the geometry, yet the size stays 142 by 16; only setting a
// caption resizes the label.
TEST(Label, KeepsItsStoredSizeUntilItsCaptionIsSet) {
    TLabel label;
    label.setGeometry(8, 104, 142, 16);
    label.setFont(Arial13());
    label.setWordWrap(true);
    EXPECT_EQ(label.size(), QSize(142, 16));
}

TEST(Label, WithoutAutoSizeKeepsItsSize) {
    TLabel label;
    // With auto size off the caption is set but the 10 by 10 size is kept, however long the text.
    label.setAutoSize(false);
    label.setGeometry(0, 0, 10, 10);
    label.setCaption(QStringLiteral("ein langer Text"));
    EXPECT_EQ(label.size(), QSize(10, 10));
}

// The key colour is the pixel at the bottom-left corner, (0, 2) here, which the fill made olive;
// the green and dark grey pixels keep their colours.
TEST(ButtonGlyph, PixelsOfTheBottomLeftColourBecomeTransparent) {
    const QColor olive(128, 128, 0);
    QImage bitmap(4, 3, QImage::Format_RGB32);
    bitmap.fill(olive);
    bitmap.setPixelColor(1, 1, Qt::green);
    bitmap.setPixelColor(2, 0, Qt::darkGray);
    const QImage glyph = TransparentGlyph(bitmap);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Key-coloured pixels become fully transparent black, (0, 0, 0, 0); every other pixel
            // is copied unchanged.
            const QColor expected =
                bitmap.pixelColor(x, y) == olive ? QColor(0, 0, 0, 0) : bitmap.pixelColor(x, y);
            EXPECT_EQ(glyph.pixelColor(x, y), expected) << x << "," << y;
        }
    }
}

TEST(BitBtn, KindsGiveCaptionGlyphRoleAndResult) {
    TBitBtn ok;
    // bkOK: the caption "OK" has no ampersand, so there is no accelerator; the button is the
    // default one and gives mrOk.
    ok.setKind(TBitBtn::bkOK);
    EXPECT_EQ(ok.text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok.isDefault());
    EXPECT_EQ(ok.ModalResult(), mrOk);
    EXPECT_EQ(ok.Accelerator(), QChar());

    TBitBtn close;
    // bkClose: "&Schließen" gives the accelerator S; the button is not the default and gives
    // mrNone.
    close.setKind(TBitBtn::bkClose);
    EXPECT_EQ(close.text(), QStringLiteral("&Schließen"));
    EXPECT_FALSE(close.isDefault());
    EXPECT_EQ(close.ModalResult(), mrNone);
    EXPECT_EQ(close.Accelerator(), QLatin1Char('S'));

    // The platform's glyphs: 36 by 18 with two images, the bottom-left colour transparent.
    for (TBitBtn* button : {&ok, &close}) {
        // 36 by 18 holds two 18 by 18 images side by side, the one for the enabled state at the
        // left and the disabled one at the right, as the drawing test below shows.
        EXPECT_EQ(button->Glyph().size(), QSize(36, 18));
        EXPECT_EQ(button->NumGlyphs(), 2);
        const QImage enabled = button->GlyphImage(true);
        const QImage disabled = button->GlyphImage(false);
        ASSERT_EQ(enabled.size(), QSize(18, 18));
        ASSERT_EQ(disabled.size(), QSize(18, 18));
        EXPECT_EQ(qAlpha(enabled.pixel(0, 17)), 0);
        EXPECT_EQ(qAlpha(disabled.pixel(0, 17)), 0);
        EXPECT_NE(enabled, disabled);
        const QImage source = button->Glyph().toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 18; ++x) {
                // Compares against the source's own bottom-left pixel (0, 17): in the enabled
                // image exactly the pixels of that colour must be transparent, all others opaque.
                const bool keyColour = source.pixel(x, y) == source.pixel(0, 17);
                EXPECT_EQ(qAlpha(enabled.pixel(x, y)) == 0, keyColour) << x << "," << y;
                opaque += keyColour ? 0 : 1;
            }
        }
        // At least one opaque pixel, so the glyph is not all key colour and something is drawn.
        EXPECT_GT(opaque, 0);
    }
}

TEST(BitBtn, AcceleratorOfTheCaption) {
    struct Case {
        QString caption;
        QChar accelerator;
    };
    // The character after a single "&" is the accelerator, in upper case ("Zei&chne" gives C);
    // "&&" is a literal ampersand, so "A &&&B" marks B; a trailing "&" marks nothing.
    const Case cases[] = {
        {QStringLiteral("&Schließen"), QLatin1Char('S')},
        {QStringLiteral("Zei&chne"), QLatin1Char('C')},
        {QStringLiteral("A && B"), QChar()},
        {QStringLiteral("A &&&B"), QLatin1Char('B')},
        {QStringLiteral("Info"), QChar()},
        {QStringLiteral("Ende&"), QChar()},
    };
    for (const Case& c : cases) {
        TBitBtn button;
        button.setText(c.caption);
        EXPECT_EQ(button.Accelerator(), c.accelerator) << c.caption.toStdString();
    }
}

TEST(BitBtn, DrawsTheGlyphOfItsStateFourPixelsLeftOfTheCaptionAndCentresThePair) {
    // A glyph pair of a red and a blue square, no caption: the glyph alone is centred.
    QImage pair(20, 10, QImage::Format_RGB32);
    pair.fill(Qt::red);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            pair.setPixelColor(x, y, Qt::blue);
    // The olive pixel at (0, 9) is the bottom-left of the whole pair and so the key colour; only
    // that pixel of the red square turns transparent, and red still spans columns 0 to 9 in the
    // other rows.
    pair.setPixelColor(0, 9, QColor(128, 128, 0));  // transparent
    TBitBtn button;
    button.setGlyph(QPixmap::fromImage(pair));
    button.setNumGlyphs(2);
    button.resize(100, 40);
    // The leftmost and rightmost columns that hold the colour anywhere; a colour that is absent
    // gives (width, -1), so a second value of -1 means not drawn.
    const auto span = [](const QImage& shot, QColor colour) {
        int left = shot.width();
        int right = -1;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == colour) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair(left, right);
    };
    const QImage enabled = button.grab().toImage();
    const auto [left, right] = span(enabled, Qt::red);
    // A difference of 9 is ten columns: the 10 pixel wide glyph is drawn unscaled.
    EXPECT_EQ(right - left, 9);
    // Centred within one pixel: the free columns left of the glyph against those right of it, e.g.
    // left 45 and right 54 in a 100 pixel button give 45 and 45.
    EXPECT_LE(std::abs(left - (button.width() - 1 - right)), 1);
    EXPECT_EQ(span(enabled, Qt::blue).second, -1);
    button.setEnabled(false);
    // Disabled, the right-hand image is drawn: no red, and the blue starts in the same column the
    // red did.
    EXPECT_EQ(span(button.grab().toImage(), Qt::red).second, -1);
    EXPECT_EQ(span(button.grab().toImage(), Qt::blue).first, left);

    // With a caption, glyph and text are 4 pixels apart and the pair is centred.
    button.setEnabled(true);
    button.setText(QStringLiteral("OK"));
    const int textWidth = button.fontMetrics().horizontalAdvance(QStringLiteral("OK"));
    const auto [glyphLeft, glyphRight] = span(button.grab().toImage(), Qt::red);
    // The last column of the text: glyph's right edge, plus one, plus the 4 pixel gap, plus the
    // text width, minus one; e.g. glyphRight 40 and textWidth 20 give 64.
    const int pairRight = glyphRight + 1 + 4 + textWidth - 1;
    EXPECT_LE(std::abs(glyphLeft - (button.width() - 1 - pairRight)), 1);
}

TEST(Panel, DrawsAnOuterAndAnInnerBevelOfOnePixel) {
    TPanel panel;
    panel.resize(20, 10);
    // Lowered outer bevel: shadow at top and left, light at bottom and right; the raised inner
    // bevel is the reverse, one pixel further in.
    panel.setBevelOuter(TPanel::bvLowered);
    panel.setBevelInner(TPanel::bvRaised);
    const QImage shot = panel.grab().toImage();
    const QRgb light = panel.palette().color(QPalette::Light).rgb();
    const QRgb shadow = panel.palette().color(QPalette::Dark).rgb();
    ASSERT_NE(light, shadow);
    EXPECT_EQ(shot.pixel(5, 0), shadow);   // outer, lowered: top
    EXPECT_EQ(shot.pixel(0, 5), shadow);   //                 left
    EXPECT_EQ(shot.pixel(5, 9), light);    //                 bottom
    EXPECT_EQ(shot.pixel(19, 5), light);   //                 right
    EXPECT_EQ(shot.pixel(5, 1), light);    // inner, raised: top
    EXPECT_EQ(shot.pixel(1, 5), light);    //                left
    EXPECT_EQ(shot.pixel(5, 8), shadow);   //                bottom
    EXPECT_EQ(shot.pixel(18, 5), shadow);  //                right
    // (5, 5) lies inside both bevels, so it must be neither bevel colour.
    EXPECT_NE(shot.pixel(5, 5), light);    // nothing inside
    EXPECT_NE(shot.pixel(5, 5), shadow);
}

// No bitmap exists until the canvas is first asked for; it then takes the control's size at that
// moment and starts white.
TEST(Image, CanvasCreatesABitmapOfTheSizeAtThatMomentAndKeepsIt) {
    TImage image;
    image.resize(593, 377);
    EXPECT_EQ(image.Bitmap(), nullptr);
    TCanvas& canvas = image.Canvas();
    ASSERT_NE(image.Bitmap(), nullptr);
    EXPECT_EQ(image.Bitmap()->size(), QSize(593, 377));
    EXPECT_EQ(image.Bitmap()->pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(canvas.Width(), 593);
    EXPECT_EQ(canvas.Height(), 377);

    // A later resize keeps both the canvas and its 593 by 377 bitmap.
    image.resize(700, 500);
    EXPECT_EQ(&image.Canvas(), &canvas);
    EXPECT_EQ(image.Bitmap()->size(), QSize(593, 377));

    // The control shows the bitmap unscaled from its top-left corner.
    canvas.SetPenColor(clRed);
    canvas.MoveTo(10, 20);
    canvas.LineTo(30, 20);
    const QImage shot = image.grab().toImage();
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(20, 21), QColor(Qt::white));
    // (592, 376) is the bitmap's last pixel, untouched by the line.
    EXPECT_EQ(shot.pixelColor(592, 376), QColor(Qt::white));
}

// While it has the focus the control shows a frame along its edges over the bitmap, on
// the screen only: the bitmap stays as drawn, and without the focus the screen is the
// bitmap again. The test also runs at the pixel ratios 1.5 and 2 (QT_SCALE_FACTOR), where
// the frame is as wide in the screen's pixels as the ratio makes it.
TEST(Image, ShowsAFocusFrameOverTheBitmapWhileFocused) {
    QWidget window;
    // The line edit is there to take the focus, so the image can be compared with and without it.
    auto* field = new QLineEdit(&window);
    auto* image = new TImage(&window);
    image->setGeometry(0, 30, 200, 100);
    image->setFocusPolicy(Qt::StrongFocus);
    // Creates the bitmap before the overlay is set and before the copy below is taken.
    image->Canvas();
    image->SetOverlay({QRect(50, 40, 3, 20)}, Qt::blue);
    window.resize(220, 140);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus moves only in an active window, so the test waits for it before moving the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A copy of the bitmap before focusing, for the comparison after the frame has been shown.
    const QImage bitmap = *image->Bitmap();
    field->setFocus();
    const auto screen = [image] { return image->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage plain = screen();
    // Grabs are in device pixels: the logical size times the ratio, rounded, e.g. 300 by 150 at
    // 1.5.
    const double r = image->devicePixelRatioF();
    ASSERT_EQ(plain.size(), QSize(qRound(200 * r), qRound(100 * r)));
    // Maps a logical point to a device pixel by truncation, e.g. (51, 50) at ratio 1.5 gives (76,
    // 75).
    const auto at = [r](int x, int y) { return QPoint(static_cast<int>(x * r), static_cast<int>(y * r)); };
    EXPECT_EQ(plain.pixelColor(at(51, 50)), QColor(Qt::blue)) << "the overlay is shown";

    image->setFocus(Qt::TabFocusReason);
    const QImage focused = screen();
    const QColor highlight = image->palette().color(QPalette::Active, QPalette::Highlight);
    const int w = TImage::kFocusFrameWidth;
    // Points on the frame: the top-left corner, the inner column of the left band, the
    // bottom-right corner and the middle of the bottom edge.
    for (const QPoint edge : {at(0, 0), at(w - 1, 50), QPoint(plain.width() - 1, plain.height() - 1),
                              QPoint(at(100, 0).x(), plain.height() - 1)})
        EXPECT_EQ(focused.pixelColor(edge), highlight) << edge.x() << ", " << edge.y();
    // Points just inside the frame, the middle, the overlay and the inner bottom-right corner look
    // as they did without the focus.
    for (const QPoint inside : {at(w, w), at(100, 50), at(51, 50), at(199 - w, 99 - w)})
        EXPECT_EQ(focused.pixel(inside), plain.pixel(inside)) << inside.x() << ", " << inside.y();
    EXPECT_EQ(*image->Bitmap(), bitmap) << "the frame is never drawn into the bitmap";

    field->setFocus();
    // Once the focus leaves, the whole grab equals the one taken before focusing.
    EXPECT_EQ(screen(), plain);
}

TEST(Image, ShowsItsPictureStretchedOrAtTheTopLeft) {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::green);
    picture.setPixelColor(0, 1, Qt::blue);
    picture.setPixelColor(1, 1, Qt::yellow);

    TImage stretched;
    stretched.resize(6, 4);
    // Stretched to 6 by 4, each source pixel covers 3 by 2 pixels, so the four corners keep the
    // four colours.
    stretched.setStretch(true);
    stretched.setPicture(QPixmap::fromImage(picture));
    const QImage shot = stretched.grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(5, 0), QColor(Qt::green));
    EXPECT_EQ(shot.pixelColor(0, 3), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(5, 3), QColor(Qt::yellow));

    TImage sized;
    sized.resize(50, 50);
    // With auto size on, setting the picture shrinks the 50 by 50 control to the picture's 2 by 2.
    sized.setAutoSize(true);
    sized.setPicture(QPixmap::fromImage(picture));
    EXPECT_EQ(sized.size(), QSize(2, 2));
}
