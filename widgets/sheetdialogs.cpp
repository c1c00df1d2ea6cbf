/*
 * Builds the two sheet dialogs from their Designer forms and wires their fields and buttons. In
 * the tables dialog, ReadN and ReadP check a field through ReadTableNs or ReadTablePs and pass the
 * parse error to Tell, which shows or hides the message label. OK goes through TryAccept and
 * closes the dialog only when both fields read. AskTables and AskWorksheet run a dialog modally
 * and read its answer once exec has returned.
 */
#include "widgets/sheetdialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <string>

#include "chart/cumulativetables.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/eventbinding.h"
#include "platform/window/label.h"
#include "ui_dlgArbeitsblatt.h"
#include "ui_dlgTabellen.h"

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Shows the message under the field, or hides it; a screen reader hears it with the field.
bool Tell(QLineEdit& field, QLabel& label, const std::string& error) {
    // An empty error gives an empty message, which hides the label and clears the field's
    // description; any other error gets a closing full stop.
    const QString message = error.empty() ? QString() : Text(error) + u'.';
    label.setText(message);
    label.setVisible(!message.isEmpty());
    field.setAccessibleDescription(message);
    return error.empty();
}

void BindButtons(QDialogButtonBox& buttons, QDialog& dialog, std::function<void()> accept) {
    // Both handlers run through RunHandler, and the dialog is the context object, so the
    // connections end when the dialog is destroyed.
    QObject::connect(&buttons, &QDialogButtonBox::accepted, &dialog,
                     [accept = std::move(accept)] { RunHandler(accept); });
    QObject::connect(&buttons, &QDialogButtonBox::rejected, &dialog,
                     [&dialog] { RunHandler([&dialog] { dialog.reject(); }); });
}

}  // namespace

TTablesDialog::TTablesDialog(QWidget* parent, const TTablesAnswer& start) : QDialog(parent) {
    // setupUi parents the form's widgets to the dialog, so ui can stay local while the kept
    // pointers stay valid.
    Ui::TabellenDialog ui;
    ui.setupUi(this);
    nField_ = ui.edN;
    pField_ = ui.edP;
    nMessage_ = ui.lbNFehler;
    pMessage_ = ui.lbPFehler;
    for (QLabel* message : {nMessage_, pMessage_}) {
        MakeFieldMessageLabel(*message, true);
        message->hide();
    }

    // The numbers in the separator in force.
    const char separator = DecimalSeparator();
    ui.lbErklaerung->setText(Text(TablesExplanation(separator)));
    ui.edP->setPlaceholderText(Text(TablesPPlaceholder(separator)));
    nField_->setText(start.nText);
    pField_->setText(start.pText);

    // textEdited fires only on the user's edits, not on the setText calls above, so a faulty
    // starting text is not flagged until it is edited or OK is pressed.
    connect(nField_, &QLineEdit::textEdited, this, [this] { RunHandler([this] { ReadN(); }); });
    connect(pField_, &QLineEdit::textEdited, this, [this] { RunHandler([this] { ReadP(); }); });
    BindButtons(*ui.bbKnoepfe, *this, [this] { TryAccept(); });
}

TTablesAnswer TTablesDialog::Answer() const {
    return {nField_->text(), pField_->text()};
}

bool TTablesDialog::ReadN() {
    return Tell(*nField_, *nMessage_, ReadTableNs(nField_->text().toStdString()).error);
}

bool TTablesDialog::ReadP() {
    return Tell(*pField_, *pMessage_, ReadTablePs(pField_->text().toStdString(), DecimalSeparator()).error);
}

void TTablesDialog::TryAccept() {
    // Both fields are read before the test, so both messages are updated; a short-circuited &&
    // would leave p's message stale whenever n fails.
    const bool nRead = ReadN();
    const bool pRead = ReadP();
    if (nRead && pRead) {
        accept();
        return;
    }
    (nRead ? pField_ : nField_)->setFocus(Qt::OtherFocusReason);
}

TWorksheetDialog::TWorksheetDialog(QWidget* parent, bool blankColumns) : QDialog(parent) {
    Ui::ArbeitsblattDialog ui;
    ui.setupUi(this);
    blank_ = ui.cbLeer;
    blank_->setChecked(blankColumns);
    BindButtons(*ui.bbKnoepfe, *this, [this] { accept(); });
}

bool TWorksheetDialog::BlankColumns() const {
    return blank_->isChecked();
}

std::optional<TTablesAnswer> AskTables(QWidget& parent, const TTablesAnswer& start) {
    TTablesDialog dialog(&parent, start);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Answer();
}

std::optional<bool> AskWorksheet(QWidget& parent, bool blankColumns) {
    TWorksheetDialog dialog(&parent, blankColumns);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.BlankColumns();
}
