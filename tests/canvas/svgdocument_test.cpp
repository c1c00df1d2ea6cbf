#include "platform/canvas/svgcanvas.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

#include <functional>
#include <random>
#include <string>

#include "platform/canvas/canvasstyle.h"
#include "platform/canvas/vectorcanvas.h"
#include "tests/support/guiapplication.h"

namespace {

// The drawing as Qt's SVG generator writes it, through the vector canvas on its painter.
QByteArray QtDocument(QSize size, const QString& title, const std::function<void(TCanvas&)>& draw) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(96);
    generator.setTitle(title);
    QPainter painter(&generator);
    painter.setFont(CanvasFont());
    TVectorCanvas canvas(painter, size);
    draw(canvas);
    painter.end();
    return buffer.data();
}

QByteArray OwnDocument(QSize size, const QString& title, const std::function<void(TCanvas&)>& draw) {
    TSvgCanvas canvas(size, title);
    draw(canvas);
    return canvas.Finish();
}

class SvgDocumentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
};

// The document is byte for byte what Qt's generator writes for the same drawing: each
// kind of operation, in the orders that open a new group or keep the open one, with
// numbers of every shape (halves, six significant digits of slanted lines, exponents near
// zero) and texts with characters that markup escapes.
TEST_F(SvgDocumentTest, WritesWhatQtsGeneratorWrites) {
    const struct {
        const char* name;
        QSize size;
        const char* title;
        std::function<void(TCanvas&)> draw;
    } cases[] = {
        {"nothing drawn", {593, 377}, "Titel", [](TCanvas&) {}},
        {"no title, no size", {0, 0}, "", [](TCanvas& c) { c.LineTo(3, 3); }},
        {"lines of one pen share a group",
         {100, 80},
         "a",
         [](TCanvas& c) {
             c.SetPenColor(clRed);
             c.SetPenWidth(3);
             c.MoveTo(10, 70);
             c.LineTo(10, 20);
             c.LineTo(40, 20);
             c.LineTo(40, 20);
             c.SetPenWidth(2);
             c.LineTo(90, 75);
             c.SetPenColor(0x123456);
             c.LineTo(0, 0);
             c.SetPenColor(clWindowText);
             c.LineTo(99, 1);
         }},
        {"rectangles and texts",
         {200, 100},
         "b",
         [](TCanvas& c) {
             c.Rectangle(0, 0, 200, 100);
             c.Rectangle(50, 30, 5, 8);
             c.Rectangle(20, 20, 20, 35);
             c.TextOut(5, 6, "0,25");
             c.TextOut(50, 60, "100");
             c.MoveTo(1, 1);
             c.LineTo(1, 50);
             c.TextOut(-7, 90, "a<b & \"c\" 'ä'");
             c.TextOut(7, 9, "");
         }},
        {"slanted lines to the far edges",
         {10000, 10000},
         "c",
         [](TCanvas& c) {
             c.MoveTo(0, 0);
             c.LineTo(9999, 1);
             c.LineTo(0, 9998);
             c.LineTo(-20, -3);
             c.SetPenWidth(5);
             c.LineTo(3000, 7);
         }},
    };
    for (const auto& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(OwnDocument(c.size, title, c.draw).toStdString(),
                  QtDocument(c.size, title, c.draw).toStdString())
            << c.name;
    }
}

// Slanted lines between random points, each with random pens: every number as Qt writes it.
TEST_F(SvgDocumentTest, SlantedLinesAsQtWritesThem) {
    std::mt19937 random(19);
    std::uniform_int_distribution<int> coordinate(-50, 2000), width(1, 6);
    const auto draw = [&random, &coordinate, &width](TCanvas& canvas) {
        for (int i = 0; i < 2000; ++i) {
            canvas.SetPenWidth(width(random));
            canvas.MoveTo(coordinate(random), coordinate(random));
            canvas.LineTo(coordinate(random), coordinate(random));
        }
    };
    std::mt19937 again = random;
    const QByteArray own = OwnDocument({2000, 2000}, "d", draw);
    random = again;
    EXPECT_EQ(own.toStdString(), QtDocument({2000, 2000}, "d", draw).toStdString());
}

}  // namespace
