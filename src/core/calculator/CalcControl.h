#pragma once
// The controls of the calculator window whose state the calculator logic decides:
// which are enabled, what they read, what their hint says, whether they are checked.
// Each enumerator is named as the window's control, so the window can find the
// widget by its objectName (ControlName).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quantrel {

enum class CalcControl : std::uint8_t {
    // Hexadecimal digit keys, enabled only in hexadecimal mode.
    ButtonA,
    ButtonB,
    ButtonC,
    ButtonD,
    ButtonE,
    ButtonF,
    // Keys disabled in hexadecimal mode.
    Button17, ///< the decimal-point key; its caption is the locale's decimal separator
    ButtonRecip,
    ButtonSqrt,
    ButtonTan,
    ButtonCos,
    ButtonSin,
    ButtonAtan,
    ButtonAcos,
    ButtonAsin,
    ButtonPi,
    ButtonLog,
    ButtonInvLog,
    ButtonLn,
    ButtonInvLn,
    ButtonYroot,
    ButtonExp,
    // Captions that follow the tax name.
    ButtonPlusTax,
    ButtonMinusTax,
    ButtonTaxInc,
    ButtonTaxExcl,
    // Hyperbolic switch (checked state).
    HypCheckBox1,
    // The number base's choice, "Dec." and "Hex." (checked state).
    RadioGroupDecHex_0,
    RadioGroupDecHex_1,
    // Navigation and the ")" key.
    PrevToolButton,
    NextToolButton,
    PreviousEnteredNumber1,
    NextEnteredNumber1,
    RecalcToolButton,
    ButtonRParen,
    // Memory recall key (hint).
    ButtonMemRecall,
    // Tape format: the toolbar button (hint), the decimal buttons (enabled, hint) and
    // the radio items of the "Tape" menu (checked).
    ToolButtonFormat,
    ToolButtonDecUp,
    ToolButtonDecDown,
    General1,
    Exponent1,
    Currency1,
    Fixed1,
    // Paste of the main menu.
    Paste1,
    // The first tab of the keypad ("Math"; "DEBUG" once the trace is on).
    MathTab,
};

inline constexpr int kCalcControlCount = static_cast<int>(CalcControl::MathTab) + 1;

/// The object names, in enumerator order.
inline constexpr std::array<std::string_view, kCalcControlCount> kCalcControlNames{
    "ButtonA",
    "ButtonB",
    "ButtonC",
    "ButtonD",
    "ButtonE",
    "ButtonF",
    "Button17",
    "ButtonRecip",
    "ButtonSqrt",
    "ButtonTan",
    "ButtonCos",
    "ButtonSin",
    "ButtonAtan",
    "ButtonAcos",
    "ButtonAsin",
    "ButtonPi",
    "ButtonLog",
    "ButtonInvLog",
    "ButtonLn",
    "ButtonInvLn",
    "ButtonYroot",
    "ButtonExp",
    "ButtonPlusTax",
    "ButtonMinusTax",
    "ButtonTaxInc",
    "ButtonTaxExcl",
    "HypCheckBox1",
    "RadioGroupDecHex_0",
    "RadioGroupDecHex_1",
    "PrevToolButton",
    "NextToolButton",
    "PreviousEnteredNumber1",
    "NextEnteredNumber1",
    "RecalcToolButton",
    "ButtonRParen",
    "ButtonMemRecall",
    "ToolButtonFormat",
    "ToolButtonDecUp",
    "ToolButtonDecDown",
    "General1",
    "Exponent1",
    "Currency1",
    "Fixed1",
    "Paste1",
    "MathTab",
};

static_assert(
    [] {
        for (std::size_t i = 0; i < kCalcControlNames.size(); ++i) {
            if (kCalcControlNames[i].empty())
                return false;
            for (std::size_t j = 0; j < i; ++j)
                if (kCalcControlNames[j] == kCalcControlNames[i])
                    return false;
        }
        return true;
    }(),
    "every control has a name of its own");

/// The control's object name: ControlName(CalcControl::ButtonRParen) -> "ButtonRParen".
constexpr std::string_view ControlName(CalcControl control) {
    return kCalcControlNames[static_cast<std::size_t>(control)];
}

/// The control of an object name; nothing when the logic speaks of no such control.
constexpr std::optional<CalcControl> ControlNamed(std::string_view name) {
    for (std::size_t i = 0; i < kCalcControlNames.size(); ++i)
        if (kCalcControlNames[i] == name)
            return static_cast<CalcControl>(i);
    return std::nullopt;
}

} // namespace quantrel
