#include "platform/window/errorbox.h"

#include "platform/window/activation.h"
#include "platform/window/modalwindow.h"

#include "platform/runtime/exception.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <climits>

namespace {

// The box's text, wrapped between words and, where a word is longer than a line (a p of
// 300 characters), inside it, so that all of it is shown. It takes the place of the
// message box's own label, which cuts such a word off at the box's edge; that label keeps
// the text, hidden, for the box's text() and for screen readers.
class ErrorText final : public QWidget {
public:
    ErrorText(const QString& text, const QString& caption) : text_(text), caption_(caption) {
        setObjectName(QStringLiteral("stabplot_errorbox_text"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    const QString& Text() const { return text_; }

    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override {
        const int width =
            std::max(std::min(QFontMetrics(font()).horizontalAdvance(text_), LineWidth()), CaptionWidth());
        return {width, heightForWidth(width)};
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return QFontMetrics(font())
            .boundingRect(QRect(0, 0, std::max(width, 1), INT_MAX / 2), kFlags, text_)
            .height();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), kFlags, text_);
    }

private:
    static constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere;

    // A line of about 60 characters; longer texts wrap.
    int LineWidth() const { return QFontMetrics(font()).averageCharWidth() * 60; }
    // Room for the whole caption in the window manager's title bar: its usually bold title
    // font and, beside it, an icon and three buttons about as wide as the bar is high.
    int CaptionWidth() const {
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        return metrics.horizontalAdvance(caption_) + 5 * metrics.height();
    }

    QString text_;
    QString caption_;
};

}  // namespace

QString ErrorMessage(const std::exception& error) {
    if (const auto* exception = dynamic_cast<const Exception*>(&error))
        return QString::fromStdString(exception->Message());
    return QString::fromUtf8(error.what());
}

QString UnknownErrorMessage() {
    return QStringLiteral("Unbekannter Fehler");
}

std::unique_ptr<QMessageBox> CreateErrorBox(const QString& caption, const QString& message) {
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(QMessageBox::Critical);
    box->setWindowTitle(caption);
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(ErrorBoxText(message.toStdString())));
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
            const int index = grid->indexOf(label);
            int row = 0, column = 0, rows = 1, columns = 1;
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            auto* text = new ErrorText(label->text(), caption);
            grid->addWidget(text, row, column, rows, columns);
            label->hide();
        }
    }
    // A screen reader names the critical icon instead of saying just "image".
    for (QLabel* label : box->findChildren<QLabel*>())
        if (!label->pixmap().isNull())
            label->setAccessibleName(QStringLiteral("Fehler"));
    return box;
}

void ShowErrorBox(const QString& caption, const QString& message) {
    const QPointer<QWidget> previous = WindowToReactivate();
    const std::unique_ptr<QMessageBox> box = CreateErrorBox(caption, message);
    AskForFixedDialogFrame(*box);
    box->exec();
    box->hide();
    Reactivate(previous);
}
