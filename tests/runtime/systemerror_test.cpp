#include "platform/runtime/systemerror.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

TEST(SystemErrorText, GermanForWhatAUserCanActOn) {
    struct Case {
        int error;
        const char* text;
    };
    const Case cases[] = {
        {ENOENT, "Datei oder Verzeichnis nicht gefunden"},
        {EACCES, "Keine Berechtigung"},
        {EPERM, "Die Operation ist nicht erlaubt"},
        {EROFS, "Das Dateisystem ist nur lesbar"},
        {ENOSPC, "Kein Speicherplatz mehr auf dem Gerät"},
        {EDQUOT, "Der zugewiesene Speicherplatz (Quota) ist überschritten"},
        {EFBIG, "Datei zu groß"},
        {EISDIR, "Ist ein Verzeichnis"},
        {ENOTDIR, "Ist kein Verzeichnis"},
        {ENAMETOOLONG, "Der Dateiname ist zu lang"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemErrorText(c.error), c.text) << std::strerror(c.error);
}

// Every number the system names has a German text of its own: none is left to the
// system's English text, and none shares the text of an unknown number. Only the GNU C
// library names its numbers (strerrorname_np); the others are checked there.
#if defined(__GLIBC__)
TEST(SystemErrorText, GermanForEveryNumberTheSystemDefines) {
    int named = 0;
    for (int error = 1; error < 4096; ++error) {
        const char* name = strerrorname_np(error);
        if (name == nullptr)
            continue;
        ++named;
        const std::string text = SystemErrorText(error);
        EXPECT_NE(text, std::strerror(error)) << name;
        EXPECT_FALSE(text.starts_with("Unbekannter")) << name;
        EXPECT_FALSE(text.empty() || text.ends_with('.')) << name;
    }
    EXPECT_GE(named, 130);
    EXPECT_EQ(SystemErrorText(EINVAL), "Das Argument ist ungültig");
    EXPECT_EQ(SystemErrorText(EAGAIN), "Die Ressource ist zur Zeit nicht verfügbar");
}
#endif

TEST(SystemErrorText, AnUnknownNumberIsNamed) {
    EXPECT_EQ(SystemErrorText(123456), "Unbekannter Systemfehler (Nummer 123456)");
    EXPECT_EQ(SystemErrorText(0), "Unbekannter Systemfehler (Nummer 0)");
}
