/*
 * Tests the export tool's command-line parser. ParseExportOptions takes the argument list and
 * returns a TParsedOptions that holds either the options or an error text, and the tests compare
 * both the accepted fields and the exact messages of refusals. Accepted is the shared helper for
 * calls that must succeed. The last tests also check the helpers ImageFormatOfFileName,
 * FileNameSuffix, QuotedArgument and ArgumentLength, which the parser's messages and format choice
 * rely on.
 */
#include "export/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// On a refusal, the EXPECT_TRUE records a failure that carries the parser's error text. value_or
// then returns default-constructed options, so the caller's checks run on defaults instead of
// reading an empty optional.
TExportOptions Accepted(const Arguments& arguments) {
    const TParsedOptions parsed = ParseExportOptions(arguments);
    EXPECT_TRUE(parsed.options.has_value()) << parsed.error;
    return parsed.options.value_or(TExportOptions{});
}

}  // namespace

// With only -n, -p and -o given, the format comes from the ".png" ending, the size falls back to
// 593x377, the table is off and no decimal separator is set.
TEST(ExportOptions, PictureWithDefaults) {
    const TExportOptions options = Accepted({"-n", "20", "-p", "0,3", "-o", "chart.png"});
    EXPECT_FALSE(options.help);
    EXPECT_EQ(options.nText, "20");
    EXPECT_EQ(options.pText, "0,3");
    EXPECT_EQ(options.output, "chart.png");
    EXPECT_EQ(options.format, TImageFormat::kPng);
    EXPECT_FALSE(options.table);
    EXPECT_EQ(options.width, 593);
    EXPECT_EQ(options.height, 377);
    EXPECT_FALSE(options.decimalSeparator.has_value());
}

TEST(ExportOptions, EveryForm) {
    // "-oChart.SVG" is the attached form; its upper-case ending still selects SVG.
    const TExportOptions options =
        Accepted({"-n20", "-p", "-0,3", "-oChart.SVG", "--size=1000x600", "--decimal-separator", "."});
    EXPECT_EQ(options.nText, "20");
    EXPECT_EQ(options.pText, "-0,3");  // a value that looks like an option is still the value
    EXPECT_EQ(options.format, TImageFormat::kSvg);
    // "--size=1000x600" splits at the x into the width 1000 and the height 600.
    EXPECT_EQ(options.width, 1000);
    EXPECT_EQ(options.height, 600);
    EXPECT_EQ(options.decimalSeparator, '.');

    // The texts of n and p stay exactly as given: they are read like typed texts.
    const TExportOptions table = Accepted({"--table", "-n", " 10", "-p", "0,5 ", "--decimal-separator=,"});
    EXPECT_TRUE(table.table);
    EXPECT_EQ(table.nText, " 10");
    EXPECT_EQ(table.pText, "0,5 ");
    EXPECT_EQ(table.decimalSeparator, ',');

    // An upper-case X also splits the size, and 10000, the top of the range, is accepted.
    const TExportOptions sizes = Accepted({"-n", "3", "-p", "0,5", "-o", "a.png", "--size", "100X10000"});
    EXPECT_EQ(sizes.width, 100);
    EXPECT_EQ(sizes.height, 10000);
}

// A help request wins even when other options come before it or an unknown option follows it, as
// the "--nonsense" after "-h" shows.
TEST(ExportOptions, HelpInAnOptionsPlace) {
    EXPECT_TRUE(Accepted({"--help"}).help);
    EXPECT_TRUE(Accepted({"-n", "10", "-h", "--nonsense"}).help);
}

// The next argument is an option's value unless it is an option itself: "-" and a letter,
// or "--". A lone "-" and negative numbers stay values, refused later for their range.
TEST(ExportOptions, ValuesThatBeginWithADash) {
    // "-5" is a dash followed by a digit, not a letter, so it is taken as the value of -n.
    EXPECT_EQ(Accepted({"-n", "-5", "-p", "1", "--table"}).nText, "-5");
    // "-$A" becomes n's value, and "-,5" becomes p's value.
    EXPECT_EQ(Accepted({"-n", "-$A", "-p", "-,5", "--table"}).pText, "-,5");
    // A lone "-" after -o names standard output, which is why this call also needs --format.
    EXPECT_EQ(Accepted({"-n", "10", "-p", "-.5", "-o", "-", "--format", "png"}).output, "-");
    // The attached form is the way to give a file name that starts with "-": "-o-x.png" yields
    // "-x.png".
    EXPECT_EQ(Accepted({"-n", "10", "-p", "1", "-o-x.png"}).output, "-x.png");
    struct Case {
        Arguments arguments;
        std::string error;
    };
    // "-p" and "-h" after "-n" are options, so -n has no value. For a separate "-x.png" the
    // message points to the attached form or a "./" prefix. "--from -1" passes as a value and is
    // then refused by the range 0 to 1000.
    const Case cases[] = {
        {{"-n", "-p", "0,5", "--table"}, "zur Option „-n“ fehlt der Wert"},
        {{"-n", "-h", "-p", "1", "--table"}, "zur Option „-n“ fehlt der Wert"},
        {{"-n", "10", "-p", "--table"}, "zur Option „-p“ fehlt der Wert"},
        {{"-n", "10", "-p", "1", "--size", "--table"}, "zur Option „--size“ fehlt der Wert"},
        {{"-n", "10", "-p", "1", "--format", "-o", "a.png"}, "zur Option „--format“ fehlt der Wert"},
        {{"-n", "10", "-p", "1", "-o", "-x.png"},
         "zur Option „-o“ fehlt der Wert; ein Dateiname, der mit „-“ beginnt, wird angehängt („-o-x.png“) "
         "oder mit „./“ davor geschrieben"},
        {{"--summary", "--from", "-1", "--to", "3"},
         "ungültige Grenze „-1“ zu „--from“: erwartet ist eine ganze Zahl von 0 bis 1000"},
    };
    for (const Case& c : cases) {
        const TParsedOptions parsed = ParseExportOptions(c.arguments);
        // The expected error is streamed with the check so that a failure shows which case broke.
        EXPECT_FALSE(parsed.options.has_value()) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(ExportOptions, RefusedCommandLines) {
    struct Case {
        Arguments arguments;
        std::string error;
    };
    // Only the first unmet requirement is reported: an empty call names the missing n, not p. The
    // duplicate -n is reported before the missing p, so repeats are caught while the arguments are
    // read. For "--sizes=1x1" the name before "=" is what counts as unknown.
    const Case cases[] = {
        {{}, "n fehlt (-n N)"},
        {{"-p", "0,5", "-o", "a.png"}, "n fehlt (-n N)"},
        {{"-n", "10", "-o", "a.png"}, "p fehlt (-p P)"},
        {{"-n", "10", "-p", "0,5"}, "die Ausgabe fehlt (-o DATEI, --table, --summary oder --json)"},
        {{"-n", "10", "-p", "0,5", "-o", "a.png", "--table"}, "-o und --table schließen einander aus"},
        {{"-n", "10", "-p", "0,5", "--table", "--size", "600x400"},
         "--size gilt nur für ein Bild, nicht mit --table"},
        {{"-n", "10", "-p", "0,5", "-o", "a.jpg"},
         "die Bilddatei „a.jpg“ muss auf .png, .svg oder .pdf enden"},
        {{"-n", "10", "-p", "0,5", "-o", ".png"}, "die Bilddatei „.png“ muss auf .png, .svg oder .pdf enden"},
        {{"-n"}, "zur Option „-n“ fehlt der Wert"},
        {{"-n", "1", "-p", "0,5", "--size"}, "zur Option „--size“ fehlt der Wert"},
        {{"-n", "1", "-n", "2"}, "die Option „-n“ ist mehrfach angegeben"},
        {{"--table", "--table"}, "die Option „--table“ ist mehrfach angegeben"},
        {{"-x"}, "unbekannte Option „-x“"},
        {{"--sizes=1x1"}, "unbekannte Option „--sizes“"},
        {{"chart.png"}, "unerwartetes Argument „chart.png“"},
    };
    for (const Case& c : cases) {
        const TParsedOptions parsed = ParseExportOptions(c.arguments);
        EXPECT_FALSE(parsed.options.has_value()) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(ExportOptions, RefusedSizesAndSeparators) {
    // Each side must lie between 100 and 10000. A sign, a leading blank, a missing side, a third
    // part or an empty text is refused. "593x0377000" has a height of 377000, which is out of
    // range. The error starts with the size text as given.
    for (const char* size : {"99x377", "593x99", "10001x377", "593x", "x377", "593*377", "+593x377",
                             "593x377x1", " 593x377", "593x0377000", ""}) {
        const TParsedOptions parsed =
            ParseExportOptions({"-n", "10", "-p", "0,5", "-o", "a.png", "--size", size});
        EXPECT_FALSE(parsed.options.has_value()) << size;
        EXPECT_TRUE(parsed.error.starts_with("ungültige Größe „" + std::string(size) + "“")) << parsed.error;
    }
    // The quotation mark would open a quoted field in the CSV of --table.
    for (const char* separator : {"", ",,", "5", "+", "-", "e", "E", " ", "\t", "\xC2\xB7", "\""}) {
        // The refused separators are the empty text, two characters, a digit, a sign, an exponent
        // letter, whitespace, the two-byte UTF-8 character and the quotation mark. Only "," and
        // "." are accepted elsewhere in these tests.
        const TParsedOptions parsed =
            ParseExportOptions({"--table", "-n", "10", "-p", "0", "--decimal-separator", separator});
        EXPECT_FALSE(parsed.options.has_value()) << separator;
        EXPECT_TRUE(parsed.error.starts_with("ungültiges Dezimaltrennzeichen")) << parsed.error;
    }
}

// Leading zeros do not count against a range.
TEST(ExportOptions, LeadingZeros) {
    // "0000600x000400" reads as 600 by 400.
    const TExportOptions picture =
        Accepted({"-n", "10", "-p", "0,5", "-o", "a.png", "--size", "0000600x000400"});
    EXPECT_EQ(picture.width, 600);
    EXPECT_EQ(picture.height, 400);
    // A 22-digit "--to" still parses as 3, so leading zeros neither overflow nor get refused for
    // their length.
    const TExportOptions summary = Accepted(
        {"-n", "10", "-p", "0,5", "--summary", "--from", "0000001", "--to", "0000000000000000000003"});
    EXPECT_EQ(summary.evaluation.from, 1);
    EXPECT_EQ(summary.evaluation.to, 3);
    // 12 is the largest accepted number of decimals (the range is 1 to 12).
    EXPECT_EQ(Accepted({"-n", "10", "-p", "0,5", "--table", "--decimals", "000012"}).evaluation.decimals, 12);
    // With the zeros removed, these are 10001 (above 10000) and 99 (below 100), so both are
    // refused.
    for (const Arguments& refused :
         {Arguments{"--size", "0010001x400"}, Arguments{"--size", "600x0000000000099"}}) {
        Arguments arguments{"-n", "10", "-p", "0,5", "-o", "a.png"};
        arguments.insert(arguments.end(), refused.begin(), refused.end());
        const TParsedOptions parsed = ParseExportOptions(arguments);
        EXPECT_TRUE(parsed.error.starts_with("ungültige Größe")) << parsed.error;
    }
    // 1001 is above the bound of 1000, and the message repeats the text with its zeros, as given.
    const TParsedOptions bound = ParseExportOptions(
        {"-n", "10", "-p", "0,5", "--summary", "--from", "0", "--to", "00000000000000001001"});
    EXPECT_EQ(
        bound.error,
        "ungültige Grenze „00000000000000001001“ zu „--to“: erwartet ist eine ganze Zahl von 0 bis 1000");
}

// A long argument is repeated cut after 40 characters, never inside a character.
TEST(ExportOptions, LongArgumentsAreCut) {
    // Exactly 40 characters are quoted whole; a 41st character cuts the text to the first 40 plus
    // an ellipsis.
    const std::string forty(40, 'x');
    EXPECT_EQ(QuotedArgument(forty), "„" + forty + "“");
    EXPECT_EQ(QuotedArgument(forty + "y"), "„" + forty + "…“");
    // Each "ä" takes two bytes in UTF-8, so 50 of them are 100 bytes. The cut keeps 40 characters,
    // which is substr(0, 80), while ArgumentLength counts 50 characters.
    std::string umlauts;
    for (int i = 0; i < 50; ++i)
        umlauts += "ä";
    EXPECT_EQ(QuotedArgument(umlauts), "„" + umlauts.substr(0, 80) + "…“");
    EXPECT_EQ(ArgumentLength(umlauts), 50u);

    // In the cut texts the leading "--" and the leading "1" count toward the 40 characters: 2 + 38
    // and 1 + 39.
    const std::string digits(5000, '7');
    struct Case {
        Arguments arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--" + digits}, "unbekannte Option „--" + std::string(38, '7') + "…“"},
        {{digits}, "unerwartetes Argument „" + std::string(40, '7') + "…“"},
        {{"-n", "10", "-p", "1", "-o", "a.png", "--size", digits},
         "ungültige Größe „" + std::string(40, '7') +
             "…“: erwartet ist BREITExHOEHE, jede von 100 bis 10000 Pixel"},
        {{"-n", "10", "-p", "1", "--table", "--decimals", "1" + digits},
         "ungültige Anzahl der Nachkommastellen „1" + std::string(39, '7') +
             "…“: erwartet ist eine ganze Zahl von 1 bis 12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseExportOptions(c.arguments).error, c.error);
}

// The format is read case-insensitively from the ending after the last dot. A name that is only
// ".png" has nothing before the dot and gives nullopt, and "apng" has no dot at all. In
// "dir.svg/A.PnG" only the final ending counts.
TEST(ImageFormat, ByTheFileNamesEnding) {
    EXPECT_EQ(ImageFormatOfFileName("a.png"), TImageFormat::kPng);
    EXPECT_EQ(ImageFormatOfFileName("dir.svg/A.PnG"), TImageFormat::kPng);
    EXPECT_EQ(ImageFormatOfFileName("a.SVG"), TImageFormat::kSvg);
    EXPECT_EQ(ImageFormatOfFileName("a.svgz"), std::nullopt);
    EXPECT_EQ(ImageFormatOfFileName("apng"), std::nullopt);
    EXPECT_EQ(ImageFormatOfFileName(".png"), std::nullopt);
    EXPECT_EQ(ImageFormatOfFileName(""), std::nullopt);
}

// --format names the format: needed for standard output, and with a file name it wins over
// the name's ending, which stays as given.
TEST(ExportOptions, FormatAndStandardOutput) {
    // With --format given, the output text stays as written, even when it has a different ending
    // or none.
    struct Case {
        Arguments arguments;
        std::string output;
        TImageFormat format;
    };
    const Case cases[] = {
        {{"-n", "10", "-p", "0,5", "-o", "-", "--format", "svg"}, "-", TImageFormat::kSvg},
        {{"-n", "10", "-p", "0,5", "-o-", "--format=png"}, "-", TImageFormat::kPng},
        {{"-n", "10", "-p", "0,5", "--format", "svg", "-o", "chart.png"}, "chart.png", TImageFormat::kSvg},
        {{"-n", "10", "-p", "0,5", "--format", "png", "-o", "chart"}, "chart", TImageFormat::kPng},
        {{"-n", "10", "-p", "0,5", "-o", "-", "--format", "pdf"}, "-", TImageFormat::kPdf},
        {{"-n", "10", "-p", "0,5", "--format=pdf", "-o", "chart.svg"}, "chart.svg", TImageFormat::kPdf},
    };
    for (const Case& c : cases) {
        const TExportOptions options = Accepted(c.arguments);
        EXPECT_EQ(options.output, c.output);
        EXPECT_EQ(options.format, c.format) << c.output;
    }
    // --version, like --help, is honoured even with an unknown option after it.
    EXPECT_TRUE(Accepted({"--version", "--nonsense"}).version);
}

// Flags refuse any "=value", even the empty one in "--version=". The repeated --format is reported
// before the missing n.
TEST(ExportOptions, RefusedFormatsAndFlagsWithValues) {
    struct Case {
        Arguments arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"-n", "10", "-p", "0,5", "-o", "-"},
         "für die Standardausgabe (-o -) fehlt das Format (--format png, svg oder pdf)"},
        {{"-n", "10", "-p", "0,5", "-o", "-", "--format", "PDFX"},
         "unbekanntes Bildformat „PDFX“: erwartet ist „png“, „svg“ oder „pdf“"},
        {{"-n", "10", "-p", "0,5", "--table", "--format", "png"},
         "--format gilt nur für ein Bild, nicht mit --table"},
        {{"-n", "10", "-p", "0,5", "--table=yes"}, "die Option „--table“ nimmt keinen Wert"},
        {{"--help=1"}, "die Option „--help“ nimmt keinen Wert"},
        {{"-n", "10", "-p", "0,5", "--summary=1"}, "die Option „--summary“ nimmt keinen Wert"},
        {{"-n", "10", "-p", "0,5", "--json=yes"}, "die Option „--json“ nimmt keinen Wert"},
        {{"--version="}, "die Option „--version“ nimmt keinen Wert"},
        {{"--format", "png", "--format", "svg"}, "die Option „--format“ ist mehrfach angegeben"},
    };
    for (const Case& c : cases) {
        const TParsedOptions parsed = ParseExportOptions(c.arguments);
        EXPECT_FALSE(parsed.options.has_value()) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

// The upper-case ".PDF" selects PDF, and the scale defaults to 1 when --scale is absent.
TEST(ExportOptions, PdfAndScale) {
    EXPECT_EQ(Accepted({"-n", "10", "-p", "0,5", "-o", "chart.PDF"}).format, TImageFormat::kPdf);
    EXPECT_EQ(Accepted({"-n", "10", "-p", "0,5", "-o", "a.png"}).scale, 1);
    struct Case {
        const char* text;
        double scale;
    };
    // Both "." and "," are accepted in a scale without any --decimal-separator, and so are leading
    // zeros. "7.999…" becomes the double 8 and is accepted, since its digits stay below 8.
    for (const Case& c : {Case{"1", 1}, Case{"8", 8}, Case{"2", 2}, Case{"3.125", 3.125},
                          Case{"3,125", 3.125}, Case{"1.5", 1.5}, Case{"08", 8},
                          // Length alone is no reason to refuse a scale in range.
                          Case{"8.00000000000", 8}, Case{"0000001,5000000000000000000000", 1.5},
                          Case{"7.99999999999999999999", 8}}) {
        EXPECT_EQ(Accepted({"-n", "10", "-p", "0,5", "-o", "a.png", "--scale", c.text}).scale, c.scale)
            << c.text;
        EXPECT_EQ(Accepted({"-n", "10", "-p", "0,5", "-o", "a.png", std::string("--scale=") + c.text}).scale,
                  c.scale)
            << c.text;
    }
    // The largest image: 10000 pixels on the longer side.
    EXPECT_EQ(Accepted({"-n", "10", "-p", "0,5", "-o", "a.png", "--size", "1250x400", "--scale", "8"}).scale,
              8);
}

// Refused forms include a sign, a leading or trailing dot, two separators, an exponent, words, inf
// and nan, and a leading blank. The long texts round to 8 and 1 as doubles but still lie outside
// the range.
TEST(ExportOptions, RefusedScales) {
    // Above 8 or below 1, however close: decided on the digits, not on a rounded value.
    for (const char* scale : {"0.5",
                              "0",
                              "8.001",
                              "9",
                              "-2",
                              "+2",
                              "2.",
                              ".5",
                              "1..5",
                              "1,5,0",
                              "2e0",
                              "",
                              "zwei",
                              "inf",
                              "nan",
                              " 2",
                              "8.0000000000000000001",
                              "0.99999999999999999999",
                              "00000000000000000009",
                              "18"}) {
        const TParsedOptions parsed =
            ParseExportOptions({"-n", "10", "-p", "0,5", "-o", "a.png", "--scale", scale});
        EXPECT_FALSE(parsed.options.has_value()) << scale;
        EXPECT_EQ(parsed.error, "ungültiger Maßstab „" + std::string(scale) +
                                    "“: erwartet ist eine Zahl von 1 bis 8 (etwa 2 oder 3,125)");
    }
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // --scale is refused for SVG and PDF. 1251 × 8 = 10008 is above 10000, while 1250 × 8 = 10000
    // is accepted in PdfAndScale.
    const Case cases[] = {
        {{"-n", "10", "-p", "0,5", "-o", "a.svg", "--scale", "2"},
         "--scale gilt nur für ein PNG-Bild; SVG und PDF sind in jeder Größe scharf"},
        {{"-n", "10", "-p", "0,5", "-o", "a.pdf", "--scale", "2"},
         "--scale gilt nur für ein PNG-Bild; SVG und PDF sind in jeder Größe scharf"},
        {{"-n", "10", "-p", "0,5", "--table", "--scale", "2"},
         "--scale gilt nur für ein Bild, nicht mit --table"},
        {{"-n", "10", "-p", "0,5", "-o", "a.png", "--scale", "2", "--scale", "2"},
         "die Option „--scale“ ist mehrfach angegeben"},
        {{"-n", "10", "-p", "0,5", "-o", "a.png", "--size", "1251x400", "--scale", "8"},
         "das Bild wäre größer als 10000 Pixel auf einer Seite: --size mal --scale"},
    };
    for (const Case& c : cases) {
        const TParsedOptions parsed = ParseExportOptions(c.arguments);
        EXPECT_FALSE(parsed.options.has_value()) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

// FileNameSuffix maps each of the three formats back to its lower-case ending. A directory named
// "dir.pdf" does not affect the result, because only the final ending counts.
TEST(ImageFormat, PdfByItsEnding) {
    EXPECT_EQ(ImageFormatOfFileName("a.pdf"), TImageFormat::kPdf);
    EXPECT_EQ(ImageFormatOfFileName("dir.pdf/a.Pdf"), TImageFormat::kPdf);
    EXPECT_EQ(ImageFormatOfFileName(".pdf"), std::nullopt);
    EXPECT_EQ(FileNameSuffix(TImageFormat::kPdf), ".pdf");
    EXPECT_EQ(FileNameSuffix(TImageFormat::kSvg), ".svg");
    EXPECT_EQ(FileNameSuffix(TImageFormat::kPng), ".png");
}
