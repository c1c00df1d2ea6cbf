#pragma once

#include <QWidget>

// A plain panel that carries other controls, framed by up to two bevels of 1 pixel each:
// the outer one along its edges, the inner one just inside. It has no caption and no
// background of its own: it shows its form's colour.
//
// Stored properties (set by uic through the setters): BevelOuter (bvRaised by default)
// and BevelInner (bvNone by default).
class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TBevelCut BevelOuter READ BevelOuter WRITE setBevelOuter)
    Q_PROPERTY(TBevelCut BevelInner READ BevelInner WRITE setBevelInner)

public:
    // bvRaised: light top and left edges, shadowed bottom and right; bvLowered: the
    // reverse.
    enum TBevelCut { bvNone, bvLowered, bvRaised };
    Q_ENUM(TBevelCut)

    explicit TPanel(QWidget* parent = nullptr);

    TBevelCut BevelOuter() const { return bevelOuter_; }
    void setBevelOuter(TBevelCut bevel);
    TBevelCut BevelInner() const { return bevelInner_; }
    void setBevelInner(TBevelCut bevel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TBevelCut bevelOuter_ = bvRaised;
    TBevelCut bevelInner_ = bvNone;
};
