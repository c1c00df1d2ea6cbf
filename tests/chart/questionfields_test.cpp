#include "chart/questionfields.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace {

// A whole field takes a number with blanks around it and an optional sign, within its range;
// anything else, also a number beyond the 32 bits, is refused.
TEST(QuestionFields, ReadsAWholeNumberWithinItsRange) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {" 12 ", 12},
        {"+5", 5},
        {"0", 0},
        {"20", 20},
        {"21", std::nullopt},
        {"-1", std::nullopt},
        {"1.0", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-3", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ReadWholeField(c.text, 0, 20), c.value);
    }
}

// A refused text keeps the last good value, brought into a range that has moved, and says so.
TEST(QuestionFields, ARefusedWholeFieldKeepsItsValueWithinTheRange) {
    const TWholeFieldReading accepted = ReadWholeFieldKeeping("7", "k", 0, 20, 3);
    EXPECT_EQ(accepted.value, 7);
    EXPECT_EQ(accepted.message, "");
    const TWholeFieldReading kept = ReadWholeFieldKeeping("x", "k", 0, 20, 3);
    EXPECT_EQ(kept.value, 3);
    EXPECT_EQ(kept.message, "k muss eine ganze Zahl von 0 bis 20 sein. Es gilt weiter k = 3.");
    const TWholeFieldReading clamped = ReadWholeFieldKeeping("25", "k", 0, 20, 25);
    EXPECT_EQ(clamped.value, 20);
    EXPECT_EQ(clamped.message, "k muss eine ganze Zahl von 0 bis 20 sein. Es gilt weiter k = 20.");
}

// A fraction lies strictly between 0 and 1, also after storing as six bytes; a text in the
// other separator gets the message that names the separator in force.
TEST(QuestionFields, AFractionFieldNamesTheSeparatorOrTheRange) {
    EXPECT_EQ(ReadFractionField("0,3", ','), 0.3_ext);
    EXPECT_FALSE(ReadFractionField("0.3", ','));
    EXPECT_FALSE(ReadFractionField("1", '.'));
    EXPECT_FALSE(ReadFractionField("0", '.'));
    EXPECT_FALSE(ReadFractionField("0.99999999999999", '.'));
    const struct {
        const char* text;
        char separator;
        std::string message;
    } cases[] = {
        {"0.3", ',',
         "Falsches Dezimaltrennzeichen: p₀ wird mit „,“ geschrieben (etwa 0,5). Es gilt weiter p₀ = 0,25."},
        {"0,3", '.',
         "Falsches Dezimaltrennzeichen: p₀ wird mit „.“ geschrieben (etwa 0.5). Es gilt weiter p₀ = 0.25."},
        {"1", ',',
         "p₀ muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,5). Es gilt weiter p₀ = 0,25."},
        {"", '.',
         "p₀ muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0.5). Es gilt weiter p₀ = 0.25."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TFractionFieldReading read =
            ReadFractionFieldKeeping(c.text, "p₀", 0.5_ext, 0.25_ext, c.separator);
        EXPECT_EQ(read.value, 0.25_ext);
        EXPECT_EQ(read.message, c.message);
    }
    EXPECT_EQ(ReadFractionFieldKeeping("0,3", "p₀", 0.5_ext, 0.25_ext, ',').value, 0.3_ext);
}

// An empty k asks for no decision; a kept k that no longer fits n is dropped.
TEST(QuestionFields, TheObservedKIsOptionalAndDroppedBeyondN) {
    EXPECT_EQ(ReadObservedK("  ", 20, 5).k, std::nullopt);
    EXPECT_EQ(ReadObservedK("  ", 20, 5).message, "");
    EXPECT_EQ(ReadObservedK("12", 20, std::nullopt).k, 12);
    const TObservedKReading kept = ReadObservedK("x", 20, 5);
    EXPECT_EQ(kept.k, 5);
    EXPECT_EQ(kept.message, "k muss eine ganze Zahl von 0 bis 20 sein. Es gilt weiter k = 5.");
    const TObservedKReading dropped = ReadObservedK("25", 10, 15);
    EXPECT_EQ(dropped.k, std::nullopt);
    EXPECT_EQ(dropped.message, "k muss eine ganze Zahl von 0 bis 10 sein. Es ist kein k gewählt.");
}

// The test's fields are read in their order, each refused one keeping its last good value;
// the observed k is read against the n just read.
TEST(QuestionFields, TheTestsFieldsKeepTheirLastGoodValues) {
    TTestFieldValues values;
    TTestFieldMessages messages = ReadTestFields({"50", "0,3", "0,1", "0,2", "7"}, values, ',');
    EXPECT_EQ(values.n, 50);
    EXPECT_EQ(values.p0, ExtendedToReal6(0.3_ext));
    EXPECT_EQ(values.alpha, 0.1_ext);
    EXPECT_EQ(values.p1, ExtendedToReal6(0.2_ext));
    EXPECT_EQ(values.k, 7);
    EXPECT_EQ(messages.n + messages.p0 + messages.alpha + messages.p1 + messages.k, "");

    messages = ReadTestFields({"5", "x", "0.05", "1", "6"}, values, ',');
    EXPECT_EQ(values.n, 5);
    EXPECT_EQ(values.p0, ExtendedToReal6(0.3_ext));
    EXPECT_EQ(messages.p0,
              "p₀ muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,5). Es gilt weiter p₀ = 0,3.");
    EXPECT_EQ(
        messages.alpha,
        "Falsches Dezimaltrennzeichen: α wird mit „,“ geschrieben (etwa 0,05). Es gilt weiter α = 0,1.");
    EXPECT_EQ(messages.p1,
              "p₁ muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,4). Es gilt weiter p₁ = 0,2.");
    EXPECT_EQ(messages.k, "k muss eine ganze Zahl von 0 bis 5 sein. Es ist kein k gewählt.");
    EXPECT_EQ(values.k, std::nullopt);

    messages = ReadTestFields({"1001", "0,5", "0,05", "0,4", ""}, values, ',');
    EXPECT_EQ(values.n, 5);
    EXPECT_EQ(messages.n, "n muss eine ganze Zahl von 1 bis 1000 sein. Es gilt weiter n = 5.");
}

// Each inverse question reads its own fields, in its order, from its presets.
TEST(QuestionFields, TheInverseQuestionsReadTheirFieldsInTheirOrder) {
    TInverseFieldValues ofN = InverseFieldPreset(TInverseQuestion::kN);
    EXPECT_EQ(ofN.p, ExtendedToReal6(0.1_ext));
    EXPECT_EQ(ofN.k, 1);
    EXPECT_EQ(ofN.q, 0.9_ext);
    std::array<std::string, 3> messages =
        ReadInverseFields(TInverseQuestion::kN, {"0,2", "x", "2"}, ofN, ',');
    EXPECT_EQ(ofN.p, ExtendedToReal6(0.2_ext));
    EXPECT_EQ(ofN.k, 1);
    EXPECT_EQ(messages[0], "");
    EXPECT_EQ(messages[1], "k muss eine ganze Zahl von 0 bis 1000 sein. Es gilt weiter k = 1.");
    EXPECT_EQ(messages[2],
              "q muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,9). Es gilt weiter q = 0,9.");

    // The k of the p question runs up to its n: a kept k beyond a smaller n is brought to it.
    TInverseFieldValues ofP = InverseFieldPreset(TInverseQuestion::kP);
    EXPECT_EQ(ofP.n, 10);
    messages = ReadInverseFields(TInverseQuestion::kP, {"10", "8", "0,5"}, ofP, ',');
    EXPECT_EQ(ofP.k, 8);
    messages = ReadInverseFields(TInverseQuestion::kP, {"5", "x", "0,5"}, ofP, ',');
    EXPECT_EQ(ofP.k, 5);
    EXPECT_EQ(messages[1], "k muss eine ganze Zahl von 0 bis 5 sein. Es gilt weiter k = 5.");

    TInverseFieldValues ofK = InverseFieldPreset(TInverseQuestion::kK);
    EXPECT_EQ(ofK.n, 20);
    EXPECT_EQ(ofK.p, ExtendedToReal6(0.5_ext));
    messages = ReadInverseFields(TInverseQuestion::kK, {"0", "0.3", "0,95"}, ofK, ',');
    EXPECT_EQ(ofK.n, 20);
    EXPECT_EQ(ofK.p, ExtendedToReal6(0.5_ext));
    EXPECT_EQ(ofK.q, 0.95_ext);
    EXPECT_EQ(messages[0], "n muss eine ganze Zahl von 1 bis 1000 sein. Es gilt weiter n = 20.");
    EXPECT_EQ(messages[1],
              "Falsches Dezimaltrennzeichen: p wird mit „,“ geschrieben (etwa 0,1). Es gilt weiter p = 0,5.");
}

// Typed a key at a time, a refused text falls back to the value left in the field, never to
// the prefix a keystroke before it gave; leaving a field makes its values the ones kept.
TEST(QuestionFields, ARefusedTextFallsBackToTheValueLeftInTheField) {
    TKeptFields<TTestFieldValues> fields;
    ReadTestFields({"50", "0,5", "0,05", "0,4", "7"}, fields, ',');
    fields.Leave();
    const struct {
        const char *n, *k;
        std::int32_t inEffectN;
        std::optional<std::int32_t> inEffectK;
    } keystrokes[] = {
        {"50", "6", 50, 6},   {"50", "60", 50, 7},  {"1", "7", 1, std::nullopt}, {"10", "7", 10, 7},
        {"100", "7", 100, 7}, {"1001", "7", 50, 7}, {"5000", "7", 50, 7},
    };
    for (const auto& c : keystrokes) {
        SCOPED_TRACE(std::string(c.n) + " " + c.k);
        ReadTestFields({c.n, "0,5", "0,05", "0,4", c.k}, fields, ',');
        EXPECT_EQ(fields.InEffect().n, c.inEffectN);
        EXPECT_EQ(fields.InEffect().k, c.inEffectK);
        EXPECT_EQ(fields.Left().n, 50);
    }
    // Left with a refused n, the n left stays; left with a good one, it is kept from then on.
    fields.Leave();
    EXPECT_EQ(fields.Left().n, 50);
    ReadTestFields({"80", "0,5", "0,05", "0,4", "7"}, fields, ',');
    fields.Leave();
    const TTestFieldMessages messages = ReadTestFields({"800", "0,5", "0,05", "0,4", "90"}, fields, ',');
    EXPECT_EQ(fields.InEffect().n, 800);
    EXPECT_EQ(fields.InEffect().k, 90);
    EXPECT_EQ(messages.k, "");

    TKeptFields<TInverseFieldValues> ofP(InverseFieldPreset(TInverseQuestion::kP));
    for (const char* n : {"2", "20", "200", "2000"})
        ReadInverseFields(TInverseQuestion::kP, {n, "1", "0,9"}, ofP, ',');
    EXPECT_EQ(ofP.InEffect().n, 10);
}

// While a field is refused, the results name the values they belong to; a refused k
// without a kept one adds nothing.
TEST(QuestionFields, TheResultsNameTheKeptValuesTheyBelongTo) {
    TTestFieldValues values;
    values.k = 6;
    const struct {
        TTestFieldMessages messages;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{"", "", "", "", "x"}, "Die Ergebnisse gelten für den zuletzt gültigen Wert k = 6."},
        {{"x", "", "", "", "x"}, "Die Ergebnisse gelten für die zuletzt gültigen Werte n = 100 und k = 6."},
        {{"", "x", "x", "x", ""},
         "Die Ergebnisse gelten für die zuletzt gültigen Werte p₀ = 0,5, α = 0,05 und p₁ = 0,4."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KeptTestValuesText(c.messages, values, ','), c.text);
    }
    values.k.reset();
    EXPECT_EQ(KeptTestValuesText({"", "", "", "", "x"}, values, ','), "");

    const struct {
        TInverseQuestion question;
        std::array<std::string, 3> messages;
        const char* text;
    } questions[] = {
        {TInverseQuestion::kN, {"x", "", ""}, "Die Ergebnisse gelten für den zuletzt gültigen Wert p = 0,1."},
        {TInverseQuestion::kP,
         {"x", "x", ""},
         "Die Ergebnisse gelten für die zuletzt gültigen Werte n = 10 und k = 1."},
        {TInverseQuestion::kK,
         {"", "x", "x"},
         "Die Ergebnisse gelten für die zuletzt gültigen Werte p = 0,5 und q = 0,9."},
        {TInverseQuestion::kK, {"", "", ""}, ""},
    };
    for (const auto& c : questions) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KeptInverseValuesText(c.question, c.messages, InverseFieldPreset(c.question), ','), c.text);
    }
}

}  // namespace
