// The pictures compiled into the program: each loads from its resource path
// in the size and colour format that the windows rely on.

#include <QColor>
#include <QImage>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// The 16 colours of the classic VGA palette, to which glyphs and icon keep.
const QSet<QRgb> vgaColours = {
    qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
    qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
    qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
    qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
};
const QRgb olive = qRgb(0x80, 0x80, 0x00);
const QRgb grey = qRgb(0x80, 0x80, 0x80);
const QRgb white = qRgb(0xFF, 0xFF, 0xFF);

const char* const zeichneGlyph = ":/glyphs/zeichne.xpm";
const char* const infoGlyph = ":/glyphs/info.xpm";
const char* const okGlyph = ":/glyphs/ok.xpm";
const char* const closeGlyph = ":/glyphs/close.xpm";
const char* const programIcon = ":/icons/stabplot.xpm";
const char* const logo = ":/images/logo.png";

QImage loaded(const char* path) {
    QImage image(QString::fromLatin1(path));
    EXPECT_FALSE(image.isNull()) << path << " does not load";
    return image;
}

// Every colour in a band of columns of an image, as opaque QRgb values.
QSet<QRgb> coloursIn(const QImage& image, int left, int width) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x < left + width; ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    return colours;
}

QSet<QRgb> coloursIn(const QImage& image) {
    return coloursIn(image, 0, image.width());
}

// The last part of a resource path without its extension, as a test name.
std::string baseName(const char* path) {
    return QString::fromLatin1(path).section(u'/', -1).section(u'.', 0, 0).toStdString();
}

struct Picture {
    const char* path;
    QSize size;
};

std::ostream& operator<<(std::ostream& out, const Picture& picture) {
    return out << picture.path;
}

class PictureSize : public testing::TestWithParam<Picture> {};

TEST_P(PictureSize, LoadsInItsSize) {
    EXPECT_EQ(loaded(GetParam().path).size(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Resources, PictureSize,
                         testing::Values(Picture{zeichneGlyph, {32, 16}}, Picture{infoGlyph, {32, 16}},
                                         Picture{okGlyph, {36, 18}}, Picture{closeGlyph, {36, 18}},
                                         Picture{programIcon, {32, 32}}, Picture{logo, {125, 150}}),
                         [](const testing::TestParamInfo<Picture>& row) { return baseName(row.param.path); });

class Glyph : public testing::TestWithParam<const char*> {};

// Two images side by side, enabled and disabled, on olive, which the
// button takes as transparent because it is the bottom-left pixel's colour.
TEST_P(Glyph, ShowsTwoImagesInSixteenColoursOnTransparentOlive) {
    const QImage image = loaded(GetParam());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, image.height() - 1), olive) << "bottom-left pixel";

    const int half = image.width() / 2;
    const QSet<QRgb> enabled = coloursIn(image, 0, half);
    EXPECT_TRUE(vgaColours.contains(enabled));
    EXPECT_GT(enabled.size(), 2) << "the enabled image shows a coloured picture";

    // The disabled image is a grey outline with a white shadow, nothing else.
    EXPECT_EQ(coloursIn(image, half, half), (QSet<QRgb>{olive, grey, white}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, Glyph, testing::Values(zeichneGlyph, infoGlyph, okGlyph, closeGlyph),
                         [](const testing::TestParamInfo<const char*>& row) { return baseName(row.param); });

TEST(ProgramIcon, IsOpaqueAndKeepsToSixteenColours) {
    const QImage image = loaded(programIcon);
    EXPECT_FALSE(image.hasAlphaChannel());
    const QSet<QRgb> colours = coloursIn(image);
    EXPECT_TRUE(vgaColours.contains(colours));
    EXPECT_FALSE(colours.contains(olive)) << "olive, the glyphs' transparent colour";
}

// The icon theme's PNG copy shows the same picture as the compiled-in icon.
TEST(ProgramIcon, DesktopCopyMatchesCompiledIcon) {
    const QImage compiled = loaded(programIcon);
    const QImage desktop = loaded(STABPLOT_DESKTOP_ICON);
    EXPECT_TRUE(compiled.convertToFormat(QImage::Format_RGB32) ==
                desktop.convertToFormat(QImage::Format_RGB32));
}

TEST(Logo, IsTwentyFourBitColourWithoutAlpha) {
    const QImage image = loaded(logo);
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_FALSE(image.isGrayscale());
    EXPECT_GT(coloursIn(image).size(), 16) << "a 16-colour picture where a 24-bit one belongs";
}

}  // namespace
