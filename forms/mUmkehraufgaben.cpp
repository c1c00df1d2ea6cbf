/*
 * Runs the three inverse questions. Each question's three fields feed its own TKeptFields through
 * ReadQuestion, then ReadN, ReadP or ReadK writes the answer, and UpdateChart draws the question
 * that was read last (chartQuestion_). Editing a field or changing a combo box reruns that
 * question's reader, and finishing an edit calls Leave on its values. kept_ holds, per question,
 * the line of kept values that ShowAnswer puts above the answer. A decimal-separator observer
 * rewrites the fraction fields and rereads all three questions while keeping the charted question.
 */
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

// Index 0 is the "≥" condition and any other index the "≤" one, so the items added in the
// constructor must keep that order.
TCondition ConditionOf(const QComboBox& box) {
    return box.currentIndex() == 0 ? TCondition::kAtLeastReaches : TCondition::kAtMostStaysBelow;
}

// The field described by its message, or else by its question's answer.
void Describe(QLineEdit& field, const QLabel& message, const QString& answer) {
    // A visible message wins; otherwise the field is described by its question's answer.
    const QString description = message.isHidden() ? answer : message.text();
    if (field.accessibleDescription() != description)
        field.setAccessibleDescription(description);
}

}  // namespace

TUmkehraufgaben::TUmkehraufgaben(QWidget* owner) : TForm(owner) {
    ui.setupUi(this);
    // There may be no owner, and then no icon is taken over.
    if (owner != nullptr)
        setWindowIcon(owner->windowIcon());
    for (QComboBox* box : {ui.cbNBedingung, ui.cbPBedingung}) {
        box->addItem(QStringLiteral("P(X ≥ k) ≥ q"));
        box->addItem(QStringLiteral("P(X ≤ k) ≤ q"));
    }
    ui.cbKArt->addItem(QStringLiteral("kleinstes k mit P(X ≤ k) ≥ q"));
    ui.cbKArt->addItem(QStringLiteral("größtes k mit P(X ≥ k) ≥ q"));
    // Index i holds i + 1 decimals, so index 3 below is four decimals.
    for (std::int32_t decimals = 1; decimals <= kMaxPDecimals; ++decimals)
        ui.cbPStellen->addItem(QString::number(decimals), decimals);
    ui.cbPStellen->setCurrentIndex(3);  // four decimals, as the tables of the textbooks

    const char separator = DecimalSeparator();
    const TInverseFieldValues& ofN = ofN_.InEffect();
    const TInverseFieldValues& ofP = ofP_.InEffect();
    const TInverseFieldValues& ofK = ofK_.InEffect();
    // p is held as Real6 and is converted to Extended for formatting.
    ui.edNP->setText(Plain(Real6ToExtended(ofN.p), separator));
    ui.edNK->setText(QString::number(ofN.k));
    ui.edNQ->setText(Plain(ofN.q, separator));
    ui.edPN->setText(QString::number(ofP.n));
    ui.edPK->setText(QString::number(ofP.k));
    ui.edPQ->setText(Plain(ofP.q, separator));
    ui.edKN->setText(QString::number(ofK.n));
    ui.edKP->setText(Plain(Real6ToExtended(ofK.p), separator));
    ui.edKQ->setText(Plain(ofK.q, separator));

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

    // The value the user leaves in a field is the one a refused text falls back to.
    auto bind = [this](QLineEdit* field, void (TUmkehraufgaben::*read)(),
                       TKeptFields<TInverseFieldValues>& values) {
        // Only textEdited triggers a read, so text set by the code (as in FollowDecimalSeparator)
        // reads nothing by itself.
        connect(field, &QLineEdit::textEdited, this,
                [this, read] { RunHandler([this, read] { (this->*read)(); }); });
        // values is a member of this window, which is also the connection's context.
        connect(field, &QLineEdit::editingFinished, this, [&values] { values.Leave(); });
    };
    for (QLineEdit* field : {ui.edNP, ui.edNK, ui.edNQ})
        bind(field, &TUmkehraufgaben::ReadN, ofN_);
    for (QLineEdit* field : {ui.edPN, ui.edPK, ui.edPQ})
        bind(field, &TUmkehraufgaben::ReadP, ofP_);
    for (QLineEdit* field : {ui.edKN, ui.edKP, ui.edKQ})
        bind(field, &TUmkehraufgaben::ReadK, ofK_);
    connect(ui.cbNBedingung, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { ReadN(); }); });
    connect(ui.cbPBedingung, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { ReadP(); }); });
    // Changing the number of decimals recomputes p.
    connect(ui.cbPStellen, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { ReadP(); }); });
    connect(ui.cbKArt, &QComboBox::currentIndexChanged, this, [this] { RunHandler([this] { ReadK(); }); });
    // The QPointer turns into null once the window is destroyed, so a late notification does
    // nothing.
    const QPointer<TUmkehraufgaben> self(this);
    separatorObserver_ = AddDecimalSeparatorObserver([self] {
        if (self)
            RunHandler([&self] { self->FollowDecimalSeparator(); });
    });
    // Each reader sets chartQuestion_, so ReadN goes last to leave the chart on the first
    // question.
    ReadP();
    ReadK();
    ReadN();  // the chart shows the first question
}

TUmkehraufgaben::~TUmkehraufgaben() {
    // Separator changes no longer reach this window once it is gone.
    RemoveDecimalSeparatorObserver(separatorObserver_);
}

void TUmkehraufgaben::FollowDecimalSeparator() {
    const char separator = DecimalSeparator();
    // Only the fraction fields depend on the separator; the whole-number fields stay as typed.
    const std::pair<QLineEdit*, QLabel*> fractions[] = {{ui.edNP, ui.lbNPFehler},
                                                        {ui.edNQ, ui.lbNQFehler},
                                                        {ui.edPQ, ui.lbPQFehler},
                                                        {ui.edKP, ui.lbKPFehler},
                                                        {ui.edKQ, ui.lbKQFehler}};
    const Extended values[] = {Real6ToExtended(ofN_.InEffect().p), ofN_.InEffect().q, ofP_.InEffect().q,
                               Real6ToExtended(ofK_.InEffect().p), ofK_.InEffect().q};
    // The values are in the same order as fractions; a field with a visible message keeps its
    // refused text for the user to correct.
    for (std::size_t i = 0; i < std::size(fractions); ++i)
        if (fractions[i].second->isHidden())
            fractions[i].first->setText(Plain(values[i], separator));
    // Each Read call resets chartQuestion_, so the charted question is saved and restored, and
    // then redrawn with the new separator.
    const TQuestion shown = chartQuestion_;
    ReadN();
    ReadP();
    ReadK();
    chartQuestion_ = shown;
    UpdateChart();
}

void TUmkehraufgaben::ReadQuestion(TInverseQuestion question,
                                   const std::array<std::pair<QLineEdit*, QLabel*>, 3>& fields,
                                   TKeptFields<TInverseFieldValues>& values) {
    std::array<std::string, 3> texts;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The n and k fields take whole numbers; their texts are read as the other whole fields.
        const bool whole =
            (question != TInverseQuestion::kN && i == 0) || (question != TInverseQuestion::kK && i == 1);
        texts[i] = whole ? WholeFieldText(fields[i].first->text()) : fields[i].first->text().toStdString();
    }
    const char separator = DecimalSeparator();
    // One message per field, each shown beside its field.
    const std::array<std::string, 3> messages =
        ReadInverseFields(question, {texts[0], texts[1], texts[2]}, values, separator);
    for (std::size_t i = 0; i < fields.size(); ++i)
        ShowFieldMessage(*fields[i].second, Text(messages[i]));
    // kept_ is indexed by the question's enum value.
    kept_[static_cast<std::size_t>(question)] =
        Text(KeptInverseValuesText(question, messages, values.InEffect(), separator));
}

void TUmkehraufgaben::ShowAnswer(TInverseQuestion question, QLabel& answer, const std::string& text) {
    // While a field is refused, the answer is headed by the kept values it belongs to.
    const QString& kept = kept_[static_cast<std::size_t>(question)];
    // With no kept line the answer stands alone; otherwise the kept line comes first, then a line
    // break and the answer.
    answer.setText(kept.isEmpty() ? Text(text) : kept + u'\n' + Text(text));
}

void TUmkehraufgaben::ReadN() {
    ReadQuestion(TQuestion::kN,
                 {{{ui.edNP, ui.lbNPFehler}, {ui.edNK, ui.lbNKFehler}, {ui.edNQ, ui.lbNQFehler}}}, ofN_);
    const TCondition condition = ConditionOf(*ui.cbNBedingung);
    const TInverseFieldValues& ofN = ofN_.InEffect();
    // The answer uses the values in effect, so a refused text falls back to the value last left.
    ShowAnswer(TQuestion::kN, *ui.lbNAntwort,
               SmallestNText(condition, ofN.k, ofN.q, SmallestN(condition, ofN.k, ofN.p, ofN.q), 4,
                             DecimalSeparator()));
    // Described after ShowAnswer, so the answer read here is the new one.
    for (const auto& [field, message] : {std::pair{ui.edNP, ui.lbNPFehler}, std::pair{ui.edNK, ui.lbNKFehler},
                                         std::pair{ui.edNQ, ui.lbNQFehler}})
        Describe(*field, *message, ui.lbNAntwort->text());
    chartQuestion_ = TQuestion::kN;
    UpdateChart();
}

void TUmkehraufgaben::ReadP() {
    ReadQuestion(TQuestion::kP,
                 {{{ui.edPN, ui.lbPNFehler}, {ui.edPK, ui.lbPKFehler}, {ui.edPQ, ui.lbPQFehler}}}, ofP_);
    const TCondition condition = ConditionOf(*ui.cbPBedingung);
    // The decimals come from the item data, not the index.
    const std::int32_t decimals = ui.cbPStellen->currentData().toInt();
    const TInverseFieldValues& ofP = ofP_.InEffect();
    ShowAnswer(TQuestion::kP, *ui.lbPAntwort,
               PText(condition, ofP.k, ofP.q, PForCondition(condition, ofP.n, ofP.k, ofP.q, decimals), 4,
                     DecimalSeparator()));
    for (const auto& [field, message] : {std::pair{ui.edPN, ui.lbPNFehler}, std::pair{ui.edPK, ui.lbPKFehler},
                                         std::pair{ui.edPQ, ui.lbPQFehler}})
        Describe(*field, *message, ui.lbPAntwort->text());
    chartQuestion_ = TQuestion::kP;
    UpdateChart();
}

void TUmkehraufgaben::ReadK() {
    ReadQuestion(TQuestion::kK,
                 {{{ui.edKN, ui.lbKNFehler}, {ui.edKP, ui.lbKPFehler}, {ui.edKQ, ui.lbKQFehler}}}, ofK_);
    const char separator = DecimalSeparator();
    const TInverseFieldValues& ofK = ofK_.InEffect();
    ShowAnswer(TQuestion::kK, *ui.lbKAntwort,
               ui.cbKArt->currentIndex() == 0
                   ? SmallestKText(ofK.q, SmallestKWithCdfAtLeast(ofK.n, ofK.p, ofK.q), 4, separator)
                   : LargestKText(ofK.q, LargestKWithSfAtLeast(ofK.n, ofK.p, ofK.q), 4, separator));
    for (const auto& [field, message] : {std::pair{ui.edKN, ui.lbKNFehler}, std::pair{ui.edKP, ui.lbKPFehler},
                                         std::pair{ui.edKQ, ui.lbKQFehler}})
        Describe(*field, *message, ui.lbKAntwort->text());
    chartQuestion_ = TQuestion::kK;
    UpdateChart();
}

void TUmkehraufgaben::UpdateChart() {
    const char separator = DecimalSeparator();
    TThresholdChart chart;
    const TInverseFieldValues& ofN = ofN_.InEffect();
    const TInverseFieldValues& ofP = ofP_.InEffect();
    const TInverseFieldValues& ofK = ofK_.InEffect();
    // Reads the same combo boxes as the readers, so the chart matches the shown answer.
    switch (chartQuestion_) {
        case TQuestion::kN:
            chart = SmallestNChart(ConditionOf(*ui.cbNBedingung), ofN.k, ofN.p, ofN.q, separator);
            break;
        case TQuestion::kP:
            chart = PChart(ConditionOf(*ui.cbPBedingung), ofP.n, ofP.k, ofP.q, separator);
            break;
        case TQuestion::kK:
            chart = KChart(ui.cbKArt->currentIndex() == 0, ofK.n, ofK.p, ofK.q);
            break;
    }
    ui.lbDiagrammTitel->setText(Text(chart.caption));
    ui.cvDiagramm->setAccessibleDescription(Text(chart.description));
    // The drawer owns its copy of the chart and the separator, so repaints draw this chart until
    // the next UpdateChart.
    ui.cvDiagramm->SetDrawer([chart = std::move(chart), separator](TCanvas& canvas) {
        DrawThresholdChart(canvas, chart, separator);
    });
}

void TUmkehraufgaben::keyPressEvent(QKeyEvent* event) {
    // Only a plain Escape (the keypad flag aside) closes the window; everything else goes to
    // TForm.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        RunHandler([this] { Close(); });
        return;
    }
    TForm::keyPressEvent(event);
}
