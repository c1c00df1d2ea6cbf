#include "export/options.h"

#include <charconv>
#include <string_view>

namespace {

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// A picture's width or height: decimal digits only, from kMinImageExtent to kMaxImageExtent.
std::optional<std::int32_t> ReadExtent(std::string_view text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value < kMinImageExtent || value > kMaxImageExtent)
        return std::nullopt;
    return value;
}

// A decimal separator must not be read as part of a number's other characters, nor be
// invisible: one printable ASCII character other than a digit, a sign, "E" or "e".
bool IsUsableDecimalSeparator(std::string_view text) {
    if (text.size() != 1)
        return false;
    const char c = text[0];
    return c > ' ' && c < 0x7F && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != 'e' && c != 'E';
}

class Parser {
public:
    explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

    TParsedOptions Run() {
        while (next_ < arguments_.size() && error_.empty() && !options_.help)
            ReadOne();
        if (options_.help)
            return {options_, {}};
        if (error_.empty())
            CheckComplete();
        if (!error_.empty())
            return {std::nullopt, error_};
        return {options_, {}};
    }

private:
    void ReadOne() {
        const std::string& argument = arguments_[next_++];
        const std::string_view text = argument;
        if (text == "-h" || text == "--help") {
            options_.help = true;
            return;
        }
        if (text == "--summary" || text == "--json") {
            const bool summary = text == "--summary";
            if (Once(summary ? seenSummary_ : seenJson_, text))
                (summary ? options_.evaluation.summary : options_.evaluation.json) = true;
            return;
        }
        if (text == "--table") {
            Once(seenTable_, "--table");
            options_.table = true;
            return;
        }
        if (text.starts_with("--")) {
            const std::size_t equals = text.find('=');
            const std::string_view name = text.substr(0, equals);
            std::optional<std::string_view> attached;
            if (equals != std::string_view::npos)
                attached = text.substr(equals + 1);
            if (name == "--size")
                ReadSize(Value(name, attached));
            else if (name == "--decimal-separator")
                ReadSeparator(Value(name, attached));
            else if (name == "--decimals" || name == "--alpha" || name == "--from" || name == "--to")
                ReadEvaluationValue(name, Value(name, attached));
            else
                error_ = "unbekannte Option " + Quoted(name);
            return;
        }
        if (text.size() >= 2 && text[0] == '-' && (text[1] == 'n' || text[1] == 'p' || text[1] == 'o')) {
            const std::string_view name = text.substr(0, 2);
            std::optional<std::string_view> attached;
            if (text.size() > 2)
                attached = text.substr(2);
            const std::optional<std::string> value = Value(name, attached);
            if (!value)
                return;
            if (text[1] == 'n' && Once(seenN_, name))
                options_.nText = *value;
            else if (text[1] == 'p' && Once(seenP_, name))
                options_.pText = *value;
            else if (text[1] == 'o' && Once(seenOutput_, name))
                options_.output = *value;
            return;
        }
        if (text.starts_with("-"))
            error_ = "unbekannte Option " + Quoted(text);
        else
            error_ = "unerwartetes Argument " + Quoted(text);
    }

    // The option's value: attached to it, or the next argument whatever it looks like.
    std::optional<std::string> Value(std::string_view name, std::optional<std::string_view> attached) {
        if (attached)
            return std::string(*attached);
        if (next_ < arguments_.size())
            return arguments_[next_++];
        error_ = "zur Option " + Quoted(name) + " fehlt der Wert";
        return std::nullopt;
    }

    bool Once(bool& seen, std::string_view name) {
        if (seen) {
            error_ = "die Option " + Quoted(name) + " ist mehrfach angegeben";
            return false;
        }
        seen = true;
        return true;
    }

    void ReadSize(const std::optional<std::string>& value) {
        if (!value || !Once(seenSize_, "--size"))
            return;
        const std::size_t x = value->find_first_of("xX");
        const std::optional<std::int32_t> width =
            x == std::string::npos ? std::nullopt : ReadExtent(std::string_view(*value).substr(0, x));
        const std::optional<std::int32_t> height =
            x == std::string::npos ? std::nullopt : ReadExtent(std::string_view(*value).substr(x + 1));
        if (!width || !height) {
            error_ = "ungültige Größe " + Quoted(*value) + ": erwartet ist BREITExHOEHE, jede von " +
                     std::to_string(kMinImageExtent) + " bis " + std::to_string(kMaxImageExtent) + " Pixel";
            return;
        }
        options_.width = *width;
        options_.height = *height;
    }

    void ReadSeparator(const std::optional<std::string>& value) {
        if (!value || !Once(seenSeparator_, "--decimal-separator"))
            return;
        if (!IsUsableDecimalSeparator(*value)) {
            error_ = "ungültiges Dezimaltrennzeichen " + Quoted(*value) +
                     ": erwartet ist ein sichtbares ASCII-Zeichen außer Ziffern, „+“, „-“, „E“ und „e“";
            return;
        }
        options_.decimalSeparator = (*value)[0];
    }

    void ReadEvaluationValue(std::string_view name, const std::optional<std::string>& value) {
        if (!value || !Once(name == "--decimals" ? seenDecimals_
                            : name == "--alpha"  ? seenAlpha_
                            : name == "--from"   ? seenFrom_
                                                 : seenTo_,
                            name))
            return;
        TEvaluationOptions& evaluation = options_.evaluation;
        const TOptionValue read = name == "--decimals" ? ReadDecimalsOption(*value, evaluation)
                                  : name == "--alpha"  ? ReadAlphaOption(*value, evaluation)
                                                       : ReadBoundOption(name, *value, evaluation);
        if (!read.ok)
            error_ = read.error;
    }

    void CheckComplete() {
        const bool values = options_.evaluation.summary || options_.evaluation.json;
        if (!seenN_)
            error_ = "n fehlt (-n N)";
        else if (!seenP_)
            error_ = "p fehlt (-p P)";
        else if (options_.table && seenOutput_)
            error_ = "-o und --table schließen einander aus";
        else if (options_.table && seenSize_)
            error_ = "--size gilt nur für ein Bild, nicht mit --table";
        else if (values && seenSize_)
            error_ = "--size gilt nur für ein Bild";
        else if (const std::string wrong =
                     CheckEvaluationOptions(options_.evaluation, options_.table, seenOutput_);
                 !wrong.empty())
            error_ = wrong;
        else if (!options_.table && !values && !seenOutput_)
            error_ = "die Ausgabe fehlt (-o DATEI oder --table)";
        else if (!options_.table && !values) {
            const std::optional<TImageFormat> format = ImageFormatOfFileName(options_.output);
            if (format)
                options_.format = *format;
            else
                error_ = "die Bilddatei " + Quoted(options_.output) + " muss auf .png oder .svg enden";
        }
    }

    const std::vector<std::string>& arguments_;
    std::size_t next_ = 0;
    TExportOptions options_;
    std::string error_;
    bool seenN_ = false, seenP_ = false, seenOutput_ = false, seenSize_ = false, seenSeparator_ = false,
         seenTable_ = false;
    bool seenSummary_ = false, seenJson_ = false, seenDecimals_ = false, seenAlpha_ = false,
         seenFrom_ = false, seenTo_ = false;
};

}  // namespace

TParsedOptions ParseExportOptions(const std::vector<std::string>& arguments) {
    return Parser(arguments).Run();
}

std::string ExportHelpText() {
    return R"(Aufruf: stabplot-export -n N -p P -o DATEI [--size BREITExHOEHE] [--decimal-separator Z]
        stabplot-export -n N -p P --table [--decimals D] [--decimal-separator Z]
        stabplot-export -n N -p P --summary|--json [--alpha A] [--from A --to B]

Zeichnet das Stabdiagramm der Binomialverteilung B(n; p) genau so, wie es das
Programmfenster von Stabplot zeichnet, und speichert es als Bild; oder gibt die
Werte P(X = k) als Tabelle aus, oder die Auswertung der Verteilung. Ein Bildschirm
wird dafür nicht gebraucht.

Optionen:
  -n N                   die Anzahl der Versuche, eine ganze Zahl von 3 bis 100
  -p P                   die Trefferwahrscheinlichkeit, größer als 0,01 und kleiner
                         als 1, mit dem Dezimaltrennzeichen geschrieben (etwa 0,3)
  -o DATEI               die Bilddatei; ihre Endung wählt das Format: .png für das
                         Rasterbild, Pixel für Pixel wie im Fenster, .svg für eine
                         Vektorgrafik aus Linien und Text, die in jeder Größe scharf
                         druckt. Eine vorhandene Datei wird ersetzt, aber erst, wenn
                         das neue Bild vollständig geschrieben ist.
  --size BREITExHOEHE    die Größe des Bildes in Pixeln, jede Seite von 100 bis
                         10000 (Vorgabe: 593x377, die Bildfläche des Fensters)
  --table                statt eines Bildes die Tabelle als CSV auf die
                         Standardausgabe: die Kopfzeile „k“, „P(X = k)“,
                         „P(X <= k)“, „P(X >= k)“, dann eine Zeile je k von 0 bis n,
                         die Wahrscheinlichkeiten auf 10 geltende Ziffern gerundet.
                         Die Felder trennt „;“, wenn das Dezimaltrennzeichen das
                         Komma ist (wie es Tabellenkalkulationen mit deutschen
                         Einstellungen erwarten), sonst „,“.
  --decimals D           die Wahrscheinlichkeiten von --table und --summary mit
                         genau D Nachkommastellen, D von 1 bis 12
  --summary              statt eines Bildes die Auswertung als Text: μ, σ, die
                         Laplace-Bedingung, die Modalwerte, die σ-Intervalle und die
                         Ablehnungsbereiche der Tests (links-, rechts-, zweiseitig)
  --json                 dieselben Werte und die ganze Tabelle als JSON für Skripte
  --alpha A              das Signifikanzniveau der Tests, größer als 0 und kleiner
                         als 1 (Vorgabe: 0,05; „.“ und „,“ als Trennzeichen)
  --from A --to B        dazu die Wahrscheinlichkeit P(A <= X <= B), 0 <= A <= B <= n
  --decimal-separator Z  das Dezimaltrennzeichen, mit dem -p gelesen und die Zahlen
                         geschrieben werden (Vorgabe: das der Systemeinstellung, wie
                         im Programmfenster)
  -h, --help             diese Hilfe zeigen

Die Werte von -n und -p werden wie die Eingaben im Programmfenster gelesen und
geprüft: Leerzeichen vor der Zahl (bei p auch danach) sind erlaubt, n auch
hexadezimal mit „$“, p auch mit Exponent (5E-1). Ein Wert außerhalb seines
Bereichs wird mit der Überschrift und der Erklärung des Fehlerdialogs abgelehnt,
ein unlesbarer Wert mit der Meldung des Fehlerfensters; beides auf der
Standardfehlerausgabe.

Rückgabewerte:
  0  das Bild, die Tabelle oder die Auswertung ist geschrieben
  1  das Bild oder die Tabelle konnte nicht erzeugt oder geschrieben werden,
     oder die Auswertung
  2  ein fehlerhafter Aufruf, ein unlesbarer oder ein abgelehnter Wert
)";
}
