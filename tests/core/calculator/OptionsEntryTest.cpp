// The options dialog's OK, without the dialog: what it takes, in which order, and
// where it stops.

#include "calculator/OptionsEntry.h"

#include <gtest/gtest.h>

namespace quantrel {
namespace {

// Tests TakeOptionsEntry, which copies the typed texts of an OptionsEntry into ProgramSettings
// under a NumberLocale. It returns an empty optional when every field is taken, or an
// OptionsRefusal that names the refused field and its message. typed() builds one entry in which
// every field passes, so each case spoils just one field of it. Fields are taken in a fixed order
// and taking stops at the first refusal: earlier fields stay written and later ones keep their
// defaults.
OptionsEntry typed() {
    OptionsEntry entry;
    entry.Dumb = true;
    entry.TaxLit = "VAT";
    entry.TaxRate = "17.5";
    entry.Digits = "4";
    entry.ConvDigits = "12";
    entry.Keep = true;
    entry.Keepcount = "500";
    entry.TotalsRed = true;
    entry.SubTotalsColor = "clRed";
    entry.ExpandOperColor = "clTeal";
    entry.AnnotColor = "clBlue";
    return entry;
}

TEST(OptionsEntry, EveryFieldIsTakenWhenAllAreGood) {
    ProgramSettings settings;
    EXPECT_FALSE(TakeOptionsEntry(typed(), NumberLocale::CommaPoint(), settings));
    EXPECT_TRUE(settings.Calc.Dumb);
    EXPECT_EQ(settings.Calc.TaxLit, "VAT");
    // The typed 17.5 is read with CommaPoint's point as the decimal separator and divided by 100,
    // giving 0.175.
    EXPECT_DOUBLE_EQ(settings.Calc.TaxRate, 0.175) << "the field shows a percentage";
    EXPECT_EQ(settings.Calc.Digits, 4);
    EXPECT_EQ(settings.Calc.ConvDigits, 12) << "OK takes what typing only warns of";
    EXPECT_EQ(settings.Keepcount, 500);
    EXPECT_TRUE(settings.TotalsRed);
    EXPECT_EQ(settings.SubTotalsColor, "clRed");

    // With Keep off the count text is never checked, so even "junk" is accepted, and the stored
    // count is reset rather than read.
    OptionsEntry notKeeping = typed();
    notKeeping.Keep = false;
    notKeeping.Keepcount = "junk";
    EXPECT_FALSE(TakeOptionsEntry(notKeeping, NumberLocale::CommaPoint(), settings));
    EXPECT_EQ(settings.Keepcount, 99) << "the count goes back to its default";
}

TEST(OptionsEntry, ARefusedFieldStopsTheTakingWhereItStands) {
    // Each case spoils one field of typed() and states which values must already be stored when
    // taking stops there.
    const struct {
        const char* name;
        void (*spoil)(OptionsEntry&);
        OptionsField field;
        std::string_view message;
        bool rateTaken;   ///< the tax rate comes before
        bool digitsTaken; ///< the decimals come after the conversion digits and the count
    } cases[] = {
        {"rate", [](OptionsEntry& e) { e.TaxRate = "ten"; }, OptionsField::TaxRate,
         "Invalid Tax Rate", false, false},
        {"digits", [](OptionsEntry& e) { e.Digits = "15"; }, OptionsField::Digits,
         "Invalid Fixed Digits", true, false},
        {"conv", [](OptionsEntry& e) { e.ConvDigits = "-1"; }, OptionsField::ConvDigits,
         "Invalid Conversion Display Precision", true, false},
        {"count", [](OptionsEntry& e) { e.Keepcount = "0"; }, OptionsField::Keepcount,
         "Number of lines must be between 1 and 999", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsEntry entry = typed();
        c.spoil(entry);
        ProgramSettings settings;
        const std::optional<OptionsRefusal> refused =
            TakeOptionsEntry(entry, NumberLocale::CommaPoint(), settings);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->Field, c.field);
        EXPECT_EQ(refused->Message, c.message);
        EXPECT_TRUE(settings.Calc.Dumb) << "what comes before the tax rate is taken";
        // A fresh ProgramSettings holds the default rate, 0.1, so only a rate taken from the typed
        // 17.5 compares equal to 0.175.
        EXPECT_EQ(settings.Calc.TaxRate == 0.175, c.rateTaken);
        // Digits is taken after the conversion digits and the count, so it stays at its default in
        // every case, including its own.
        EXPECT_EQ(settings.Calc.Digits == 4, c.digitsTaken);
        EXPECT_FALSE(settings.TotalsRed) << "nothing after the refused field";
    }
}

} // namespace
} // namespace quantrel
