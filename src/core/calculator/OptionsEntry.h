#pragma once
// The options dialog's OK: what its fields hold, taken into the settings in the
// dialog's order. The values before the tax rate are taken even when a later field is
// refused, as the dialog stores them step by step; a refused field stops there with
// its message, and the dialog stays open.
//
//   TaxRate "17.5" -> Calc.TaxRate 0.175     Digits "15" -> refused, "Invalid Fixed Digits"

#include "calculator/ProgramSettings.h"
#include "numeric/NumberLocale.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quantrel {

/// The fields of the options dialog, texts as typed.
struct OptionsEntry {
    bool Subtotals = true;
    std::string SubTotalsColor;
    std::int32_t SubTotalsSymIndex = 1;
    bool ExpandOper = true;
    std::string ExpandOperColor;
    std::int32_t ExpandOperSymIndex = 2;
    bool Dumb = false;
    std::string TaxLit;
    std::string TaxRate; ///< a percentage
    std::string Digits;
    std::string ConvDigits;
    bool Keep = false;
    std::string Keepcount; ///< read only when Keep is on
    bool TotalsBold = true;
    bool TotalsUnder = true;
    bool TotalsRed = false;
    std::string AnnotColor;
    bool AnnotItalics = false;
    bool AnnotUnder = false;
    bool ThousSep = false;
    bool Reset = false;
    bool Down = false;
};

/// A field the OK refused.
enum class OptionsField { TaxRate, Digits, ConvDigits, Keepcount };
struct OptionsRefusal {
    OptionsField Field;
    std::string_view Message;
};

/// Takes `entry` into `settings`; the first refused field, or nothing when all were
/// taken.
std::optional<OptionsRefusal> TakeOptionsEntry(const OptionsEntry& entry, const NumberLocale& loc,
                                               ProgramSettings& settings);

} // namespace quantrel
