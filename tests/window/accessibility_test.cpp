// The window layer's classes as assistive technology reads them through Qt's interfaces.
#include "platform/window/errorbox.h"
#include "platform/window/form.h"
#include "platform/window/image.h"
#include "tests/support/modal.h"

#include <QAccessible>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Asks Qt for the object's interface on every call; a missing one is recorded as a failure but
// still returned, so the tests assert on it before reading a role or text from it.
QAccessibleInterface* Interface(QObject* object) {
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(result, nullptr);
    return result;
}

}  // namespace

// No border style is set here, so the form keeps its sizeable default, which is expected to be
// read as a plain Window named by its caption.
TEST(FormForReaders, ASizeableFormIsAWindowNamedByItsCaption) {
    TForm form;
    form.setWindowTitle("Stabdiagramme für Binomialverteilungen");
    form.show();
    QAccessibleInterface* face = Interface(&form);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window);
    EXPECT_EQ(face->text(QAccessible::Name), "Stabdiagramme für Binomialverteilungen");
}

TEST(FormForReaders, AFixedDialogIsADialog) {
    TForm form;
    // The form is never shown in this test, so the Dialog role comes from bsDialog alone and not
    // from the form being on screen.
    form.setBorderStyle(TForm::bsDialog);
    form.setWindowTitle("Info");
    ASSERT_NE(Interface(&form), nullptr);
    EXPECT_EQ(Interface(&form)->role(), QAccessible::Dialog);
    EXPECT_EQ(Interface(&form)->text(QAccessible::Name), "Info");
}

TEST(FormForReaders, ASizeableFormIsADialogWhileItIsShownModally) {
    TForm form;
    form.setWindowTitle("Fehler in den Daten");
    ASSERT_NE(Interface(&form), nullptr);
    // NoRole stays if the modal callback never runs, so the Dialog check below fails instead of
    // passing by chance.
    QAccessible::Role whileModal = QAccessible::NoRole;
    InModalLoop([&](QWidget* modal) {
        // Read inside the modal loop, before ShowModal returns; setting the result afterwards is
        // what ends that loop.
        whileModal = Interface(modal)->role();
        static_cast<TForm*>(modal)->SetModalResult(mrOk);
    });
    form.ShowModal();
    EXPECT_EQ(whileModal, QAccessible::Dialog);
    EXPECT_EQ(Interface(&form)->role(), QAccessible::Window);  // the same interface, modal no more
}

TEST(ImageForReaders, IsAGraphicWithTheNameAndDescriptionItIsGiven) {
    TForm form;
    auto* image = new TImage(&form);
    ASSERT_NE(Interface(image), nullptr);
    EXPECT_EQ(Interface(image)->role(), QAccessible::Graphic);
    // The role is read before the texts are set and the later queries give the new texts, so the
    // interface follows the widget's accessible properties at each query.
    image->setAccessibleName("Stabdiagramm");
    image->setAccessibleDescription("Es ist kein Diagramm gezeichnet.");
    EXPECT_EQ(Interface(image)->text(QAccessible::Name), "Stabdiagramm");
    EXPECT_EQ(Interface(image)->text(QAccessible::Description), "Es ist kein Diagramm gezeichnet.");
    // No children: to a reader the whole picture is one graphic.
    EXPECT_EQ(Interface(image)->childCount(), 0);
}

TEST(ErrorBoxForReaders, IsAnAlertWithItsCaptionAsNameAndItsTextAsDescription) {
    const std::unique_ptr<QMessageBox> box =
        CreateErrorBox("Stabdiagramm für Binomialverteilungen", "'0,5x' ist kein gültiger Gleitkommawert");
    box->show();
    QAccessibleInterface* face = Interface(box.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::AlertMessage);
    EXPECT_EQ(face->text(QAccessible::Name), "Stabdiagramm für Binomialverteilungen");
    // The description is the message with the full stop the box appends, not the message as passed
    // in.
    EXPECT_EQ(face->text(QAccessible::Description), "'0,5x' ist kein gültiger Gleitkommawert.");
    // Its text is also a label of its own, and its button is named.
    QStringList names;
    // Gathers the names of all children of the box, so the message label and the button can be
    // found among them; the join in the failure text lists what was there.
    for (int i = 0; i < face->childCount(); ++i)
        names << face->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(names.contains("'0,5x' ist kein gültiger Gleitkommawert."))
        << names.join(" | ").toStdString();
}
