#include "forms/mTafel.h"

#include <QAction>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

#include "chart/chartinput.h"
#include "chart/verteilung.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/eventbinding.h"

namespace {

constexpr int kFineStep = 1;  // hundredths of p
constexpr int kCoarseStep = 5;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A typed pair read as the draw command reads it; nothing where it is refused, with why.
std::optional<TChartData> ReadPair(const QString& nText, const QString& pText, QString& message) {
    const TChartInput input = ReadChartInput(nText.toStdString(), pText.toStdString());
    if (!input.Accepted()) {
        QStringList lines;
        for (const std::string& line : ChartInputMessages(input))
            lines << Text(line);
        message = lines.join(u' ');
        return std::nullopt;
    }
    return TChartData{*input.n, *input.p, *input.typedP, BerechneVerteilung(*input.n, *input.p)};
}

}  // namespace

TTafelansicht::TTafelansicht(QWidget* owner, CarryOver carryOver)
    : TForm(owner), carryOver_(std::move(carryOver)) {
    ui.setupUi(this);
    setWindowFlag(Qt::Window);
    for (const TBoardKind kind :
         {TBoardKind::Stabdiagramm, TBoardKind::Histogramm, TBoardKind::Verteilungsfunktion})
        ui.cbAnsicht->addItem(Text(BoardKindName(kind)), static_cast<int>(kind));
    for (const TBoardTheme theme : {TBoardTheme::Programm, TBoardTheme::Kontrast, TBoardTheme::Graustufen})
        ui.cbFarben->addItem(Text(BoardThemeName(theme)), static_cast<int>(theme));
    ui.cbSchritt->addItem(QStringLiteral("0") + QLatin1Char(DecimalSeparator()) + QStringLiteral("01"),
                          kFineStep);
    ui.cbSchritt->addItem(QStringLiteral("0") + QLatin1Char(DecimalSeparator()) + QStringLiteral("05"),
                          kCoarseStep);
    ui.cbSchritt->setAccessibleName(QStringLiteral("Schrittweite von p"));
    ui.slN->setPageStep(10);
    ui.slP->setPageStep(10);
    ui.lbNaeherung->hide();
    ui.lbFehler->hide();
    margins_ = ui.loTafel->contentsMargins();

    BindClick(ui.btVollbild, this, &TTafelansicht::btVollbildClick);
    BindClick(ui.btUebernehmen, this, &TTafelansicht::btUebernehmenClick);
    BindClick(ui.btSchliessen, this, &TTafelansicht::btSchliessenClick);
    const auto redraw = [this] { RunHandler([this] { Redraw(); }); };
    connect(ui.cbAnsicht, &QComboBox::currentIndexChanged, this, redraw);
    connect(ui.cbFarben, &QComboBox::currentIndexChanged, this, redraw);
    connect(ui.chNormal, &QCheckBox::toggled, this, redraw);
    connect(ui.chWertachse, &QCheckBox::toggled, this, [this] { RunHandler([this] { FixValueAxis(); }); });
    connect(ui.slN, &QSlider::valueChanged, this, [this] { RunHandler([this] { ReadSliders(); }); });
    connect(ui.slP, &QSlider::valueChanged, this, [this] { RunHandler([this] { ReadSliders(); }); });
    connect(ui.cbSchritt, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { SnapToStep(); }); });
    auto* const fullScreen = new QAction(this);
    fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    fullScreen->setShortcutContext(Qt::WindowShortcut);
    addAction(fullScreen);
    connect(fullScreen, &QAction::triggered, this, [this] { RunHandler([this] { ToggleFullScreen(); }); });
    ui.pbTafel->installEventFilter(this);
    // An edit of the range's fields makes them the mark, in place of a region passed in.
    for (QLineEdit* field : {ui.edVon, ui.edBis})
        connect(field, &QLineEdit::textEdited, this, [this] {
            RunHandler([this] {
                region_.clear();
                ReadFields();
            });
        });
    for (QLineEdit* field : {ui.edN2, ui.edP2, ui.edN3, ui.edP3})
        connect(field, &QLineEdit::textEdited, this, [this] { RunHandler([this] { ReadFields(); }); });
}

TBoardView TTafelansicht::View() const {
    TBoardView view;
    view.kind = static_cast<TBoardKind>(ui.cbAnsicht->currentData().toInt());
    view.theme = static_cast<TBoardTheme>(ui.cbFarben->currentData().toInt());
    view.normalCurve = ui.chNormal->isChecked();
    view.marked = marked_;
    view.further = further_;
    view.valueAxisTop = fixedTop_;
    return view;
}

QString TTafelansicht::NText() const {
    return QString::number(ui.slN->value());
}

QString TTafelansicht::PText() const {
    const int hundredths = ui.slP->value();
    return QStringLiteral("0") + QLatin1Char(DecimalSeparator()) +
           QStringLiteral("%1")
               .arg(hundredths, 2, 10, QLatin1Char('0'))
               .remove(QRegularExpression(QStringLiteral("0$")));
}

void TTafelansicht::ShowChart(const TChartData& chart) {
    following_ = true;
    ui.slN->setValue(chart.n);
    ui.slP->setValue(static_cast<int>(std::lround(static_cast<double>(Real6ToExtended(chart.p)) * 100)));
    following_ = false;
    shown_ = chart;
    ReadFields();
}

void TTafelansicht::SetMarked(std::optional<TRange> range) {
    region_.clear();
    if (range) {
        ui.edVon->setText(QString::number(range->from));
        ui.edBis->setText(QString::number(range->to));
    } else {
        ui.edVon->clear();
        ui.edBis->clear();
    }
    ReadFields();
}

void TTafelansicht::SetMarkedRegion(const std::vector<TRange>& parts) {
    if (parts.size() <= 1) {
        SetMarked(parts.empty() ? std::nullopt : std::optional<TRange>(parts.front()));
        return;
    }
    ui.edVon->clear();
    ui.edBis->clear();
    region_ = parts;
    ReadFields();
}

void TTafelansicht::ReadSliders() {
    ui.lbNWert->setText(QStringLiteral("n = ") + NText());
    ui.lbPWert->setText(QStringLiteral("p = ") + PText());
    if (following_)
        return;
    QString message;
    if (const std::optional<TChartData> chart = ReadPair(NText(), PText(), message))
        shown_ = chart;
    ReadFields();
}

void TTafelansicht::SnapToStep() {
    const int step = ui.cbSchritt->currentData().toInt();
    ui.slP->setSingleStep(step);
    if (step == kCoarseStep) {
        const int snapped = std::clamp((ui.slP->value() + 2) / kCoarseStep * kCoarseStep, kCoarseStep, 95);
        ui.slP->setValue(snapped);
    }
}

void TTafelansicht::ReadFields() {
    QStringList messages;
    marked_.clear();
    if (!ui.edVon->text().trimmed().isEmpty() || !ui.edBis->text().trimmed().isEmpty()) {
        bool fromOk = false, toOk = false;
        const int from = ui.edVon->text().trimmed().toInt(&fromOk);
        const int to = ui.edBis->text().trimmed().toInt(&toOk);
        const int n = shown_ ? shown_->n : 100;
        if (fromOk && toOk && IsBetweenInRange(n, from, to))
            marked_.push_back({from, to});
        else
            messages << QStringLiteral("Die Markierung braucht ganze Zahlen a ≤ b von 0 bis n = %1.").arg(n);
    } else {
        marked_ = region_;
    }
    further_.clear();
    for (const auto& [nField, pField] : {std::pair{ui.edN2, ui.edP2}, std::pair{ui.edN3, ui.edP3}}) {
        if (nField->text().trimmed().isEmpty() && pField->text().trimmed().isEmpty())
            continue;
        QString message;
        if (const std::optional<TChartData> chart = ReadPair(nField->text(), pField->text(), message))
            further_.push_back(*chart);
        else
            messages << QStringLiteral("Vergleich: ") + message;
    }
    ui.lbFehler->setText(messages.join(u'\n'));
    ui.lbFehler->setVisible(!messages.isEmpty() && !isFullScreen());
    Redraw();
}

void TTafelansicht::Redraw() {
    if (!shown_)
        return;
    const TBoardView view = View();
    ui.pbTafel->SetChart(*shown_, view);
    QStringList lines;
    for (const std::string& line :
         MarkedPanelLines(ApproximateMarked(Evaluate(*shown_), marked_), DecimalSeparator()))
        lines << Text(line);
    if (!lines.isEmpty()) {
        ui.lbNaeherung->setText(lines.join(u'\n'));
        ui.lbNaeherung->setAccessibleDescription(lines.join(u' '));
        ui.lbNaeherung->show();
    } else {
        ui.lbNaeherung->hide();
    }
    setWindowTitle(QStringLiteral("Tafelansicht: ") +
                   Text(DistributionHeading(shown_->n, shown_->p, DecimalSeparator())));
}

void TTafelansicht::ToggleFullScreen() {
    const bool full = !isFullScreen();
    // Full screen is the picture alone, edge to edge; its arrow keys still move n and p.
    for (QLayout* row : {static_cast<QLayout*>(ui.loWahl), static_cast<QLayout*>(ui.loWerte),
                         static_cast<QLayout*>(ui.loMarke), static_cast<QLayout*>(ui.loKnoepfe)})
        for (int i = 0; i < row->count(); ++i)
            if (QWidget* control = row->itemAt(i)->widget())
                control->setVisible(!full);
    ui.loTafel->setContentsMargins(full ? QMargins() : margins_);
    if (full) {
        ui.lbFehler->hide();
        showFullScreen();
        ui.pbTafel->setFocus();
    } else {
        showNormal();
        ReadFields();
    }
}

void TTafelansicht::btVollbildClick(QObject*) {
    ToggleFullScreen();
}

void TTafelansicht::btUebernehmenClick(QObject*) {
    if (carryOver_)
        carryOver_(NText(), PText());
}

void TTafelansicht::btSchliessenClick(QObject*) {
    Close();
}

void TTafelansicht::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        event->accept();
        RunHandler([this] {
            if (isFullScreen())
                ToggleFullScreen();
            else
                Close();
        });
        return;
    }
    TForm::keyPressEvent(event);
}

bool TTafelansicht::eventFilter(QObject* watched, QEvent* event) {
    // On the picture, the arrow keys move the sliders: ← → n, ↑ ↓ p.
    if (watched == ui.pbTafel && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QSlider* const slider = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ? ui.slN
                                : key->key() == Qt::Key_Up || key->key() == Qt::Key_Down  ? ui.slP
                                                                                          : nullptr;
        if (slider && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const int direction = key->key() == Qt::Key_Right || key->key() == Qt::Key_Up ? 1 : -1;
            RunHandler([slider, direction] {
                slider->setValue(slider->value() + direction * slider->singleStep());
            });
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

void TTafelansicht::FixValueAxis() {
    fixedTop_.reset();
    if (ui.chWertachse->isChecked() && shown_)
        fixedTop_ = BoardLayout(*shown_, View(), ui.pbTafel->width(), ui.pbTafel->height()).valueTop;
    Redraw();
}
