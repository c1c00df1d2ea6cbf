#include "export/inputmessages.h"

#include "export/evaluationoptions.h"
#include "platform/runtime/exception.h"

namespace {

bool IsConvertError(const std::exception_ptr& error) {
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const EConvertError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// A p refused or unreadable with "." or "," in it, not the separator in force, is most
// likely written with the other one. A p without either mark ("1", "x") is not helped by
// the hint.
bool HoldsTheOtherSeparator(const TChartInput& input, std::string_view pText, char separator) {
    const bool pFailed = input.pRefused || (input.n && IsConvertError(input.error));
    if (!pFailed)
        return false;
    for (const char mark : {'.', ','})
        if (mark != separator && pText.find(mark) != std::string_view::npos)
            return true;
    return false;
}

}  // namespace

std::vector<std::string> RefusedInputMessages(const TChartInput& input, std::string_view nText,
                                              std::string_view pText, char separator) {
    std::vector<std::string> messages = ChartInputMessages(input);
    // The error box's text quotes the whole text, or, past 4096 characters, says only that
    // the message would be too long; a command line names the option instead.
    if (IsConvertError(input.error) && !messages.empty()) {
        const bool atN = !input.n;
        const std::string_view text = atN ? nText : pText;
        if (const std::size_t length = ArgumentLength(text); length > kQuotedArgumentLength)
            messages.back() = std::string("der Wert von ") + (atN ? "-n" : "-p") + " ist kein gültiger " +
                              (atN ? "Integerwert" : "Gleitkommawert") + ": " + QuotedArgument(text) + " (" +
                              std::to_string(length) + " Zeichen)";
    }
    if (HoldsTheOtherSeparator(input, pText, separator))
        messages.push_back(std::string("p wird mit dem Dezimaltrennzeichen „") + separator +
                           "“ geschrieben (--decimal-separator ändert es).");
    return messages;
}
