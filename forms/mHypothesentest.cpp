#include "forms/mHypothesentest.h"

#include <QKeyEvent>
#include <QPointer>

#include <string>

#include "chart/evaluationtext.h"
#include "chart/probabilitytext.h"
#include "chart/questionchart.h"
#include "chart/questiontext.h"
#include "forms/questionfields.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/eventbinding.h"

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QString Plain(Extended value, char separator) {
    return Text(FormatSignificantPlain(value, separator));
}

// The message of a refused fraction field: the separator named where the text is written
// with the other one, the range otherwise, and the value that goes on being used.
QString FractionMessage(const QString& name, const QString& typed, const QString& example,
                        const QString& kept, char separator) {
    const QString rule =
        IsWrittenWithOtherSeparator(typed.toStdString(), separator)
            ? QStringLiteral("Falsches Dezimaltrennzeichen: %1 wird mit „%2“ geschrieben (etwa %3).")
                  .arg(name, QString(QLatin1Char(separator)), example)
            : QStringLiteral("%1 muss eine Zahl größer als 0 und kleiner als 1 sein (etwa %2).")
                  .arg(name, example);
    return rule + QStringLiteral(" Es gilt weiter %1 = %2.").arg(name, kept);
}

}  // namespace

THypothesentest::THypothesentest(QWidget* owner) : TForm(owner) {
    ui.setupUi(this);
    if (owner != nullptr)
        setWindowIcon(owner->windowIcon());
    p0_ = ExtendedToReal6(0.5_ext);
    p1_ = ExtendedToReal6(0.4_ext);
    ui.cbSeite->addItem(QStringLiteral("linksseitig (H1: p < p₀)"), static_cast<int>(TTestSide::kLeft));
    ui.cbSeite->addItem(QStringLiteral("rechtsseitig (H1: p > p₀)"), static_cast<int>(TTestSide::kRight));
    ui.cbSeite->addItem(QStringLiteral("zweiseitig (H1: p ≠ p₀)"), static_cast<int>(TTestSide::kTwoSided));
    ui.cbKurve->addItem(QStringLiteral("Operationscharakteristik β(p)"));
    ui.cbKurve->addItem(QStringLiteral("Gütefunktion 1 − β(p)"));
    for (QLabel* message : {ui.lbNFehler, ui.lbP0Fehler, ui.lbAlphaFehler, ui.lbP1Fehler, ui.lbKFehler})
        MakeFieldMessage(*message);
    ui.lbSeiteFehler->hide();

    const char separator = DecimalSeparator();
    ui.edN->setText(QString::number(n_));
    ui.edP0->setText(Plain(Real6ToExtended(p0_), separator));
    ui.edAlpha->setText(Plain(alpha_, separator));
    ui.edP1->setText(Plain(Real6ToExtended(p1_), separator));

    for (QLineEdit* field : {ui.edN, ui.edP0, ui.edAlpha, ui.edP1, ui.edK})
        connect(field, &QLineEdit::textEdited, this, [this] { RunHandler([this] { ReadFields(); }); });
    connect(ui.cbSeite, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { ReadFields(); }); });
    connect(ui.cbKurve, &QComboBox::currentIndexChanged, this, [this] { RunHandler([this] { Update(); }); });
    connect(ui.chP1Zeigen, &QCheckBox::toggled, this, [this] { RunHandler([this] { Update(); }); });
    const QPointer<THypothesentest> self(this);
    separatorObserver_ = AddDecimalSeparatorObserver([self] {
        if (self)
            RunHandler([&self] { self->FollowDecimalSeparator(); });
    });
    ReadFields();
}

THypothesentest::~THypothesentest() {
    RemoveDecimalSeparatorObserver(separatorObserver_);
}

void THypothesentest::Preset(std::int32_t n, Real6 p) {
    ui.edN->setText(QString::number(n));
    ui.edP0->setText(Plain(Real6ToExtended(p), DecimalSeparator()));
    ReadFields();
}

void THypothesentest::FollowDecimalSeparator() {
    // Good values are written anew with the new separator; a refused text stays as typed,
    // and its message is made anew.
    const char separator = DecimalSeparator();
    if (ui.lbP0Fehler->isHidden())
        ui.edP0->setText(Plain(Real6ToExtended(p0_), separator));
    if (ui.lbAlphaFehler->isHidden())
        ui.edAlpha->setText(Plain(alpha_, separator));
    if (ui.lbP1Fehler->isHidden())
        ui.edP1->setText(Plain(Real6ToExtended(p1_), separator));
    ReadFields();
}

void THypothesentest::ReadFields() {
    const char separator = DecimalSeparator();
    if (const auto n = ReadWholeField(ui.edN->text(), 1, kMaxQuestionN)) {
        n_ = *n;
        ShowFieldMessage(*ui.lbNFehler, {});
    } else {
        ShowFieldMessage(
            *ui.lbNFehler,
            QStringLiteral("n muss eine ganze Zahl von 1 bis 1000 sein. Es gilt weiter n = %1.").arg(n_));
    }
    const QString half = Plain(0.5_ext, separator);
    if (const auto p0 = ReadFractionField(ui.edP0->text(), separator)) {
        p0_ = ExtendedToReal6(*p0);
        ShowFieldMessage(*ui.lbP0Fehler, {});
    } else {
        ShowFieldMessage(*ui.lbP0Fehler, FractionMessage(QStringLiteral("p₀"), ui.edP0->text(), half,
                                                         Plain(Real6ToExtended(p0_), separator), separator));
    }
    side_ = static_cast<TTestSide>(ui.cbSeite->currentData().toInt());
    if (const auto alpha = ReadFractionField(ui.edAlpha->text(), separator)) {
        alpha_ = *alpha;
        ShowFieldMessage(*ui.lbAlphaFehler, {});
    } else {
        ShowFieldMessage(*ui.lbAlphaFehler,
                         FractionMessage(QStringLiteral("α"), ui.edAlpha->text(), Plain(0.05_ext, separator),
                                         Plain(alpha_, separator), separator));
    }
    if (const auto p1 = ReadFractionField(ui.edP1->text(), separator)) {
        p1_ = ExtendedToReal6(*p1);
        ShowFieldMessage(*ui.lbP1Fehler, {});
    } else {
        ShowFieldMessage(*ui.lbP1Fehler,
                         FractionMessage(QStringLiteral("p₁"), ui.edP1->text(), Plain(0.4_ext, separator),
                                         Plain(Real6ToExtended(p1_), separator), separator));
    }
    // k may be left empty: then there is no decision to show.
    const QString kText = ui.edK->text().trimmed();
    if (kText.isEmpty()) {
        k_.reset();
        ShowFieldMessage(*ui.lbKFehler, {});
    } else if (const auto k = ReadWholeField(kText, 0, n_)) {
        k_ = *k;
        ShowFieldMessage(*ui.lbKFehler, {});
    } else {
        // A k that no longer fits n is dropped rather than kept.
        if (k_ && *k_ > n_)
            k_.reset();
        ShowFieldMessage(*ui.lbKFehler, QStringLiteral("k muss eine ganze Zahl von 0 bis %1 sein. %2")
                                            .arg(n_)
                                            .arg(k_ ? QStringLiteral("Es gilt weiter k = %1.").arg(*k_)
                                                    : QStringLiteral("Es ist kein k gewählt.")));
    }
    Update();
}

void THypothesentest::Update() {
    const char separator = DecimalSeparator();
    null_ = Binomial(n_, p0_);
    alternative_ = Binomial(n_, p1_);
    test_ = HypothesisTest(null_, side_, alpha_);
    const TSecondKind second = ErrorOfSecondKind(test_, alternative_);
    curve_ = OperatingCharacteristic(test_);

    ui.lbHypothesen->setText(Text(HypothesesText(test_, separator)));
    ui.lbRegel->setText(Text(DecisionRuleText(test_)));
    ui.lbAnnahme->setText(Text(AcceptanceText(test_)));
    ui.lbAlphaTatsaechlich->setText(Text(FirstKindText(test_, 4, separator)));
    ui.lbBeta->setText(Text(SecondKindText(test_, second, 4, separator)));
    ui.lbEntscheidung->setText(
        k_ ? Text(DecisionText(test_, *k_))
           : QStringLiteral("Für die Entscheidung die beobachtete Trefferzahl k eingeben."));
    ui.lbVerteilungTitel->setText(QStringLiteral("%1, Ablehnungsbereich blau gestreift")
                                      .arg(Text(DistributionText(n_, p0_, separator))));

    const bool withAlternative = ui.chP1Zeigen->isChecked();
    const bool power = ui.cbKurve->currentIndex() == 1;
    ui.cvVerteilung->SetDrawer([this, withAlternative, separator](TCanvas& canvas) {
        DrawTestChart(canvas, null_, test_, withAlternative ? &alternative_ : nullptr, separator);
    });
    ui.cvKurve->SetDrawer([this, power, separator](TCanvas& canvas) {
        DrawOperatingCharacteristic(canvas, curve_, power, p1_, separator);
    });
    ui.cvVerteilung->setAccessibleDescription(ui.lbRegel->text());
    ui.cvKurve->setAccessibleName(power ? QStringLiteral("Gütefunktion")
                                        : QStringLiteral("Operationscharakteristik"));
    ui.cvKurve->setAccessibleDescription(ui.lbBeta->text());

    // A field without a message is described by the results, so that a screen reader hears
    // them change while typing.
    const QString results = ui.lbRegel->text() + u' ' + ui.lbBeta->text() + u' ' + ui.lbEntscheidung->text();
    for (const auto& [field, message] :
         {std::pair{ui.edN, ui.lbNFehler}, std::pair{ui.edP0, ui.lbP0Fehler},
          std::pair{ui.edAlpha, ui.lbAlphaFehler}, std::pair{ui.edP1, ui.lbP1Fehler},
          std::pair{ui.edK, ui.lbKFehler}}) {
        const QString description = message->isHidden() ? results : message->text();
        if (field->accessibleDescription() != description)
            field->setAccessibleDescription(description);
    }
}

void THypothesentest::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        RunHandler([this] { Close(); });
        return;
    }
    TForm::keyPressEvent(event);
}
