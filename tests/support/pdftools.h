#pragma once

#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QRegion>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "chart/diagramm.h"
#include "platform/canvas/canvasstyle.h"
#include "platform/runtime/graphics.h"

// Reading PDF documents with Debian's poppler-utils, and the parts of a chart where a
// vector rendering may differ from the bitmap by antialiasing.

// The standard output of a poppler tool; the test fails where the tool does.
inline QString RunPdfTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first page's size in points, as pdfinfo reports it ("Page size: 444.75 x 282.75 pts").
inline QSizeF PdfPageSize(const QString& pdf) {
    for (const QString& line : RunPdfTool(QStringLiteral("pdfinfo"), {pdf}).split('\n')) {
        if (!line.startsWith(QStringLiteral("Page size:")))
            continue;
        const QStringList words = line.simplified().split(' ');
        if (words.size() >= 5)
            return QSizeF(words[2].toDouble(), words[4].toDouble());
    }
    ADD_FAILURE() << "pdfinfo names no page size";
    return {};
}

inline int PdfPageCount(const QString& pdf) {
    for (const QString& line : RunPdfTool(QStringLiteral("pdfinfo"), {pdf}).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.simplified().split(' ').value(1).toInt();
    return 0;
}

// The fonts pdffonts lists: each one's name and whether it is embedded, read from the
// columns its line of dashes marks out.
struct TPdfFont {
    QString name;
    bool embedded = false;
};
inline std::vector<TPdfFont> PdfFonts(const QString& pdf) {
    const QStringList rows = RunPdfTool(QStringLiteral("pdffonts"), {pdf}).split('\n', Qt::SkipEmptyParts);
    if (rows.size() < 2)
        return {};
    std::vector<qsizetype> starts;
    for (qsizetype i = 0; i < rows[1].size(); ++i)
        if (rows[1][i] == '-' && (i == 0 || rows[1][i - 1] == ' '))
            starts.push_back(i);
    std::vector<TPdfFont> fonts;
    for (const QString& row : rows.mid(2))
        if (starts.size() > 4)
            fonts.push_back({row.mid(0, starts[1]).trimmed(),
                             row.mid(starts[3], starts[4] - starts[3]).trimmed() == "yes"});
    return fonts;
}

inline QString PdfText(const QString& pdf) {
    return RunPdfTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
}

// The first page rendered at dpi without antialiasing, in 32 bits per pixel.
inline QImage RenderPdfPage(const QString& pdf, int dpi, const QString& prefix) {
    RunPdfTool(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"), QStringLiteral("no"),
                QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The cells of the chart's texts, a pixel wider all round, and the bounds of its slanted
// lines (the arrow heads), two pixels wider, as a renderer may widen a thin slanted
// stroke: where a vector rendering's antialiasing or glyph rasterizing may differ from
// the bitmap.
class AntialiasedPartsCanvas final : public TCanvas {
public:
    explicit AntialiasedPartsCanvas(QSize size) : size_(size) {}
    std::int32_t Width() const override { return size_.width(); }
    std::int32_t Height() const override { return size_.height(); }
    void SetPenColor(TColor) override {}
    void SetPenWidth(std::int32_t) override {}
    void MoveTo(std::int32_t x, std::int32_t y) override { position_ = QPoint(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) override {
        if (x != position_.x() && y != position_.y())
            parts += QRect(position_, QPoint(x, y)).normalized().adjusted(-2, -2, 2, 2);
        position_ = QPoint(x, y);
    }
    void Rectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
        const QFontMetrics metrics(CanvasFont());
        parts += QRect(x, y, metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height())
                     .adjusted(-1, -1, 1, 1);
    }

    QRegion parts;

private:
    QSize size_;
    QPoint position_;
};

inline QRegion AntialiasedParts(std::int32_t n, Real6 p, QSize size) {
    AntialiasedPartsCanvas canvas(size);
    DrawDistributionChart(canvas, n, p);
    return canvas.parts;
}

// Compares a rendering with the bitmap outside the antialiased parts: every pixel that is
// red or black in either must be the same in both. Returns the number of differing
// pixels, and counts the red pixels compared.
inline int DifferingLinePixels(const QImage& bitmap, const QImage& rendering, const QRegion& excluded,
                               int* comparedRed) {
    const auto isLine = [](QRgb pixel) { return (pixel & 0xFFFFFF) == 0xFF0000 || (pixel & 0xFFFFFF) == 0; };
    int differing = 0;
    *comparedRed = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            if (excluded.contains(QPoint(x, y)))
                continue;
            const QRgb expected = bitmap.pixel(x, y) | 0xFF000000u;
            const QRgb actual = rendering.pixel(x, y) | 0xFF000000u;
            if ((isLine(expected) || isLine(actual)) && expected != actual)
                ++differing;
            *comparedRed += (expected & 0xFFFFFF) == 0xFF0000;
        }
    return differing;
}
