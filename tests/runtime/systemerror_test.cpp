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

// Any other error keeps the system's own words rather than none.
TEST(SystemErrorText, TheSystemsTextForTheRest) {
    EXPECT_EQ(SystemErrorText(ECONNREFUSED), std::strerror(ECONNREFUSED));
    EXPECT_FALSE(SystemErrorText(123456).empty());
}
