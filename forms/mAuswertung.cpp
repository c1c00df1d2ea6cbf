#include "forms/mAuswertung.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <string>

#include "chart/bargeometry.h"
#include "chart/evaluationtext.h"
#include "chart/probabilitytext.h"
#include "chart/valuetable.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/graphics.h"
#include "platform/window/bitbtn.h"
#include "platform/window/eventbinding.h"
#include "platform/window/image.h"
#include "platform/window/placement.h"

namespace {

const int kDecimalChoices[] = {4, 6, 10};

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QLabel* PlainLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A message beside a field, dark red on the window's background.
QLabel* MessageLabel(QWidget* parent, const char* name) {
    QLabel* label = PlainLabel(parent, name);
    label->setWordWrap(true);
    // The window keeps its size: the room for two lines stays while there is no message.
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    label->setMinimumHeight(2 * label->fontMetrics().lineSpacing());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xa4, 0x00, 0x00));
    label->setPalette(palette);
    return label;
}

QLineEdit* Field(QWidget* parent, const char* name, const QString& accessibleName, int maxWidth) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(accessibleName);
    field->setMaximumWidth(maxWidth);
    return field;
}

// An integer typed in a field: decimal digits with blanks around them.
std::optional<std::int32_t> ReadWholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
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
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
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

namespace {

// The table view, whose Ctrl+C copies the whole table rather than the current cell.
class TValueTableView final : public QTableView {
public:
    TValueTableView(QWidget* parent, std::function<void()> copy)
        : QTableView(parent), copy_(std::move(copy)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            RunHandler(copy_);
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    std::function<void()> copy_;
};

}  // namespace

TAuswertung::TAuswertung(QWidget* owner, TImage& chartImage) : TForm(owner), chartImage_(chartImage) {
    setObjectName(QStringLiteral("Auswertung"));
    setWindowTitle(QStringLiteral("Auswertung"));
    if (owner != nullptr)
        setWindowIcon(owner->windowIcon());

    // One panel holds every control in its layout; the form puts it on its client area.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnInhalt"));
    auto* columns = new QHBoxLayout(panel);

    // Left: the distribution and its table.
    auto* left = new QVBoxLayout;
    columns->addLayout(left);
    lbVerteilung_ = PlainLabel(panel, "lbVerteilung");
    QFont bold = lbVerteilung_->font();
    bold.setBold(true);
    lbVerteilung_->setFont(bold);
    lbKennwerte_ = PlainLabel(panel, "lbKennwerte");
    lbLaplace_ = PlainLabel(panel, "lbLaplace");
    left->addWidget(lbVerteilung_);
    left->addWidget(lbKennwerte_);
    left->addWidget(lbLaplace_);

    auto* choice = new QHBoxLayout;
    auto* lbStellen = PlainLabel(panel, "lbStellen");
    lbStellen->setTextFormat(Qt::AutoText);
    lbStellen->setText(QStringLiteral("&Nachkommastellen:"));
    cbStellen_ = new QComboBox(panel);
    cbStellen_->setObjectName(QStringLiteral("cbStellen"));
    for (const int decimals : kDecimalChoices)
        cbStellen_->addItem(QString::number(decimals), decimals);
    lbStellen->setBuddy(cbStellen_);
    btKopieren_ = new TBitBtn(panel);
    btKopieren_->setObjectName(QStringLiteral("btKopieren"));
    btKopieren_->setText(QStringLiteral("Tabelle &kopieren"));
    choice->addWidget(lbStellen);
    choice->addWidget(cbStellen_);
    choice->addStretch();
    choice->addWidget(btKopieren_);
    left->addLayout(choice);

    model_ = new TEvaluationTableModel(this);
    tbWerte_ = new TValueTableView(panel, [this] { CopyTable(); });
    tbWerte_->setObjectName(QStringLiteral("tbWerte"));
    tbWerte_->setAccessibleName(QStringLiteral("Wahrscheinlichkeiten"));
    tbWerte_->setModel(model_);
    tbWerte_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbWerte_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbWerte_->setTabKeyNavigation(false);  // Tab goes on to the next control
    tbWerte_->verticalHeader()->hide();
    tbWerte_->verticalHeader()->setDefaultSectionSize(QFontMetrics(tbWerte_->font()).height() + 6);
    const QFontMetrics metrics(tbWerte_->font());
    tbWerte_->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("1000")) + 12);
    for (int column = 1; column < 4; ++column)
        tbWerte_->setColumnWidth(column,
                                 metrics.horizontalAdvance(QStringLiteral("P(X ≥ k)0,0000000000")) - 40);
    tbWerte_->setMinimumSize(tbWerte_->columnWidth(0) + 3 * tbWerte_->columnWidth(1) + 24, 300);
    left->addWidget(tbWerte_, 1);

    // Right: the interval, the σ intervals and the tests.
    auto* right = new QVBoxLayout;
    columns->addLayout(right);

    auto* intervalBox = new QGroupBox(QStringLiteral("Intervall"), panel);
    auto* intervalGrid = new QGridLayout(intervalBox);
    edVon_ = Field(intervalBox, "edVon", QStringLiteral("a"), 60);
    edBis_ = Field(intervalBox, "edBis", QStringLiteral("b"), 60);
    auto* lbVon = PlainLabel(intervalBox, "lbVon");
    lbVon->setTextFormat(Qt::AutoText);
    lbVon->setText(QStringLiteral("&a:"));
    lbVon->setBuddy(edVon_);
    auto* lbBis = PlainLabel(intervalBox, "lbBis");
    lbBis->setTextFormat(Qt::AutoText);
    lbBis->setText(QStringLiteral("&b:"));
    lbBis->setBuddy(edBis_);
    lbIntervall_ = PlainLabel(intervalBox, "lbIntervall");
    lbIntervallFehler_ = MessageLabel(intervalBox, "lbIntervallFehler");
    intervalGrid->addWidget(lbVon, 0, 0);
    intervalGrid->addWidget(edVon_, 0, 1);
    intervalGrid->addWidget(lbBis, 0, 2);
    intervalGrid->addWidget(edBis_, 0, 3);
    intervalGrid->addWidget(lbIntervall_, 0, 4);
    intervalGrid->setColumnStretch(4, 1);
    intervalGrid->addWidget(lbIntervallFehler_, 1, 0, 1, 5);
    right->addWidget(intervalBox);

    auto* sigmaBox = new QGroupBox(QStringLiteral("σ-Intervalle [μ − cσ; μ + cσ]"), panel);
    auto* sigmaLayout = new QVBoxLayout(sigmaBox);
    tbSigma_ = new QTableWidget(static_cast<int>(kSigmaFactors.size()), 3, sigmaBox);
    tbSigma_->setObjectName(QStringLiteral("tbSigma"));
    tbSigma_->setAccessibleName(QStringLiteral("σ-Intervalle"));
    tbSigma_->setHorizontalHeaderLabels(
        {QStringLiteral("c"), QStringLiteral("Intervall"), QStringLiteral("P")});
    tbSigma_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbSigma_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbSigma_->setTabKeyNavigation(false);
    tbSigma_->verticalHeader()->hide();
    tbSigma_->verticalHeader()->setDefaultSectionSize(QFontMetrics(tbSigma_->font()).height() + 6);
    tbSigma_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tbSigma_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tbSigma_->horizontalHeader()->setStretchLastSection(true);
    tbSigma_->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("2,58")) + 16);
    tbSigma_->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("{100; …; 100}")) + 16);
    for (int row = 0; row < tbSigma_->rowCount(); ++row)
        for (int column = 0; column < 3; ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tbSigma_->setItem(row, column, item);
        }
    // The header's height settles only when the style polishes it: a few pixels to spare.
    tbSigma_->setFixedHeight(tbSigma_->horizontalHeader()->sizeHint().height() +
                             tbSigma_->rowCount() * tbSigma_->verticalHeader()->defaultSectionSize() +
                             2 * tbSigma_->frameWidth() + 8);
    tbSigma_->setMinimumWidth(tbSigma_->columnWidth(0) + tbSigma_->columnWidth(1) +
                              metrics.horizontalAdvance(QStringLiteral("0,0000000000")) + 24);
    sigmaLayout->addWidget(tbSigma_);
    right->addWidget(sigmaBox);

    auto* testBox = new QGroupBox(QStringLiteral("Ablehnungsbereiche der Signifikanztests"), panel);
    auto* testGrid = new QGridLayout(testBox);
    auto* lbAlpha = PlainLabel(testBox, "lbAlpha");
    lbAlpha->setTextFormat(Qt::AutoText);
    lbAlpha->setText(QStringLiteral("Signifikanzniveau &α:"));
    edAlpha_ = Field(testBox, "edAlpha", QStringLiteral("Signifikanzniveau α"), 80);
    lbAlpha->setBuddy(edAlpha_);
    lbAlphaFehler_ = MessageLabel(testBox, "lbAlphaFehler");
    lbLinks_ = PlainLabel(testBox, "lbLinks");
    lbRechts_ = PlainLabel(testBox, "lbRechts");
    lbZweiseitig_ = PlainLabel(testBox, "lbZweiseitig");
    // Room for the longest text, two regions of two- and three-digit bounds with ten decimals.
    lbZweiseitig_->setMinimumWidth(
        metrics.horizontalAdvance(QStringLiteral("{0; …; 40} ∪ {60; …; 100}, P = 0,0000000000")));
    testGrid->addWidget(lbAlpha, 0, 0);
    testGrid->addWidget(edAlpha_, 0, 1);
    testGrid->setColumnStretch(2, 1);
    testGrid->addWidget(lbAlphaFehler_, 1, 0, 1, 3);
    testGrid->addWidget(PlainLabel(testBox, "lbLinksName"), 2, 0);
    testGrid->addWidget(lbLinks_, 2, 1, 1, 2);
    testGrid->addWidget(PlainLabel(testBox, "lbRechtsName"), 3, 0);
    testGrid->addWidget(lbRechts_, 3, 1, 1, 2);
    testGrid->addWidget(PlainLabel(testBox, "lbZweiseitigName"), 4, 0);
    testGrid->addWidget(lbZweiseitig_, 4, 1, 1, 2);
    testBox->findChild<QLabel*>(QStringLiteral("lbLinksName"))->setText(QStringLiteral("linksseitig:"));
    testBox->findChild<QLabel*>(QStringLiteral("lbRechtsName"))->setText(QStringLiteral("rechtsseitig:"));
    testBox->findChild<QLabel*>(QStringLiteral("lbZweiseitigName"))->setText(QStringLiteral("zweiseitig:"));
    right->addWidget(testBox);
    right->addStretch();

    btSchliessen_ = new TBitBtn(panel);
    btSchliessen_->setObjectName(QStringLiteral("btSchliessen"));
    btSchliessen_->setKind(TBitBtn::bkClose);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(btSchliessen_);
    right->addLayout(closeRow);

    setTabOrder(cbStellen_, tbWerte_);
    setTabOrder(tbWerte_, btKopieren_);
    setTabOrder(btKopieren_, edVon_);
    setTabOrder(edVon_, edBis_);
    setTabOrder(edBis_, tbSigma_);
    setTabOrder(tbSigma_, edAlpha_);
    setTabOrder(edAlpha_, btSchliessen_);

    edAlpha_->setText(Text(FormatSignificant(alpha_, DecimalSeparator())));
    lbIntervallFehler_->hide();
    lbAlphaFehler_->hide();

    BindClick(btKopieren_, this, &TAuswertung::btKopierenClick);
    connect(cbStellen_, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { ReadDecimals(); }); });
    connect(edVon_, &QLineEdit::textEdited, this, [this] { RunHandler([this] { ReadInterval(); }); });
    connect(edBis_, &QLineEdit::textEdited, this, [this] { RunHandler([this] { ReadInterval(); }); });
    connect(edAlpha_, &QLineEdit::textEdited, this, [this] { RunHandler([this] { ReadAlpha(); }); });

    panel->adjustSize();
    resize(panel->size());
    // Beside the main window where the screen has room, so that the chart stays in sight.
    if (owner != nullptr) {
        // The frame is not known before the window is shown; the owner's frame margins
        // stand in for its own.
        const QRect outer = owner->frameGeometry();
        const QSize margins = outer.size() - owner->size();
        const QPoint place = PlaceBeside(outer, size() + margins, owner->screen()->availableGeometry(), 8);
        setLeft(place.x());
        setTop(place.y());
    }
}

void TAuswertung::btKopierenClick(QObject*) {
    CopyTable();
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
    const QString aText = edVon_->text().trimmed();
    const QString bText = edBis_->text().trimmed();
    const std::int32_t n = chart_ ? chart_->n : 100;
    QString message;
    if (aText.isEmpty() && bText.isEmpty()) {
        interval_.reset();
    } else if (aText.isEmpty() || bText.isEmpty()) {
        message = aText.isEmpty() ? QStringLiteral("Für das Intervall fehlt a.")
                                  : QStringLiteral("Für das Intervall fehlt b.");
    } else {
        const std::optional<std::int32_t> a = ReadWholeNumber(aText);
        const std::optional<std::int32_t> b = ReadWholeNumber(bText);
        const QString range = QStringLiteral("von 0 bis %1").arg(n);
        if (!a)
            message = QStringLiteral("a: „%1“ ist keine ganze Zahl %2.").arg(aText, range);
        else if (!b)
            message = QStringLiteral("b: „%1“ ist keine ganze Zahl %2.").arg(bText, range);
        else if (*a < 0 || *a > n)
            message = QStringLiteral("a muss eine ganze Zahl %1 sein.").arg(range);
        else if (*b < 0 || *b > n)
            message = QStringLiteral("b muss eine ganze Zahl %1 sein.").arg(range);
        else if (*a > *b)
            message = QStringLiteral("a darf nicht größer als b sein.");
        else
            interval_ = TRange{*a, *b};
    }
    // A good interval that no longer fits a new chart is dropped rather than kept.
    if (interval_ && !IsBetweenInRange(n, interval_->from, interval_->to))
        interval_.reset();
    if (!message.isEmpty()) {
        message += interval_
                       ? QStringLiteral(" Es gilt weiter das Intervall %1.").arg(Text(RangeText(interval_)))
                       : QStringLiteral(" Es ist kein Intervall gewählt.");
    }
    lbIntervallFehler_->setText(message);
    lbIntervallFehler_->setVisible(!message.isEmpty());
    // A screen reader hears the message with the fields.
    edVon_->setAccessibleDescription(message);
    edBis_->setAccessibleDescription(message);
    UpdateTexts();
}

void TAuswertung::ReadAlpha() {
    const std::string text = edAlpha_->text().toStdString();
    const char separator = DecimalSeparator();
    const FloatText parsed = ReadFloatText(text, separator);
    std::optional<Extended> value;
    if (parsed.fault == FloatFault::kNone) {
        const FloatValue read = ValueOfFloatText(parsed);
        if (read.fault == FloatFault::kNone && IsAlphaInRange(read.value))
            value = read.value;
    }
    if (value) {
        alpha_ = *value;
        lbAlphaFehler_->clear();
    } else {
        lbAlphaFehler_->setText(
            QStringLiteral(
                "α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa %1). Es gilt weiter α = %2.")
                .arg(Text(FormatSignificant(kDefaultAlpha, separator)),
                     Text(FormatSignificant(alpha_, separator))));
    }
    lbAlphaFehler_->setVisible(!value);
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
    const TEvaluation& e = evaluation_;
    lbVerteilung_->setText(QStringLiteral("Binomialverteilung ") +
                           Text(DistributionText(e.n, e.p, separator)));
    lbKennwerte_->setText(
        QStringLiteral("μ = %1    σ = %2    %3 %4")
            .arg(Text(FormatSignificant(e.mu, separator)), Text(FormatSignificant(e.sigma, separator)),
                 e.modeCount > 1 ? QStringLiteral("Modalwerte:") : QStringLiteral("Modalwert:"),
                 Text(ModesText(e))));
    lbLaplace_->setText(Text(LaplaceText(e.laplace)));
    model_->Show(&evaluation_, decimals_, separator);

    if (interval_) {
        lbIntervall_->setText(
            QStringLiteral("P(%1 ≤ X ≤ %2) %3")
                .arg(interval_->from)
                .arg(interval_->to)
                .arg(Text(ProbabilityRelationText(ProbabilityBetween(e, interval_->from, interval_->to),
                                                  decimals_, separator))));
    } else {
        lbIntervall_->setText(QStringLiteral("P(a ≤ X ≤ b): a und b eingeben"));
    }

    for (std::size_t i = 0; i < e.sigmaIntervals.size(); ++i) {
        const TSigmaInterval& interval = e.sigmaIntervals[i];
        const int row = static_cast<int>(i);
        tbSigma_->item(row, 0)->setText(Text(FormatSignificant(interval.c, separator)));
        tbSigma_->item(row, 1)->setText(Text(RangeText(interval.range)));
        tbSigma_->item(row, 2)->setText(
            Text(FormatProbabilityDecimals(interval.probability, decimals_, separator)));
    }

    // The box names the regions; its lines give each region and its probability.
    const auto region = [](const std::string& text) {
        const std::string name = "Ablehnungsbereich ";
        return Text(text.starts_with(name) ? text.substr(name.size()) : text);
    };
    lbLinks_->setText(region(RejectionRegionText(LeftSidedTest(e, alpha_), decimals_, separator)));
    lbRechts_->setText(region(RejectionRegionText(RightSidedTest(e, alpha_), decimals_, separator)));
    lbZweiseitig_->setText(region(TwoSidedTestText(TwoSidedTest(e, alpha_), decimals_, separator)));
    UpdateHighlight();
}

void TAuswertung::UpdateHighlight() {
    QList<QRect> bars;
    if (isVisible() && chart_ && chartInPicture_ && interval_ && chartImage_.Bitmap() != nullptr) {
        TCanvas& canvas = chartImage_.Canvas();
        for (std::int32_t k = interval_->from; k <= interval_->to; ++k) {
            if (const std::optional<TBarRect> bar =
                    BarRect(chart_->n, chart_->table, canvas.Width(), canvas.Height(), k))
                bars.append(QRect(QPoint(bar->left, bar->top), QPoint(bar->right - 1, bar->bottom - 1)));
        }
    }
    chartImage_.SetOverlay(bars, kHighlightColor);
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
