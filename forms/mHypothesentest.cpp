/*
 * Builds the test window and recomputes it on each change. ReadFields hands the five field texts
 * to ReadTestFields, which updates fields_ and returns a message for each field. Update then
 * derives the null and alternative distributions, the test and its operating characteristic from
 * the values in effect, rewrites the result labels and installs the drawers of both canvases.
 * Edits, list changes and separator changes all pass through RunHandler, and editingFinished makes
 * the value left in a field its fallback.
 */
#include "forms/mHypothesentest.h"

#include <QKeyEvent>
#include <QPointer>

#include <string>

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

// Used for p₀, α and p₁, so that the fields show these values with the decimal separator passed
// in.
QString Plain(Extended value, char separator) {
    return Text(FormatSignificantPlain(value, separator));
}

}  // namespace

THypothesentest::THypothesentest(QWidget* owner) : TForm(owner) {
    ui.setupUi(this);
    if (owner != nullptr)
        setWindowIcon(owner->windowIcon());
    // Each item stores its TTestSide as int data, which ReadFields casts back from currentData, so
    // the side does not depend on the order of the items.
    ui.cbSeite->addItem(QStringLiteral("linksseitig (H1: p < p₀)"), static_cast<int>(TTestSide::kLeft));
    ui.cbSeite->addItem(QStringLiteral("rechtsseitig (H1: p > p₀)"), static_cast<int>(TTestSide::kRight));
    ui.cbSeite->addItem(QStringLiteral("zweiseitig (H1: p ≠ p₀)"), static_cast<int>(TTestSide::kTwoSided));
    // Update treats index 1 as the power function, so the order of these two items selects the
    // curve.
    ui.cbKurve->addItem(QStringLiteral("Operationscharakteristik β(p)"));
    ui.cbKurve->addItem(QStringLiteral("Gütefunktion 1 − β(p)"));
    for (QLabel* message : {ui.lbNFehler, ui.lbP0Fehler, ui.lbAlphaFehler, ui.lbP1Fehler, ui.lbKFehler})
        MakeFieldMessage(*message);
    ui.lbSeiteFehler->hide();
    MakeFieldMessage(*ui.lbGeltung);

    // The fields start from the values fields_ holds in effect, and edK is left empty, so the
    // window opens with no observed k typed.
    const char separator = DecimalSeparator();
    const TTestFieldValues& values = fields_.InEffect();
    ui.edN->setText(QString::number(values.n));
    ui.edP0->setText(Plain(Real6ToExtended(values.p0), separator));
    ui.edAlpha->setText(Plain(values.alpha, separator));
    ui.edP1->setText(Plain(Real6ToExtended(values.p1), separator));

    for (QLineEdit* field : {ui.edN, ui.edP0, ui.edAlpha, ui.edP1, ui.edK}) {
        // textEdited fires only on user edits and not on setText, which is why Preset and
        // FollowDecimalSeparator call ReadFields themselves.
        connect(field, &QLineEdit::textEdited, this, [this] { RunHandler([this] { ReadFields(); }); });
        // The value the user leaves in a field is the one a refused text falls back to.
        connect(field, &QLineEdit::editingFinished, this, [this] { fields_.Leave(); });
    }
    connect(ui.cbSeite, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { ReadFields(); }); });
    connect(ui.cbKurve, &QComboBox::currentIndexChanged, this, [this] { RunHandler([this] { Update(); }); });
    connect(ui.chP1Zeigen, &QCheckBox::toggled, this, [this] { RunHandler([this] { Update(); }); });
    // The observer holds a QPointer, so a call that arrives after the window is gone does nothing;
    // the destructor also unregisters it.
    const QPointer<THypothesentest> self(this);
    separatorObserver_ = AddDecimalSeparatorObserver([self] {
        if (self)
            RunHandler([&self] { self->FollowDecimalSeparator(); });
    });
    // Runs once, so the labels, messages and charts show the preset values before the first edit.
    ReadFields();
}

THypothesentest::~THypothesentest() {
    RemoveDecimalSeparatorObserver(separatorObserver_);
}

// setText emits no textEdited, so ReadFields runs explicitly, and Leave then makes n and p₀ the
// fallback values, just as if the user had left the fields.
void THypothesentest::Preset(std::int32_t n, Real6 p) {
    ui.edN->setText(QString::number(n));
    ui.edP0->setText(Plain(Real6ToExtended(p), DecimalSeparator()));
    ReadFields();
    fields_.Leave();
}

void THypothesentest::FollowDecimalSeparator() {
    // Good values are written anew with the new separator; a refused text stays as typed,
    // and its message is made anew.
    const char separator = DecimalSeparator();
    const TTestFieldValues values = fields_.InEffect();
    // A hidden message marks an accepted text, so rewriting that field from its value in effect
    // loses nothing the user typed.
    if (ui.lbP0Fehler->isHidden())
        ui.edP0->setText(Plain(Real6ToExtended(values.p0), separator));
    if (ui.lbAlphaFehler->isHidden())
        ui.edAlpha->setText(Plain(values.alpha, separator));
    if (ui.lbP1Fehler->isHidden())
        ui.edP1->setText(Plain(Real6ToExtended(values.p1), separator));
    // Parses the fields anew with the new separator, which also rebuilds any refusal message in
    // the new notation.
    ReadFields();
}

void THypothesentest::ReadFields() {
    const std::string n = WholeFieldText(ui.edN->text());
    const std::string p0 = ui.edP0->text().toStdString();
    const std::string alpha = ui.edAlpha->text().toStdString();
    const std::string p1 = ui.edP1->text().toStdString();
    const std::string k = WholeFieldText(ui.edK->text());
    const char separator = DecimalSeparator();
    const TTestFieldMessages messages = ReadTestFields({n, p0, alpha, p1, k}, fields_, separator);
    ShowFieldMessage(*ui.lbNFehler, Text(messages.n));
    ShowFieldMessage(*ui.lbP0Fehler, Text(messages.p0));
    // The side is read here, before Update, because HypothesisTest uses side_.
    side_ = static_cast<TTestSide>(ui.cbSeite->currentData().toInt());
    ShowFieldMessage(*ui.lbAlphaFehler, Text(messages.alpha));
    ShowFieldMessage(*ui.lbP1Fehler, Text(messages.p1));
    ShowFieldMessage(*ui.lbKFehler, Text(messages.k));
    ShowFieldMessage(*ui.lbGeltung, Text(KeptTestValuesText(messages, fields_.InEffect(), separator)));
    Update();
}

void THypothesentest::Update() {
    const char separator = DecimalSeparator();
    const TTestFieldValues& values = fields_.InEffect();
    // The order matters here: ErrorOfSecondKind and OperatingCharacteristic both need the test_
    // that has just been built.
    null_ = Binomial(values.n, values.p0);
    alternative_ = Binomial(values.n, values.p1);
    test_ = HypothesisTest(null_, side_, values.alpha);
    const TSecondKind second = ErrorOfSecondKind(test_, alternative_);
    curve_ = OperatingCharacteristic(test_);

    ui.lbHypothesen->setText(Text(HypothesesText(test_, separator)));
    ui.lbRegel->setText(Text(DecisionRuleText(test_)));
    ui.lbAnnahme->setText(Text(AcceptanceText(test_)));
    ui.lbAlphaTatsaechlich->setText(Text(FirstKindText(test_, 4, separator)));
    ui.lbBeta->setText(Text(SecondKindText(test_, second, 4, separator)));
    ui.lbEntscheidung->setText(Text(values.k ? DecisionText(test_, *values.k) : NoDecisionText()));
    const bool withAlternative = ui.chP1Zeigen->isChecked();
    ui.lbVerteilungTitel->setText(Text(TestChartCaption(
        values.n, values.p0, separator, withAlternative ? std::optional(values.p1) : std::nullopt)));

    const bool power = ui.cbKurve->currentIndex() == 1;
    // The drawers read null_, test_, alternative_ and curve_ at paint time, but they keep
    // withAlternative, power and separator as they were captured in this Update.
    ui.cvVerteilung->SetDrawer([this, withAlternative, separator](TCanvas& canvas) {
        DrawTestChart(canvas, null_, test_, withAlternative ? &alternative_ : nullptr, separator);
    });
    ui.cvKurve->SetDrawer([this, power, separator](TCanvas& canvas) {
        DrawOperatingCharacteristic(canvas, curve_, power, fields_.InEffect().p1, separator);
    });
    ui.cvVerteilung->setAccessibleDescription(ui.lbRegel->text());
    ui.cvKurve->setAccessibleName(Text(CurveName(power)));
    ui.cvKurve->setAccessibleDescription(ui.lbBeta->text());

    // A field without a message is described by the results, so that a screen reader hears
    // them change while typing.
    QString results = ui.lbRegel->text() + u' ' + ui.lbBeta->text() + u' ' + ui.lbEntscheidung->text();
    // While kept values are in force, their notice leads the description, so a screen reader hears
    // it first.
    if (!ui.lbGeltung->isHidden())
        results = ui.lbGeltung->text() + u' ' + results;
    for (const auto& [field, message] :
         {std::pair{ui.edN, ui.lbNFehler}, std::pair{ui.edP0, ui.lbP0Fehler},
          std::pair{ui.edAlpha, ui.lbAlphaFehler}, std::pair{ui.edP1, ui.lbP1Fehler},
          std::pair{ui.edK, ui.lbKFehler}}) {
        const QString description = message->isHidden() ? results : message->text();
        // A description is set only when it has changed, so an unchanged one is not handed to the
        // screen reader again.
        if (field->accessibleDescription() != description)
            field->setAccessibleDescription(description);
    }
}

void THypothesentest::keyPressEvent(QKeyEvent* event) {
    // Escape closes the window when no modifier is held other than the keypad flag, and all other
    // keys go to TForm.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        RunHandler([this] { Close(); });
        return;
    }
    TForm::keyPressEvent(event);
}
