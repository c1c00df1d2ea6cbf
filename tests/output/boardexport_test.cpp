// The classroom views as pictures: the themes' colours in the pixels, the scale, and the
// vector documents' titles and fonts.
#include "output/boardexport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "chart/verteilung.h"
#include "platform/runtime/decimalseparator.h"
#include "tests/support/guiapplication.h"
#include "tests/support/typedp.h"

namespace {

// The GUI application is made once for the suite so that painting and fonts work; each test runs
// under the comma, so texts read 0,4, and the point is restored afterwards.
class BoardExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator('.'); }
};

// Computes the distribution with p converted to Real6 and packs n, p and the probabilities into
// chart data.
TChartData Chart(std::int32_t n, Extended p) {
    return ChartDataOf(n, p, BerechneVerteilung(n, ExtendedToReal6(p)));
}

// Every view built here has the normal curve, the marked interval 35 to 45 and the comparison
// B(100; 0,5); only kind and theme vary.
TBoardView View(TBoardKind kind, TBoardTheme theme) {
    TBoardView view;
    view.kind = kind;
    view.theme = theme;
    view.normalCurve = true;
    view.marked = {{35, 45}};
    view.further = {Chart(100, 0.5_ext)};
    return view;
}

// How many pixels have a colour for which `test` holds.
template <typename Test>
int Count(const QImage& image, Test test) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

TEST_F(BoardExportTest, EachThemeDrawsInItsOwnColours) {
    const TChartData chart = Chart(100, 0.4_ext);
    const auto red = [](QRgb c) { return c == qRgb(255, 0, 0); };
    // Colourful means any pixel whose three channels are not all equal; a grey pixel has equal
    // channels.
    const auto colourful = [](QRgb c) { return qRed(c) != qGreen(c) || qGreen(c) != qBlue(c); };
    const auto mark = [](QRgb c) { return c == qRgb(0x1f, 0x4e, 0x9c); };

    const QImage program =
        RenderBoardImage(chart, View(TBoardKind::Histogramm, TBoardTheme::Programm), {960, 540}, 1);
    ASSERT_EQ(program.size(), QSize(960, 540));
    EXPECT_GT(Count(program, red), 1000) << "the main window's red columns";
    EXPECT_GT(Count(program, mark), 1000) << "the marked columns";

    const QImage contrast =
        RenderBoardImage(chart, View(TBoardKind::Histogramm, TBoardTheme::Kontrast), {960, 540}, 1);
    EXPECT_EQ(Count(contrast, red), 0) << "no pure red on a projector";

    for (const TBoardKind kind :
         {TBoardKind::Stabdiagramm, TBoardKind::Histogramm, TBoardKind::Verteilungsfunktion}) {
        const QImage grey = RenderBoardImage(chart, View(kind, TBoardTheme::Graustufen), {960, 540}, 1);
        EXPECT_EQ(Count(grey, colourful), 0) << BoardKindName(kind);
        // Over 2000 dark pixels, those with red below 128, show that the grey theme still draws
        // its figure in each kind.
        EXPECT_GT(Count(grey, [](QRgb c) { return qRed(c) < 128; }), 2000) << BoardKindName(kind);
    }
}

TEST_F(BoardExportTest, TheScaleMultipliesThePixelsAndTheResolution) {
    // The scale 2.5 multiplies 640 × 360 into 1600 × 900, and 96 dpi × 2.5 gives 240 dpi, which is
    // 240 / 0.0254 ≈ 9448.8, stored as 9449 dots per metre.
    const QImage image = RenderBoardImage(Chart(10, 0.5_ext), TBoardView{}, {640, 360}, 2.5);
    EXPECT_EQ(image.size(), QSize(1600, 900));
    EXPECT_EQ(image.dotsPerMeterX(), 9449);  // 240 dpi
}

TEST_F(BoardExportTest, VectorDocumentsCarryTheViewsNameAndEmbedTheFont) {
    const TChartData chart = Chart(100, 0.4_ext);
    const TBoardView view = View(TBoardKind::Verteilungsfunktion, TBoardTheme::Graustufen);
    const QByteArray svg = RenderBoardSvg(chart, view, {1280, 720});
    EXPECT_TRUE(svg.contains("<title>Verteilungsfunktion der Binomialverteilung B(100; 0,4)</title>"));
    EXPECT_TRUE(svg.contains("F(k)"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("view.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RenderBoardPdf(chart, view, {1280, 720}));
    file.close();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    // pdftotext must find both the chart and its comparison in the PDF's text.
    EXPECT_TRUE(words.contains(QStringLiteral("B(100; 0,4)"))) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("B(100; 0,5)"))) << words.toStdString();
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {path});
    ASSERT_TRUE(fonts.waitForFinished());
    const QStringList lines =
        QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2);
    // pdffonts prints two header lines and then one row per font; each row must contain " yes ",
    // which the test takes as the font being embedded.
    for (qsizetype i = 2; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].contains(QStringLiteral(" yes "))) << lines[i].toStdString();
}

}  // namespace
