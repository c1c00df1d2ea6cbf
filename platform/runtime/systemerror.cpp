/*
 * Turns an errno value into a German phrase. A fixed table of common file, device and resource
 * errors is tried first. Any other number falls back to the C library's strerror_r text with
 * trailing full stops removed, or to "Fehler" and the number where no text comes back.
 */
#include "platform/runtime/systemerror.h"

#include <cerrno>
#include <cstring>

namespace {

// Returns null for numbers outside the table, which sends SystemErrorText on to strerror_r. EMFILE
// and ENFILE share one text.
const char* GermanText(int error) {
    switch (error) {
        case ENOENT:
            return "Datei oder Verzeichnis nicht gefunden";
        case EACCES:
            return "Keine Berechtigung";
        case EPERM:
            return "Die Operation ist nicht erlaubt";
        case EROFS:
            return "Das Dateisystem ist nur lesbar";
        case ENOSPC:
            return "Kein Speicherplatz mehr auf dem Gerät";
        case EDQUOT:
            return "Der zugewiesene Speicherplatz (Quota) ist überschritten";
        case EFBIG:
            return "Datei zu groß";
        case EISDIR:
            return "Ist ein Verzeichnis";
        case ENOTDIR:
            return "Ist kein Verzeichnis";
        case ENAMETOOLONG:
            return "Der Dateiname ist zu lang";
        case ELOOP:
            return "Zu viele Ebenen von symbolischen Verknüpfungen";
        case EIO:
            return "Ein- oder Ausgabefehler";
        case ENXIO:
            return "Kein Gerät oder keine Adresse dieses Namens";
        case EBUSY:
            return "Das Gerät oder die Ressource ist belegt";
        case ETXTBSY:
            return "Die Datei wird gerade ausgeführt";
        case EXDEV:
            return "Verknüpfung über Dateisystemgrenzen hinweg";
        case EMFILE:
        case ENFILE:
            return "Zu viele offene Dateien";
        case ENOMEM:
            return "Nicht genügend Hauptspeicher verfügbar";
        case EPIPE:
            return "Die Gegenseite hat die Verbindung geschlossen";
        default:
            return nullptr;
    }
}

// strerror_r comes in two forms: the GNU one returns its text, which need not be in the
// buffer; the POSIX one (musl's, which emscripten uses) returns 0 and fills the buffer.
[[maybe_unused]] const char* StrErrorText(const char* result, const char*) {
    return result;
}
// A nonzero result means the POSIX form failed; null then leads the caller to its numeric
// fallback.
[[maybe_unused]] const char* StrErrorText(int result, const char* buffer) {
    return result == 0 ? buffer : nullptr;
}

}  // namespace

std::string SystemErrorText(int error) {
    if (const char* german = GermanText(error))
        return german;
    char buffer[256] = {};
    // Overload resolution on strerror_r's return type picks the matching StrErrorText when
    // compiling, so this one call serves both forms.
    const char* text = StrErrorText(strerror_r(error, buffer, sizeof buffer), buffer);
    std::string reason = text != nullptr ? text : "";
    // Strips every trailing full stop, so "Bad address." becomes "Bad address", like the table's
    // phrases.
    while (!reason.empty() && reason.back() == '.')
        reason.pop_back();
    // With no text, error 9999 for example yields "Fehler 9999".
    return reason.empty() ? "Fehler " + std::to_string(error) : reason;
}
