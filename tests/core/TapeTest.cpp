// Tape numbers and tape lines: what each calculation writes, with its TapeAttr.

#include "EngineHarness.h"
#include "support/ExtendedMatch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quantrel::test {
namespace {

// One FormatTapeNumber input and the text it must give under each locale. mode, base and trigUnits
// are plain ints that the loop casts to the engine's enums, and mode 5 gives the unknown-format
// text.
struct FormatCase {
    TOperCode code;
    Extended value;
    int mode;
    int digits;
    int base;
    int trigUnits;
    const char* commaPoint; // thousands ",", decimals "."
    const char* pointComma; // thousands ".", decimals ","
};

TEST(TapeNumbers, FormatTapeNumberInBothLocales) {
    // 100/3 is 33.333..., shown with fifteen significant digits in mode 1 and as 33.33 in mode 4
    // with two digits.
    const Extended third = 100.0L / 3;
    const FormatCase cases[] = {
        {qeNone, 1, 1, 4, 10, 1, "1", "1"},
        {qeNone, -1, 1, 4, 10, 1, "-1", "-1"},
        {qeNone, 0.5L, 1, 4, 10, 1, "0.5", "0,5"},
        {qeNone, 1.5L, 1, 4, 10, 1, "1.5", "1,5"},
        {qeNone, -1234567.891L, 1, 4, 10, 1, "-1,234,567.891", "-1.234.567,891"},
        {qeNone, 1.23456789012345L, 1, 4, 10, 1, "1.23456789012", "1,23456789012"},
        {qeNone, 12345678.00000001L, 1, 4, 10, 1, "12,345,678", "12.345.678"},
        {qeNone, 99999999999999, 1, 4, 10, 1, "99999999999999", "99999999999999"},
        {qeNone, 123456789012345.6L, 1, 4, 10, 1, "1.2345678901235E14", "1,2345678901235E14"},
        {qeNone, 0.0001L, 1, 4, 10, 1, "0.0001", "0,0001"},
        {qeNone, 0.00001L, 1, 4, 10, 1, "1E-5", "1E-5"},
        {qeNone, 12345, 2, 4, 10, 1, "1.2345E+4", "1,2345E+4"},
        {qeNone, 12345, 2, 0, 10, 1, "1.2E+4", "1,2E+4"},
        {qeNone, 0, 2, 4, 10, 1, "0.0000E+0", "0,0000E+0"},
        {qeNone, 0.000123L, 2, 4, 10, 1, "1.2300E-4", "1,2300E-4"},
        {qeNone, 1234.5L, 3, 4, 10, 1, "$1,234.50", "1.234,50 €"},
        {qeNone, -1234.5L, 3, 4, 10, 1, "-$1,234.50", "-1.234,50 €"},
        {qeNone, 1234.5L, 4, 2, 10, 1, "1,234.50", "1.234,50"},
        {qeNone, 1234.5L, 4, 0, 10, 1, "1,235", "1.235"},
        {qeNone, 255, 1, 4, 16, 1, "xFF", "xFF"},
        {qeNone, -255.9L, 1, 4, 16, 1, "-xFF", "-xFF"},
        {qeNone, 0, 3, 4, 16, 1, "x0", "x0"},
        {qeNone, 9223372036854775808.0L, 1, 4, 16, 1, "Too Large to Show as Hex",
         "Too Large to Show as Hex"},
        {qeSin, 30, 1, 4, 16, 1, "30°", "30°"},
        {qeSin, 30, 1, 4, 10, 2, "30rd", "30rd"},
        {qeAngle, third, 1, 4, 10, 3, "33.3333333333333gr", "33,3333333333333gr"},
        {qeAngle, third, 4, 2, 10, 3, "33.33gr", "33,33gr"},
        {qeTan, 1234.5L, 2, 4, 10, 1, "1234.5°", "1234,5°"},
        {qeNone, 7, 5, 4, 10, 1, "Unknown Tape Format!", "Unknown Tape Format!"},
        {qeNone, 7, 0, 4, 16, 1, "x7", "x7"},
    };
    // Each locale runs the whole table on one engine. Every case sets each format setting itself,
    // so no case depends on the one before it.
    for (const bool pointComma : {false, true}) {
        TQuantrelEval e;
        e.SetLocale(pointComma ? NumberLocale::PointComma() : NumberLocale::CommaPoint());
        for (const FormatCase& c : cases) {
            e.SetTapeFormatMode(static_cast<TapeFormat>(c.mode));
            e.SetDigits(c.digits);
            e.SetBaseUnits(c.base);
            e.SetTrigUnits(static_cast<AngleUnit>(c.trigUnits));
            const std::string expected = pointComma ? c.pointComma : c.commaPoint;
            EXPECT_EQ(e.FormatTapeNumber(c.code, c.value), expected)
                << Digits21(c.value) << " mode " << c.mode;
        }
    }
}

struct TapeCase {
    const char* name;
    const char* keys;
    std::vector<TapeLine> lines;
};

// A fresh EngineHarness per case keeps tape and settings from leaking between cases. setup runs
// before any key, so it governs every line, and the whole tape is compared at once, order
// included.
void CheckTape(const TapeCase& c, const std::function<void(TQuantrelEval&)>& setup = {}) {
    SCOPED_TRACE(c.name);
    EngineHarness h;
    if (setup)
        setup(h.engine);
    h.Keys(c.keys);
    EXPECT_EQ(h.tape, c.lines);
}

// Short names for the TapeAttr values keep the tables readable. A third field of true in a
// TapeLine marks a flagged line, as the negative total shows.
constexpr int op = taOperation, ex = taExpand, sub = taSubTotal, tot = taTotal;

// With default settings nothing reaches the tape until an operator forces a reduction: in '2 + 3 *
// 4 +' the last + reduces 3 * 4 to 12 and then 2 + 12 to the sub-total 14. tax(i) on 110 leaves
// the 10 of included tax, tax(e) then takes 10% of that 10 to give 1, and the total is 2 + 1 = 3.
TEST(TapeLines, CalculationsWithNewEngineSettings) {
    const TapeCase cases[] = {
        {"sub-total", "2 + 3 +", {{"  2", op}, {"+ 3", op}, {"{= 5}", sub}}},
        {"nothing until a reduction", "2 + 3 *", {}},
        {"precedence", "2 + 3 * 4 +", {{"  2", op}, {"+ 3", op}, {"* 4", op}, {"{= 14}", sub}}},
        {"total", "2 + 3 * 4 =", {{"  2", op}, {"+ 3", op}, {"* 4", op}, {"= 14", tot}}},
        {"function merged into its operand",
         "2 + 9 sqrt =",
         {{"  2", op}, {"+ Sqrt(9)", op}, {"[Sqrt(9) = 3]", ex}, {"= 5", tot}}},
        {"tax on the first number",
         "100 +tax =",
         {{"  100 +GST", op}, {"[100 +10% GST = 110]", ex}, {"{= 110}", sub}, {"= 110", tot}}},
        {"sine in degrees",
         "30 sin =",
         {{"  Sin(30°)", op}, {"[Sin(30°) = 0.5]", ex}, {"{= 0.5}", sub}, {"= 0.5", tot}}},
        {"percent of a first number",
         "50 % =",
         {{"  %(50)", op}, {"[%(50) = 0.5]", ex}, {"{= 0.5}", sub}, {"= 0.5", tot}}},
        {"combined percent", "200 + 10 % =", {{"  200", op}, {"+ 10%", op}, {"= 220", tot}}},
        {"parentheses reduce as soon as they close",
         "( 2 + 3 ) * 4 =",
         {{"  (2", op}, {"+ 3)", op}, {"{= 5}", sub}, {"* 4", op}, {"= 20", tot}}},
        {"tax included, then excluded on its own line",
         "2 + 110 tax(i) tax(e) =",
         {{"  2", op},
          {"+ 110 GST Incl", op},
          {"[Incl 10% GST = 10]", ex},
          {"10 GST Excl", op},
          {"[10% GST = 1]", ex},
          {"= 3", tot}}},
        {"tax removed",
         "110 -tax =",
         {{"  110 -GST", op}, {"[110 -10% GST = 100]", ex}, {"{= 100}", sub}, {"= 100", tot}}},
        {"arc sine shows an angle",
         "0.5 asin =",
         {{"  ASin(0.5)", op}, {"[ASin(0.5) = 30°]", ex}, {"{= 30}", sub}, {"= 30", tot}}},
        {"negative total is flagged, negative sub-total is not",
         "2 - 5 + 1 =",
         {{"  2", op}, {"- 5", op}, {"{= -3}", sub}, {"+ 1", op}, {"= -2", tot, true}}},
        {"expansion of exactly 26 characters stays on one line",
         "123456.5 int =",
         {{"  Int(123,456.5)", op},
          {"[Int(123,456.5) = 123,456]", ex},
          {"{= 123,456}", sub},
          {"= 123,456", tot}}},
        {"27 characters split before ' = '",
         "12345 sqr =",
         {{"  Sqr(12,345)", op},
          {"[Sqr(12,345)", ex},
          {" = 152,399,025]", ex},
          {"{= 152,399,025}", sub},
          {"= 152,399,025", tot}}},
        {"conversion without a table",
         "90 conv:Time,zs,zm =",
         {{"  Conv 90 -> ", op}, {"[90  * 1 = 90]", ex}, {"{= 90}", sub}, {"= 90", tot}}},
    };
    for (const TapeCase& c : cases)
        CheckTape(c);
}

TEST(TapeLines, SettingsChangeTheLines) {
    // With DumbMath the sqrt applies to the running 2 + 9 = 11 rather than to the typed 9, which
    // gives Sqrt(11).
    CheckTape({"as entered: nothing merges",
               "2 + 9 sqrt =",
               {{"  2", op},
                {"+ 9", op},
                {"Sqrt(11)", op},
                {"[Sqrt(11) = 3.31662479036]", ex},
                {"{= 3.31662479036}", sub},
                {"= 3.31662479036", tot}}},
              [](TQuantrelEval& e) { e.SetDumbMath(true); });
    CheckTape({"no brackets",
               "9 sqrt + 1 +",
               {{"  Sqrt(9)", op}, {"Sqrt(9) = 3", ex}, {"= 3", sub}, {"+ 1", op}, {"= 4", sub}}},
              [](TQuantrelEval& e) {
                  e.SetSubTotalSym(0);
                  e.SetExpandOperSym(0);
              });
    CheckTape(
        {"other brackets",
         "9 sqrt + 1 +",
         {{"  Sqrt(9)", op}, {"<Sqrt(9) = 3>", ex}, {"(= 3)", sub}, {"+ 1", op}, {"(= 4)", sub}}},
        [](TQuantrelEval& e) {
            // The rows show that symbol 3 gives parentheses to sub-totals and symbol 4 gives angle
            // brackets to expansions, while 0 in the case above drops the brackets.
            e.SetSubTotalSym(3);
            e.SetExpandOperSym(4);
        });
    CheckTape({"no sub-totals, no expansions",
               "2 + 9 sqrt + 1 =",
               {{"  2", op}, {"+ Sqrt(9)", op}, {"+ 1", op}, {"= 6", tot}}},
              [](TQuantrelEval& e) {
                  e.SetSubTotal(false);
                  e.SetExpandOper(false);
              });
    CheckTape({"tax name and rate",
               "100 +tax =",
               {{"  100 +VAT", op},
                {"[100 +17.5% VAT = 117.5]", ex},
                {"{= 117.5}", sub},
                {"= 117.5", tot}}},
              [](TQuantrelEval& e) {
                  e.SetTaxLit("VAT");
                  e.SetTaxRate(0.175);
              });
    // 0.005 prints as 0.01 and 0.004 as 0.00, yet the total 0.009 also prints as 0.01, so the sum
    // uses the typed values rather than the rounded ones shown.
    CheckTape({"fixed decimals round a typed tie away from zero",
               "0.005 + 0.004 =",
               {{"  0.01", op}, {"+ 0.00", op}, {"= 0.01", tot}}},
              [](TQuantrelEval& e) {
                  e.SetTapeFormatMode(TapeFormat::Fixed);
                  e.SetDigits(2);
              });
    // 255 + 1 = 256, which is x100.
    CheckTape({"hexadecimal", "255 + 1 =", {{"  xFF", op}, {"+ x1", op}, {"= x100", tot}}},
              [](TQuantrelEval& e) { e.SetBaseUnits(16); });
}

TEST(TapeLines, ConversionsShowSymbolsAndFormula) {
    // Every case here loads the conversion table and shows factors to eight significant digits,
    // such as 0.016666667 for seconds to minutes.
    const auto loaded = [](TQuantrelEval& e) {
        e.LoadConvTable("");
        e.SetConvDigits(8);
    };
    // Worked numbers: 90 * 0.016666667 gives 1.5, 100 * 1.8 + 32 gives 212, and 9 * 1.609344 gives
    // 14.484096, which plus 2 totals 16.484096. '[9  * 1.609344 = 14.484096]' would be 27
    // characters long, so it splits before ' = '.
    const TapeCase cases[] = {
        {"from the base unit",
         "90 conv:Time,zs,zm =",
         {{"  Conv 90 s->min ", op},
          {"[90  * 0.016666667 = 1.5]", ex},
          {"{= 1.5}", sub},
          {"= 1.5", tot}}},
        {"with an offset",
         "100 conv:Temperature,tc,tf =",
         {{"  Conv 100 DegC->DegF ", op},
          {"[100  * 1.8 + 32 = 212]", ex},
          {"{= 212}", sub},
          {"= 212", tot}}},
        {"a line of its own after a function, and a split expansion",
         "2 + 3 sqr conv:Length,lmi,lkm =",
         {{"  2", op},
          {"+ Sqr(3)", op},
          {"[Sqr(3) = 9]", ex},
          {"Conv 9 miles->km  ", op},
          {"[9  * 1.609344", ex},
          {" = 14.484096]", ex},
          {"= 16.484096", tot}}},
    };
    for (const TapeCase& c : cases)
        CheckTape(c, loaded);
}

// No factor is found for zz, so each message gives category, source and target separated by CR,
// the result is 0, and the zero total is not flagged.
TEST(TapeLines, UnresolvedConversionGivesZeroAfterItsMessage) {
    EngineHarness h;
    h.engine.LoadConvTable("");
    h.Keys("5 conv:Area,sqacre,zz =");
    EXPECT_EQ(h.Display(), 0);
    ASSERT_FALSE(h.messages.empty());
    for (const std::string& m : h.messages)
        EXPECT_EQ(m, "Error Getting Conv Factor!\rArea\rsqacre\rzz");
    EXPECT_EQ(h.tape.back(), (TapeLine{"= 0", taTotal, false}));
}

// Each line takes its length plus two for CR LF. '  2' ends at 5, '+ Sqrt(9)' is 9 long and ends
// at 16, and the 13-character expansion line adds 15, so '* 3' starts at 31.
TEST(TapeLines, OperationLinesRecordTheirPositions) {
    EngineHarness h;
    h.Keys("2 + 9 sqrt * 3 =");
    // "  2", "+ Sqrt(9)", "[Sqrt(9) = 3]", "* 3", "= 11": each line plus CR LF.
    EXPECT_EQ(h.engine.Entry(1).TapeSelStart, 0);
    EXPECT_EQ(h.engine.Entry(2).TapeSelStart, 5);
    EXPECT_EQ(h.engine.Entry(2).TapeSelLength, 9);
    EXPECT_EQ(h.engine.Entry(4).TapeSelStart, 5 + 11 + 15);
    EXPECT_EQ(h.engine.Entry(4).TapeSelLength, 3);
}

// A bare TQuantrelEval has no tape handler, yet dividing by zero must still mark the equation as
// in error.
TEST(TapeLines, WithoutAHandlerNothingIsWrittenAndNothingBreaks) {
    TQuantrelEval e;
    e.EnterNumber(false, 5);
    e.EnterOperator(qeDivide);
    e.EnterNumber(false, 0);
    e.EnterOperator(qeEquals);
    EXPECT_TRUE(e.EquationInError());
}

} // namespace
} // namespace quantrel::test
