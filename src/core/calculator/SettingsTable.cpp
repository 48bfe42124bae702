// The table of stored settings and the conversions of their texts.

#include "calculator/SettingsTable.h"

#include "numeric/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace quantrel {

namespace {

/// Which alternative of SettingField a kind's value takes.
constexpr bool kindFits(const SettingDef& row) {
    // Number rows may be backed by an Extended or a double member; text, colour and conversion
    // rows all need a string member.
    switch (row.Kind) {
    case SettingKind::Integer:
        return std::holds_alternative<std::int32_t& (*)(ProgramSettings&)>(row.Field);
    case SettingKind::Boolean:
        return std::holds_alternative<bool& (*)(ProgramSettings&)>(row.Field);
    case SettingKind::Number:
        return std::holds_alternative<Extended& (*)(ProgramSettings&)>(row.Field) ||
               std::holds_alternative<double& (*)(ProgramSettings&)>(row.Field);
    case SettingKind::Text:
    case SettingKind::Colour:
    case SettingKind::Conversion:
        return std::holds_alternative<std::string& (*)(ProgramSettings&)>(row.Field);
    }
    // Reached only for a Kind value outside the listed enumerators.
    return false;
}

constexpr bool everyRowFits() {
    for (const SettingDef& row : StoredSettings())
        if (!kindFits(row))
            return false;
    return true;
}
// Checked at compile time, which needs StoredSettings to be usable in constant expressions.
static_assert(everyRowFits(), "a setting's kind and its member's type differ");

// Compares every pair of rows. A duplicate section and name would be unreachable, because
// FindSetting returns the first match.
constexpr bool everyNameOnce() {
    const std::span<const SettingDef> rows = StoredSettings();
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].Section == rows[j].Section && rows[i].Name == rows[j].Name)
                return false;
    return true;
}
static_assert(everyNameOnce(), "a setting is in the table twice");

// A row with no bounds accepts any value; both bounds are inclusive.
bool within(const SettingDef& row, Extended value) {
    const std::optional<SettingBounds> bounds = StoredBounds(row);
    return !bounds || (value >= bounds->Low && value <= bounds->High);
}

// Only spaces are removed, not other whitespace.
std::string trimmedBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return std::string(text);
}

/// Puts a stored text into the row's member; a text that is no value of the row's
/// kind, or lies outside its bounds, leaves the member (its default) as it is.
void readInto(const SettingDef& row, std::string_view text, const NumberLocale& loc,
              ProgramSettings& settings) {
    std::visit(
        [&](auto field) {
            // field is the row's accessor, a function returning a reference to the member inside
            // settings.
            auto& value = field(settings);
            using Value = std::remove_reference_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::int32_t>) {
                if (const std::optional<std::int32_t> read = ParseStoredInteger(text);
                    read && within(row, *read))
                    value = *read;
            } else if constexpr (std::is_same_v<Value, bool>) {
                // Any nonzero integer reads as true, for example "2"; text that is not an integer
                // leaves the default.
                if (const std::optional<std::int32_t> read = ParseStoredInteger(text))
                    value = *read != 0;
            } else if constexpr (std::is_same_v<Value, std::string>) {
                value = row.TrimBlanks ? trimmedBlanks(text) : std::string(text);
            } else {
                // A number; one kept in 64 bits must fit them, rather than become an
                // infinity that no later write could store.
                const Extended unread = std::numeric_limits<Extended>::quiet_NaN();
                // The NaN fallback marks text that parsed under neither decimal separator.
                const Extended read = ReadNumber(text, loc, unread);
                if (std::isnan(read) || !within(row, read))
                    return;
                // A value beyond double's range is refused rather than cast for a double member;
                // an Extended member takes it.
                if (std::is_same_v<Value, double> &&
                    std::fabs(read) > std::numeric_limits<double>::max())
                    return;
                value = static_cast<Value>(read);
            }
        },
        row.Field);
}

// settings is non-const because the row accessors take ProgramSettings&.
std::string textOf(const SettingDef& row, ProgramSettings& settings, const NumberLocale& loc) {
    return std::visit(
        [&](auto field) -> std::string {
            const auto& value = field(settings);
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::int32_t>)
                return IntegerText(value);
            else if constexpr (std::is_same_v<Value, bool>)
                return BooleanText(value);
            else if constexpr (std::is_same_v<Value, std::string>)
                return value;
            else
                return NumberSettingText(static_cast<Extended>(value), loc);
        },
        row.Field);
}

/// Whether the row's member in `settings` is one of the calculator's settings.
bool ofTheCalculator(const SettingDef& row, ProgramSettings& settings) {
    // Tells calculator rows by address: the member lies inside the bytes of settings.Calc.
    const auto* calc = reinterpret_cast<const char*>(&settings.Calc);
    const auto* member = std::visit(
        [&](auto field) { return reinterpret_cast<const char*>(&field(settings)); }, row.Field);
    return member >= calc && member < calc + sizeof(settings.Calc);
}

} // namespace

const SettingDef* FindSetting(std::string_view section, std::string_view name) {
    for (const SettingDef& row : StoredSettings())
        if (row.Section == section && row.Name == name)
            return &row;
    return nullptr;
}

std::string DefaultText(const SettingDef& row) {
    // A default-constructed ProgramSettings holds the first-run values, formatted under the plain
    // locale.
    ProgramSettings first;
    return textOf(row, first, NumberLocale::Plain());
}

std::optional<SettingBounds> StoredBounds(const SettingDef& row) {
    // Explicit Bounds take precedence. Otherwise the typed range is divided by its Scale, so a
    // percentage range with Scale 100 gives bounds a hundredth of the typed ones.
    if (row.Bounds)
        return row.Bounds;
    if (!row.Range)
        return std::nullopt;
    return SettingBounds{.Low = row.Range->Low / row.Range->Scale,
                         .High = row.Range->High / row.Range->Scale};
}

// Leading spaces and one '+' are skipped, and anything after the digits is refused. " +42" gives
// 42, while "42 ", "+" and an empty text give nullopt. A value too large for 32 bits also gives
// nullopt, because from_chars reports an error for it.
std::optional<std::int32_t> ParseStoredInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// An absent entry and one that is not an integer both give the fallback.
std::int32_t ReadInteger(std::optional<std::string_view> stored, std::int32_t fallback) {
    if (!stored)
        return fallback;
    return ParseStoredInteger(*stored).value_or(fallback);
}

bool ReadBoolean(std::optional<std::string_view> stored, bool fallback) {
    if (!stored)
        return fallback;
    const std::optional<std::int32_t> value = ParseStoredInteger(*stored);
    return value ? *value != 0 : fallback;
}

// The locale's own separator is tried first, then the other one of "." and ",", and only then the
// fallback.
Extended ReadNumber(std::optional<std::string_view> stored, const NumberLocale& loc,
                    Extended fallback) {
    if (!stored)
        return fallback;
    if (const std::optional<Extended> value = ParseNumber(*stored, loc))
        return *value;
    // Written under the other decimal separator (the user changed the locale).
    NumberLocale other = NumberLocale::Plain();
    other.decimalSeparator.assign(1, loc.decimalSeparator == "," ? '.' : ',');
    return ParseNumber(*stored, other).value_or(fallback);
}

std::string IntegerText(std::int32_t value) {
    return std::to_string(value);
}

std::string BooleanText(bool value) {
    return value ? "1" : "0";
}

std::string NumberSettingText(Extended value, const NumberLocale& loc) {
    // Numbers are stored with 15 significant digits.
    return GeneralText(value, 15, loc);
}

// Whole ranges accept only integer text. The message of the first failing test is returned:
// NotANumber for text that does not parse, OutOfRange for a value outside the limits.
CheckedSetting CheckSettingText(const SettingRange& range, std::string_view text,
                                const NumberLocale& loc, bool typing) {
    std::optional<Extended> value;
    if (range.Whole) {
        if (const std::optional<std::int32_t> whole = ParseStoredInteger(text))
            value = *whole;
    } else {
        value = ParseNumber(text, loc);
    }
    if (!value)
        return {std::nullopt, range.NotANumber};
    // While typing, TypingHigh replaces High as the upper limit.
    const double high = typing ? range.TypingHigh : range.High;
    if (*value < range.Low || *value > high)
        return {std::nullopt, range.OutOfRange};
    return {value, {}};
}

CalculatorSettings ReadCalculatorSettings(const SettingsTexts& stored, const NumberLocale& loc) {
    // Every setting is read, and only the calculator's part is kept.
    return ReadProgramSettings(stored, loc).Calc;
}

// Writes only the rows whose member lies in Calc, overwriting those keys; other keys already in
// texts stay as they are.
void WriteCalculatorSettings(const CalculatorSettings& s, const NumberLocale& loc,
                             SettingsTexts& texts) {
    ProgramSettings settings;
    settings.Calc = s;
    for (const SettingDef& row : StoredSettings())
        if (ofTheCalculator(row, settings))
            texts[{std::string(row.Section), std::string(row.Name)}] = textOf(row, settings, loc);
}

ProgramSettings ReadProgramSettings(const SettingsTexts& stored, const NumberLocale& loc) {
    ProgramSettings settings;
    // Rows missing from stored keep their defaults, as do texts that do not read as valid values.
    for (const SettingDef& row : StoredSettings()) {
        const auto found = stored.find({std::string(row.Section), std::string(row.Name)});
        if (found != stored.end())
            readInto(row, found->second, loc, settings);
    }
    return settings;
}

SettingsTexts WriteProgramSettings(const ProgramSettings& s, const NumberLocale& loc) {
    // A copy is needed because the accessors take a non-const reference, and s is const.
    ProgramSettings settings = s; // the rows reach members through a reference
    SettingsTexts texts;
    for (const SettingDef& row : StoredSettings())
        texts[{std::string(row.Section), std::string(row.Name)}] = textOf(row, settings, loc);
    return texts;
}

} // namespace quantrel
