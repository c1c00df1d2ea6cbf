#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/cumulativetables.h"
#include "export/boardoptions.h"
#include "export/evaluationoptions.h"
#include "output/imageformat.h"

// The command line of stabplot-export.

struct TExportOptions {
    bool help = false;
    bool version = false;
    std::string nText;  // the texts of n and p exactly as given, read later like typed texts
    std::string pText;
    bool table = false;                        // the table as CSV on standard output instead of a picture
    std::string output;                        // the picture's file, without --table; "-": standard output
    TImageFormat format = TImageFormat::kPng;  // from --format, else from the output's ending
    std::int32_t width = 593;
    std::int32_t height = 377;
    double scale = 1;                            // a PNG's pixels per pixel of the chart
    std::optional<char> decimalSeparator;        // nothing: the system's
    TEvaluationOptions evaluation;               // --summary, --json and what they print
    bool worksheet = false;                      // the worksheet of B(n; p) as PDF to -o
    bool blankColumns = false;                   // its table's probabilities left to be filled in
    bool tables = false;                         // the tables of F(k) as PDF to -o, without -n and -p
    std::string tablesNText = kStandardTableNs;  // their n, read later (ReadTableNs)
    std::string extraPText;                      // their added p, read later (ReadTablePs)
    TBoardOptions board;                         // a classroom view instead of the window's chart
    std::optional<std::int64_t> simulate;        // --simulate M: M simulated runs of B(n; p)
    std::optional<std::uint64_t> seed;           // --seed S: their seed; without it one is picked
};

inline constexpr std::int32_t kMinImageExtent = 100;  // the chart's plot needs w − 100 ≥ 0
inline constexpr std::int32_t kMaxImageExtent = 10000;
// The most pixels on either side of a PNG, the size times the scale.
inline constexpr std::int32_t kMaxScaledExtent = 10000;

struct TParsedOptions {
    std::optional<TExportOptions> options;
    std::string error;  // German, without the program's name, where options is empty
};

// Reads the arguments after the program's name. Options: -n N, -p P, -o FILE (each value
// also attached, "-n20"; "-o -" for standard output), --size WxH, --scale F,
// --format png|svg|pdf, --decimal-separator C, --table, --summary, --json, --decimals D,
// --alpha A, --from A, --to B, --worksheet, --blank-columns, --tables, --tables-n LIST,
// --extra-p LIST, --view V, --theme T, --normal-curve, --mark A-B (twice at most),
// --compare N:P (twice at most), --value-axis W, --simulate M, --seed S, -h and --help, --version (long
// options' values also after
// "="; a flag given a value that way is refused). A value that begins like an option ("-"
// and a letter, or "--") must be attached; the next argument of that kind is no value.
// -h or --help in an option's place asks for the help alone, --version for the version
// alone, whatever follows. Every argument a message repeats is cut (QuotedArgument).
TParsedOptions ParseExportOptions(const std::vector<std::string>& arguments);

// The file name that stands for standard output.
inline constexpr char kStandardOutputName[] = "-";

// The text of --help, in German.
std::string ExportHelpText();
