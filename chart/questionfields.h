#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "real6.h"

// The reading of the fields of the test and of the inverse questions: each field's value, or
// the German message beside it, which says what the field takes and which value goes on
// being used. A refused text falls back to the value the user last left in the field, or
// its preset (TKeptFields), never to what an earlier keystroke in it gave.

// A whole number from `least` to `most`, with an optional sign; blanks around it allowed.
std::optional<std::int32_t> ReadWholeField(std::string_view text, std::int32_t least, std::int32_t most);
// A number greater than 0 and less than 1, written with separator, as a field of p reads it;
// a p whose six-byte value is 1 is refused.
std::optional<Extended> ReadFractionField(std::string_view text, char separator);

// The value in effect after reading a field, and the message beside it (empty where the
// text is accepted).
struct TWholeFieldReading {
    std::int32_t value = 0;
    std::string message;
};
struct TFractionFieldReading {
    Extended value = 0;
    std::string message;
};

// A whole field named `name`: its value, or the kept one, brought into least … most where
// the range has moved, with "k muss eine ganze Zahl von 0 bis 20 sein. Es gilt weiter k = 3."
TWholeFieldReading ReadWholeFieldKeeping(std::string_view text, std::string_view name, std::int32_t least,
                                         std::int32_t most, std::int32_t kept);
// A fraction field named `name`: its value, or the kept one with "p₀ muss eine Zahl größer
// als 0 und kleiner als 1 sein (etwa 0,5). Es gilt weiter p₀ = 0,3.", where the text is
// written with the other separator "Falsches Dezimaltrennzeichen: p₀ wird mit „,“
// geschrieben (etwa 0,5). …"; example is the value the message offers.
TFractionFieldReading ReadFractionFieldKeeping(std::string_view text, std::string_view name, Extended example,
                                               Extended kept, char separator);

// The observed k of a test on n trials: none while the field is empty; a kept k that no
// longer fits n is dropped rather than kept.
struct TObservedKReading {
    std::optional<std::int32_t> k;
    std::string message;
};
TObservedKReading ReadObservedK(std::string_view text, std::int32_t n, std::optional<std::int32_t> kept);

// The fields of the Hypothesentest, read in their order n, p₀, α, p₁, k. The values in
// effect start at the presets (n = 100, p₀ = 0,5, α = 0,05, p₁ = 0,4, no k) and keep the
// last good value of each field; n runs from 1 to kMaxQuestionN.
struct TTestFieldValues {
    std::int32_t n = 100;
    Real6 p0 = ExtendedToReal6(0.5_ext);
    Extended alpha = 0.05_ext;
    Real6 p1 = ExtendedToReal6(0.4_ext);
    std::optional<std::int32_t> k;
};
struct TTestFieldTexts {
    std::string_view n, p0, alpha, p1, k;
};
struct TTestFieldMessages {
    std::string n, p0, alpha, p1, k;
};
TTestFieldMessages ReadTestFields(const TTestFieldTexts& texts, TTestFieldValues& values, char separator);

// The three inverse questions: the smallest n, the p and the k.
enum class TInverseQuestion { kN, kP, kK };

// The values in effect of one inverse question's fields, as read last; the k question has
// no k of its own. The presets: smallest n: p = 0,1, k = 1, q = 0,9; p: n = 10, k = 1,
// q = 0,9; k: n = 20, p = 0,5, q = 0,9.
struct TInverseFieldValues {
    std::int32_t n = 0;
    Real6 p;
    std::int32_t k = 0;
    Extended q = 0.9_ext;
};
TInverseFieldValues InverseFieldPreset(TInverseQuestion question);

// Reads a question's three fields in their order (smallest n: p, k, q; p: n, k, q; k: n, p,
// q) into `values`, keeping the last good value of a field refused; gives the message
// beside each field (empty where accepted). n runs from 1 to kMaxQuestionN, k of the
// smallest n from 0 to kMaxQuestionN, k of p from 0 to n.
std::array<std::string, 3> ReadInverseFields(TInverseQuestion question,
                                             const std::array<std::string_view, 3>& texts,
                                             TInverseFieldValues& values, char separator);

// The values of a window's fields: those the user left in them (the presets to begin with),
// and those in effect while the user types. Each reading starts from the values left, so
// that a refused text falls back to them: typing "60" for k ≤ 50 keeps the k left, not the
// 6 of the first keystroke. Leaving a field (or a value set by the program) makes the values
// in effect the ones left.
template <typename Values>
class TKeptFields {
public:
    explicit TKeptFields(const Values& preset = Values{}) : left_(preset), inEffect_(preset) {}

    const Values& InEffect() const { return inEffect_; }
    const Values& Left() const { return left_; }

    // The values to read the fields into: those left.
    Values& StartReading() {
        inEffect_ = left_;
        return inEffect_;
    }
    void Leave() { left_ = inEffect_; }

private:
    Values left_;
    Values inEffect_;
};

// Reads the test's fields from the values left; the values read are then in effect.
TTestFieldMessages ReadTestFields(const TTestFieldTexts& texts, TKeptFields<TTestFieldValues>& fields,
                                  char separator);
// Reads a question's fields from the values left; the values read are then in effect.
std::array<std::string, 3> ReadInverseFields(TInverseQuestion question,
                                             const std::array<std::string_view, 3>& texts,
                                             TKeptFields<TInverseFieldValues>& fields, char separator);

// The line under the results while a field is refused, naming the values the results belong
// to: "Die Ergebnisse gelten für den zuletzt gültigen Wert k = 6." or "… für die zuletzt
// gültigen Werte n = 50 und k = 6."; empty while every field is accepted (a refused k
// without a kept one adds nothing: no result depends on it).
std::string KeptTestValuesText(const TTestFieldMessages& messages, const TTestFieldValues& values,
                               char separator);
std::string KeptInverseValuesText(TInverseQuestion question, const std::array<std::string, 3>& messages,
                                  const TInverseFieldValues& values, char separator);
