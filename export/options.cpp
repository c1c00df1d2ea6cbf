/*
 * Turns the command-line arguments of stabplot-export into one TExportOptions, or into a single
 * error message. A Parser walks the argument list once: ReadOne takes one option and, where the
 * option has a value, takes it through Value. A flag per option, checked by Once, refuses a
 * repeat. Reading stops at the first error, at -h/--help or at --version. After that,
 * CheckComplete, with CheckSheets inside it, checks how the options combine and whether the needed
 * ones are given, and takes the image format from --format or from the file ending. ExportHelpText
 * supplies the usage text.
 */
#include "export/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "chart/simulation.h"
#include "output/chartraster.h"

namespace {

// A picture's width or height: decimal digits only, from kMinImageExtent to kMaxImageExtent;
// leading zeros do not count against the range.
std::optional<std::int32_t> ReadExtent(std::string_view text) {
    // Only decimal digits pass, so a sign, a space or an empty text is refused before any
    // conversion.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // Leading zeros are dropped, but the last digit is always kept: "0000593" becomes "593", and
    // "000" becomes "0", which the range check then judges like any other value.
    const std::string_view digits = text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
    // Five digits at most, so from_chars can never overflow int32_t; "123456" is refused here
    // without being converted.
    if (digits.size() > 5)
        return std::nullopt;
    std::int32_t value = 0;
    // The result of from_chars is not checked, because the text is already known to be one to five
    // digits and therefore always converts.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (value < kMinImageExtent || value > kMaxImageExtent)
        return std::nullopt;
    return value;
}

// A scale: decimal digits with at most one point or comma between them, from
// kMinChartScale to kMaxChartScale. The range is decided on the digits as written, so that
// any number of leading or trailing zeros is accepted ("8.00000000000") and a text just
// above the largest scale is refused although it rounds to it ("8.0000000000000000001").
std::optional<double> ReadScale(std::string_view text) {
    // The digit check below hard-codes the range 1 to 8; if either constant changes, compilation
    // stops until that check is rewritten.
    static_assert(kMinChartScale == 1 && kMaxChartScale == 8, "the check of the digits below");
    // Only digits, "." and "," may appear, so signs, exponents and spaces are refused, for example
    // "+2", "2e0" and " 2".
    if (text.empty() || text.find_first_not_of("0123456789.,") != std::string_view::npos)
        return std::nullopt;
    std::string plain(text);
    const std::size_t mark = plain.find_first_of(".,");
    if (mark != std::string::npos) {
        // The mark needs digits on both sides and may appear only once: ".5", "2." and "2.5,1" are
        // all refused.
        if (mark == 0 || mark + 1 == plain.size() || plain.find_first_of(".,", mark + 1) != std::string::npos)
            return std::nullopt;
        // A comma becomes a point, because from_chars reads only the point whatever the locale is,
        // so "3,125" is parsed as 3.125.
        plain[mark] = '.';
    }
    // With no mark, substr(0, npos) returns the whole text and the fraction stays empty.
    const std::string_view whole = std::string_view(plain).substr(0, mark);
    const std::string_view fraction =
        mark == std::string::npos ? std::string_view() : std::string_view(plain).substr(mark + 1);
    // Leading zeros are dropped while one digit is kept: "0008" gives "8", while "0" and "0.5"
    // give "0", which the next check refuses.
    const std::string_view wholeDigits =
        whole.substr(std::min(whole.find_first_not_of('0'), whole.size() - 1));
    // An empty fraction also counts as zero, so "8" passes just as "8.000" does.
    const bool fractionZero = fraction.find_first_not_of('0') == std::string_view::npos;
    // The whole part must be one digit from 1 to 8, and 8 is allowed only with a zero fraction.
    // Traced: "7.99" passes, "8.5" fails, "10" fails (two digits) and "9" fails.
    if (wholeDigits.size() != 1 || wholeDigits[0] < '1' || wholeDigits[0] > '8' ||
        (wholeDigits[0] == '8' && !fractionZero))
        return std::nullopt;
    double value = 0;
    // The converted text has to be used up completely; otherwise the value is refused.
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    // The clamp keeps the result inside the two constants whatever from_chars rounds a long
    // fraction to.
    return std::clamp(value, kMinChartScale, kMaxChartScale);
}

// A decimal separator must not be read as part of a number's other characters, nor be
// invisible, nor break the CSV of --table, whose fields it stands in unquoted: one
// printable ASCII character other than a digit, a sign, "E", "e" and the quotation mark.
bool IsUsableDecimalSeparator(std::string_view text) {
    // Exactly one byte is allowed, so a separator made of several UTF-8 bytes, such as a middle
    // dot, is refused.
    if (text.size() != 1)
        return false;
    const char c = text[0];
    // "c > ' '" shuts out space and control characters, and "c < 0x7F" shuts out DEL. Bytes above
    // 0x7F fail one test or the other, whether char is signed or unsigned. ",", "." and ";" pass;
    // "5", "-" and "e" do not.
    return c > ' ' && c < 0x7F && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != 'e' && c != 'E' &&
           c != '"';
}

// An argument in an option's place: "-" and a letter, or "--" and anything. A lone "-"
// (standard output) and a negative number ("-0,3", "-5", "-$A") are values, which are
// then refused for their range with the reason.
bool LooksLikeOption(std::string_view text) {
    // A lone "-" and any text not starting with "-" are values: "-" stands for standard output.
    if (text.size() < 2 || text[0] != '-')
        return false;
    const char c = text[1];
    // "-5", "-0,3" and "-$A" have neither a dash nor a letter in second place, so they are taken
    // as values and later refused for their range, with the reason.
    return c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Holds the parse state for one call: the arguments by reference, the index of the next unread
// argument, the options built so far, the first error, and one "seen" flag per option that may
// appear only once.
class Parser {
public:
    // Only a reference to the vector is kept, so the arguments must outlive the Parser;
    // ParseExportOptions creates it and runs it within a single expression.
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    // The loop ends at the first error, so in "-x --help" the unknown "-x" is reported and --help
    // is never reached. --help or --version given before any error returns the options with no
    // completeness checks, so "--help" alone needs no -n or -p.
    TParsedOptions Run() {
        while (next_ < arguments_.size() && error_.empty() && !options_.help && !options_.version)
            ReadOne();
        if (options_.help || options_.version)
            return {options_, {}};
        // The checks of combinations run only when every argument was read without an error.
        if (error_.empty())
            CheckComplete();
        if (!error_.empty())
            return {std::nullopt, error_};
        return {options_, {}};
    }

private:
    void ReadOne() {
        // next_ moves forward before the option is handled, so Value sees the argument that
        // follows it.
        const std::string& argument = arguments_[next_++];
        const std::string_view text = argument;
        if (text == "-h" || text == "--help") {
            options_.help = true;
            return;
        }
        // --summary and --json share a branch; each has its own seen flag, so a repeat of either
        // one is refused.
        if (text == "--summary" || text == "--json") {
            const bool summary = text == "--summary";
            if (Once(summary ? seenSummary_ : seenJson_, text))
                (summary ? options_.evaluation.summary : options_.evaluation.json) = true;
            return;
        }
        // The same conditional expression picks both the seen flag and the option to set, which
        // keeps the three options paired in the same order.
        if (text == "--worksheet" || text == "--tables" || text == "--blank-columns") {
            bool& seen = text == "--worksheet" ? seenWorksheet_
                         : text == "--tables"  ? seenTables_
                                               : seenBlank_;
            if (Once(seen, text))
                (text == "--worksheet" ? options_.worksheet
                 : text == "--tables"  ? options_.tables
                                       : options_.blankColumns) = true;
            return;
        }
        // --normal-curve also sets board.wanted and board.drawing, so CheckComplete treats it as a
        // view: it needs the view's minimum size and is refused with --summary and --json.
        if (text == "--normal-curve") {
            if (Once(seenNormal_, text)) {
                options_.board.wanted = true;
                options_.board.drawing = true;
                options_.board.normalCurve = true;
            }
            return;
        }
        if (text == "--table") {
            // The result of Once is not used. On a repeat, error_ is set and reading stops, so
            // setting table again changes nothing.
            Once(seenTable_, "--table");
            options_.table = true;
            return;
        }
        if (text == "--version") {
            options_.version = true;
            return;
        }
        // A long option can carry its value after "=": "--size=800x600" gives the name "--size"
        // and the value "800x600". "--size=" gives an empty value instead of taking the next
        // argument.
        if (text.starts_with("--")) {
            const std::size_t equals = text.find('=');
            const std::string_view name = text.substr(0, equals);
            std::optional<std::string_view> attached;
            if (equals != std::string_view::npos)
                attached = text.substr(equals + 1);
            // These flags were matched exactly further up, so the name of a flag can only reach
            // this point with "=" attached, as in "--table=1", and that is refused.
            if (name == "--table" || name == "--summary" || name == "--json" || name == "--help" ||
                name == "--version" || name == "--worksheet" || name == "--tables" ||
                name == "--blank-columns" || name == "--normal-curve")
                error_ = "die Option " + QuotedArgument(name) + " nimmt keinen Wert";
            else if (name == "--size")
                ReadSize(Value(name, attached));
            else if (name == "--format")
                ReadFormat(Value(name, attached));
            else if (name == "--scale")
                ReadScaleOption(Value(name, attached));
            else if (name == "--decimal-separator")
                ReadSeparator(Value(name, attached));
            else if (name == "--tables-n" || name == "--extra-p")
                ReadTablesList(name, Value(name, attached));
            else if (name == "--decimals" || name == "--alpha" || name == "--from" || name == "--to" ||
                     name == "--p1" || name == "--at-least" || name == "--probability" ||
                     name == "--quantile")
                ReadEvaluationValue(name, Value(name, attached));
            else if (name == "--simulate" || name == "--seed")
                ReadSimulationValue(name, Value(name, attached));
            else if (name == "--view" || name == "--theme" || name == "--mark" || name == "--compare" ||
                     name == "--value-axis")
                ReadBoardValue(name, Value(name, attached));
            else
                error_ = "unbekannte Option " + QuotedArgument(name);
            return;
        }
        // -n, -p and -o take their value either attached ("-n10", "-p0,3", "-o-") or as the next
        // argument. Any other letter after a single dash ends as an unknown option below.
        if (text.size() >= 2 && text[0] == '-' && (text[1] == 'n' || text[1] == 'p' || text[1] == 'o')) {
            const std::string_view name = text.substr(0, 2);
            std::optional<std::string_view> attached;
            if (text.size() > 2)
                attached = text.substr(2);
            // When there is no value, Value has already set error_, so there is nothing more to do
            // here.
            const std::optional<std::string> value = Value(name, attached);
            if (!value)
                return;
            // When Once refuses a repeat, the value is dropped and the error that Once set ends
            // reading.
            if (text[1] == 'n' && Once(seenN_, name))
                options_.nText = *value;
            else if (text[1] == 'p' && Once(seenP_, name))
                options_.pText = *value;
            else if (text[1] == 'o' && Once(seenOutput_, name))
                options_.output = *value;
            return;
        }
        // A text starting with "-" that reaches this point is an unknown option; anything else is
        // a stray argument, because every value is taken by its option.
        if (text.starts_with("-"))
            error_ = "unbekannte Option " + QuotedArgument(text);
        else
            error_ = "unerwartetes Argument " + QuotedArgument(text);
    }

    // The option's value: attached to it, or the next argument unless that is an option.
    std::optional<std::string> Value(std::string_view name, std::optional<std::string_view> attached) {
        // An attached value is used as it is, even when empty, and the next argument is left
        // unread.
        if (attached)
            return std::string(*attached);
        // The next argument is taken unless LooksLikeOption says it is an option, so "-p -0,3"
        // reads "-0,3" as p and refuses it later for its range, not as a missing value.
        if (next_ < arguments_.size() && !LooksLikeOption(arguments_[next_]))
            return arguments_[next_++];
        error_ = "zur Option " + QuotedArgument(name) + " fehlt der Wert";
        // Of the values, only a file name may begin like an option.
        if (name == "-o" && next_ < arguments_.size())
            error_ += "; ein Dateiname, der mit „-“ beginnt, wird angehängt (" +
                      QuotedArgument("-o" + arguments_[next_]) + ") oder mit „./“ davor geschrieben";
        return std::nullopt;
    }

    // The first call sets the flag and returns true. Every later call for the same flag records
    // the repeat as the error and returns false, so the caller stores nothing.
    bool Once(bool& seen, std::string_view name) {
        if (seen) {
            error_ = "die Option " + QuotedArgument(name) + " ist mehrfach angegeben";
            return false;
        }
        seen = true;
        return true;
    }

    // A repeat of --size is refused before the value is looked at. A first --size with a bad value
    // stops reading through error_ anyway.
    void ReadSize(const std::optional<std::string>& value) {
        if (!value || !Once(seenSize_, "--size"))
            return;
        // The value is split at the first "x" or "X": "800x600" and "800X600" both pass. "800x"
        // leaves an empty height, and "8x6x2" leaves "6x2"; ReadExtent refuses both.
        const std::size_t x = value->find_first_of("xX");
        const std::optional<std::int32_t> width =
            x == std::string::npos ? std::nullopt : ReadExtent(std::string_view(*value).substr(0, x));
        const std::optional<std::int32_t> height =
            x == std::string::npos ? std::nullopt : ReadExtent(std::string_view(*value).substr(x + 1));
        if (!width || !height) {
            error_ = "ungültige Größe " + QuotedArgument(*value) + ": erwartet ist BREITExHOEHE, jede von " +
                     std::to_string(kMinImageExtent) + " bis " + std::to_string(kMaxImageExtent) + " Pixel";
            return;
        }
        // Width and height are stored only when both are valid, so a refused size leaves the
        // defaults unchanged.
        options_.width = *width;
        options_.height = *height;
    }

    void ReadFormat(const std::optional<std::string>& value) {
        if (!value || !Once(seenFormat_, "--format"))
            return;
        // On success the format is stored only here; CheckComplete later prefers it to the file
        // ending because seenFormat_ is set.
        const std::optional<TImageFormat> format = ImageFormatOfName(*value);
        if (!format) {
            error_ =
                "unbekanntes Bildformat " + QuotedArgument(*value) + ": erwartet ist „png“, „svg“ oder „pdf“";
            return;
        }
        options_.format = *format;
    }

    void ReadScaleOption(const std::optional<std::string>& value) {
        if (!value || !Once(seenScale_, "--scale"))
            return;
        const std::optional<double> scale = ReadScale(*value);
        if (!scale) {
            error_ = "ungültiger Maßstab " + QuotedArgument(*value) +
                     ": erwartet ist eine Zahl von 1 bis 8 (etwa 2 oder 3,125)";
            return;
        }
        // The scale is stored here but checked only in CheckComplete against the format (PNG only)
        // and against kMaxScaledExtent.
        options_.scale = *scale;
    }

    void ReadSeparator(const std::optional<std::string>& value) {
        if (!value || !Once(seenSeparator_, "--decimal-separator"))
            return;
        if (!IsUsableDecimalSeparator(*value)) {
            error_ = "ungültiges Dezimaltrennzeichen " + QuotedArgument(*value) +
                     ": erwartet ist ein sichtbares ASCII-Zeichen außer Ziffern, „+“, „-“, „E“, „e“ und "
                     "dem Anführungszeichen „\"“";
            return;
        }
        // IsUsableDecimalSeparator has already ensured the value is exactly one character.
        options_.decimalSeparator = (*value)[0];
    }

    // The lists are stored as text only. Export reads them later through ReadTableNs and
    // ReadTablePs, so a faulty list is refused at export time, not while parsing.
    void ReadTablesList(std::string_view name, const std::optional<std::string>& value) {
        const bool ns = name == "--tables-n";
        if (!value || !Once(ns ? seenTablesN_ : seenExtraP_, name))
            return;
        (ns ? options_.tablesNText : options_.extraPText) = *value;
    }

    // The PDF sheets, which need no picture's size or format; "" where the call fits them.
    std::string CheckSheets() const {
        // Unlike the "values" of CheckComplete, this one includes --table, because a sheet
        // excludes all three kinds of text output.
        const bool values = options_.table || options_.evaluation.summary || options_.evaluation.json;
        // These checks hold for every call; the checks after the early return hold only for
        // --worksheet and --tables. The first rule broken is the one reported.
        if (seenSeed_ && !seenSimulate_)
            return "--seed gilt nur mit --simulate";
        if (seenSimulate_ && (options_.worksheet || options_.tables || options_.table))
            return "--simulate gilt nur für ein Bild, --summary und --json";
        if (options_.blankColumns && !options_.worksheet)
            return "--blank-columns gilt nur mit --worksheet";
        if ((seenTablesN_ || seenExtraP_) && !options_.tables)
            return std::string(seenTablesN_ ? "--tables-n" : "--extra-p") + " gilt nur mit --tables";
        // A call that is neither a worksheet nor the tables leaves the remaining checks to
        // CheckComplete.
        if (!options_.worksheet && !options_.tables)
            return {};
        // The name is used only in the messages; when both options are given, the next line
        // refuses the pair.
        const std::string name = options_.worksheet ? "--worksheet" : "--tables";
        if (options_.worksheet && options_.tables)
            return "--worksheet und --tables schließen einander aus";
        if (values)
            return name + " schließt --table, --summary und --json aus";
        // Whether these options were given is read from the seen flags, not from their values, so
        // even "--format pdf" is refused for a sheet.
        if (seenSize_ || seenScale_ || seenFormat_)
            return "--size, --scale und --format gelten nicht für " + name +
                   ": es schreibt immer eine PDF-Datei";
        if (options_.tables && (seenN_ || seenP_))
            return "--tables nimmt kein -n und -p: die n nennt --tables-n, weitere p --extra-p";
        // The evaluation options are checked with false passed for both flags that CheckComplete
        // passes as --table and -o given.
        if (const std::string wrong = CheckEvaluationOptions(options_.evaluation, false, false);
            !wrong.empty())
            return wrong;
        // A sheet is always a PDF document and has no text output, so -o is always required.
        if (!seenOutput_)
            return "zu " + name + " fehlt die Ausgabe (-o DATEI)";
        return {};
    }

    void ReadEvaluationValue(std::string_view name, const std::optional<std::string>& value) {
        // --from, --to and --quantile have no branch of their own in the reader choice below, so
        // the order of this chain and of that one must stay matched when an option is added.
        if (!value || !Once(name == "--decimals"      ? seenDecimals_
                            : name == "--alpha"       ? seenAlpha_
                            : name == "--from"        ? seenFrom_
                            : name == "--to"          ? seenTo_
                            : name == "--p1"          ? seenP1_
                            : name == "--at-least"    ? seenAtLeast_
                            : name == "--probability" ? seenProbability_
                                                      : seenQuantile_,
                            name))
            return;
        TEvaluationOptions& evaluation = options_.evaluation;
        // --from and --to both fall through to ReadBoundOption, which receives the name so that it
        // can tell the two apart.
        const TOptionValue read = name == "--decimals"   ? ReadDecimalsOption(*value, evaluation)
                                  : name == "--alpha"    ? ReadAlphaOption(*value, evaluation)
                                  : name == "--p1"       ? ReadP1Option(*value, evaluation)
                                  : name == "--at-least" ? ReadAtLeastOption(*value, evaluation)
                                  : name == "--probability" || name == "--quantile"
                                      ? ReadThresholdOption(name, *value, evaluation)
                                      : ReadBoundOption(name, *value, evaluation);
        // The reader's message is kept as it is; it ends reading in the same way as the parser's
        // own errors.
        if (!read.ok)
            error_ = read.error;
    }

    void ReadSimulationValue(std::string_view name, const std::optional<std::string>& value) {
        const bool runs = name == "--simulate";
        if (!value || !Once(runs ? seenSimulate_ : seenSeed_, name))
            return;
        if (runs) {
            // An empty result from ReadSimulationRuns means the count could not be read or lies
            // outside 1 to kMaxSimulationRuns.
            options_.simulate = ReadSimulationRuns(*value);
            if (!options_.simulate)
                error_ = "ungültige Anzahl der Wiederholungen " + QuotedArgument(*value) +
                         ": erwartet ist eine ganze Zahl von 1 bis " + std::to_string(kMaxSimulationRuns);
        } else {
            // The seed accepts the full range of an unsigned 64-bit number, as the message states.
            options_.seed = ReadSeed(*value);
            if (!options_.seed)
                error_ = "ungültiger Startwert " + QuotedArgument(*value) +
                         ": erwartet ist eine ganze Zahl von 0 bis 18446744073709551615";
        }
    }

    void ReadBoardValue(std::string_view name, const std::optional<std::string>& value) {
        if (!value)
            return;
        // Only --view, --theme and --value-axis are limited to one use here. --mark and --compare
        // have no seen flag, so how many times they may be given is left to their readers.
        if ((name == "--view" && !Once(seenView_, name)) || (name == "--theme" && !Once(seenTheme_, name)) ||
            (name == "--value-axis" && !Once(seenValueAxis_, name)))
            return;
        TBoardOptions& board = options_.board;
        const TOptionValue read = name == "--view"      ? ReadViewOption(*value, board)
                                  : name == "--theme"   ? ReadThemeOption(*value, board)
                                  : name == "--mark"    ? ReadMarkOption(*value, board)
                                  : name == "--compare" ? ReadCompareOption(*value, board)
                                                        : ReadValueAxisOption(*value, board);
        if (!read.ok)
            error_ = read.error;
    }

    // Runs only after all arguments were read without an error, and it reports only the first
    // broken rule. "values" here leaves out --table, which has checks of its own.
    void CheckComplete() {
        const bool values = options_.evaluation.summary || options_.evaluation.json;
        // For --tables, CheckSheets decides everything, because that call takes no -n or -p; its
        // result, empty or not, becomes the outcome.
        if (const std::string wrong = CheckSheets(); !wrong.empty() || options_.tables) {
            error_ = wrong;
            return;
        }
        // The chain is checked in order: n and p first, then what --table excludes, then the view
        // options, then what --summary and --json exclude, then the evaluation options, and last
        // the output.
        if (!seenN_)
            error_ = "n fehlt (-n N)";
        else if (!seenP_)
            error_ = "p fehlt (-p P)";
        else if (options_.table && seenOutput_)
            error_ = "-o und --table schließen einander aus";
        else if (options_.table && seenSize_)
            error_ = "--size gilt nur für ein Bild, nicht mit --table";
        else if (options_.table && seenFormat_)
            error_ = "--format gilt nur für ein Bild, nicht mit --table";
        else if (options_.table && seenScale_)
            error_ = "--scale gilt nur für ein Bild, nicht mit --table";
        else if (options_.table && options_.board.wanted)
            error_ =
                "--view, --theme, --normal-curve, --mark, --compare und --value-axis gelten nur für ein Bild";
        else if (values && options_.board.drawing)
            error_ =
                "--view, --theme, --normal-curve, --compare und --value-axis gelten nur für ein Bild "
                "(--mark auch mit --summary und --json)";
        else if (options_.board.wanted &&
                 (options_.width < kMinBoardWidth || options_.height < kMinBoardHeight))
            error_ = "eine Ansicht braucht mindestens " + std::to_string(kMinBoardWidth) + "x" +
                     std::to_string(kMinBoardHeight) + " Pixel (--size)";
        else if (values && seenFormat_)
            error_ = "--format gilt nur für ein Bild";
        else if (values && seenScale_)
            error_ = "--scale gilt nur für ein Bild";
        else if (values && seenSize_)
            error_ = "--size gilt nur für ein Bild";
        else if (const std::string wrong =
                     CheckEvaluationOptions(options_.evaluation, options_.table, seenOutput_);
                 !wrong.empty())
            error_ = wrong;
        else if (options_.worksheet)
            return;
        else if (!options_.table && !values && !seenOutput_)
            error_ = "die Ausgabe fehlt (-o DATEI, --table, --summary oder --json)";
        else if (!options_.table && !values) {
            // An explicit --format wins over the file ending: "-o bild.dat --format png" writes a
            // PNG, while "-o bild.png" alone takes PNG from the ending.
            std::optional<TImageFormat> format;
            if (seenFormat_)
                format = options_.format;
            else
                format = ImageFormatOfFileName(options_.output);
            if (format)
                options_.format = *format;
            else if (options_.output == kStandardOutputName)
                error_ = "für die Standardausgabe (-o -) fehlt das Format (--format png, svg oder pdf)";
            else
                error_ = "die Bilddatei " + QuotedArgument(options_.output) +
                         " muss auf .png, .svg oder .pdf enden";
            // Both checks need a known format, so neither one can overwrite the message about a
            // missing format. The half-pixel margin lets a product that exceeds kMaxScaledExtent
            // only by rounding, less than 0.5, still pass.
            if (format && seenScale_ && *format != TImageFormat::kPng)
                error_ = "--scale gilt nur für ein PNG-Bild; SVG und PDF sind in jeder Größe scharf";
            else if (format &&
                     std::max(options_.width, options_.height) * options_.scale > kMaxScaledExtent + 0.5)
                error_ = "das Bild wäre größer als " + std::to_string(kMaxScaledExtent) +
                         " Pixel auf einer Seite: --size mal --scale";
        }
    }

    const std::vector<std::string>& arguments_;
    // Index of the next unread argument; Value moves it forward as well when it takes the
    // following argument as a value.
    std::size_t next_ = 0;
    TExportOptions options_;
    // Empty while no error has occurred. The first message set stops the loop in Run and becomes
    // TParsedOptions' error.
    std::string error_;
    // Each flag is set on the first use of its option. Apart from refusing repeats, the flags tell
    // the checks whether an option was written at all, as opposed to its default being in effect,
    // as with --size, --format and --scale.
    bool seenN_ = false, seenP_ = false, seenOutput_ = false, seenSize_ = false, seenSeparator_ = false,
         seenTable_ = false, seenFormat_ = false, seenScale_ = false;
    bool seenSummary_ = false, seenJson_ = false, seenDecimals_ = false, seenAlpha_ = false,
         seenFrom_ = false, seenTo_ = false;
    bool seenWorksheet_ = false, seenTables_ = false, seenBlank_ = false, seenTablesN_ = false,
         seenExtraP_ = false;
    bool seenP1_ = false, seenAtLeast_ = false, seenProbability_ = false, seenQuantile_ = false;
    bool seenView_ = false, seenTheme_ = false, seenValueAxis_ = false, seenNormal_ = false;
    bool seenSimulate_ = false, seenSeed_ = false;
};

}  // namespace

TParsedOptions ParseExportOptions(const std::vector<std::string>& arguments) {
    // The Parser keeps a reference to arguments, which stays alive until Run has returned its
    // result.
    return Parser(arguments).Run();
}

// The text is printed by -h and --help. Its ranges and defaults are written out as literals, not
// taken from kMinImageExtent, kMaxSimulationRuns or the other constants, so a change to one of
// those needs the text changed by hand.
std::string ExportHelpText() {
    return R"(Aufruf: stabplot-export -n N -p P -o DATEI [--format png|svg|pdf]
                        [--size BREITExHOEHE] [--scale F]
                        [--view stabdiagramm|histogramm|verteilungsfunktion]
                        [--theme programm|kontrast|grau] [--normal-curve]
                        [--mark A-B] [--compare N:P] [--value-axis W]
                        [--simulate M [--seed S]] [--decimal-separator Z]
        stabplot-export -n N -p P --table [--decimals D] [--decimal-separator Z]
        stabplot-export -n N -p P --summary [--decimals D] [--alpha A]
                        [--from A --to B] [--p1 P1]
                        [--at-least K --probability Q] [--quantile Q]
                        [--mark A-B] [--simulate M [--seed S]]
                        [--decimal-separator Z]
        stabplot-export -n N -p P --json [--alpha A] [--from A --to B]
                        [--p1 P1] [--at-least K --probability Q]
                        [--quantile Q] [--mark A-B] [--simulate M [--seed S]]
                        [--decimal-separator Z]
        stabplot-export -n N -p P --worksheet [--blank-columns] -o DATEI
                        [--view stabdiagramm|histogramm|verteilungsfunktion]
                        [--theme programm|kontrast|grau] [--normal-curve]
                        [--mark A-B] [--compare N:P] [--value-axis W]
                        [--decimal-separator Z]
        stabplot-export --tables [--tables-n LISTE] [--extra-p LISTE] -o DATEI
                        [--decimal-separator Z]
        stabplot-export -h | --help | --version

Zeichnet das Stabdiagramm der Binomialverteilung B(n; p) genau so, wie es das
Programmfenster von Stabplot zeichnet, und speichert es als Bild; oder gibt die
Werte P(X = k) als Tabelle aus, oder die Auswertung der Verteilung; oder
schreibt das Arbeitsblatt der Verteilung oder die Tabellen der kumulierten
Binomialverteilung als PDF-Dokument. Ein Bildschirm wird dafür nicht gebraucht.

Optionen:
  -n N                   die Anzahl der Versuche, eine ganze Zahl von 3 bis 100
  -p P                   die Trefferwahrscheinlichkeit, größer als 0,01 und
                         kleiner als 1, mit dem Dezimaltrennzeichen geschrieben
                         (etwa 0,3)
  -o DATEI               die Bilddatei; ihre Endung wählt das Format: .png für
                         das Rasterbild, Pixel für Pixel wie im Fenster, .svg
                         für eine Vektorgrafik aus Linien und Text, die in jeder
                         Größe scharf druckt, .pdf für ein PDF-Dokument aus
                         einer Seite in der Größe des Bildes bei 96 Pixeln je
                         Zoll, ebenfalls aus Linien und Text, mit eingebetteter
                         Schrift. Eine vorhandene Datei wird ersetzt, aber erst,
                         wenn das neue Bild vollständig geschrieben ist; eine
                         symbolische Verknüpfung bleibt erhalten, und ihr Ziel
                         wird ersetzt; ein Gerät oder eine FIFO wird direkt
                         beschrieben. „-o -“ schreibt das Bild auf die
                         Standardausgabe.
  --format png|svg|pdf   das Format des Bildes; nötig mit „-o -“. Mit einem
                         Dateinamen gilt das angegebene Format, und der Name
                         bleibt, wie er ist, auch mit einer anderen Endung. Nur
                         für ein Bild, nicht mit --table, --summary oder --json.
  --size BREITExHOEHE    die Größe des Bildes in Pixeln, jede Seite von 100 bis
                         10000 (Vorgabe: 593x377, die Bildfläche des Fensters).
                         Das Diagramm braucht eine Mindestgröße, damit seine
                         Beschriftungen nicht ineinanderlaufen: mindestens 226
                         Pixel Höhe, die Breite je nach n (255 für n = 10, 550
                         für n = 29); eine kleinere Größe wird mit der kleinsten
                         passenden abgelehnt. Nur für ein Bild, nicht mit
                         --table, --summary oder --json.
  --scale F              nur für PNG: dasselbe Bild mit F-mal so vielen Pixeln
                         je Seite, Linien und Schrift mitvergrößert, F von 1 bis
                         8, auch mit Nachkommastellen (3,125 ergibt 300 dpi).
                         Die Datei trägt ihre Auflösung, 96 × F dpi, und druckt
                         so in der Größe des Bildes. Höchstens 10000 Pixel je
                         Seite.
  --view stabdiagramm|histogramm|verteilungsfunktion
                         statt des Diagramms des Programmfensters die
                         Tafelansicht in dieser Darstellung: das Stabdiagramm
                         vergrößert, das Histogramm (Säulen der Breite 1 um k,
                         die Fläche ist P(X = k)) oder die Treppe der
                         Verteilungsfunktion F(k); mit Überschrift „B(n; p)“,
                         Achsentiteln und Schrift, die mit der Größe wächst
                         (Vorgabe mit den folgenden Optionen: stabdiagramm).
                         Mit ihr und den folgenden Optionen braucht das Bild
                         mindestens 320x240 Pixel. Mit --worksheet das
                         Diagramm des Arbeitsblatts in dieser Darstellung.
  --theme programm|kontrast|grau
                         die Farben der Tafelansicht: die des Programms, hoher
                         Kontrast für Beamer (Text 21:1, Säulen mindestens
                         4,5:1) oder Graustufen mit Mustern für den Druck
  --normal-curve         die Dichte der Normalverteilung mit demselben μ und σ
                         darüber (nicht bei der Verteilungsfunktion), als
                         Näherung vermerkt, wenn σ <= 3
  --mark A-B             die Werte von A bis B markieren (0 <= A <= B <= n),
                         etwa ein Intervall oder ein Ablehnungsbereich;
                         höchstens zweimal (die zwei Teile eines zweiseitigen
                         Bereichs). Mit --summary folgen unter „Markiert:“ die
                         Zeilen, die die Tafelansicht unter der Markierung
                         zeigt: die Wahrscheinlichkeit exakt und genähert mit
                         und ohne Stetigkeitskorrektur auf 4 Dezimalen, bei
                         zwei Bereichen für jeden Teil und ihre Summe; mit
                         --json dieselben Werte unter „marked“
  --compare N:P          eine weitere Verteilung B(N; P) in eigener Farbe und
                         eigenem Muster auf denselben Achsen, mit Legende; P mit
                         dem Dezimaltrennzeichen geschrieben (etwa 100:0,5);
                         höchstens zweimal
  --value-axis W         die Wertachse fest bis W (über 0 und höchstens 1, „.“
                         und „,“ als Trennzeichen), damit Formen vergleichbar
                         bleiben; nicht bei der Verteilungsfunktion, die bis 1
                         reicht
  --table                statt eines Bildes die Tabelle als CSV auf die
                         Standardausgabe: die Kopfzeile „k“, „P(X = k)“,
                         „P(X <= k)“, „P(X >= k)“, dann eine Zeile je k von 0
                         bis n, die Wahrscheinlichkeiten auf 10 geltende Ziffern
                         gerundet. Die Felder trennt „;“, wenn das
                         Dezimaltrennzeichen das Komma ist (wie es
                         Tabellenkalkulationen mit deutschen Einstellungen
                         erwarten), sonst „,“.
  --decimals D           die Wahrscheinlichkeiten von --table und --summary mit
                         genau D Nachkommastellen, D von 1 bis 12
  --summary              statt eines Bildes die Auswertung als Text: μ, σ, die
                         Laplace-Bedingung, die Modalwerte, die σ-Intervalle und
                         die Ablehnungsbereiche der Tests (links-, rechts-,
                         zweiseitig)
  --json                 dieselben Werte und die ganze Tabelle als JSON für
                         Skripte
  --alpha A              das Signifikanzniveau der Tests, größer als 0 und
                         kleiner als 1 (Vorgabe: 0,05; „.“ und „,“ als
                         Trennzeichen)
  --from A --to B        dazu die Wahrscheinlichkeit P(A <= X <= B),
                         0 <= A <= B <= n
  --p1 P1                dazu für jeden der drei Tests den Fehler 2. Art β, die
                         Wahrscheinlichkeit seines Annahmebereichs unter
                         B(n; P1), und die Güte 1 − β; P1 größer als 0 und
                         kleiner als 1 („.“ und „,“ als Trennzeichen)
  --at-least K --probability Q
                         dazu das kleinste n mit P(X >= K) >= Q für das p von
                         -p, gesucht von 1 bis 1000 (dieses n darf über 100
                         liegen, das n des Diagramms nicht), mit der
                         Wahrscheinlichkeit bei n und bei n − 1; K von 0 bis
                         1000, Q größer als 0 und kleiner als 1
  --quantile Q           dazu das kleinste k mit P(X <= k) >= Q, mit P(X <= k)
                         und P(X <= k − 1); Q größer als 0 und kleiner als 1
  --simulate M           dazu M simulierte Wiederholungen von B(n; p), M von 1
                         bis 10000000: jede besteht aus n Versuchen, jeder
                         Versuch ist ein Treffer mit der gespeicherten
                         Wahrscheinlichkeit p. Mit einem Bild stehen die
                         relativen Häufigkeiten h(k) über den Stäben, Säulen
                         oder der Treppe, in zweiter Farbe und zweitem Muster,
                         mit Legende. Mit --summary und --json: die absoluten
                         und relativen Häufigkeiten jedes k, Mittelwert und
                         Standardabweichung der Trefferzahlen neben μ und σ,
                         die größte Abweichung max |h(k) − P(X = k)|, der
                         Anteil der Treffer an allen Versuchen; mit --alpha
                         oder --p1 dazu für jeden der drei Tests der Anteil
                         der Wiederholungen im Ablehnungsbereich neben α, mit
                         --p1 auch für M Wiederholungen unter B(n; P1) neben
                         der Güte 1 − β. Nicht mit --table, --worksheet und
                         --tables.
  --seed S               der Startwert der Simulation, eine ganze Zahl von 0
                         bis 18446744073709551615: derselbe Startwert ergibt
                         auf jedem Rechner dieselben Wiederholungen. Ohne ihn
                         wählt das Programm einen und nennt ihn (in der
                         Legende, der Auswertung und unter „seed“), damit sich
                         jede Simulation wiederholen lässt.
  --decimal-separator Z  das Dezimaltrennzeichen, mit dem -p gelesen und die
                         Zahlen geschrieben werden. Vorgabe: das des
                         Gebietsschemas, das LC_ALL, sonst LC_NUMERIC, sonst
                         LANG nennt (das Komma für de_DE.UTF-8); ist keine davon
                         gesetzt, das der Systemeinstellung, wie im
                         Programmfenster
  --worksheet            statt eines Bildes das Arbeitsblatt als PDF-Dokument
                         aus einer A4-Seite: die Überschrift B(n; p), n und p,
                         μ und σ, das Stabdiagramm und die Tabelle von
                         P(X = k) und P(X <= k) auf 4 Dezimalen, mit
                         eingebetteter Schrift und in Graustufen druckbar;
                         mit --view, --theme, --normal-curve, --mark,
                         --compare oder --value-axis ist das Diagramm diese
                         Tafelansicht, gezeichnet in der Größe seines Platzes
                         auf der Seite
  --blank-columns        mit --worksheet: die Spalten P(X = k) und P(X <= k)
                         bleiben leer, zum Ausfüllen
  --tables               die Tabellen der kumulierten Binomialverteilung
                         F(k) = P(X <= k) wie in den Formelsammlungen, als
                         PDF-Dokument aus A4-Seiten mit eingebetteter Schrift:
                         ein Block je n, eine Spalte je p (0,02; 0,05; 0,1;
                         1/6; 0,2; 0,25; 0,3; 1/3; 0,4; 0,5 und die von
                         --extra-p), 4 Dezimalen; für p > 0,5 unten und rechts
                         abgelesen, dann gilt F(k) = 1 - abgelesener Wert.
                         Die Werte sind die des Programms; 1/6 und 1/3 wie die
                         kürzeste Dezimalzahl gerechnet, die das Programm als
                         denselben Wert liest (die Fußzeile nennt sie). Ohne
                         -n und -p.
  --tables-n LISTE       die n der Tabellen, durch Kommas getrennt, jedes von
                         3 bis 100 (Vorgabe: 5,10,15,20,50,100)
  --extra-p LISTE        weitere p der Tabellen, durch „;“ getrennt:
                         Dezimalzahlen wie bei -p (0,12) oder Brüche a/b mit
                         0 < a < b <= 1000 (1/7); ein p > 0,5 steht als 1 - p
                         in der Tabelle und wird unten abgelesen
  -h, --help             diese Hilfe zeigen
  --version              die Versionsnummer ausgeben und beenden

Die Werte von -n und -p werden wie die Eingaben im Programmfenster gelesen und
geprüft: Leerzeichen vor der Zahl (bei p auch danach) sind erlaubt, n auch
hexadezimal mit „$“, p auch mit Exponent (5E-1). Ein Wert außerhalb seines
Bereichs wird mit der Überschrift und der Erklärung des Fehlerdialogs abgelehnt,
ein unlesbarer Wert mit der Meldung des Fehlerfensters; beides auf der
Standardfehlerausgabe.

Rückgabewerte:
  0  das Bild (-o), die Tabelle (--table), die Auswertung (--summary, --json),
     das Arbeitsblatt (--worksheet) oder die Tabellen (--tables) sind
     geschrieben
  1  das Bild (-o), die Tabelle (--table), die Auswertung (--summary, --json),
     das Arbeitsblatt (--worksheet) oder die Tabellen (--tables) konnten nicht
     erzeugt oder geschrieben werden
  2  ein fehlerhafter Aufruf, ein unlesbarer oder ein abgelehnter Wert

)";
}
