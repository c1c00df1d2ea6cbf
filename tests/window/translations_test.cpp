// Qt's own texts in German under the application object, whatever the system's language.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

// A text as shown, without the accelerator's mark.
QString Shown(QString text) {
    // Every ampersand is removed, so the comparisons below see the text without accelerator marks.
    return text.remove(QLatin1Char('&'));
}

}  // namespace

// The non-native dialog is required: only Qt's own dialog has the button box and the labels named
// fileNameLabel and lookInLabel that are looked up here, and the Save accept mode gives the Save
// button.
TEST(GermanQtTexts, FileDialog) {
    QFileDialog dialog(nullptr, QStringLiteral("Bild speichern unter"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Save), nullptr);
    EXPECT_EQ(Shown(buttons->button(QDialogButtonBox::Save)->text()), QStringLiteral("Speichern"));
    ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(Shown(buttons->button(QDialogButtonBox::Cancel)->text()), QStringLiteral("Abbrechen"));
    auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(Shown(fileName->text()), QStringLiteral("Dateiname:"));
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(Shown(lookIn->text()), QStringLiteral("Suchen in:"));
}

// Standard message box buttons and a line edit's standard context menu are both built from Qt's
// own texts.
TEST(GermanQtTexts, MessageBoxButtonsAndTheEditMenu) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Titel"), QStringLiteral("Text"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(Shown(box.button(QMessageBox::Yes)->text()), QStringLiteral("Ja"));
    EXPECT_EQ(Shown(box.button(QMessageBox::No)->text()), QStringLiteral("Nein"));
    EXPECT_EQ(Shown(box.button(QMessageBox::Cancel)->text()), QStringLiteral("Abbrechen"));

    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu returns, so unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << Shown(action->text().section(QLatin1Char('\t'), 0, 0));
    // On failure all collected texts are printed, joined by '|'.
    EXPECT_TRUE(texts.contains(QStringLiteral("Rückgängig"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Einfügen"))) << texts.join('|').toStdString();
}
