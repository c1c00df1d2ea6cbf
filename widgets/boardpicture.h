#pragma once

#include <QWidget>

#include <optional>

#include "chart/boardview.h"
#include "chart/chartdata.h"

// The picture of a classroom view (chart/boardview.h), drawn anew at the widget's size at
// every paint through the figure canvas, as vector lines, areas and text, sharp at any
// pixel ratio. For a screen reader it is a picture (AT-SPI "image") named and described by
// DescribeBoardView; every change of the texts is announced. Before a chart is set it
// shows the window's background and is described as showing none.
class TBoardPicture : public QWidget {
public:
    explicit TBoardPicture(QWidget* parent = nullptr);

    void SetChart(const TChartData& chart, const TBoardView& view);
    const std::optional<TChartData>& Chart() const { return chart_; }
    const TBoardView& View() const { return view_; }

    // The whole drawing as at a paint, for a benchmark or a test.
    void Render(QPainter& painter, QSizeF size) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Describe();

    std::optional<TChartData> chart_;
    TBoardView view_;
};
