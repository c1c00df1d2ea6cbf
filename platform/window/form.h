#pragma once

#include "platform/window/formpicture.h"
#include "platform/window/modalresult.h"

#include <QWidget>

class QEventLoop;
class QScrollArea;
class TBitBtn;

// A window of the program, built from its stored form (a Qt Designer .ui file whose root
// widget is a TForm). The form class holds the generated Ui class as a member and calls
// its setupUi(this) in its constructor.
//
// Stored properties are set through the Q_PROPERTY setters below, which uic calls by
// name: Position, Left, Top, BorderStyle, OuterWidth and OuterHeight (the size with the
// frame; without them the .ui geometry gives the client size) and FontPixelSize (the
// form font's height in pixels at 96 dpi). All lengths are logical pixels at 96 dpi.
//
// When it is first shown, the form moves its controls onto a client area that scrolls:
// a sizeable form whose client area becomes smaller than the area its controls cover
// shows scroll bars, through which every control stays reachable; enlarging it leaves
// empty background to the right and below. The controls keep their positions relative
// to the client area's top-left corner. A form whose root has a Qt layout instead keeps
// its controls in that layout: they fill the client area and grow and shrink with it, down
// to the size the layout needs, below which the area scrolls; the form is first shown at
// least as large as the layout needs. The background is the system's button face.
//
// Keyboard: Enter presses the focused button, or the default button while no button has
// the focus; Space presses the focused button; Alt plus a button's accelerator letter
// anywhere in the form, and the letter alone while a button has the focus, press that
// button (an edit field with the focus takes plain letters as text). Escape does nothing:
// no form of the program has a cancel button.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TPosition Position READ Position WRITE setPosition)
    Q_PROPERTY(int Left READ Left WRITE setLeft)
    Q_PROPERTY(int Top READ Top WRITE setTop)
    Q_PROPERTY(TBorderStyle BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int OuterWidth READ OuterWidth WRITE setOuterWidth)
    Q_PROPERTY(int OuterHeight READ OuterHeight WRITE setOuterHeight)
    Q_PROPERTY(int FontPixelSize READ FontPixelSize WRITE setFontPixelSize)

public:
    // poDesigned: when first shown, the frame's outer top-left corner at (Left, Top) of
    // the screen. poScreenCenter: centred on the screen each time it is shown; the stored
    // place has no effect. The outer size applies when the form is first shown.
    enum TPosition { poDesigned, poScreenCenter };
    Q_ENUM(TPosition)
    // bsSizeable: a resizable frame with system menu, minimise and maximise boxes.
    // bsDialog: a fixed-size dialog frame with a close box only, and no scroll bars.
    enum TBorderStyle { bsSizeable, bsDialog };
    Q_ENUM(TBorderStyle)

    // The owner (may be null) destroys the form with itself unless its creator destroys
    // it first.
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    // Shows the form modally: every other window of the program is blocked, and a nested
    // message loop runs until the form's modal result is set. Then the form is hidden,
    // the window that was active before is activated again, and the result is returned.
    TModalResult ShowModal();
    // Closes the form. A modal form gets the result mrCancel, which ends its modal loop;
    // any other form is hidden, and the application's main form ends the message loop.
    void Close();

    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result);

    // The button with the default role: the first TBitBtn of this form with Default set.
    TBitBtn* DefaultButton() const;

    TPosition Position() const { return position_; }
    void setPosition(TPosition position) { position_ = position; }
    int Left() const { return left_; }
    void setLeft(int left) { left_ = left; }
    int Top() const { return top_; }
    void setTop(int top) { top_ = top; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void setBorderStyle(TBorderStyle style);
    int OuterWidth() const { return outerWidth_; }
    void setOuterWidth(int width) { outerWidth_ = width; }
    int OuterHeight() const { return outerHeight_; }
    void setOuterHeight(int height) { outerHeight_ = height; }
    int FontPixelSize() const;
    void setFontPixelSize(int pixels);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PrepareToShow();
    void MoveControlsToClient();
    void FocusFirstControl();
    TBitBtn* ButtonWithAccelerator(QChar letter) const;

    QScrollArea* client_;
    bool controlsOnClient_ = false;
    QEventLoop* modalLoop_ = nullptr;
    TModalResult modalResult_ = mrNone;
    TPosition position_ = poDesigned;
    TBorderStyle borderStyle_ = bsSizeable;
    int left_ = 0;
    int top_ = 0;
    int outerWidth_ = 0;
    int outerHeight_ = 0;
};
