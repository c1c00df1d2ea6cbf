#include "export/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

TExportOptions Accepted(const Arguments& arguments) {
    const TParsedOptions parsed = ParseExportOptions(arguments);
    EXPECT_TRUE(parsed.options.has_value()) << parsed.error;
    return parsed.options.value_or(TExportOptions{});
}

}  // namespace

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
    const TExportOptions options =
        Accepted({"-n20", "-p", "-0,3", "-oChart.SVG", "--size=1000x600", "--decimal-separator", "."});
    EXPECT_EQ(options.nText, "20");
    EXPECT_EQ(options.pText, "-0,3");  // a value that looks like an option is still the value
    EXPECT_EQ(options.format, TImageFormat::kSvg);
    EXPECT_EQ(options.width, 1000);
    EXPECT_EQ(options.height, 600);
    EXPECT_EQ(options.decimalSeparator, '.');

    // The texts of n and p stay exactly as given: they are read like typed texts.
    const TExportOptions table = Accepted({"--table", "-n", " 10", "-p", "0,5 ", "--decimal-separator=,"});
    EXPECT_TRUE(table.table);
    EXPECT_EQ(table.nText, " 10");
    EXPECT_EQ(table.pText, "0,5 ");
    EXPECT_EQ(table.decimalSeparator, ',');

    const TExportOptions sizes = Accepted({"-n", "3", "-p", "0,5", "-o", "a.png", "--size", "100X10000"});
    EXPECT_EQ(sizes.width, 100);
    EXPECT_EQ(sizes.height, 10000);
}

TEST(ExportOptions, HelpInAnOptionsPlace) {
    EXPECT_TRUE(Accepted({"--help"}).help);
    EXPECT_TRUE(Accepted({"-n", "10", "-h", "--nonsense"}).help);
    // As a value, "-h" is the value.
    EXPECT_EQ(Accepted({"-n", "-h", "-p", "1", "--table"}).nText, "-h");
}

TEST(ExportOptions, RefusedCommandLines) {
    struct Case {
        Arguments arguments;
        std::string error;
    };
    const Case cases[] = {
        {{}, "n fehlt (-n N)"},
        {{"-p", "0,5", "-o", "a.png"}, "n fehlt (-n N)"},
        {{"-n", "10", "-o", "a.png"}, "p fehlt (-p P)"},
        {{"-n", "10", "-p", "0,5"}, "die Ausgabe fehlt (-o DATEI oder --table)"},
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
    for (const char* size : {"99x377", "593x99", "10001x377", "593x", "x377", "593*377", "+593x377",
                             "593x377x1", " 593x377", "593x0377000", ""}) {
        const TParsedOptions parsed =
            ParseExportOptions({"-n", "10", "-p", "0,5", "-o", "a.png", "--size", size});
        EXPECT_FALSE(parsed.options.has_value()) << size;
        EXPECT_TRUE(parsed.error.starts_with("ungültige Größe „" + std::string(size) + "“")) << parsed.error;
    }
    for (const char* separator : {"", ",,", "5", "+", "-", "e", "E", " ", "\t", "\xC2\xB7"}) {
        const TParsedOptions parsed =
            ParseExportOptions({"--table", "-n", "10", "-p", "0", "--decimal-separator", separator});
        EXPECT_FALSE(parsed.options.has_value()) << separator;
        EXPECT_TRUE(parsed.error.starts_with("ungültiges Dezimaltrennzeichen")) << parsed.error;
    }
}

TEST(ImageFormat, ByTheFileNamesEnding) {
    EXPECT_EQ(ImageFormatOfFileName("a.png"), TImageFormat::kPng);
    EXPECT_EQ(ImageFormatOfFileName("dir.svg/A.PnG"), TImageFormat::kPng);
    EXPECT_EQ(ImageFormatOfFileName("a.SVG"), TImageFormat::kSvg);
    EXPECT_EQ(ImageFormatOfFileName("a.svgz"), std::nullopt);
    EXPECT_EQ(ImageFormatOfFileName("apng"), std::nullopt);
    EXPECT_EQ(ImageFormatOfFileName(".png"), std::nullopt);
    EXPECT_EQ(ImageFormatOfFileName(""), std::nullopt);
}
