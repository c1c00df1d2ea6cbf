#include "platform/runtime/systemerror.h"

#include <cerrno>

namespace {

// Every error number Linux defines; the wording follows the German texts of the C library
// where those read well.
const char* GermanText(int error) {
    switch (error) {
        case EPERM:
            return "Die Operation ist nicht erlaubt";
        case ENOENT:
            return "Datei oder Verzeichnis nicht gefunden";
        case ESRCH:
            return "Kein passender Prozess gefunden";
        case EINTR:
            return "Unterbrechung während des Betriebssystemaufrufs";
        case EIO:
            return "Ein- oder Ausgabefehler";
        case ENXIO:
            return "Kein Gerät oder keine Adresse dieses Namens";
        case E2BIG:
            return "Die Argumentliste ist zu lang";
        case ENOEXEC:
            return "Fehler im Format der Programmdatei";
        case EBADF:
            return "Ungültiger Dateideskriptor";
        case ECHILD:
            return "Keine Kind-Prozesse";
        case EAGAIN:
            return "Die Ressource ist zur Zeit nicht verfügbar";
        case ENOMEM:
            return "Nicht genügend Hauptspeicher verfügbar";
        case EACCES:
            return "Keine Berechtigung";
        case EFAULT:
            return "Ungültige Adresse";
        case ENOTBLK:
            return "Ein blockorientiertes Gerät ist notwendig";
        case EBUSY:
            return "Das Gerät oder die Ressource ist belegt";
        case EEXIST:
            return "Die Datei existiert bereits";
        case EXDEV:
            return "Verknüpfung über Dateisystemgrenzen hinweg";
        case ENODEV:
            return "Kein passendes Gerät gefunden";
        case ENOTDIR:
            return "Ist kein Verzeichnis";
        case EISDIR:
            return "Ist ein Verzeichnis";
        case EINVAL:
            return "Das Argument ist ungültig";
        case ENFILE:
            return "Zu viele offene Dateien im System";
        case EMFILE:
            return "Zu viele offene Dateien";
        case ENOTTY:
            return "Unpassende Steueranweisung (ioctl) für das Gerät";
        case ETXTBSY:
            return "Die Datei wird gerade ausgeführt";
        case EFBIG:
            return "Datei zu groß";
        case ENOSPC:
            return "Kein Speicherplatz mehr auf dem Gerät";
        case ESPIPE:
            return "Positionieren ist hier nicht erlaubt";
        case EROFS:
            return "Das Dateisystem ist nur lesbar";
        case EMLINK:
            return "Zu viele Verknüpfungen";
        case EPIPE:
            return "Die Gegenseite hat die Verbindung geschlossen";
        case EDOM:
            return "Das numerische Argument ist außerhalb des Definitionsbereiches";
        case ERANGE:
            return "Das numerische Ergebnis ist außerhalb des gültigen Bereiches";
        case EDEADLK:
            return "Verklemmung beim Zugriff auf eine Ressource vermieden";
        case ENAMETOOLONG:
            return "Der Dateiname ist zu lang";
        case ENOLCK:
            return "Keine Sperren verfügbar";
        case ENOSYS:
            return "Die angeforderte Funktion ist nicht implementiert";
        case ENOTEMPTY:
            return "Das Verzeichnis ist nicht leer";
        case ELOOP:
            return "Zu viele Ebenen von symbolischen Verknüpfungen";
        case ENOMSG:
            return "Keine Nachricht des gewünschten Typs";
        case EIDRM:
            return "Bezeichner wurde entfernt";
        case ECHRNG:
            return "Die Kanalnummer ist außerhalb des gültigen Bereiches";
        case EL2NSYNC:
            return "Level 2 ist nicht synchronisiert";
        case EL3HLT:
            return "Level 3 angehalten";
        case EL3RST:
            return "Level 3 zurückgesetzt";
        case ELNRNG:
            return "Die Verknüpfungsnummer ist außerhalb des gültigen Bereiches";
        case EUNATCH:
            return "Der Protokolltreiber ist nicht angebunden";
        case ENOCSI:
            return "Keine „CSI“-Struktur verfügbar";
        case EL2HLT:
            return "Level 2 angehalten";
        case EBADE:
            return "Ungültiger Austausch";
        case EBADR:
            return "Ungültiger Aufruf-Deskriptor";
        case EXFULL:
            return "Vermittlung ist überfüllt";
        case ENOANO:
            return "Keine Anode";
        case EBADRQC:
            return "Ungültiger Aufruf-Code";
        case EBADSLT:
            return "Ungültiger Slot";
        case EBFONT:
            return "Ungültiges Font-Dateiformat";
        case ENOSTR:
            return "Das Gerät ist kein Stream";
        case ENODATA:
            return "Keine Daten verfügbar";
        case ETIME:
            return "Der Zeitgeber ist abgelaufen";
        case ENOSR:
            return "Keine Stream-Ressourcen mehr verfügbar";
        case ENONET:
            return "Die Maschine ist nicht an das Netzwerk angeschlossen";
        case ENOPKG:
            return "Das Zusatzpaket ist nicht installiert";
        case EREMOTE:
            return "Das Objekt liegt auf einem entfernten Rechner";
        case ENOLINK:
            return "Die Verbindung wurde getrennt";
        case EADV:
            return "Konflikt mit Bekanntmachung";
        case ESRMNT:
            return "„Srmount“-Fehler";
        case ECOMM:
            return "Kommunikationsfehler beim Senden";
        case EPROTO:
            return "Protokollfehler";
        case EMULTIHOP:
            return "Ein „Multihop“ wurde versucht";
        case EDOTDOT:
            return "RFS-spezifischer Fehler";
        case EBADMSG:
            return "Ungültige Nachricht";
        case EOVERFLOW:
            return "Der Wert ist zu groß für den definierten Datentyp";
        case ENOTUNIQ:
            return "Der Name ist im Netzwerk nicht eindeutig";
        case EBADFD:
            return "Der Dateideskriptor ist in einem ungültigen Zustand";
        case EREMCHG:
            return "Die Adresse der Gegenstelle hat sich geändert";
        case ELIBACC:
            return "Auf eine benötigte gemeinsame Bibliothek kann nicht zugegriffen werden";
        case ELIBBAD:
            return "Zugriff auf eine beschädigte gemeinsame Bibliothek";
        case ELIBSCN:
            return "„.lib“-Sektion in der „a.out“-Datei ist beschädigt";
        case ELIBMAX:
            return "Versuch, zu viele gemeinsame Bibliotheken einzubinden";
        case ELIBEXEC:
            return "Eine gemeinsame Bibliothek kann nicht direkt ausgeführt werden";
        case EILSEQ:
            return "Ungültiges oder unvollständiges Mehrbyte- oder Breitzeichen";
        case ERESTART:
            return "Der unterbrochene Betriebssystemaufruf sollte neu gestartet werden";
        case ESTRPIPE:
            return "Fehler in einer Stream-Pipe";
        case EUSERS:
            return "Zu viele Benutzer";
        case ENOTSOCK:
            return "Socket-Operation an etwas, das kein Socket ist";
        case EDESTADDRREQ:
            return "Es ist eine Zieladresse notwendig";
        case EMSGSIZE:
            return "Die Nachricht ist zu lang";
        case EPROTOTYPE:
            return "Das Protokoll passt nicht zu dem Socket";
        case ENOPROTOOPT:
            return "Das Protokoll ist nicht verfügbar";
        case EPROTONOSUPPORT:
            return "Das Protokoll wird nicht unterstützt";
        case ESOCKTNOSUPPORT:
            return "Socket-Typ wird nicht unterstützt";
        case ENOTSUP:
            return "Die Operation wird nicht unterstützt";
        case EPFNOSUPPORT:
            return "Die Protokollfamilie wird nicht unterstützt";
        case EAFNOSUPPORT:
            return "Die Adressfamilie wird von der Protokollfamilie nicht unterstützt";
        case EADDRINUSE:
            return "Die Adresse wird bereits verwendet";
        case EADDRNOTAVAIL:
            return "Die angeforderte Adresse kann nicht zugewiesen werden";
        case ENETDOWN:
            return "Das Netzwerk ist nicht aktiv";
        case ENETUNREACH:
            return "Das Netzwerk ist nicht erreichbar";
        case ENETRESET:
            return "Das Netzwerk hat die Verbindung nach einem Reset verloren";
        case ECONNABORTED:
            return "Das Programm verursachte den Abbruch der Verbindung";
        case ECONNRESET:
            return "Die Verbindung wurde vom Kommunikationspartner zurückgesetzt";
        case ENOBUFS:
            return "Kein Hauptspeicher für den Puffer verfügbar";
        case EISCONN:
            return "Der Socket ist bereits verbunden";
        case ENOTCONN:
            return "Der Socket ist nicht verbunden";
        case ESHUTDOWN:
            return "Ein Senden nach dem Beenden des Sockets ist nicht möglich";
        case ETOOMANYREFS:
            return "Zu viele Verweise: Zusammenfügen nicht möglich";
        case ETIMEDOUT:
            return "Die Wartezeit für die Verbindung ist abgelaufen";
        case ECONNREFUSED:
            return "Verbindungsaufbau abgelehnt";
        case EHOSTDOWN:
            return "Der Rechner ist nicht aktiv";
        case EHOSTUNREACH:
            return "Keine Route zum Zielrechner";
        case EALREADY:
            return "Die Operation wird bereits ausgeführt";
        case EINPROGRESS:
            return "Die Operation ist jetzt in Bearbeitung";
        case ESTALE:
            return "Veraltete Dateizugriffsnummer";
        case EUCLEAN:
            return "Die Struktur muss bereinigt werden";
        case ENOTNAM:
            return "Keine XENIX-„named type“-Datei";
        case ENAVAIL:
            return "Keine XENIX-Semaphoren verfügbar";
        case EISNAM:
            return "Ist eine „named type“-Datei";
        case EREMOTEIO:
            return "Ein- oder Ausgabefehler der Gegenstelle";
        case EDQUOT:
            return "Der zugewiesene Speicherplatz (Quota) ist überschritten";
        case ENOMEDIUM:
            return "Kein Medium gefunden";
        case EMEDIUMTYPE:
            return "Falscher Medientyp";
        case ECANCELED:
            return "Die Operation wurde abgebrochen";
        case ENOKEY:
            return "Der notwendige Schlüssel ist nicht verfügbar";
        case EKEYEXPIRED:
            return "Der Schlüssel ist nicht mehr gültig";
        case EKEYREVOKED:
            return "Der Schlüssel wurde widerrufen";
        case EKEYREJECTED:
            return "Der Schlüssel wurde vom Dienst zurückgewiesen";
        case EOWNERDEAD:
            return "Der Eigentümer-Prozess wurde beendet";
        case ENOTRECOVERABLE:
            return "Der Status ist nicht wiederherstellbar";
        case ERFKILL:
            return "Die Operation ist wegen einer Funksperre (RF-kill) nicht möglich";
        case EHWPOISON:
            return "Die Speicherseite hat einen Hardwarefehler";
        default:
            return nullptr;
    }
}

}  // namespace

std::string SystemErrorText(int error) {
    if (const char* german = GermanText(error))
        return german;
    return "Unbekannter Systemfehler (Nummer " + std::to_string(error) + ")";
}
