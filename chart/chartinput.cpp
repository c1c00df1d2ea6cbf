#include "chart/chartinput.h"

#include "chart/inputrange.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exception.h"

namespace {

std::string DialogText(const TRangeMessage& message) {
    return std::string(message.heading) + "\n" + message.explanation;
}

// The default error box writes a full stop after every message.
std::string ErrorBoxText(const Exception& error) {
    return error.Message() + ".";
}

}  // namespace

TChartInput ReadChartInput(const std::string& nText, const std::string& pText) {
    TChartInput input;
    try {
        input.n = StrToInt(nText);
        if (!IsNInRange(input.n))
            input.messages.push_back(DialogText(kNRangeMessage));
        input.p = ExtendedToReal6(StrToFloat(pText));
        if (!IsPInRange(input.p))
            input.messages.push_back(DialogText(kPRangeMessage));
    } catch (const EConvertError& error) {
        input.messages.push_back(ErrorBoxText(error));
    } catch (const EOverflow& error) {
        input.messages.push_back(ErrorBoxText(error));
    }
    input.accepted = input.messages.empty();
    return input;
}
