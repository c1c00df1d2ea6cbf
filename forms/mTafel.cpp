/*
 * Drives the board window. The constructor fills the combo boxes and slider ranges, and ties every
 * control to a reader run through RunHandler. Values come in through ShowChart, SetMarked,
 * SetMarkedRegion, the sliders or the fields. ReadSliders turns the slider texts into shown_, and
 * ReadFields turns the range and further fields into marked_ and further_; both end in Redraw,
 * which hands shown_ and View() to the picture and refreshes the panel and the title. following_
 * stops ReadSliders from replacing a chart that ShowChart is setting, and region_ stands for the
 * mark only while the range fields are empty.
 */
#include "forms/mTafel.h"

#include <QAction>
#include <QFont>
#include <QKeyEvent>

#include <cmath>

#include "chart/boardinput.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/eventbinding.h"

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A typed pair read as the draw command reads it; nothing where it is refused, with why.
std::optional<TChartData> ReadPair(const QString& nText, const QString& pText, QString& message) {
    std::string why;
    std::optional<TChartData> chart = ReadBoardPair(nText.toStdString(), pText.toStdString(), why);
    // The message is overwritten on every call, whether or not a chart comes back.
    message = Text(why);
    return chart;
}

}  // namespace

TTafelansicht::TTafelansicht(QWidget* owner, CarryOver carryOver)
    : TForm(owner), carryOver_(std::move(carryOver)) {
    ui.setupUi(this);
    setWindowFlag(Qt::Window);
    // Each item carries its enum as int data, and View casts currentData back, so the data must
    // stay the enum value whatever the item order.
    for (const TBoardKind kind :
         {TBoardKind::Stabdiagramm, TBoardKind::Histogramm, TBoardKind::Verteilungsfunktion})
        ui.cbAnsicht->addItem(Text(BoardKindName(kind)), static_cast<int>(kind));
    for (const TBoardTheme theme : {TBoardTheme::Programm, TBoardTheme::Kontrast, TBoardTheme::Graustufen})
        ui.cbFarben->addItem(Text(BoardThemeName(theme)), static_cast<int>(theme));
    // The data is the step in hundredths; SnapToStep reads it back as the p slider's single step.
    for (const std::int32_t step : {kBoardFineStep, kBoardCoarseStep})
        ui.cbSchritt->addItem(Text(BoardStepText(step, DecimalSeparator())), step);
    ui.cbSchritt->setAccessibleName(QStringLiteral("Schrittweite von p"));
    ui.slN->setRange(kBoardMinN, kBoardMaxN);
    // The p slider counts hundredths, so a value of 25 stands for p = 0.25; ShowChart converts a
    // chart's p with BoardHundredths.
    ui.slP->setRange(kBoardMinHundredths, kBoardMaxHundredths);
    ui.slN->setPageStep(kBoardPageStep);
    ui.slP->setPageStep(kBoardPageStep);
    // Both labels start hidden; Redraw and ReadFields show them only when they have text.
    ui.lbNaeherung->hide();
    ui.lbFehler->hide();
    // Kept so that ToggleFullScreen can restore the margins after zeroing them for full screen.
    margins_ = ui.loTafel->contentsMargins();

    BindClick(ui.btVollbild, this, &TTafelansicht::btVollbildClick);
    BindClick(ui.btUebernehmen, this, &TTafelansicht::btUebernehmenClick);
    BindClick(ui.btSchliessen, this, &TTafelansicht::btSchliessenClick);
    // View, theme and normal curve change only the picture, so these controls redraw without
    // rereading any value.
    const auto redraw = [this] { RunHandler([this] { Redraw(); }); };
    connect(ui.cbAnsicht, &QComboBox::currentIndexChanged, this, redraw);
    connect(ui.cbFarben, &QComboBox::currentIndexChanged, this, redraw);
    connect(ui.chNormal, &QCheckBox::toggled, this, redraw);
    // The value axis toggle recomputes fixedTop_ before it redraws.
    connect(ui.chWertachse, &QCheckBox::toggled, this, [this] { RunHandler([this] { FixValueAxis(); }); });
    connect(ui.slN, &QSlider::valueChanged, this, [this] { RunHandler([this] { ReadSliders(); }); });
    connect(ui.slP, &QSlider::valueChanged, this, [this] { RunHandler([this] { ReadSliders(); }); });
    connect(ui.cbSchritt, &QComboBox::currentIndexChanged, this,
            [this] { RunHandler([this] { SnapToStep(); }); });
    // With WindowShortcut, F11 works anywhere in this window, also when the picture holds the
    // focus in full screen.
    auto* const fullScreen = new QAction(this);
    fullScreen->setShortcut(QKeySequence(Qt::Key_F11));
    fullScreen->setShortcutContext(Qt::WindowShortcut);
    addAction(fullScreen);
    connect(fullScreen, &QAction::triggered, this, [this] { RunHandler([this] { ToggleFullScreen(); }); });
    // Lets eventFilter turn the arrow keys pressed on the picture into slider steps.
    ui.pbTafel->installEventFilter(this);
    // An edit of the range's fields makes them the mark, in place of a region passed in.
    for (QLineEdit* field : {ui.edVon, ui.edBis})
        connect(field, &QLineEdit::textEdited, this, [this] {
            RunHandler([this] {
                // region_ is cleared before the read, so a typed range replaces a rejection region
                // passed in.
                region_.clear();
                ReadFields();
            });
        });
    // These fields are only reread; a region passed in stays.
    for (QLineEdit* field : {ui.edN2, ui.edP2, ui.edN3, ui.edP3})
        connect(field, &QLineEdit::textEdited, this, [this] { RunHandler([this] { ReadFields(); }); });
}

// marked_, further_ and fixedTop_ are as the last ReadFields or FixValueAxis left them, not read
// from the fields now.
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
    return Text(BoardPText(ui.slP->value(), DecimalSeparator()));
}

void TTafelansicht::ShowChart(const TChartData& chart) {
    // While following_ is set, the valueChanged signals only update the labels, so the chart's own
    // p (say 0.123) is not replaced by the slider's rounded hundredths.
    following_ = true;
    ui.slN->setValue(chart.n);
    ui.slP->setValue(BoardHundredths(chart.p));
    following_ = false;
    // Assigned after the sliders have moved, so the chart is drawn exactly as it came in.
    shown_ = chart;
    // Rereads the fields against the new n and redraws.
    ReadFields();
}

void TTafelansicht::SetMarked(std::optional<TRange> range) {
    // A single range or none replaces any rejection region.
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
    // No part clears the fields, and one part goes into them as a single range does.
    if (parts.size() <= 1) {
        SetMarked(parts.empty() ? std::nullopt : std::optional<TRange>(parts.front()));
        return;
    }
    ui.edVon->clear();
    ui.edBis->clear();
    // The fields are cleared first, so ReadBoardFields sees empty fields beside the region.
    region_ = parts;
    ReadFields();
}

void TTafelansicht::ReadSliders() {
    // The labels follow the sliders even while following_ is set, so they show the incoming
    // chart's values.
    ui.lbNWert->setText(QStringLiteral("n = ") + NText());
    ui.lbPWert->setText(QStringLiteral("p = ") + PText());
    if (following_)
        return;
    QString message;
    // A refused pair leaves shown_ as it was, and its message is not shown.
    if (const std::optional<TChartData> chart = ReadPair(NText(), PText(), message))
        shown_ = chart;
    ReadFields();
}

void TTafelansicht::SnapToStep() {
    const int step = ui.cbSchritt->currentData().toInt();
    // The arrow keys on the picture also step by the single step (see eventFilter).
    ui.slP->setSingleStep(step);
    // On the coarse step, p moves onto its grid; if the value changes, ReadSliders runs through
    // valueChanged.
    if (step == kBoardCoarseStep)
        ui.slP->setValue(SnapToCoarseStep(ui.slP->value()));
}

void TTafelansicht::ReadFields() {
    const TBoardFieldsText texts{ui.edVon->text().toStdString(), ui.edBis->text().toStdString(),
                                 ui.edN2->text().toStdString(),  ui.edP2->text().toStdString(),
                                 ui.edN3->text().toStdString(),  ui.edP3->text().toStdString()};
    // n is passed so that the ranges can be checked against it; before any chart there is none.
    const TBoardFields fields =
        ReadBoardFields(texts, shown_ ? std::optional<std::int32_t>(shown_->n) : std::nullopt, region_);
    marked_ = fields.marked;
    further_ = fields.further;
    QStringList messages;
    for (const std::string& message : fields.messages)
        messages << Text(message);
    ui.lbFehler->setText(messages.join(u'\n'));
    // In full screen, messages are set but not shown; ToggleFullScreen rereads the fields on
    // leaving to bring them back.
    ui.lbFehler->setVisible(!messages.isEmpty() && !isFullScreen());
    Redraw();
}

void TTafelansicht::Redraw() {
    // Nothing is drawn until a chart has been shown or read from the sliders.
    if (!shown_)
        return;
    const TBoardView view = View();
    ui.pbTafel->SetChart(*shown_, view);
    QStringList lines;
    // No lines, for example with no mark, hides the panel.
    for (const std::string& line :
         MarkedPanelLines(ApproximateMarked(Evaluate(*shown_), marked_), DecimalSeparator()))
        lines << Text(line);
    if (!lines.isEmpty()) {
        ui.lbNaeherung->setText(lines.join(u'\n'));
        // The spoken description joins the lines with spaces instead of line breaks.
        ui.lbNaeherung->setAccessibleDescription(lines.join(u' '));
        ui.lbNaeherung->show();
    } else {
        ui.lbNaeherung->hide();
    }
    setWindowTitle(Text(BoardWindowTitle(shown_->n, shown_->p, DecimalSeparator())));
}

void TTafelansicht::FitPanel() {
    // Outside full screen, the panel goes back to the default font and no margin.
    if (!isFullScreen()) {
        ui.lbNaeherung->setFont(QFont());
        ui.lbNaeherung->setMargin(0);
        return;
    }
    const TBoardPanelSize size = BoardPanelSize(width(), height());
    QFont font = ui.lbNaeherung->font();
    // The sizes from BoardPanelSize are rounded to whole pixels.
    font.setPixelSize(static_cast<int>(std::lround(size.textPixels)));
    ui.lbNaeherung->setFont(font);
    ui.lbNaeherung->setMargin(static_cast<int>(std::lround(size.margin)));
}

void TTafelansicht::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    // Keeps the panel's text size following the window's size.
    FitPanel();
}

void TTafelansicht::ToggleFullScreen() {
    // Read before switching, so true means entering full screen.
    const bool full = !isFullScreen();
    // Full screen is the picture alone, edge to edge; its arrow keys still move n and p.
    for (QLayout* row : {static_cast<QLayout*>(ui.loWahl), static_cast<QLayout*>(ui.loWerte),
                         static_cast<QLayout*>(ui.loMarke), static_cast<QLayout*>(ui.loKnoepfe)})
        for (int i = 0; i < row->count(); ++i)
            if (QWidget* control = row->itemAt(i)->widget())
                control->setVisible(!full);
    // margins_ holds the layout's margins from the constructor.
    ui.loTafel->setContentsMargins(full ? QMargins() : margins_);
    if (full) {
        ui.lbFehler->hide();
        showFullScreen();
        // The picture gets the focus so that its arrow keys reach eventFilter.
        ui.pbTafel->setFocus();
    } else {
        showNormal();
        // Brings back the error label hidden in full screen.
        ReadFields();
    }
    FitPanel();
}

void TTafelansicht::btVollbildClick(QObject*) {
    ToggleFullScreen();
}

void TTafelansicht::btUebernehmenClick(QObject*) {
    // Without a callback the button does nothing; it passes the sliders' texts, not shown_.
    if (carryOver_)
        carryOver_(NText(), PText());
}

void TTafelansicht::btSchliessenClick(QObject*) {
    Close();
}

void TTafelansicht::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is ignored; with any other modifier, Escape goes on to TForm.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        event->accept();
        // Escape first leaves full screen, and only outside it closes the window.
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
        // Left and Right pick the n slider, Up and Down the p slider; other keys pick none and
        // pass on.
        QSlider* const slider = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ? ui.slN
                                : key->key() == Qt::Key_Up || key->key() == Qt::Key_Down  ? ui.slP
                                                                                          : nullptr;
        // With a modifier, the arrow key is left to the picture.
        if (slider && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const int direction = key->key() == Qt::Key_Right || key->key() == Qt::Key_Up ? 1 : -1;
            RunHandler([slider, direction] {
                // One single step per press, Right and Up upwards; QSlider clamps to its range, so
                // at the top of the range the value stays.
                slider->setValue(slider->value() + direction * slider->singleStep());
            });
            // The key is consumed, so the picture does not handle it as well.
            return true;
        }
    }
    return TForm::eventFilter(watched, event);
}

void TTafelansicht::FixValueAxis() {
    // Reset first, so unchecking the box or having no chart frees the axis.
    fixedTop_.reset();
    if (ui.chWertachse->isChecked() && shown_)
        fixedTop_ = BoardLayout(*shown_, View(), ui.pbTafel->width(), ui.pbTafel->height()).valueTop;
    Redraw();
}
