#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

// The two small dialogs of the picture area's menu before a PDF sheet is saved.

// What the tables are made of: the n and the added p as typed, both read without fault.
struct TTablesAnswer {
    QString nText;
    QString pText;
};

// "Tabellen (PDF)": the n of the tables and further p. Each field is read as it is
// edited and once more on OK; a text that does not read is told in German under its field
// (and to a screen reader as the field's description), and OK keeps the dialog open with
// the focus in the first such field, the texts as typed.
class TTablesDialog final : public QDialog {
public:
    TTablesDialog(QWidget* parent, const TTablesAnswer& start);

    TTablesAnswer Answer() const;
    QLineEdit& NField() const { return *nField_; }
    QLineEdit& PField() const { return *pField_; }
    QLabel& NMessage() const { return *nMessage_; }
    QLabel& PMessage() const { return *pMessage_; }

private:
    bool ReadN();
    bool ReadP();
    void TryAccept();

    QLineEdit* nField_;
    QLineEdit* pField_;
    QLabel* nMessage_;
    QLabel* pMessage_;
};

// "Arbeitsblatt (PDF)": whether the table's columns stay empty, to be filled in.
class TWorksheetDialog final : public QDialog {
public:
    TWorksheetDialog(QWidget* parent, bool blankColumns);

    bool BlankColumns() const;
    QCheckBox& BlankColumnsBox() const { return *blank_; }

private:
    QCheckBox* blank_;
};

// Each dialog shown modally: the answer, nothing where the user cancels.
std::optional<TTablesAnswer> AskTables(QWidget& parent, const TTablesAnswer& start);
std::optional<bool> AskWorksheet(QWidget& parent, bool blankColumns);
