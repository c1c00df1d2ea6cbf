#include "forms/mAuswertung.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QStyledItemDelegate>

#include <functional>
#include <string>

#include "chart/evaluationview.h"
#include "chart/probabilitytext.h"
#include "chart/valuetable.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/graphics.h"
#include "platform/window/bitbtn.h"
#include "platform/window/eventbinding.h"
#include "platform/window/image.h"
#include "platform/window/label.h"
#include "platform/window/placement.h"

namespace {

const int kDecimalChoices[] = {4, 6, 10};

// Between the main window's frame and this window's.
constexpr int kGapToOwner = 8;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A label as wide as the longest text it is given, so that the window keeps its width when
// the text changes.
void KeepRoomFor(QLabel& label, const QString& longest) {
    label.setMinimumWidth(label.fontMetrics().horizontalAdvance(longest));
}

// Sizes every cell of a column as the longest text the column can hold, so that the
// columns keep their widths whatever the decimals and the chart.
class TLongestTextDelegate final : public QStyledItemDelegate {
public:
    TLongestTextDelegate(QObject* parent, std::function<QStringList()> longest)
        : QStyledItemDelegate(parent), longest_(std::move(longest)) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem sample = option;
        initStyleOption(&sample, index);
        const QStringList longest = longest_();
        if (index.column() < longest.size())
            sample.text = longest[index.column()];
        const QWidget* view = option.widget;
        const QStyle* style = view != nullptr ? view->style() : QApplication::style();
        return style->sizeFromContents(QStyle::CT_ItemViewItem, &sample, QSize(), view);
    }

private:
    std::function<QStringList()> longest_;
};

// A probability with the most decimals the window shows.
QString LongestProbability() {
    return QStringLiteral("0") + QLatin1Char(DecimalSeparator()) +
           QString(kDecimalChoices[2], QLatin1Char('0'));
}

}  // namespace

// The table's rows: k and its three probabilities to the chosen decimals, formed when a cell
// is drawn, so that a new chart costs no more than the rows in sight.
class TEvaluationTableModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Show(const TEvaluation* evaluation, int decimals, char separator) {
        beginResetModel();
        evaluation_ = evaluation;
        decimals_ = decimals;
        separator_ = separator;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || evaluation_ == nullptr ? 0 : evaluation_->n + 1;
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (evaluation_ == nullptr || !index.isValid())
            return {};
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        const auto k = static_cast<std::size_t>(index.row());
        switch (index.column()) {
            case 0:
                return index.row();
            case 1:
                return Text(FormatProbabilityDecimals(evaluation_->pmf[k], decimals_, separator_));
            case 2:
                return Text(FormatProbabilityDecimals(evaluation_->cdf[k], decimals_, separator_));
            default:
                return Text(FormatProbabilityDecimals(evaluation_->sf[k], decimals_, separator_));
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        // A row is headed by its k, which a screen reader reads with each cell.
        if (orientation == Qt::Vertical)
            return QStringLiteral("k = %1").arg(section);
        static const char* const kHeaders[] = {"k", "P(X = k)", "P(X ≤ k)", "P(X ≥ k)"};
        return section >= 0 && section < 4 ? QString::fromUtf8(kHeaders[section]) : QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    const TEvaluation* evaluation_ = nullptr;
    int decimals_ = 4;
    char separator_ = ',';
};

TAuswertung::TAuswertung(QWidget* owner, TImage& chartImage) : TForm(owner), chartImage_(chartImage) {
    ui.setupUi(this);
    if (owner != nullptr)
        setWindowIcon(owner->windowIcon());
    lbVerteilung_ = ui.lbVerteilung;
    lbKennwerte_ = ui.lbKennwerte;
    lbLaplace_ = ui.lbLaplace;
    cbStellen_ = ui.cbStellen;
    tbWerte_ = ui.tbWerte;
    btKopieren_ = ui.btKopieren;
    edVon_ = ui.edVon;
    edBis_ = ui.edBis;
    lbIntervall_ = ui.lbIntervall;
    lbIntervallFehler_ = ui.lbIntervallFehler;
    tbSigma_ = ui.tbSigma;
    edAlpha_ = ui.edAlpha;
    lbAlphaFehler_ = ui.lbAlphaFehler;
    lbLinks_ = ui.lbLinks;
    lbRechts_ = ui.lbRechts;
    lbZweiseitig_ = ui.lbZweiseitig;
    btHypothesentest_ = ui.btHypothesentest;
    btSchliessen_ = ui.btSchliessen;

    for (const int decimals : kDecimalChoices)
        cbStellen_->addItem(QString::number(decimals), decimals);

    model_ = new TEvaluationTableModel(this);
    tbWerte_->setModel(model_);
    tbWerte_->setItemDelegate(new TLongestTextDelegate(tbWerte_, [] {
        const QString p = LongestProbability();
        return QStringList{QStringLiteral("100"), p, p, p};
    }));
    tbWerte_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tbWerte_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tbWerte_->installEventFilter(this);  // Ctrl+C copies the whole table

    tbSigma_->setRowCount(static_cast<int>(kSigmaFactors.size()));
    tbSigma_->setColumnCount(3);
    tbSigma_->setHorizontalHeaderLabels(
        {QStringLiteral("c"), QStringLiteral("Intervall"), QStringLiteral("P")});
    tbSigma_->setItemDelegate(new TLongestTextDelegate(tbSigma_, [] {
        return QStringList{QStringLiteral("2") + QLatin1Char(DecimalSeparator()) + QStringLiteral("58"),
                           QStringLiteral("{100; …; 100}"), LongestProbability()};
    }));
    tbSigma_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tbSigma_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int row = 0; row < tbSigma_->rowCount(); ++row)
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tbSigma_->setItem(row, column, item);
        }

    MakeFieldMessageLabel(*lbIntervallFehler_, true);
    MakeFieldMessageLabel(*lbAlphaFehler_, true);
    KeepRoomFor(*lbIntervall_, QStringLiteral("P(100 ≤ X ≤ 100) = ") + LongestProbability());
    // Two regions of two- and three-digit bounds with ten decimals.
    KeepRoomFor(*lbZweiseitig_, QStringLiteral("{0; …; 40} ∪ {60; …; 100}, P = ") + LongestProbability());

    edAlpha_->setText(Text(AlphaFieldText(alpha_, DecimalSeparator())));
    lbIntervallFehler_->hide();
    lbAlphaFehler_->hide();

    BindClick(btKopieren_, this, &TAuswertung::btKopierenClick);
    BindClick(btHypothesentest_, this, &TAuswertung::btHypothesentestClick);
    connect(cbStellen_, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { ReadDecimals(); }); });
    connect(edVon_, &QLineEdit::textEdited, this, [this] { RunHandler([this] { ReadInterval(); }); });
    connect(edBis_, &QLineEdit::textEdited, this, [this] { RunHandler([this] { ReadInterval(); }); });
    connect(edAlpha_, &QLineEdit::textEdited, this, [this] { RunHandler([this] { ReadAlpha(); }); });
    const QPointer<TAuswertung> self(this);
    separatorObserver_ = AddDecimalSeparatorObserver([self] {
        if (self)
            RunHandler([&self] { self->FollowDecimalSeparator(); });
    });
}

TAuswertung::~TAuswertung() {
    RemoveDecimalSeparatorObserver(separatorObserver_);
}

void TAuswertung::setVisible(bool visible) {
    if (visible && !placed_) {
        placed_ = true;
        PlaceBesideOwner();
    }
    TForm::setVisible(visible);
}

// Beside the main window where the screen has room, so that the chart and its fields stay
// in sight: at the size the layout asks for with the two columns side by side, else one
// above the other, else made smaller (the table shorter, down to what the layout needs).
// Where the screen has no such room, to the right of the main window, pushed back onto the
// screen.
void TAuswertung::PlaceBesideOwner() {
    QWidget* owner = parentWidget();
    if (owner == nullptr)
        return;
    ensurePolished();
    // The frame is not known before the window is shown; the owner's frame margins stand in
    // for its own.
    const QRect outer = owner->frameGeometry();
    const QSize margins = outer.size() - owner->size();
    const QRect available = owner->screen()->availableGeometry();
    const QBoxLayout::Direction arrangements[] = {QBoxLayout::LeftToRight, QBoxLayout::TopToBottom};
    for (const bool smaller : {false, true}) {
        for (const QBoxLayout::Direction direction : arrangements) {
            ui.loSpalten->setDirection(direction);
            const QSize full = sizeHint() + margins;
            const QSize least = smaller ? minimumSizeHint() + margins : full;
            if (const std::optional<QRect> place =
                    PlaceBesideWithin(outer, full, least, available, kGapToOwner)) {
                resize(place->size() - margins);
                setLeft(place->x());
                setTop(place->y());
                return;
            }
        }
    }
    ui.loSpalten->setDirection(QBoxLayout::LeftToRight);
    resize(sizeHint());
    const QPoint place = PlaceBeside(outer, size() + margins, available, kGapToOwner);
    setLeft(place.x());
    setTop(place.y());
}

void TAuswertung::FollowDecimalSeparator() {
    // A good α is written anew with the new separator; a refused text stays as typed, and
    // its message is made anew.
    if (lbAlphaFehler_->isHidden())
        edAlpha_->setText(Text(AlphaFieldText(alpha_, DecimalSeparator())));
    ReadAlpha();
    ReadInterval();
    // The columns are sized for the separator's width.
    tbWerte_->resizeColumnsToContents();
    tbSigma_->resizeColumnsToContents();
}

void TAuswertung::btKopierenClick(QObject*) {
    CopyTable();
}

void TAuswertung::btHypothesentestClick(QObject*) {
    if (chart_ && testHandler_)
        testHandler_(chart_->n, chart_->p);
}

void TAuswertung::ShowChart(const TChartData& chart) {
    chart_ = chart;
    chartInPicture_ = true;
    evaluation_ = Evaluate(chart);
    // The interval may not fit the new n: the fields are read again against it.
    ReadInterval();
    UpdateTexts();
}

void TAuswertung::ForgetChart() {
    chartInPicture_ = false;
    UpdateHighlight();
}

QString TAuswertung::TableText() const {
    if (!chart_)
        return {};
    return Text(FormatEvaluationTable(evaluation_, kTabFieldSeparator, DecimalSeparator(), decimals_,
                                      TTableHeader::kUnicode));
}

void TAuswertung::CopyTable() {
    if (chart_)
        QGuiApplication::clipboard()->setText(TableText());
}

void TAuswertung::ReadDecimals() {
    decimals_ = cbStellen_->currentData().toInt();
    UpdateTexts();
}

void TAuswertung::ReadInterval() {
    const TIntervalReading reading = ReadIntervalFields(
        edVon_->text().toStdString(), edBis_->text().toStdString(), chart_ ? chart_->n : 100, interval_);
    interval_ = reading.interval;
    const QString message = Text(reading.message);
    lbIntervallFehler_->setText(message);
    lbIntervallFehler_->setVisible(!message.isEmpty());
    intervalMessage_ = message;
    UpdateTexts();
}

void TAuswertung::ReadAlpha() {
    const TAlphaReading reading = ReadAlphaField(edAlpha_->text().toStdString(), alpha_, DecimalSeparator());
    alpha_ = reading.alpha;
    if (reading.accepted)
        lbAlphaFehler_->clear();
    else
        lbAlphaFehler_->setText(Text(reading.message));
    lbAlphaFehler_->setVisible(!reading.accepted);
    edAlpha_->setAccessibleDescription(lbAlphaFehler_->text());
    UpdateTexts();
}

void TAuswertung::UpdateTexts() {
    const char separator = DecimalSeparator();
    if (!chart_) {
        model_->Show(nullptr, decimals_, separator);
        UpdateHighlight();
        return;
    }
    const TEvaluationTexts texts = EvaluationTexts(evaluation_, interval_, alpha_, decimals_, separator);
    lbVerteilung_->setText(Text(texts.distribution));
    lbKennwerte_->setText(Text(MeasuresLine(texts)));
    lbLaplace_->setText(Text(texts.laplace));
    model_->Show(&evaluation_, decimals_, separator);
    lbIntervall_->setText(Text(texts.interval));
    for (std::size_t i = 0; i < texts.sigmaRows.size(); ++i) {
        const int row = static_cast<int>(i);
        tbSigma_->item(row, 0)->setText(Text(texts.sigmaRows[i].c));
        tbSigma_->item(row, 1)->setText(Text(texts.sigmaRows[i].range));
        tbSigma_->item(row, 2)->setText(Text(texts.sigmaRows[i].probability));
    }
    // The box names the regions; its lines give each region and its probability.
    lbLinks_->setText(Text(texts.leftSided));
    lbRechts_->setText(Text(texts.rightSided));
    lbZweiseitig_->setText(Text(texts.twoSided));
    UpdateHighlight();
    DescribeIntervalFields();
}

void TAuswertung::DescribeIntervalFields() {
    // A screen reader hears the message with the fields, or else P(a ≤ X ≤ b): each change
    // of it is announced while the reader is in a field.
    const QString description = intervalMessage_.isEmpty() ? lbIntervall_->text() : intervalMessage_;
    for (QLineEdit* field : {edVon_, edBis_})
        if (field->accessibleDescription() != description)
            field->setAccessibleDescription(description);
}

void TAuswertung::UpdateHighlight() {
    QList<QRect> bars;
    if (isVisible() && chart_ && chartInPicture_ && chartImage_.Bitmap() != nullptr) {
        TCanvas& canvas = chartImage_.Canvas();
        for (const TBarRect& bar : IntervalBarRects(*chart_, canvas.Width(), canvas.Height(), interval_))
            bars.append(QRect(QPoint(bar.left, bar.top), QPoint(bar.right - 1, bar.bottom - 1)));
    }
    chartImage_.SetOverlay(bars, kHighlightColor);
}

bool TAuswertung::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+C in the table copies the whole table rather than the current cell.
    if (watched == tbWerte_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->accept();
        RunHandler([this] { CopyTable(); });
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TAuswertung::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        RunHandler([this] { Close(); });
        return;
    }
    TForm::keyPressEvent(event);
}

void TAuswertung::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    UpdateHighlight();
}

void TAuswertung::hideEvent(QHideEvent* event) {
    TForm::hideEvent(event);
    UpdateHighlight();
}
