#pragma once
// Every stored setting, described once, one row each, in the order the store writes
// them: section, name, kind, the member of ProgramSettings that holds it (whose
// initialiser is its default) and, for the values that the options dialog and the
// command line edit, the accepted range and the messages that refuse a value.
// Reading, writing and the defaults' texts all come from the rows; the settings store,
// the options dialog and quantrel-tape read this table. Adding a setting is a member
// of ProgramSettings and a row here.
//
//   Setting("Tape", "Digits")  -> integer, ProgramSettings::Calc.Digits (2), whole
//                                 0..14, "Invalid Fixed Digits", stored 0..18 (the
//                                 decimal keys go that far); an unknown name does not
//                                 compile
//   ReadInteger("abc", 99) -> 99     ReadBoolean("2", false) -> true     BooleanText(true) -> "1"

#include "calculator/CalculatorSettings.h"
#include "calculator/ProgramSettings.h"
#include "numeric/Extended.h"
#include "numeric/NumberLocale.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace quantrel {

enum class SettingKind : std::uint8_t {
    Integer,    ///< decimal digits, "-" for a negative value
    Boolean,    ///< "1" or "0"; read as an integer, any non-zero value true
    Text,       ///< the text as it is
    Number,     ///< GeneralText (value, 15) with the locale's decimal separator
    Colour,     ///< a colour name ("clBlue") or "$" and eight hexadecimal digits 00BBGGRR
    Conversion, ///< category, from-key and to-key joined by commas
};

/// The values a user may give an edited setting, and what refuses the others.
struct SettingRange {
    double Low = 0;
    double High = 0;
    bool Whole = true;
    /// The check while typing stops here (the conversion precision warns above 10 but
    /// is accepted up to 14); equal to High elsewhere.
    double TypingHigh = 0;
    /// The field shows the value times this (the tax rate 0.1 shows as 10 %).
    double Scale = 1;
    std::string_view NotANumber{}; ///< message for a text that is no number
    std::string_view OutOfRange{}; ///< message for a number outside Low..High
};

/// The values a stored text may hold; one outside them is as bad as a text that is no
/// number, and the default takes its place.
struct SettingBounds {
    double Low = 0;
    double High = 0;
};

/// Where a setting's value lives: a function giving the member of ProgramSettings.
using SettingField = std::variant<std::int32_t& (*)(ProgramSettings&), bool& (*)(ProgramSettings&),
                                  Extended& (*)(ProgramSettings&), double& (*)(ProgramSettings&),
                                  std::string& (*)(ProgramSettings&)>;

struct SettingDef {
    std::string_view Section{};
    std::string_view Name{};
    SettingKind Kind = SettingKind::Text;
    SettingField Field{};
    /// Only for the values a user edits directly.
    std::optional<SettingRange> Range{};
    /// What may be stored where it differs from the Range (scaled back) or where there
    /// is no Range.
    std::optional<SettingBounds> Bounds{};
    /// "SaveDest": the default is the program's data folder, known only at run time.
    bool DefaultIsDataFolder = false;
    /// "FontName": blanks around the stored text are dropped.
    bool TrimBlanks = false;
};

namespace settings_rows {

template <auto Member> constexpr auto& Field(ProgramSettings& s) {
    return s.*Member;
}
template <auto Member> constexpr auto& CalcField(ProgramSettings& s) {
    return s.Calc.*Member;
}
template <std::size_t K> constexpr std::string& NoteField(ProgramSettings& s) {
    return s.Notes[K];
}
template <std::size_t K> constexpr std::string& ConvField(ProgramSettings& s) {
    return s.Conv[K];
}

inline constexpr std::string_view kFixedDigits = "Invalid Fixed Digits";
inline constexpr std::string_view kConvPrecision = "Invalid Conversion Display Precision";
inline constexpr std::string_view kTaxRate = "Invalid Tax Rate";

// Places and sizes of windows; the window pulls a stored place onto a screen and
// keeps a size within it.
inline constexpr SettingBounds kPlace{.Low = -16384, .High = 16384};
inline constexpr SettingBounds kExtent{.Low = 0, .High = 16384};

// clang-format off
inline constexpr auto kRows = std::to_array<SettingDef>({
    {.Section = "Tape", .Name = "NumOpt", .Kind = SettingKind::Integer, .Field = &CalcField<&CalculatorSettings::NumOpt>, .Bounds = SettingBounds{.Low = 1, .High = 4}},
    {.Section = "Tape", .Name = "Digits", .Kind = SettingKind::Integer, .Field = &CalcField<&CalculatorSettings::Digits>, .Range = SettingRange{.Low = 0, .High = 14, .TypingHigh = 14, .NotANumber = kFixedDigits, .OutOfRange = kFixedDigits}, .Bounds = SettingBounds{.Low = 0, .High = 18}},
    {.Section = "Tape", .Name = "ConvDigits", .Kind = SettingKind::Integer, .Field = &CalcField<&CalculatorSettings::ConvDigits>, .Range = SettingRange{.Low = 0, .High = 14, .TypingHigh = 10, .NotANumber = kConvPrecision, .OutOfRange = kConvPrecision}},
    {.Section = "Tape", .Name = "FontSize", .Kind = SettingKind::Integer, .Field = &Field<&ProgramSettings::FontSize>, .Bounds = SettingBounds{.Low = 5, .High = 20}},
    {.Section = "Tape", .Name = "FontName", .Kind = SettingKind::Text, .Field = &Field<&ProgramSettings::FontName>, .TrimBlanks = true},
    {.Section = "Tape", .Name = "Keep", .Kind = SettingKind::Boolean, .Field = &Field<&ProgramSettings::Keep>},
    {.Section = "Tape", .Name = "Reset", .Kind = SettingKind::Boolean, .Field = &Field<&ProgramSettings::Reset>},
    {.Section = "Tape", .Name = "Keepcount", .Kind = SettingKind::Integer, .Field = &Field<&ProgramSettings::Keepcount>, .Range = SettingRange{.Low = 1, .High = 999, .TypingHigh = 999, .NotANumber = "Invalid Number of Lines to Keep", .OutOfRange = "Number of lines must be between 1 and 999"}},
    {.Section = "Tape", .Name = "Hide", .Kind = SettingKind::Boolean, .Field = &CalcField<&CalculatorSettings::Hide>},
    {.Section = "Form", .Name = "OnTop", .Kind = SettingKind::Boolean, .Field = &Field<&ProgramSettings::OnTop>},
    {.Section = "Form", .Name = "Toolbar", .Kind = SettingKind::Boolean, .Field = &Field<&ProgramSettings::Toolbar>},
    {.Section = "Form", .Name = "Statusbar", .Kind = SettingKind::Boolean, .Field = &Field<&ProgramSettings::Statusbar>},
    {.Section = "Form", .Name = "Scientific", .Kind = SettingKind::Boolean, .Field = &Field<&ProgramSettings::Scientific>},
    {.Section = "Form", .Name = "ThousSep", .Kind = SettingKind::Boolean, .Field = &CalcField<&CalculatorSettings::ThousSep>},
    {.Section = "Form", .Name = "Large", .Kind = SettingKind::Boolean, .Field = &Field<&ProgramSettings::Large>},
    {.Section = "Form", .Name = "Left", .Kind = SettingKind::Integer, .Field = &Field<&ProgramSettings::Left>, .Bounds = kPlace},
    {.Section = "Form", .Name = "Top", .Kind = SettingKind::Integer, .Field = &Field<&ProgramSettings::Top>, .Bounds = kPlace},
    {.Section = "Form", .Name = "Width", .Kind = SettingKind::Integer, .Field = &Field<&ProgramSettings::Width>, .Bounds = kExtent},
    {.Section = "Form", .Name = "Height", .Kind = SettingKind::Integer, .Field = &Field<&ProgramSettings::Height>, .Bounds = kExtent},
    {.Section = "Totals", .Name = "Bold", .Kind = SettingKind::Boolean, .Field = &Field<&ProgramSettings::TotalsBold>},
    {.Section = "Totals", .Name = "Under", .Kind = SettingKind::Boolean, .Field = &Field<&ProgramSettings::TotalsUnder>},
    {.Section = "Totals", .Name = "Red", .Kind = SettingKind::Boolean, .Field = &Field<&ProgramSettings::TotalsRed>},
    {.Section = "Expand", .Name = "Subtotals", .Kind = SettingKind::Boolean, .Field = &CalcField<&CalculatorSettings::Subtotals>},
    {.Section = "Expand", .Name = "ExpandOper", .Kind = SettingKind::Boolean, .Field = &CalcField<&CalculatorSettings::ExpandOper>},
    {.Section = "Expand", .Name = "SubTotalsSymIndex", .Kind = SettingKind::Integer, .Field = &CalcField<&CalculatorSettings::SubTotalsSymIndex>, .Range = SettingRange{.Low = 0, .High = 4, .TypingHigh = 4}},
    {.Section = "Expand", .Name = "ExpandOperSymIndex", .Kind = SettingKind::Integer, .Field = &CalcField<&CalculatorSettings::ExpandOperSymIndex>, .Range = SettingRange{.Low = 0, .High = 4, .TypingHigh = 4}},
    {.Section = "Expand", .Name = "SubTotalsColor", .Kind = SettingKind::Colour, .Field = &Field<&ProgramSettings::SubTotalsColor>},
    {.Section = "Expand", .Name = "ExpandOperColor", .Kind = SettingKind::Colour, .Field = &Field<&ProgramSettings::ExpandOperColor>},
    {.Section = "Math", .Name = "Dumb", .Kind = SettingKind::Boolean, .Field = &CalcField<&CalculatorSettings::Dumb>},
    {.Section = "Dir", .Name = "SaveDest", .Kind = SettingKind::Text, .Field = &Field<&ProgramSettings::SaveDest>, .DefaultIsDataFolder = true},
    {.Section = "Dir", .Name = "SaveTape", .Kind = SettingKind::Text, .Field = &Field<&ProgramSettings::SaveTape>},
    {.Section = "Mem", .Name = "MemNum", .Kind = SettingKind::Number, .Field = &CalcField<&CalculatorSettings::MemNum>},
    {.Section = "Tax", .Name = "TaxRate", .Kind = SettingKind::Number, .Field = &CalcField<&CalculatorSettings::TaxRate>, .Range = SettingRange{.Low = 0, .High = 999, .Whole = false, .TypingHigh = 999, .Scale = 100, .NotANumber = kTaxRate, .OutOfRange = kTaxRate}},
    {.Section = "Tax", .Name = "TaxLit", .Kind = SettingKind::Text, .Field = &CalcField<&CalculatorSettings::TaxLit>},
    {.Section = "Annot", .Name = "Note1", .Kind = SettingKind::Text, .Field = &NoteField<0>},
    {.Section = "Annot", .Name = "Note2", .Kind = SettingKind::Text, .Field = &NoteField<1>},
    {.Section = "Annot", .Name = "Note3", .Kind = SettingKind::Text, .Field = &NoteField<2>},
    {.Section = "Annot", .Name = "Note4", .Kind = SettingKind::Text, .Field = &NoteField<3>},
    {.Section = "Annot", .Name = "Note5", .Kind = SettingKind::Text, .Field = &NoteField<4>},
    {.Section = "Annot", .Name = "Note6", .Kind = SettingKind::Text, .Field = &NoteField<5>},
    {.Section = "Annot", .Name = "Note7", .Kind = SettingKind::Text, .Field = &NoteField<6>},
    {.Section = "Annot", .Name = "Note8", .Kind = SettingKind::Text, .Field = &NoteField<7>},
    {.Section = "Annot", .Name = "Note9", .Kind = SettingKind::Text, .Field = &NoteField<8>},
    {.Section = "Annot", .Name = "Note10", .Kind = SettingKind::Text, .Field = &NoteField<9>},
    {.Section = "Annot", .Name = "AnnotColor", .Kind = SettingKind::Colour, .Field = &Field<&ProgramSettings::AnnotColor>},
    {.Section = "Annot", .Name = "Italics", .Kind = SettingKind::Boolean, .Field = &Field<&ProgramSettings::AnnotItalics>},
    {.Section = "Annot", .Name = "Under", .Kind = SettingKind::Boolean, .Field = &Field<&ProgramSettings::AnnotUnder>},
    {.Section = "Conv", .Name = "Conv1", .Kind = SettingKind::Conversion, .Field = &ConvField<0>},
    {.Section = "Conv", .Name = "Conv2", .Kind = SettingKind::Conversion, .Field = &ConvField<1>},
    {.Section = "Conv", .Name = "Conv3", .Kind = SettingKind::Conversion, .Field = &ConvField<2>},
    {.Section = "Conv", .Name = "Conv4", .Kind = SettingKind::Conversion, .Field = &ConvField<3>},
    {.Section = "Conv", .Name = "Conv5", .Kind = SettingKind::Conversion, .Field = &ConvField<4>},
    {.Section = "Conv", .Name = "Conv6", .Kind = SettingKind::Conversion, .Field = &ConvField<5>},
    {.Section = "Conv", .Name = "Conv7", .Kind = SettingKind::Conversion, .Field = &ConvField<6>},
    {.Section = "Conv", .Name = "Conv8", .Kind = SettingKind::Conversion, .Field = &ConvField<7>},
    {.Section = "Conv", .Name = "Conv9", .Kind = SettingKind::Conversion, .Field = &ConvField<8>},
    {.Section = "Conv", .Name = "Conv10", .Kind = SettingKind::Conversion, .Field = &ConvField<9>},
    {.Section = "Mouse", .Name = "Down", .Kind = SettingKind::Boolean, .Field = &Field<&ProgramSettings::Down>},
    {.Section = "Conv", .Name = "Left", .Kind = SettingKind::Integer, .Field = &Field<&ProgramSettings::ConvLeft>, .Bounds = kPlace},
    {.Section = "Conv", .Name = "Top", .Kind = SettingKind::Integer, .Field = &Field<&ProgramSettings::ConvTop>, .Bounds = kPlace},
    {.Section = "Conv", .Name = "Height", .Kind = SettingKind::Integer, .Field = &Field<&ProgramSettings::ConvHeight>, .Bounds = kExtent},
    {.Section = "Conv", .Name = "Width", .Kind = SettingKind::Integer, .Field = &Field<&ProgramSettings::ConvWidth>, .Bounds = kExtent},
});
// clang-format on

} // namespace settings_rows

/// Every stored value, in the order the store writes them.
inline constexpr std::span<const SettingDef> StoredSettings() {
    return settings_rows::kRows;
}

/// The row of a value named in the code; a name the store does not hold does not
/// compile.
consteval const SettingDef& Setting(std::string_view section, std::string_view name) {
    for (const SettingDef& row : settings_rows::kRows)
        if (row.Section == section && row.Name == name)
            return row;
    throw "no stored setting of that name";
}

/// The row of a value named at run time; nothing for a name the store does not hold.
const SettingDef* FindSetting(std::string_view section, std::string_view name);

/// The text a row's value has on the first run (its member's initialiser), as the
/// store writes it (numbers with a point).
std::string DefaultText(const SettingDef& row);

/// The values a row's stored text may hold: its Bounds, else its Range as stored
/// (divided by the Scale); nothing for a row of any value.
std::optional<SettingBounds> StoredBounds(const SettingDef& row);

// Reading a stored text; a missing value is nothing.

/// An integer as the store holds it: optional blanks and sign, decimal digits, within
/// 32 bits.
std::optional<std::int32_t> ParseStoredInteger(std::string_view text);
std::int32_t ReadInteger(std::optional<std::string_view> stored, std::int32_t fallback);
bool ReadBoolean(std::optional<std::string_view> stored, bool fallback);
/// A number written with the locale's decimal separator. A value written under the
/// other separator ("0.175" read under a comma locale) is read with that one; the
/// fallback when neither parses.
Extended ReadNumber(std::optional<std::string_view> stored, const NumberLocale& loc,
                    Extended fallback);

// Writing.

std::string IntegerText(std::int32_t value);
std::string BooleanText(bool value);
std::string NumberSettingText(Extended value, const NumberLocale& loc);

/// The value of an edited field, or the message that refuses it: not a number (an
/// empty field is none), not whole where a whole number is asked for, or outside the
/// range (TypingHigh while typing, High when the dialog closes). The value is as
/// typed, before any Scale.
struct CheckedSetting {
    std::optional<Extended> Value;
    std::string_view Message;
};
CheckedSetting CheckSettingText(const SettingRange& range, std::string_view text,
                                const NumberLocale& loc, bool typing = false);

/// Texts by section and name: what a store holds, or what is to be written to it.
using SettingsTexts = std::map<std::pair<std::string, std::string>, std::string>;

/// The calculator's settings from stored texts, each missing or bad one taking its
/// default; an empty store gives CalculatorSettings{}.
CalculatorSettings ReadCalculatorSettings(const SettingsTexts& stored, const NumberLocale& loc);
/// The texts of the calculator's settings, as the store writes them.
void WriteCalculatorSettings(const CalculatorSettings& settings, const NumberLocale& loc,
                             SettingsTexts& texts);

/// Every stored value from stored texts, each missing or bad one taking its default;
/// an empty store gives ProgramSettings{}. "FontName" loses its blanks around.
ProgramSettings ReadProgramSettings(const SettingsTexts& stored, const NumberLocale& loc);
/// The texts of every stored value, as the store writes them (StoredSettings gives
/// the order).
SettingsTexts WriteProgramSettings(const ProgramSettings& settings, const NumberLocale& loc);

} // namespace quantrel
