// The tape as CSV: each line's kind, operator and number, and RFC 4180 quoting.

#include "engine/TapeCsv.h"

#include <gtest/gtest.h>

#include <vector>

namespace quantrel {
namespace {

/// The one row of `line` without the header.
std::string row(const TapeCsvLine& line, const NumberLocale& loc = NumberLocale::CommaPoint(),
                const TapeBrackets& brackets = {}) {
    // A one-element span over line makes TapeCsv write exactly one data row after its header, with
    // brackets and locale passed through unchanged.
    const std::string csv = TapeCsv(std::span(&line, 1), brackets, loc);
    const std::string header = "kind,operator,number,text\r\n";
    EXPECT_TRUE(csv.starts_with(header));
    EXPECT_TRUE(csv.ends_with("\r\n"));
    // Cuts off the header at the front and the final CR LF, two characters, at the back, so only
    // the row's own fields remain.
    return csv.substr(header.size(), csv.size() - header.size() - 2);
}

// Each case passes std::nullopt as the kind, so the kind comes from the text alone. The number
// column loses thousands separators and currency signs, reads hex as decimal (x1C gives 28),
// writes exponents out (1.23E+3 gives 1230), takes the value after ' = ' in an expansion, and
// stays empty where a line has no number. Text starting with =, +, - or @ gains a leading
// apostrophe, and text with a comma or quote is quoted with its inner quotes doubled.
TEST(TapeCsv, EachLineGivesItsKindOperatorAndPlainNumber) {
    // Lines as the tape prints them, their kind told from their shape.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"  2", "operand,,2,  2"},
        {"+ 1,234.50", "operand,+,1234.5,\"'+ 1,234.50\""},
        {"- $1,000.25", "operand,-,1000.25,\"'- $1,000.25\""},
        {"Mod 3", "operand,Mod,3,Mod 3"},
        {"^ 1/ 3", "operand,^,3,^ 1/ 3"},
        {"+ 10%", "operand,+,10,'+ 10%"},
        {"  Sqrt(9)", "operand,,9,  Sqrt(9)"},
        {"+ x1C", "operand,+,28,'+ x1C"},
        {"= -3", "total,=,-3,'= -3"},
        {"= 1.23E+3", "total,=,1230,'= 1.23E+3"},
        {"= 2.5E+30", "total,=,2.5E30,'= 2.5E+30"},
        {"{= 3}", "sub-total,=,3,{= 3}"},
        {"[Sqrt(9) = 3]", "expanded,,3,[Sqrt(9) = 3]"},
        {"[Sin(5\u00B0)", "expanded,,,[Sin(5\u00B0)"},
        {" = 0.087155742747658]", "expanded,,0.087155742747658, = 0.087155742747658]"},
        {"------------", "separator,,,'------------"},
        {"Cannot Divide by Zero", "note,,,Cannot Divide by Zero"},
        {"Lunch, 3 people", "note,,,\"Lunch, 3 people\""},
        {"Say \"hi\"", "note,,,\"Say \"\"hi\"\"\""},
        {"=WEBSERVICE(\"x\")", "total,=,,\"'=WEBSERVICE(\"\"x\"\")\""},
        {"@SUM(1)", "note,,,'@SUM(1)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(row({c.text, std::nullopt}), c.expected) << c.text;
}

// A given kind wins over the text's shape: the Note line '= 14' gets no operator or number, though
// its text still gets the apostrophe. Under PointComma, '1.234,50 €' reads as 1234.5, with the
// point grouping thousands and the comma marking decimals.
TEST(TapeCsv, AKnownKindHoldsAndTheLocaleReadsTheNumbers) {
    EXPECT_EQ(row({"Cannot Divide by Zero", TapeLineKind::Error}), "error,,,Cannot Divide by Zero");
    EXPECT_EQ(row({"= 14", TapeLineKind::Note}), "note,,,'= 14")
        << "a note that looks like a total";
    EXPECT_EQ(row({"+ 1.234,50 \u20AC", std::nullopt}, NumberLocale::PointComma()),
              "operand,+,1234.5,\"'+ 1.234,50 \u20AC\"");
    // Sub-totals and expanded lines in other brackets, or none.
    const TapeBrackets angles{"<", ">", "(", ")"};
    EXPECT_EQ(row({"<= 3>", std::nullopt}, NumberLocale::CommaPoint(), angles),
              "sub-total,=,3,<= 3>");
    EXPECT_EQ(row({"(Sqr(2) = 4)", std::nullopt}, NumberLocale::CommaPoint(), angles),
              "expanded,,4,(Sqr(2) = 4)");
    EXPECT_EQ(row({"= 3", std::nullopt}, NumberLocale::CommaPoint(), TapeBrackets{"", "", "", ""}),
              "total,=,3,'= 3")
        << "a sub-total without brackets reads as a total";
}

} // namespace
} // namespace quantrel
