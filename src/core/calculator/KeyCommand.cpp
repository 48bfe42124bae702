// Key names: the fixed ones are the key table's; names with an argument are parsed here.

#include "calculator/KeyCommand.h"

#include "calculator/KeyTable.h"

#include "calculator/PhysicalConstants.h"
#include "conversion/convunits.h"

#include <array>
#include <charconv>

namespace quantrel {

namespace {

// The table holds each fact once; what must agree between rows is checked here.
consteval bool keysAgree() {
    // Runs only at compile time over every row: a row fails if it has no name, has a menu item but
    // no shortcut, or uses the TaxName rule without "Tax" in its caption (the substring that rule
    // rewrites).
    const std::span<const KeyDef> keys = Keys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const KeyDef& key = keys[i];
        if (key.Key.empty() || (key.HasItem() && key.Shortcut.empty()) ||
            (key.Rule == CaptionRule::TaxName && key.Caption.find("Tax") == std::string_view::npos))
            return false;
        // Each row is compared with every earlier row. A repeated name must carry the same action,
        // operator and number, and the repeat must have HelpLine 0. This lets the "=" row and the
        // RecalcBitBtn row share "=". Button controls, item names and shortcuts must never repeat.
        for (std::size_t j = 0; j < i; ++j) {
            const KeyDef& other = keys[j];
            // One name, one command: "=" and the replay key may share it.
            if (other.Key == key.Key && (other.Action != key.Action || other.Oper != key.Oper ||
                                         other.Number != key.Number || key.HelpLine != 0))
                return false;
            if ((key.HasButton() && other.Control == key.Control) ||
                (key.HasItem() && (other.Item == key.Item || other.Shortcut == key.Shortcut)))
                return false;
        }
    }
    // Every key the logic speaks of is a key of the table.
    for (const std::string_view control : kCalcControlNames) {
        // Only control names that begin with "Button" must match some row's Control; any other
        // name passes without a matching row.
        bool found = !control.starts_with("Button");
        for (const KeyDef& key : keys)
            found = found || key.Control == control;
        if (!found)
            return false;
    }
    return true;
}
// A failed check stops the build, so a bad row never reaches run time.
static_assert(keysAgree(), "a key's name, control, item or shortcut is written twice");

// Digits 0-9 and A-F with at most one point: "12.5", "FF", ".5".
bool isNumberToken(std::string_view name) {
    // Only uppercase hexadecimal letters count: "12.5" gives 3 digits and 1 point and is accepted,
    // while "." (no digits), "1.2.3" (two points) and "ff" are refused.
    int digits = 0;
    int points = 0;
    for (const char c : name) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))
            ++digits;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

/// The whole number after `prefix` when it lies in first..last.
std::optional<std::int32_t> argument(std::string_view name, std::string_view prefix,
                                     std::int32_t first, std::int32_t last) {
    if (!name.starts_with(prefix))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size());
    std::int32_t value = 0;
    // The end check refuses trailing text ("history:2x"). A sign or an out-of-range value is
    // refused as well: "history:-1" parses to -1, which is below 1, and "history:6" is above 5.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
        digits.front() == '+' || value < first || value > last)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<KeyCommand> ParseKeyName(std::string_view name) {
    // Table names are tried first, so a single digit or "A".."F" becomes its Digit row rather than
    // a Type run, and "c" is the clear key. Only longer runs such as "FF" fall through to
    // isNumberToken.
    for (const KeyDef& key : Keys()) {
        if (key.Key == name)
            return key.Command();
    }
    if (isNumberToken(name))
        return KeyCommand{KeyAction::Type, 0, qeNone, std::string(name), {}};
    if (const auto slot = argument(name, "history:", 1, 5))
        return KeyCommand{KeyAction::History, *slot, qeNone, {}, {}};
    // The upper bound follows the length of the constants list, so "const:N" accepts whatever
    // range that list has.
    const auto constantCount = static_cast<std::int32_t>(PhysicalConstants().size());
    if (const auto index = argument(name, "const:", 1, constantCount))
        return KeyCommand{KeyAction::Constant, *index, qeNone, {}, {}};
    constexpr std::string_view convPrefix = "conv:";
    if (name.starts_with(convPrefix)) {
        // An empty Category is how TextToConvSpec reports text it could not parse, for example a
        // missing unit in "Length,lmi".
        TConvSpec spec = TConvUnits::TextToConvSpec(name.substr(convPrefix.size()));
        if (spec.Category.empty())
            return std::nullopt;
        return KeyCommand{KeyAction::Conversion, 0, qeConv, {}, std::move(spec)};
    }
    return std::nullopt;
}

std::optional<KeyCommand> CharacterKey(std::string_view character, const NumberLocale& locale) {
    // This test comes before the one-byte check because the locale's separator may be longer than
    // one byte. "." is always accepted, whatever the locale uses.
    if (character == "." || character == locale.decimalSeparator)
        return KeyCommand{KeyAction::DecimalPoint, 0, qeNone, {}, {}};
    if (character.size() != 1)
        return std::nullopt;
    const char c = character[0];
    // '7' gives Number 7; hexadecimal letters never reach this point as digits.
    if (c >= '0' && c <= '9')
        return KeyCommand{KeyAction::Digit, c - '0', qeNone, {}, {}};
    const auto oper = [](TOperCode code) {
        return KeyCommand{KeyAction::Operator, 0, code, {}, {}};
    };
    // Every character not listed here, letters included, gives nothing.
    switch (c) {
    case '+':
        return oper(qeAdd);
    case '-':
        return oper(qeMinus);
    case '*':
        return oper(qeTimes);
    case '/':
        return oper(qeDivide);
    case '%':
        return oper(qePercen);
    case '^': // x^y: the one operator users reach for that has no key of its own
        return oper(qeNpowr);
    case ':':
        return oper(qeFrac);
    case ';':
        return oper(qeInt);
    case '@':
        return oper(qeAbs);
    case '(':
        return KeyCommand{KeyAction::OpenParen, 0, qeNone, {}, {}};
    case ')':
        return KeyCommand{KeyAction::CloseParen, 0, qeNone, {}, {}};
    case '=':
        return KeyCommand{KeyAction::Equals, 0, qeNone, {}, {}};
    default:
        return std::nullopt;
    }
}

} // namespace quantrel
