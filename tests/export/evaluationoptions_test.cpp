// The options for the evaluation values, as the command line reads them.
#include "export/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

Arguments With(Arguments more) {
    Arguments arguments{"-n", "20", "-p", "0,5"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

}  // namespace

// Three accepted calls: a summary with every evaluation value set, JSON with the level given as a
// separate word written with a point, and a table whose level is left at its default.
TEST(EvaluationOptions, AcceptedValues) {
    const TParsedOptions summary =
        ParseExportOptions(With({"--summary", "--alpha=0,1", "--from", "3", "--to=7", "--decimals", "6"}));
    // ASSERT ends the test before options is dereferenced when parsing fails, and prints the
    // parser's message.
    ASSERT_TRUE(summary.options) << summary.error;
    const TEvaluationOptions& e = summary.options->evaluation;
    EXPECT_TRUE(e.summary);
    EXPECT_FALSE(e.json);
    // "--alpha=0,1" uses the equals form and a comma, yet compares equal to 0.1_ext, so both
    // spellings reach the same value.
    EXPECT_EQ(e.alpha, 0.1_ext);
    EXPECT_EQ(e.from, 3);
    EXPECT_EQ(e.to, 7);
    EXPECT_EQ(e.decimals, 6);

    const TParsedOptions json = ParseExportOptions(With({"--json", "--alpha", "0.01"}));
    ASSERT_TRUE(json.options) << json.error;
    EXPECT_TRUE(json.options->evaluation.json);
    EXPECT_EQ(json.options->evaluation.alpha, 0.01_ext);
    // The interval is optional: with neither --from nor --to given, from holds no value.
    EXPECT_FALSE(json.options->evaluation.from);

    const TParsedOptions table = ParseExportOptions(With({"--table", "--decimals", "12"}));
    ASSERT_TRUE(table.options) << table.error;
    EXPECT_EQ(table.options->evaluation.decimals, 12);
    // The table call gives no --alpha, so the level shows what the parser sets when none is given.
    EXPECT_EQ(table.options->evaluation.alpha, 0.05_ext) << "the default level";
}

// Each refused call must produce no options and exactly the message listed, so any change to
// wording or to the rules must be made here too.
TEST(EvaluationOptions, RefusedValuesAndCombinations) {
    struct Case {
        const char* name;
        Arguments arguments;
        std::string error;
    };
    // Shared endings of the messages state the accepted ranges: decimals from 1 to 12, and a level
    // strictly between 0 and 1.
    const std::string decimals = "erwartet ist eine ganze Zahl von 1 bis 12";
    const std::string alpha = "erwartet ist eine Zahl größer als 0 und kleiner als 1 (etwa 0,05)";
    // The cases test just past each range limit (decimals 0 and 13, level 0 and 1, bounds -1 and
    // 1001). They also cover malformed numbers, bounds given alone or in reverse order, output
    // modes that exclude each other, options valid only with some modes, repeated options and a
    // missing value.
    const Case cases[] = {
        {"no decimals",
         {"--table", "--decimals", "0"},
         "ungültige Anzahl der Nachkommastellen „0“: " + decimals},
        {"13 decimals",
         {"--table", "--decimals", "13"},
         "ungültige Anzahl der Nachkommastellen „13“: " + decimals},
        {"decimals as text",
         {"--table", "--decimals=vier"},
         "ungültige Anzahl der Nachkommastellen „vier“: " + decimals},
        {"alpha 1", {"--summary", "--alpha", "1"}, "ungültiges Signifikanzniveau „1“: " + alpha},
        {"alpha 0", {"--summary", "--alpha", "0"}, "ungültiges Signifikanzniveau „0“: " + alpha},
        {"negative alpha",
         {"--summary", "--alpha", "-0,05"},
         "ungültiges Signifikanzniveau „-0,05“: " + alpha},
        {"alpha with two separators",
         {"--json", "--alpha", "0,0,5"},
         "ungültiges Signifikanzniveau „0,0,5“: " + alpha},
        {"alpha with an exponent",
         {"--json", "--alpha", "5e-2"},
         "ungültiges Signifikanzniveau „5e-2“: " + alpha},
        {"empty interval",
         {"--summary", "--from", "5", "--to", "3"},
         "das Intervall von --from 5 bis --to 3 ist leer: --from darf nicht größer als --to sein"},
        {"from without to", {"--summary", "--from", "5"}, "zu --from fehlt --to"},
        {"to without from", {"--json", "--to", "5"}, "zu --to fehlt --from"},
        {"bound above 1000",
         {"--json", "--from", "0", "--to", "1001"},
         "ungültige Grenze „1001“ zu „--to“: erwartet ist eine ganze Zahl von 0 bis 1000"},
        {"negative bound",
         {"--json", "--from", "-1", "--to", "3"},
         "ungültige Grenze „-1“ zu „--from“: erwartet ist eine ganze Zahl von 0 bis 1000"},
        {"summary and json", {"--summary", "--json"}, "--summary und --json schließen einander aus"},
        {"json and table", {"--json", "--table"}, "--json und --table schließen einander aus"},
        {"picture and summary", {"--summary", "-o", "a.png"}, "-o und --summary schließen einander aus"},
        {"size with json", {"--json", "--size", "600x400"}, "--size gilt nur für ein Bild"},
        {"alpha with the table", {"--table", "--alpha", "0,1"}, "--alpha gilt nur mit --summary oder --json"},
        {"interval with the picture",
         {"-o", "a.png", "--from", "1", "--to", "2"},
         "--from und --to gelten nur mit --summary oder --json"},
        {"decimals with json",
         {"--json", "--decimals", "4"},
         "--decimals gilt nur mit --table oder --summary"},
        {"twice", {"--summary", "--summary"}, "die Option „--summary“ ist mehrfach angegeben"},
        {"alpha twice",
         {"--json", "--alpha", "0,1", "--alpha", "0,2"},
         "die Option „--alpha“ ist mehrfach angegeben"},
        {"alpha without value", {"--json", "--alpha"}, "zur Option „--alpha“ fehlt der Wert"},
    };
    // Each case is added to the same base call, so only the listed options differ; c.name
    // identifies the failing case.
    for (const Case& c : cases) {
        const TParsedOptions parsed = ParseExportOptions(With(c.arguments));
        EXPECT_FALSE(parsed.options.has_value()) << c.name;
        EXPECT_EQ(parsed.error, c.error) << c.name;
    }
}
