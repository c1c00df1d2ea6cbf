// What a screen reader meets in the program's windows, read through Qt's accessibility
// interfaces as the AT-SPI bridge reads them: roles, names, descriptions, the order of
// the controls, the picture's texts before and after a chart, and the contrast of the
// designed colours. (The events that announce a change of these texts need a platform
// with an accessibility bridge; the AT-SPI test receives them.)
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/mAbout.h"
#include "forms/mFehler.h"
#include "forms/mStabplot.h"
#include "platform/canvas/canvasstyle.h"
#include "platform/runtime/contrast.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/bitbtn.h"
#include "platform/window/edit.h"
#include "platform/window/fonts.h"
#include "platform/window/image.h"
#include "platform/window/label.h"
#include "tests/forms/shownmainwindow.h"
#include "tests/support/modal.h"

namespace {

QAccessibleInterface* Interface(QObject* object) {
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(result, nullptr);
    return result;
}

std::string Text(QObject* object, QAccessible::Text which) {
    QAccessibleInterface* face = Interface(object);
    return face != nullptr ? face->text(which).toStdString() : std::string("<none>");
}
std::string Name(QObject* object) {
    return Text(object, QAccessible::Name);
}
std::string Description(QObject* object) {
    return Text(object, QAccessible::Description);
}
QAccessible::Role Role(QObject* object) {
    QAccessibleInterface* face = Interface(object);
    return face != nullptr ? face->role() : QAccessible::NoRole;
}

// The accessibles under `root` in the order a reader walks them (each parent before its
// children), as "role name" for the roles in `roles`.
void Walk(QAccessibleInterface* face, const std::vector<QAccessible::Role>& roles,
          std::vector<std::string>& out) {
    if (std::find(roles.begin(), roles.end(), face->role()) != roles.end())
        out.push_back(std::to_string(face->role()) + " " + face->text(QAccessible::Name).toStdString());
    for (int i = 0; i < face->childCount(); ++i)
        if (QAccessibleInterface* child = face->child(i))
            Walk(child, roles, out);
}
std::vector<std::string> Walk(QWidget* root, const std::vector<QAccessible::Role>& roles) {
    std::vector<std::string> out;
    Walk(Interface(root), roles, out);
    return out;
}
std::string Entry(QAccessible::Role role, const char* name) {
    return std::to_string(role) + " " + name;
}

class MainWindowForReaders : public ::testing::Test {
protected:
    void SetUp() override { window_ = ShowMainWindow(); }
    void TearDown() override { SetDecimalSeparator(','); }

    template <class T>
    T* Get(const char* name) {
        T* control = window_->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Draw(const char* n, const char* p) {
        Get<TEdit>("edN")->setText(n);
        Get<TEdit>("edP")->setText(p);
        Get<TBitBtn>("BitBtn1")->click();
    }

    std::unique_ptr<TStabplot> window_;
};

TEST_F(MainWindowForReaders, IsAFrameNamedByItsCaptionThatSaysWhatItIsFor) {
    EXPECT_EQ(Role(window_.get()), QAccessible::Window);
    EXPECT_EQ(Name(window_.get()), "Stabdiagramme für Binomialverteilungen");
    EXPECT_EQ(Description(window_.get()), "Zeichnet das Stabdiagramm der Binomialverteilung B(n; p).");
}

TEST_F(MainWindowForReaders, ControlsComeInTheTabOrderNamedWithoutColonOrAcceleratorMark) {
    const std::vector<std::string> expected = {
        Entry(QAccessible::EditableText, "n"), Entry(QAccessible::EditableText, "p"),
        Entry(QAccessible::Button, "Zeichne"), Entry(QAccessible::Button, "Schließen"),
        Entry(QAccessible::Button, "Info")};
    EXPECT_EQ(Walk(window_.get(), {QAccessible::EditableText, QAccessible::Button}), expected);

    // The same order as Tab takes from the first field, and then the picture.
    std::vector<std::string> tabOrder;
    QWidget* start = Get<QWidget>("edN");
    QWidget* w = start;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->isVisibleTo(window_.get()))
            tabOrder.push_back(Entry(Role(w), Name(w).c_str()));
        w = w->nextInFocusChain();
    } while (w != start);
    std::vector<std::string> withPicture = expected;
    withPicture.push_back(Entry(QAccessible::Graphic, "Stabdiagramm"));
    EXPECT_EQ(tabOrder, withPicture);

    // Everything a reader meets, in order: each label before its field, the buttons one
    // after the other, then the picture and the copyright.
    EXPECT_EQ(Walk(window_.get(), {QAccessible::StaticText, QAccessible::EditableText, QAccessible::Button,
                                   QAccessible::Graphic}),
              (std::vector<std::string>{Entry(QAccessible::StaticText, "n:"), expected[0],
                                        Entry(QAccessible::StaticText, "p:"), expected[1], expected[2],
                                        expected[3], expected[4], Entry(QAccessible::Graphic, "Stabdiagramm"),
                                        Entry(QAccessible::StaticText, "© 2026 Stabplot")}));
}

TEST_F(MainWindowForReaders, FieldsAreLabelledAndDescribedByTheirRange) {
    EXPECT_EQ(Description(Get<TEdit>("edN")), "ganze Zahl von 3 bis 100");
    EXPECT_EQ(Description(Get<TEdit>("edP")), "Dezimalzahl über 0,01 und unter 1");
    for (const auto& [label, field] : {std::pair{"lbN", "edN"}, std::pair{"lbP", "edP"}}) {
        EXPECT_EQ(Get<TLabel>(label)->buddy(), Get<TEdit>(field)) << label;
        const auto relations = Interface(Get<TEdit>(field))->relations(QAccessible::Label);
        ASSERT_EQ(relations.size(), 1) << field;
        EXPECT_EQ(relations.front().first->object(), Get<TLabel>(label)) << field;
        // The captions, which carry no accelerator, stay as they are.
        EXPECT_EQ(Get<TLabel>(label)->text(), label[2] == 'N' ? "n:" : "p:");
    }
}

TEST_F(MainWindowForReaders, TheRangeOfPFollowsTheDecimalSeparator) {
    SetDecimalSeparator('.');
    EXPECT_EQ(Description(Get<TEdit>("edP")), "Dezimalzahl über 0.01 und unter 1");
    EXPECT_EQ(Description(Get<TEdit>("edN")), "ganze Zahl von 3 bis 100");
    SetDecimalSeparator(',');
    EXPECT_EQ(Description(Get<TEdit>("edP")), "Dezimalzahl über 0,01 und unter 1");
}

TEST_F(MainWindowForReaders, ThePictureIsAnImageThatSaysWhetherAndWhichChartItShows) {
    TImage* picture = Get<TImage>("imBild");
    EXPECT_EQ(Role(picture), QAccessible::Graphic);
    EXPECT_EQ(Name(picture), "Stabdiagramm");
    EXPECT_EQ(Description(picture), "Es ist kein Diagramm gezeichnet.");

    Get<TBitBtn>("BitBtn1")->click();
    EXPECT_EQ(Name(picture), "Stabdiagramm der Binomialverteilung B(10; 0,5)");
    EXPECT_EQ(Description(picture),
              "Balken für k = 0 bis 10. Größte Wahrscheinlichkeit P(X = 5) = 0,2461. "
              "Erwartungswert μ = 5, Standardabweichung σ = 1,5811.");

    // Under the point as separator, with two modes.
    SetDecimalSeparator('.');
    Draw("9", "0.5");
    EXPECT_EQ(Name(picture), "Stabdiagramm der Binomialverteilung B(9; 0.5)");
    EXPECT_EQ(Description(picture),
              "Balken für k = 0 bis 9. Größte Wahrscheinlichkeit P(X = 4) = P(X = 5) = 0.2461. "
              "Erwartungswert μ = 4.5, Standardabweichung σ = 1.5.");
}

// The picture takes the focus as a reader expects: focusable, focused when Tab reaches it,
// and its menu offered as an action.
TEST_F(MainWindowForReaders, ThePictureIsFocusableAndOffersItsMenu) {
    TImage* picture = Get<TImage>("imBild");
    Get<TBitBtn>("BitBtn1")->click();
    QAccessibleInterface* face = Interface(picture);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->state().focusable);
    EXPECT_FALSE(face->state().focused);
    picture->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(face->state().focused);
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    auto* menu = picture->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
}

TEST_F(MainWindowForReaders, ARefusedValueLeavesThePicturesTextsAsTheyWere) {
    Get<TBitBtn>("BitBtn1")->click();
    const std::string name = Name(Get<TImage>("imBild"));
    const std::string description = Description(Get<TImage>("imBild"));
    InModalLoop([](QWidget* modal) { static_cast<TForm*>(modal)->SetModalResult(mrOk); });
    Draw("2", "0,5");
    EXPECT_EQ(Name(Get<TImage>("imBild")), name);
    EXPECT_EQ(Description(Get<TImage>("imBild")), description);
}

// The dialogs: their role while they are shown, their caption as name, and their texts in
// the order they are read.
TEST(DialogsForReaders, TheErrorDialogIsADialogWhoseTextsAreReadInOrder) {
    TDatenFehler dialog(nullptr);
    dialog.SetzeFehler("FEHLER: Falscher n-Bereich",
                       "Der Datenbereich von n muss zwischen 3 und 100 liegen!");
    EXPECT_EQ(Name(&dialog), "Fehler in den Daten");
    std::vector<std::string> texts;
    QAccessible::Role shownAs = QAccessible::NoRole;
    InModalLoop([&](QWidget* modal) {
        shownAs = Role(modal);
        texts = Walk(modal, {QAccessible::StaticText, QAccessible::Button});
        static_cast<TForm*>(modal)->SetModalResult(mrOk);
    });
    dialog.ShowModal();
    EXPECT_EQ(shownAs, QAccessible::Dialog);
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  Entry(QAccessible::StaticText, "FEHLER: Falscher n-Bereich"),
                  Entry(QAccessible::StaticText, "Der Datenbereich von n muss zwischen 3 und 100 liegen!"),
                  Entry(QAccessible::Button, "OK")}));
}

TEST(DialogsForReaders, TheInformationIsADialogWhoseTextsAreReadInOrder) {
    TAboutBox dialog(nullptr);
    EXPECT_EQ(Role(&dialog), QAccessible::Dialog);  // a fixed dialog, shown or not
    EXPECT_EQ(Name(&dialog), "Info");
    EXPECT_EQ(Walk(&dialog, {QAccessible::Graphic}),
              (std::vector<std::string>{Entry(QAccessible::Graphic, "Stabplot-Logo"),
                                        Entry(QAccessible::Graphic, "Programmsymbol")}));
    EXPECT_EQ(
        Walk(&dialog, {QAccessible::StaticText, QAccessible::Button}),
        (std::vector<std::string>{
            Entry(QAccessible::StaticText, "Stabplot"), Entry(QAccessible::StaticText, "Version 1.0a"),
            Entry(QAccessible::StaticText, "Copyright © 2026 die Stabplot-Entwickler"),
            Entry(QAccessible::StaticText, "stabplot.example.org"),
            Entry(QAccessible::StaticText, "EMail: kontakt@example.org"), Entry(QAccessible::Button, "OK")}));
}

}  // namespace

namespace {

TColor ToTColor(const QColor& color) {
    return static_cast<TColor>(color.red()) | static_cast<TColor>(color.green()) << 8 |
           static_cast<TColor>(color.blue()) << 16;
}
TColor ToTColor(QRgb rgb) {
    return ToTColor(QColor(rgb));
}

// #RRGGBB, as colours are usually written.
std::string Hex(TColor color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(color & 0xFF),
                  static_cast<unsigned>((color >> 8) & 0xFF), static_cast<unsigned>((color >> 16) & 0xFF));
    return text;
}

// One text or graphic of the designed program against its background.
struct Pairing {
    std::string what;
    TColor foreground;
    TColor background;
    double least;
};

// Every label, button and field of a form as the stored form colours them: labels on the
// form's face, button captions on the button face, field texts on the field's base.
void AddControlsOf(TForm& form, std::vector<Pairing>& out) {
    const std::string prefix = form.objectName().toStdString() + ".";
    const TColor face = ToTColor(form.palette().color(QPalette::Button));
    for (TLabel* label : form.findChildren<TLabel*>()) {
        const double least =
            IsLargeText(label->font().pixelSize(), label->font().bold()) ? kLargeTextContrast : kTextContrast;
        out.push_back(
            {prefix + label->objectName().toStdString(), ToTColor(label->FontColor()), face, least});
    }
    for (TBitBtn* button : form.findChildren<TBitBtn*>())
        out.push_back({prefix + button->objectName().toStdString(),
                       ToTColor(button->palette().color(QPalette::ButtonText)),
                       ToTColor(button->palette().color(QPalette::Button)), kTextContrast});
    for (TEdit* field : form.findChildren<TEdit*>())
        out.push_back({prefix + field->objectName().toStdString(), ToTColor(field->FontColor()),
                       ToTColor(field->palette().color(QPalette::Base)), kTextContrast});
}

}  // namespace

TEST(DesignedColours, KeepTheLeastContrastOfTextsAndGraphics) {
    std::vector<Pairing> pairings;
    TStabplot main(nullptr);
    TDatenFehler error(nullptr);
    TAboutBox about(nullptr);
    for (TForm* form : std::initializer_list<TForm*>{&main, &error, &about})
        AddControlsOf(*form, pairings);
    // The chart: texts and axes in black, bars in red, on the white canvas.
    const TColor canvas = ToTColor(CanvasColor(clWhite));
    pairings.push_back({"chart texts and axes", ToTColor(CanvasColor(clBlack)), canvas, kTextContrast});
    pairings.push_back({"chart bars", ToTColor(CanvasColor(clRed)), canvas, kGraphicsContrast});

    ASSERT_EQ(pairings.size(), 19u);  // every label, button and field of the three forms
    for (const Pairing& p : pairings) {
        const double ratio = ContrastRatio(p.foreground, p.background);
        std::printf("contrast %-28s %s on %s: %6.2f:1 (at least %.1f:1)\n", p.what.c_str(),
                    Hex(p.foreground).c_str(), Hex(p.background).c_str(), ratio, p.least);
        EXPECT_GE(ratio, p.least) << p.what;
    }
}
