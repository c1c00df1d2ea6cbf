#include "forms/mUmkehraufgaben.h"

#include <QKeyEvent>
#include <QPointer>

#include <string>
#include <vector>

#include "chart/probabilitytext.h"
#include "chart/questionchart.h"
#include "chart/questionfields.h"
#include "chart/questiontext.h"
#include "forms/questionfields.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/eventbinding.h"

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QString Plain(Extended value, char separator) {
    return Text(FormatSignificantPlain(value, separator));
}

TCondition ConditionOf(const QComboBox& box) {
    return box.currentIndex() == 0 ? TCondition::kAtLeastReaches : TCondition::kAtMostStaysBelow;
}

// Reads a fraction field: its value into `value` where it is good, else the message beside it.
void ReadFraction(QLineEdit& field, QLabel& message, const char* name, Extended example, Extended& value) {
    const TFractionFieldReading read =
        ReadFractionFieldKeeping(field.text().toStdString(), name, example, value, DecimalSeparator());
    value = read.value;
    ShowFieldMessage(message, Text(read.message));
}

void ReadPField(QLineEdit& field, QLabel& message, Real6& p) {
    Extended value = Real6ToExtended(p);
    ReadFraction(field, message, "p", 0.1_ext, value);
    p = ExtendedToReal6(value);
}

// A kept value outside a new range is brought into it.
void ReadWhole(QLineEdit& field, QLabel& message, const char* name, std::int32_t least, std::int32_t most,
               std::int32_t& value) {
    const TWholeFieldReading read =
        ReadWholeFieldKeeping(WholeFieldText(field.text()), name, least, most, value);
    value = read.value;
    ShowFieldMessage(message, Text(read.message));
}

// The field described by its message, or else by its question's answer.
void Describe(QLineEdit& field, const QLabel& message, const QString& answer) {
    const QString description = message.isHidden() ? answer : message.text();
    if (field.accessibleDescription() != description)
        field.setAccessibleDescription(description);
}

}  // namespace

TUmkehraufgaben::TUmkehraufgaben(QWidget* owner) : TForm(owner) {
    ui.setupUi(this);
    if (owner != nullptr)
        setWindowIcon(owner->windowIcon());
    pOfN_ = ExtendedToReal6(0.1_ext);
    pOfK_ = ExtendedToReal6(0.5_ext);
    for (QComboBox* box : {ui.cbNBedingung, ui.cbPBedingung}) {
        box->addItem(QStringLiteral("P(X ≥ k) ≥ q"));
        box->addItem(QStringLiteral("P(X ≤ k) ≤ q"));
    }
    ui.cbKArt->addItem(QStringLiteral("kleinstes k mit P(X ≤ k) ≥ q"));
    ui.cbKArt->addItem(QStringLiteral("größtes k mit P(X ≥ k) ≥ q"));
    for (std::int32_t decimals = 1; decimals <= kMaxPDecimals; ++decimals)
        ui.cbPStellen->addItem(QString::number(decimals), decimals);
    ui.cbPStellen->setCurrentIndex(3);  // four decimals, as the tables of the textbooks

    const char separator = DecimalSeparator();
    ui.edNP->setText(Plain(Real6ToExtended(pOfN_), separator));
    ui.edNK->setText(QString::number(kOfN_));
    ui.edNQ->setText(Plain(qOfN_, separator));
    ui.edPN->setText(QString::number(nOfP_));
    ui.edPK->setText(QString::number(kOfP_));
    ui.edPQ->setText(Plain(qOfP_, separator));
    ui.edKN->setText(QString::number(nOfK_));
    ui.edKP->setText(Plain(Real6ToExtended(pOfK_), separator));
    ui.edKQ->setText(Plain(qOfK_, separator));

    // The fields of the three questions share their short names; a screen reader hears the
    // question with each.
    const std::pair<QLineEdit*, const char*> names[] = {{ui.edNP, "p, kleinstes n gesucht"},
                                                        {ui.edNK, "k, kleinstes n gesucht"},
                                                        {ui.edNQ, "q, kleinstes n gesucht"},
                                                        {ui.edPN, "n, p gesucht"},
                                                        {ui.edPK, "k, p gesucht"},
                                                        {ui.edPQ, "q, p gesucht"},
                                                        {ui.edKN, "n, k gesucht"},
                                                        {ui.edKP, "p, k gesucht"},
                                                        {ui.edKQ, "q, k gesucht"}};
    for (const auto& [field, name] : names)
        field->setAccessibleName(QString::fromUtf8(name));
    for (QLabel* message : {ui.lbNPFehler, ui.lbNKFehler, ui.lbNQFehler, ui.lbPNFehler, ui.lbPKFehler,
                            ui.lbPQFehler, ui.lbKNFehler, ui.lbKPFehler, ui.lbKQFehler})
        MakeFieldMessage(*message);

    auto bind = [this](QLineEdit* field, void (TUmkehraufgaben::*read)()) {
        connect(field, &QLineEdit::textEdited, this,
                [this, read] { RunHandler([this, read] { (this->*read)(); }); });
    };
    for (QLineEdit* field : {ui.edNP, ui.edNK, ui.edNQ})
        bind(field, &TUmkehraufgaben::ReadN);
    for (QLineEdit* field : {ui.edPN, ui.edPK, ui.edPQ})
        bind(field, &TUmkehraufgaben::ReadP);
    for (QLineEdit* field : {ui.edKN, ui.edKP, ui.edKQ})
        bind(field, &TUmkehraufgaben::ReadK);
    connect(ui.cbNBedingung, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { ReadN(); }); });
    connect(ui.cbPBedingung, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { ReadP(); }); });
    connect(ui.cbPStellen, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { ReadP(); }); });
    connect(ui.cbKArt, &QComboBox::currentIndexChanged, this, [this] { RunHandler([this] { ReadK(); }); });
    const QPointer<TUmkehraufgaben> self(this);
    separatorObserver_ = AddDecimalSeparatorObserver([self] {
        if (self)
            RunHandler([&self] { self->FollowDecimalSeparator(); });
    });
    ReadP();
    ReadK();
    ReadN();  // the chart shows the first question
}

TUmkehraufgaben::~TUmkehraufgaben() {
    RemoveDecimalSeparatorObserver(separatorObserver_);
}

void TUmkehraufgaben::FollowDecimalSeparator() {
    const char separator = DecimalSeparator();
    const std::pair<QLineEdit*, QLabel*> fractions[] = {{ui.edNP, ui.lbNPFehler},
                                                        {ui.edNQ, ui.lbNQFehler},
                                                        {ui.edPQ, ui.lbPQFehler},
                                                        {ui.edKP, ui.lbKPFehler},
                                                        {ui.edKQ, ui.lbKQFehler}};
    const Extended values[] = {Real6ToExtended(pOfN_), qOfN_, qOfP_, Real6ToExtended(pOfK_), qOfK_};
    for (std::size_t i = 0; i < std::size(fractions); ++i)
        if (fractions[i].second->isHidden())
            fractions[i].first->setText(Plain(values[i], separator));
    const TQuestion shown = chartQuestion_;
    ReadN();
    ReadP();
    ReadK();
    chartQuestion_ = shown;
    UpdateChart();
}

void TUmkehraufgaben::ReadN() {
    ReadPField(*ui.edNP, *ui.lbNPFehler, pOfN_);
    ReadWhole(*ui.edNK, *ui.lbNKFehler, "k", 0, kMaxQuestionN, kOfN_);
    ReadFraction(*ui.edNQ, *ui.lbNQFehler, "q", 0.9_ext, qOfN_);
    const TCondition condition = ConditionOf(*ui.cbNBedingung);
    ui.lbNAntwort->setText(Text(SmallestNText(
        condition, kOfN_, qOfN_, SmallestN(condition, kOfN_, pOfN_, qOfN_), 4, DecimalSeparator())));
    for (const auto& [field, message] : {std::pair{ui.edNP, ui.lbNPFehler}, std::pair{ui.edNK, ui.lbNKFehler},
                                         std::pair{ui.edNQ, ui.lbNQFehler}})
        Describe(*field, *message, ui.lbNAntwort->text());
    chartQuestion_ = TQuestion::kN;
    UpdateChart();
}

void TUmkehraufgaben::ReadP() {
    ReadWhole(*ui.edPN, *ui.lbPNFehler, "n", 1, kMaxQuestionN, nOfP_);
    ReadWhole(*ui.edPK, *ui.lbPKFehler, "k", 0, nOfP_, kOfP_);
    ReadFraction(*ui.edPQ, *ui.lbPQFehler, "q", 0.9_ext, qOfP_);
    const TCondition condition = ConditionOf(*ui.cbPBedingung);
    const std::int32_t decimals = ui.cbPStellen->currentData().toInt();
    ui.lbPAntwort->setText(
        Text(PText(condition, kOfP_, qOfP_, PForCondition(condition, nOfP_, kOfP_, qOfP_, decimals), 4,
                   DecimalSeparator())));
    for (const auto& [field, message] : {std::pair{ui.edPN, ui.lbPNFehler}, std::pair{ui.edPK, ui.lbPKFehler},
                                         std::pair{ui.edPQ, ui.lbPQFehler}})
        Describe(*field, *message, ui.lbPAntwort->text());
    chartQuestion_ = TQuestion::kP;
    UpdateChart();
}

void TUmkehraufgaben::ReadK() {
    ReadWhole(*ui.edKN, *ui.lbKNFehler, "n", 1, kMaxQuestionN, nOfK_);
    ReadPField(*ui.edKP, *ui.lbKPFehler, pOfK_);
    ReadFraction(*ui.edKQ, *ui.lbKQFehler, "q", 0.9_ext, qOfK_);
    const char separator = DecimalSeparator();
    ui.lbKAntwort->setText(
        ui.cbKArt->currentIndex() == 0
            ? Text(SmallestKText(qOfK_, SmallestKWithCdfAtLeast(nOfK_, pOfK_, qOfK_), 4, separator))
            : Text(LargestKText(qOfK_, LargestKWithSfAtLeast(nOfK_, pOfK_, qOfK_), 4, separator)));
    for (const auto& [field, message] : {std::pair{ui.edKN, ui.lbKNFehler}, std::pair{ui.edKP, ui.lbKPFehler},
                                         std::pair{ui.edKQ, ui.lbKQFehler}})
        Describe(*field, *message, ui.lbKAntwort->text());
    chartQuestion_ = TQuestion::kK;
    UpdateChart();
}

void TUmkehraufgaben::UpdateChart() {
    const char separator = DecimalSeparator();
    TThresholdChart chart;
    switch (chartQuestion_) {
        case TQuestion::kN:
            chart = SmallestNChart(ConditionOf(*ui.cbNBedingung), kOfN_, pOfN_, qOfN_, separator);
            break;
        case TQuestion::kP:
            chart = PChart(ConditionOf(*ui.cbPBedingung), nOfP_, kOfP_, qOfP_, separator);
            break;
        case TQuestion::kK:
            chart = KChart(ui.cbKArt->currentIndex() == 0, nOfK_, pOfK_, qOfK_);
            break;
    }
    ui.lbDiagrammTitel->setText(Text(chart.caption));
    ui.cvDiagramm->setAccessibleDescription(Text(chart.description));
    ui.cvDiagramm->SetDrawer([chart = std::move(chart), separator](TCanvas& canvas) {
        DrawThresholdChart(canvas, chart, separator);
    });
}

void TUmkehraufgaben::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        RunHandler([this] { Close(); });
        return;
    }
    TForm::keyPressEvent(event);
}
