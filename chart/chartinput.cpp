/*
 * Reads the two field texts into a TChartInput and turns that result into the window's messages.
 * ReadChartInput converts n and tests it against the range for its use. It then converts p to a
 * six-byte real, keeps p's exact decimal and tests p. A conversion error or overflow stops the
 * reading at that step: values already read stay, and the exception is stored. ChartInputMessages
 * later rethrows the stored exception only to get its text.
 */
#include "chart/chartinput.h"

#include "chart/inputrange.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/exception.h"

namespace {

std::string DialogText(const TRangeMessage& message) {
    return std::string(message.heading) + "\n" + message.explanation;
}

}  // namespace

TChartInput ReadChartInput(std::string_view nText, std::string_view pText, TInputUse use) {
    TChartInput input;
    input.valuesOnly = use == TInputUse::kValues;
    try {
        input.n = StrToInt(std::string(nText));
        // A refused n does not stop the reading, so one reading can report a refused n and a
        // refused p together.
        input.nRefused = input.valuesOnly ? !IsValuesNInRange(*input.n) : !IsNInRange(*input.n);
        // An overflow here leaves typedP and pRefused unset, because the catch skips the rest.
        input.p = ExtendedToReal6(StrToFloat(std::string(pText)));
        input.typedP = ReadDecimal(pText, DecimalSeparator());
        input.pRefused = !IsPInRange(*input.p);
    } catch (const EConvertError&) {
        input.error = std::current_exception();
    } catch (const EOverflow&) {
        input.error = std::current_exception();
    }
    return input;
}

std::vector<std::string> ChartInputMessages(const TChartInput& input) {
    std::vector<std::string> messages;
    if (input.nRefused)
        messages.push_back(DialogText(input.valuesOnly ? kValuesNRangeMessage : kNRangeMessage));
    if (input.pRefused)
        messages.push_back(DialogText(kPRangeMessage));
    if (input.error) {
        try {
            // Rethrowing is the only way to reach the exception object inside an exception_ptr,
            // and ErrorBoxText needs that object.
            std::rethrow_exception(input.error);
        } catch (const std::exception& error) {
            messages.push_back(ErrorBoxText(error));
        }
    }
    return messages;
}
