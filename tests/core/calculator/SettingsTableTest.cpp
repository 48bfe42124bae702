// The table of stored settings: defaults that agree with the calculator's, the
// fallbacks of bad texts, round trips of what is written, and the checks of edited
// values with their messages.

#include "calculator/SettingsTable.h"
#include "support/ExtendedMatch.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace quantrel {
namespace {

// Tests the table of stored settings, where each SettingDef row ties a section and a name to one
// member of ProgramSettings. ReadProgramSettings and WriteProgramSettings turn SettingsTexts, a
// map from section and name to text, into settings and back under a NumberLocale. Texts that do
// not parse, lie outside their bounds or use the other decimal separator are read as shown here.
// CheckSettingText checks an edited text against a row's SettingRange and gives the options
// dialog's messages. Round trips pin down that whatever is written reads back equal.
TEST(SettingsTable, AnEmptyStoreGivesTheFirstRunSettings) {
    EXPECT_EQ(ReadCalculatorSettings({}, NumberLocale::CommaPoint()), CalculatorSettings{});
    EXPECT_EQ(ReadCalculatorSettings({}, NumberLocale::PointComma()), CalculatorSettings{});
}

TEST(SettingsTable, EveryValueHasAMemberOfItsOwnAndIsWrittenOnce) {
    ProgramSettings settings;
    std::set<const void*> members;
    // Each row's Field is a variant of accessors. Visiting it gives the address of the member it
    // reaches in one settings object, so a failed insert means two rows share a member.
    for (const SettingDef& row : StoredSettings())
        EXPECT_TRUE(members
                        .insert(std::visit(
                            [&](auto field) -> const void* { return &field(settings); }, row.Field))
                        .second)
            << row.Section << " " << row.Name;
    // One text per row: a writer that skipped a row or wrote one twice would change this count.
    EXPECT_EQ(WriteProgramSettings(settings, NumberLocale::CommaPoint()).size(),
              StoredSettings().size());
    EXPECT_EQ(StoredSettings().size(), 62U)
        << "the values of the store, notes and conversions included";
    // The first-run texts are those of the members' initialisers.
    EXPECT_EQ(DefaultText(Setting("Tax", "TaxRate")), "0.1");
    EXPECT_EQ(DefaultText(Setting("Tape", "Keepcount")), "99");
    EXPECT_EQ(DefaultText(Setting("Form", "Toolbar")), "1");
    EXPECT_EQ(DefaultText(Setting("Annot", "AnnotColor")), "clBlue");
    EXPECT_EQ(DefaultText(Setting("Dir", "SaveDest")), "");
}

TEST(SettingsTable, BadTextsFallBackToTheDefault) {
    const NumberLocale point = NumberLocale::CommaPoint();
    // A store holding one text only, so every other value comes from its default.
    const auto with = [](const char* section, const char* name, const char* text) {
        return SettingsTexts{{{section, name}, text}};
    };
    EXPECT_EQ(ReadInteger("abc", 99), 99);
    EXPECT_EQ(ReadInteger(std::nullopt, 99), 99);
    // Leading blanks are accepted before the sign.
    EXPECT_EQ(ReadInteger(" -12", 99), -12);
    EXPECT_TRUE(ReadBoolean("2", false)) << "any non-zero integer is true";
    EXPECT_TRUE(ReadBoolean("yes", true)) << "not an integer: the default";
    EXPECT_FALSE(ReadBoolean("0", true));

    EXPECT_EQ(ReadCalculatorSettings(with("Tax", "TaxRate", "0.175"), point).TaxRate, 0.175);
    // "ten" is no number, so the default 0.1 is read.
    EXPECT_EQ(ReadCalculatorSettings(with("Tax", "TaxRate", "ten"), point).TaxRate, 0.1);
    EXPECT_EQ(
        ReadCalculatorSettings(with("Tax", "TaxRate", "0,175"), NumberLocale::PointComma()).TaxRate,
        0.175);
    EXPECT_EQ(ReadCalculatorSettings(with("Mem", "MemNum", "lots"), point).MemNum, 0);
    // An infinite tax rate would be written as "INF", which reads back as the default.
    EXPECT_EQ(ReadCalculatorSettings(with("Tax", "TaxRate", "1E+400"), point).TaxRate, 0.1)
        << "beyond the range of a double";
    EXPECT_EQ(
        ReadCalculatorSettings(with("Tax", "TaxRate", "-2,5E4000"), NumberLocale::PointComma())
            .TaxRate,
        0.1);
    // 1E+400 overflows a double but is compared equal to the long double 1E+400L, so MemNum keeps
    // it rather than falling back.
    EXPECT_EQ(ReadCalculatorSettings(with("Mem", "MemNum", "1E+400"), point).MemNum, 1E+400L)
        << "the memory holds 80 bits";
    // A fractional text for an integer setting yields its whole part, 2 from 2.5, not the default.
    EXPECT_EQ(ReadCalculatorSettings(with("Tape", "Digits", "2.5"), point).Digits, 2);
}

TEST(SettingsTable, StoredValuesOutsideTheirBoundsTakeTheDefault) {
    // What a hand edit or a damaged file may hold: each bad value alone.
    const struct {
        const char* section;
        const char* name;
        const char* text;
        // Whether the text survives reading. Otherwise the default's text is written back. For
        // example, Keepcount keeps 999 but refuses 0 and 1000, and TaxRate keeps 9.99 but refuses
        // 10 and -0.1.
        bool kept;
    } cases[] = {
        {"Tape", "Keepcount", "0", false},
        {"Tape", "Keepcount", "-1", false},
        {"Tape", "Keepcount", "999", true},
        {"Tape", "Keepcount", "1000", false},
        {"Tape", "Digits", "2147483647", false},
        {"Tape", "Digits", "-1", false},
        {"Tape", "Digits", "18", true},
        {"Tape", "ConvDigits", "15", false},
        {"Tape", "NumOpt", "0", false},
        {"Tape", "NumOpt", "4", true},
        {"Tape", "FontSize", "200", false},
        {"Tape", "FontSize", "20", true},
        {"Expand", "SubTotalsSymIndex", "5", false},
        {"Expand", "ExpandOperSymIndex", "-1", false},
        {"Tax", "TaxRate", "9.99", true},
        {"Tax", "TaxRate", "10", false},
        {"Tax", "TaxRate", "-0.1", false},
        {"Form", "Left", "-5000", true},
        {"Form", "Top", "99999", false},
        {"Conv", "Width", "100000", false},
        {"Conv", "Height", "-3", false},
        {"Conv", "Left", "-20000", false},
    };
    const NumberLocale point = NumberLocale::CommaPoint();
    // The texts a first-run ProgramSettings writes. A kept value is one whose written text differs
    // from these.
    const SettingsTexts defaults = WriteProgramSettings(ProgramSettings{}, point);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.name + "=" + c.text);
        SettingsTexts stored;
        stored[{c.section, c.name}] = c.text;
        // Reading, then writing again, puts the one stored value in the same form as the defaults,
        // so a refused value shows up as exactly the default's text.
        const SettingsTexts read = WriteProgramSettings(ReadProgramSettings(stored, point), point);
        const std::string& value = read.at({c.section, c.name});
        if (c.kept)
            EXPECT_NE(value, defaults.at({c.section, c.name}));
        else
            EXPECT_EQ(value, defaults.at({c.section, c.name}));
    }
}

TEST(SettingsTable, WrittenTextsReadBackTheSameSettings) {
    CalculatorSettings changed;
    changed.NumOpt = 4;
    changed.Digits = 0;
    changed.ConvDigits = 10;
    changed.Hide = true;
    changed.ThousSep = true;
    changed.Subtotals = false;
    changed.ExpandOper = false;
    changed.SubTotalsSymIndex = 0;
    changed.ExpandOperSymIndex = 4;
    changed.Dumb = true;
    changed.MemNum = -1234.5678901234L;
    changed.TaxRate = 0.175;
    changed.TaxLit = "VAT";
    // Each locale writes with its own decimal separator and must read its own output back
    // unchanged.
    for (const NumberLocale& loc : {NumberLocale::CommaPoint(), NumberLocale::PointComma()}) {
        SettingsTexts texts;
        WriteCalculatorSettings(changed, loc, texts);
        EXPECT_EQ(ReadCalculatorSettings(texts, loc), changed) << loc.decimalSeparator;
    }
    SettingsTexts texts;
    WriteCalculatorSettings(CalculatorSettings{}, NumberLocale::PointComma(), texts);
    // PointComma writes the default rate 0.1 with a comma, and a true boolean as 1.
    EXPECT_EQ(texts.at({"Tax", "TaxRate"}), "0,1");
    EXPECT_EQ(texts.at({"Expand", "Subtotals"}), "1");
    // Every written key must belong to a row of the table, so nothing is written that a read would
    // ignore.
    for (const auto& [key, text] : texts)
        EXPECT_NE(FindSetting(key.first, key.second), nullptr) << key.first << " " << key.second;
}

TEST(SettingsTable, EveryStoredValueReadsBackAsWritten) {
    EXPECT_EQ(ReadProgramSettings({}, NumberLocale::CommaPoint()), ProgramSettings{})
        << "the first-run values are the table's defaults";
    ProgramSettings changed;
    changed.Calc.TaxLit = "VAT";
    changed.Calc.MemNum = 12.5L;
    changed.FontSize = 12;
    changed.FontName = "DejaVu Sans";
    changed.Keep = true;
    changed.Reset = true;
    changed.Keepcount = 500;
    changed.OnTop = true;
    changed.Toolbar = false;
    changed.Statusbar = false;
    changed.Scientific = false;
    changed.Large = true;
    changed.Left = -40;
    changed.Top = 2000;
    changed.TotalsBold = false;
    changed.TotalsUnder = false;
    changed.TotalsRed = true;
    changed.AnnotColor = "$00112233";
    changed.AnnotItalics = true;
    changed.AnnotUnder = true;
    changed.Notes = {"groceries", "a, b", "", "", "", "", "", "", "", "invoice 117"};
    changed.SubTotalsColor = "clRed";
    changed.ExpandOperColor = "clTeal";
    changed.SaveDest = "/data";
    changed.SaveTape = "/home/me/tapes";
    changed.Conv = {"Length,lmi,lkm", "Temperature,tc,tf", "", "", "", "", "", "", "", ""};
    changed.ConvLeft = 10;
    changed.ConvTop = 20;
    changed.ConvHeight = 300;
    changed.ConvWidth = 400;
    changed.Down = true;
    // PointComma is used so that decimals such as MemNum's 12.5 are written with a comma.
    const SettingsTexts texts = WriteProgramSettings(changed, NumberLocale::PointComma());
    EXPECT_EQ(ReadProgramSettings(texts, NumberLocale::PointComma()), changed);
    EXPECT_EQ(texts.size(), StoredSettings().size()) << "every value is written";
    for (const SettingDef& row : StoredSettings())
        EXPECT_TRUE(texts.contains({std::string(row.Section), std::string(row.Name)}))
            << row.Section << " " << row.Name;

    // Blanks around a stored font name are dropped on reading.
    SettingsTexts padded;
    padded[{"Tape", "FontName"}] = "  Liberation Sans ";
    EXPECT_EQ(ReadProgramSettings(padded, NumberLocale::CommaPoint()).FontName, "Liberation Sans");
}

TEST(SettingsTable, NumbersWrittenUnderTheOtherDecimalSeparatorAreKept) {
    // A number written with the other locale's decimal separator still reads as meant: "1234.5"
    // under PointComma gives 1234.5 even though that locale's decimal separator is the comma.
    // Trailing junk such as "12,5x" fails and returns the fallback 0.
    const std::tuple<const char*, NumberLocale, Extended> cases[] = {
        {"0.175", NumberLocale::PointComma(), 0.175L},
        {"0,175", NumberLocale::CommaPoint(), 0.175L},
        {"1234.5", NumberLocale::PointComma(), 1234.5L},
        {"12,5x", NumberLocale::CommaPoint(), 0},
    };
    for (const auto& [text, loc, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_PRED_FORMAT2(ExtendedEq, ReadNumber(text, loc, 0), value);
    }
}

TEST(SettingsTable, EditedValuesAreCheckedWithTheirMessages) {
    const NumberLocale loc = NumberLocale::CommaPoint();
    const auto range = [](const char* section, const char* name) {
        // The row's Range is dereferenced unchecked, so every row named here must carry one.
        return *FindSetting(section, name)->Range;
    };
    // The edit range of the tax rate is in percent while the stored rate is a fraction. So 999
    // typed is the edit limit, and it matches 9.99 as the largest stored value that
    // StoredValuesOutsideTheirBoundsTakeTheDefault keeps.
    const struct {
        const char* name;
        SettingRange range;
        const char* text;
        // True for the check made while the user types, false for the check on OK. Conversion
        // precision 12 passes only on OK.
        bool typing;
        // The accepted value, or empty when the text is refused, in which case Message is set.
        std::optional<Extended> value;
        std::string_view message;
    } cases[] = {
        {"tax 17.5", range("Tax", "TaxRate"), "17.5", false, 17.5L, {}},
        {"tax 0", range("Tax", "TaxRate"), "0", false, 0, {}},
        {"tax 999", range("Tax", "TaxRate"), "999", false, 999, {}},
        {"tax 999.5", range("Tax", "TaxRate"), "999.5", false, {}, "Invalid Tax Rate"},
        {"tax -1", range("Tax", "TaxRate"), "-1", false, {}, "Invalid Tax Rate"},
        {"tax empty", range("Tax", "TaxRate"), "", true, {}, "Invalid Tax Rate"},
        {"digits 14", range("Tape", "Digits"), "14", false, 14, {}},
        {"digits 15", range("Tape", "Digits"), "15", false, {}, "Invalid Fixed Digits"},
        {"digits not whole", range("Tape", "Digits"), "1.5", false, {}, "Invalid Fixed Digits"},
        {"conversion 12 while typing",
         range("Tape", "ConvDigits"),
         "12",
         true,
         {},
         "Invalid Conversion Display Precision"},
        {"conversion 12 on OK", range("Tape", "ConvDigits"), "12", false, 12, {}},
        {"conversion 15 on OK",
         range("Tape", "ConvDigits"),
         "15",
         false,
         {},
         "Invalid Conversion Display Precision"},
        {"lines not a number",
         range("Tape", "Keepcount"),
         "abc",
         false,
         {},
         "Invalid Number of Lines to Keep"},
        {"lines 0",
         range("Tape", "Keepcount"),
         "0",
         false,
         {},
         "Number of lines must be between 1 and 999"},
        {"lines 999", range("Tape", "Keepcount"), "999", false, 999, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CheckedSetting checked = CheckSettingText(c.range, c.text, loc, c.typing);
        EXPECT_EQ(checked.Message, c.message);
        // Asserting on presence first stops the case before an absent value could be dereferenced.
        ASSERT_EQ(checked.Value.has_value(), c.value.has_value());
        if (c.value) {
            EXPECT_PRED_FORMAT2(ExtendedEq, *checked.Value, *c.value);
        }
    }
}

TEST(SettingsTable, StoredIntegersHaveOneGrammar) {
    // An optional sign after leading blanks, then digits only. Trailing blanks, decimals, an empty
    // text and values past 2147483647, the largest int32, are refused.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"12", 12},         {"  12", 12}, {"+5", 5},
        {"-3", -3},         {"12a", {}},  {"", {}},
        {"-", {}},          {"1.0", {}},  {"2147483647", 2147483647},
        {"2147483648", {}}, {"12 ", {}},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseStoredInteger(text), value) << '"' << text << '"';
}

} // namespace
} // namespace quantrel
