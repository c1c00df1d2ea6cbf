#include "chart/questionfields.h"

#include <gtest/gtest.h>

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

}  // namespace
