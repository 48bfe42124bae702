/*
 * Copies the options dialog's fields into the program settings in a fixed order, checking the four
 * typed fields against the ranges of their stored settings. The first failing check returns that
 * field and its range's message, and the settings stay partly updated. The check boxes, colours
 * and the tax rate are taken before the digit fields are checked. Keep is set before Keepcount is
 * checked. Digits and ConvDigits are written only after Keepcount passes, so a refused Keepcount
 * leaves those two as they were.
 */
#include "calculator/OptionsEntry.h"

#include "calculator/SettingsTable.h"

namespace quantrel {

std::optional<OptionsRefusal> TakeOptionsEntry(const OptionsEntry& entry, const NumberLocale& loc,
                                               ProgramSettings& settings) {
    CalculatorSettings& calc = settings.Calc;
    calc.Subtotals = entry.Subtotals;
    settings.SubTotalsColor = entry.SubTotalsColor;
    calc.SubTotalsSymIndex = entry.SubTotalsSymIndex;
    calc.ExpandOper = entry.ExpandOper;
    settings.ExpandOperColor = entry.ExpandOperColor;
    calc.ExpandOperSymIndex = entry.ExpandOperSymIndex;
    calc.Dumb = entry.Dumb;
    calc.TaxLit = entry.TaxLit;

    // The tax rate row must carry a Range, since it is dereferenced here; the same range gives the
    // check and the scale.
    const SettingRange& rateRange = *Setting("Tax", "TaxRate").Range;
    const CheckedSetting rate = CheckSettingText(rateRange, entry.TaxRate, loc);
    if (!rate.Value)
        return OptionsRefusal{OptionsField::TaxRate, rate.Message};
    // The typed percentage is divided by the range's Scale: "17.5" becomes 0.175 as stored.
    calc.TaxRate = static_cast<double>(*rate.Value / rateRange.Scale);

    const CheckedSetting digits =
        CheckSettingText(*Setting("Tape", "Digits").Range, entry.Digits, loc);
    if (!digits.Value)
        return OptionsRefusal{OptionsField::Digits, digits.Message};
    const CheckedSetting conv =
        CheckSettingText(*Setting("Tape", "ConvDigits").Range, entry.ConvDigits, loc);
    if (!conv.Value)
        return OptionsRefusal{OptionsField::ConvDigits, conv.Message};

    settings.Keep = entry.Keep;
    if (entry.Keep) {
        const CheckedSetting count =
            CheckSettingText(*Setting("Tape", "Keepcount").Range, entry.Keepcount, loc);
        if (!count.Value)
            return OptionsRefusal{OptionsField::Keepcount, count.Message};
        // The cast is only reached after the range check has accepted the value.
        settings.Keepcount = static_cast<std::int32_t>(*count.Value);
    } else {
        // Not keeping: the count goes back to its default, whatever the field says.
        settings.Keepcount = ProgramSettings{}.Keepcount;
    }

    // Both digit values were checked above but are written only here, once every check has passed.
    calc.Digits = static_cast<std::int32_t>(*digits.Value);
    calc.ConvDigits = static_cast<std::int32_t>(*conv.Value);

    settings.TotalsBold = entry.TotalsBold;
    settings.TotalsUnder = entry.TotalsUnder;
    settings.TotalsRed = entry.TotalsRed;
    settings.AnnotColor = entry.AnnotColor;
    settings.AnnotItalics = entry.AnnotItalics;
    settings.AnnotUnder = entry.AnnotUnder;
    calc.ThousSep = entry.ThousSep;
    settings.Reset = entry.Reset;
    settings.Down = entry.Down;
    return std::nullopt;
}

} // namespace quantrel
