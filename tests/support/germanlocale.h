#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <locale.h>
#include <unistd.h>

// The German locale of the C library, de_DE.UTF-8, for a process that a test starts: where
// the system has none installed, one of the tests' own, compiled by localedef into
// folder/de_DE.UTF-8 (once: later tests find it there), to be given to the process as
// LOCPATH. Its decimal point is the comma, which the C library takes up for every process
// that calls setlocale(LC_ALL, ""), as Qt does.
struct TGermanLocale {
    std::string name = "de_DE.UTF-8";
    std::string locpath;  // empty where the system's own locale serves
};

// Nothing where the system has none and localedef could not make one.
inline std::optional<TGermanLocale> GermanCLocale(const std::string& folder) {
    if (locale_t installed = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", locale_t{})) {
        freelocale(installed);
        return TGermanLocale{};
    }
    namespace fs = std::filesystem;
    const fs::path made = fs::path(folder) / "de_DE.UTF-8";
    std::error_code ignored;
    if (!fs::exists(made / "LC_NUMERIC", ignored)) {
        // Compiled beside it and renamed, so that a test running at the same time never
        // finds half a locale; whoever renames first wins.
        fs::create_directories(folder, ignored);
        const fs::path beside = fs::path(folder) / ("de_DE.UTF-8." + std::to_string(getpid()));
        const std::string command = "localedef -i de_DE -f UTF-8 '" + beside.string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return std::nullopt;
        fs::rename(beside, made, ignored);
        fs::remove_all(beside, ignored);
        if (!fs::exists(made / "LC_NUMERIC", ignored))
            return std::nullopt;
    }
    return TGermanLocale{"de_DE.UTF-8", folder};
}
