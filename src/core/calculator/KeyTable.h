#pragma once
// The calculator's keys, one row each: the name scripts and quantrel-tape use, the
// command it sends to the calculator logic, and, for the window, its button (control
// name, caption, accessible name, hint, place on the keypad), its item of the hidden
// "Keys" menu with the shortcut as portable text, the number base it works in and how
// the logic rewrites its caption. Everything else about keys is derived from here:
//
//   {Key "sin", Trig qeSin, Control "ButtonSin", Caption "Sin", Item "sin1", Shortcut "S"}
//     -> the script name "sin", a KeyButton on the "Trig" tab and a hidden item, all
//        running one command; disabled in hexadecimal mode; "Sinh" while Hyp is on

#include "calculator/CalcControl.h"
#include "calculator/KeyCommand.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quantrel {

/// Where a key's button stands: the main keypad or one of the function tabs.
enum class KeyArea : std::uint8_t {
    None, ///< a keyboard- or script-only command (no button)
    Basic,
    Math,
    Trig,
    Hex,
    Log,
    Tax,
};

/// The drawn pictures of the keys that show no text.
enum class KeyPicture : std::uint8_t {
    None,
    SquareRoot,
    YthRoot,
    Equals,
    Replay,
};

/// The number base a key works in; the logic disables it in the other.
enum class KeyMode : std::uint8_t {
    Both,
    HexOnly,
    DecimalOnly,
};

/// How the logic rewrites a key's caption.
enum class CaptionRule : std::uint8_t {
    Fixed,
    TaxName,          ///< "Tax" in the caption is the tax name ("+Tax" -> "+VAT")
    Hyperbolic,       ///< "h" follows while Hyp is on ("Sin" -> "Sinh")
    DecimalSeparator, ///< the locale's decimal separator
};

struct KeyDef {
    std::string_view Key{}; ///< the name for scripts and quantrel-tape ("7", "sqrt")
    KeyAction Action = KeyAction::Equals;
    TOperCode Oper = qeNone;
    std::int32_t Number = 0;
    int HelpLine = 0; ///< the line of quantrel-tape's --help that lists it (0: none)

    std::string_view Control{};     ///< objectName of the button; empty for none
    std::string_view Caption{};     ///< text on the button (empty for a picture key)
    std::string_view Name{};        ///< accessible name; the caption when empty
    std::string_view Hint{};        ///< tooltip; empty for none
    std::string_view Item{};        ///< hidden "Keys" menu item; empty for none
    std::string_view ItemCaption{}; ///< its caption
    std::string_view Shortcut{};    ///< its shortcut, as portable text ("Ctrl+Q")
    KeyArea Area = KeyArea::None;
    int Row = 0;
    int Column = 0;
    KeyPicture Picture = KeyPicture::None;
    KeyMode Mode = KeyMode::Both;
    CaptionRule Rule = CaptionRule::Fixed;

    KeyCommand Command() const { return KeyCommand{Action, Number, Oper, {}, {}}; }
    constexpr bool HasButton() const { return !Control.empty(); }
    constexpr bool HasItem() const { return !Item.empty(); }
};

namespace key_rows {

// clang-format off
inline constexpr auto kKeys = std::to_array<KeyDef>({
    // The digits, and the hexadecimal digits A-F.
    {.Key = "0", .Action = KeyAction::Digit, .Control = "Button10", .Caption = "0", .Item = "N01", .ItemCaption = "0", .Shortcut = "0", .Area = KeyArea::Basic, .Row = 3, .Column = 0},
    {.Key = "1", .Action = KeyAction::Digit, .Number = 1, .Control = "Button1", .Caption = "1", .Item = "N11", .ItemCaption = "1", .Shortcut = "1", .Area = KeyArea::Basic, .Row = 2, .Column = 0},
    {.Key = "2", .Action = KeyAction::Digit, .Number = 2, .Control = "Button2", .Caption = "2", .Item = "N21", .ItemCaption = "2", .Shortcut = "2", .Area = KeyArea::Basic, .Row = 2, .Column = 1},
    {.Key = "3", .Action = KeyAction::Digit, .Number = 3, .Control = "Button3", .Caption = "3", .Item = "N31", .ItemCaption = "3", .Shortcut = "3", .Area = KeyArea::Basic, .Row = 2, .Column = 2},
    {.Key = "4", .Action = KeyAction::Digit, .Number = 4, .Control = "Button4", .Caption = "4", .Item = "N41", .ItemCaption = "4", .Shortcut = "4", .Area = KeyArea::Basic, .Row = 1, .Column = 0},
    {.Key = "5", .Action = KeyAction::Digit, .Number = 5, .Control = "Button5", .Caption = "5", .Item = "N51", .ItemCaption = "5", .Shortcut = "5", .Area = KeyArea::Basic, .Row = 1, .Column = 1},
    {.Key = "6", .Action = KeyAction::Digit, .Number = 6, .Control = "Button6", .Caption = "6", .Item = "N61", .ItemCaption = "6", .Shortcut = "6", .Area = KeyArea::Basic, .Row = 1, .Column = 2},
    {.Key = "7", .Action = KeyAction::Digit, .Number = 7, .Control = "Button7", .Caption = "7", .Item = "N71", .ItemCaption = "7", .Shortcut = "7", .Area = KeyArea::Basic, .Row = 0, .Column = 0},
    {.Key = "8", .Action = KeyAction::Digit, .Number = 8, .Control = "Button8", .Caption = "8", .Item = "N81", .ItemCaption = "8", .Shortcut = "8", .Area = KeyArea::Basic, .Row = 0, .Column = 1},
    {.Key = "9", .Action = KeyAction::Digit, .Number = 9, .Control = "Button9", .Caption = "9", .Item = "N91", .ItemCaption = "9", .Shortcut = "9", .Area = KeyArea::Basic, .Row = 0, .Column = 2},
    {.Key = "A", .Action = KeyAction::Digit, .Number = 10, .Control = "ButtonA", .Caption = "A", .Item = "A1", .ItemCaption = "A", .Shortcut = "A", .Area = KeyArea::Hex, .Row = 0, .Column = 0, .Mode = KeyMode::HexOnly},
    {.Key = "B", .Action = KeyAction::Digit, .Number = 11, .Control = "ButtonB", .Caption = "B", .Item = "B1", .ItemCaption = "B", .Shortcut = "B", .Area = KeyArea::Hex, .Row = 0, .Column = 1, .Mode = KeyMode::HexOnly},
    {.Key = "C", .Action = KeyAction::Digit, .Number = 12, .Control = "ButtonC", .Caption = "C", .Name = "Hex C", .Item = "C1", .ItemCaption = "C", .Shortcut = "C", .Area = KeyArea::Hex, .Row = 0, .Column = 2, .Mode = KeyMode::HexOnly},
    {.Key = "D", .Action = KeyAction::Digit, .Number = 13, .Control = "ButtonD", .Caption = "D", .Item = "D1", .ItemCaption = "D", .Shortcut = "D", .Area = KeyArea::Hex, .Row = 1, .Column = 0, .Mode = KeyMode::HexOnly},
    {.Key = "E", .Action = KeyAction::Digit, .Number = 14, .Control = "ButtonE", .Caption = "E", .Item = "E1", .ItemCaption = "E", .Shortcut = "E", .Area = KeyArea::Hex, .Row = 1, .Column = 1, .Mode = KeyMode::HexOnly},
    {.Key = "F", .Action = KeyAction::Digit, .Number = 15, .Control = "ButtonF", .Caption = "F", .Item = "F1", .ItemCaption = "F", .Shortcut = "F", .Area = KeyArea::Hex, .Row = 1, .Column = 2, .Mode = KeyMode::HexOnly},

    // Entry and clearing.
    {.Key = ".", .Action = KeyAction::DecimalPoint, .HelpLine = 1, .Control = "Button17", .Caption = ".", .Name = "Decimal point", .Item = "N8", .ItemCaption = ".", .Shortcut = ".", .Area = KeyArea::Basic, .Row = 3, .Column = 2, .Mode = KeyMode::DecimalOnly, .Rule = CaptionRule::DecimalSeparator},
    {.Key = "exp", .Action = KeyAction::Exponent, .HelpLine = 1, .Control = "ButtonExp", .Caption = "Exp", .Name = "Exponent", .Item = "Exp1", .ItemCaption = "Exp", .Shortcut = "X", .Area = KeyArea::Math, .Row = 0, .Column = 6, .Mode = KeyMode::DecimalOnly},
    {.Key = "+/-", .Action = KeyAction::Sign, .HelpLine = 1, .Control = "ButtonPlusMinus", .Caption = "+/-", .Name = "Change sign", .Item = "N9", .ItemCaption = "+/-", .Shortcut = "F9", .Area = KeyArea::Basic, .Row = 3, .Column = 1},
    {.Key = "bck", .Action = KeyAction::Backspace, .HelpLine = 1, .Control = "BackButton", .Caption = "Bck", .Name = "Backspace", .Item = "Back", .ItemCaption = "Back", .Shortcut = "Backspace", .Area = KeyArea::Basic, .Row = 2, .Column = 5},
    {.Key = "ce", .Action = KeyAction::ClearEntry, .HelpLine = 1, .Control = "Button22", .Caption = "CE", .Name = "Clear entry", .Hint = "Clear Displayed Number", .Item = "CE1", .ItemCaption = "Del", .Shortcut = "Del", .Area = KeyArea::Basic, .Row = 1, .Column = 5},
    {.Key = "c", .Action = KeyAction::Clear, .HelpLine = 1, .Control = "Button15", .Caption = "C", .Name = "Clear", .Hint = "Clear", .Item = "Clear1", .ItemCaption = "Clear", .Shortcut = "Esc", .Area = KeyArea::Basic, .Row = 0, .Column = 5},

    // The operators, "=" and the parentheses.
    {.Key = "+", .Action = KeyAction::Operator, .Oper = qeAdd, .HelpLine = 2, .Control = "Button11", .Caption = "+", .Name = "Plus", .Area = KeyArea::Basic, .Row = 3, .Column = 3},
    {.Key = "-", .Action = KeyAction::Operator, .Oper = qeMinus, .HelpLine = 2, .Control = "Button12", .Caption = "-", .Name = "Minus", .Item = "N6", .ItemCaption = "-", .Shortcut = "-", .Area = KeyArea::Basic, .Row = 2, .Column = 3},
    {.Key = "*", .Action = KeyAction::Operator, .Oper = qeTimes, .HelpLine = 2, .Control = "Button13", .Caption = "X", .Name = "Multiply", .Area = KeyArea::Basic, .Row = 1, .Column = 3},
    {.Key = "/", .Action = KeyAction::Operator, .Oper = qeDivide, .HelpLine = 2, .Control = "Button14", .Caption = "/", .Name = "Divide", .Item = "N7", .ItemCaption = "/", .Shortcut = "/", .Area = KeyArea::Basic, .Row = 0, .Column = 3},
    {.Key = "%", .Action = KeyAction::Operator, .Oper = qePercen, .HelpLine = 2, .Control = "ButtonPercen", .Caption = "%", .Name = "Percent", .Area = KeyArea::Math, .Row = 0, .Column = 0},
    {.Key = "=", .Action = KeyAction::Equals, .HelpLine = 2, .Control = "EqualsBitBtn", .Name = "Equals", .Area = KeyArea::Basic, .Row = 3, .Column = 5, .Picture = KeyPicture::Equals},
    {.Key = "=", .Action = KeyAction::Equals, .Control = "RecalcBitBtn", .Name = "Replay calculation", .Area = KeyArea::Basic, .Row = 3, .Column = 5, .Picture = KeyPicture::Replay},
    {.Key = "(", .Action = KeyAction::OpenParen, .HelpLine = 2, .Control = "ButtonLParen", .Caption = "(", .Name = "Open parenthesis", .Area = KeyArea::Math, .Row = 0, .Column = 4},
    {.Key = ")", .Action = KeyAction::CloseParen, .HelpLine = 2, .Control = "ButtonRParen", .Caption = ")", .Name = "Close parenthesis", .Area = KeyArea::Math, .Row = 0, .Column = 5},

    // "Math".
    {.Key = "sqr", .Action = KeyAction::Operator, .Oper = qeSqr, .HelpLine = 3, .Control = "ButtonSqr", .Caption = "x^2", .Name = "Square", .Item = "x21", .ItemCaption = "x^2", .Shortcut = "Q", .Area = KeyArea::Math, .Row = 0, .Column = 1},
    {.Key = "sqrt", .Action = KeyAction::Operator, .Oper = qeSqrt, .HelpLine = 3, .Control = "ButtonSqrt", .Name = "Square root", .Item = "sqroot1", .ItemCaption = "Sqrt", .Shortcut = "Ctrl+Q", .Area = KeyArea::Math, .Row = 1, .Column = 1, .Picture = KeyPicture::SquareRoot, .Mode = KeyMode::DecimalOnly},
    {.Key = "recip", .Action = KeyAction::Operator, .Oper = qeRecip, .HelpLine = 3, .Control = "ButtonRecip", .Caption = "1/x", .Name = "Reciprocal", .Item = "N1x1", .ItemCaption = "1/x", .Shortcut = "R", .Area = KeyArea::Math, .Row = 1, .Column = 0, .Mode = KeyMode::DecimalOnly},
    {.Key = "pow", .Action = KeyAction::Operator, .Oper = qeNpowr, .HelpLine = 3, .Control = "ButtonpowerY", .Caption = "x^y", .Name = "Power", .Item = "xpowerY1", .ItemCaption = "x^y", .Shortcut = "Y", .Area = KeyArea::Math, .Row = 0, .Column = 2},
    {.Key = "root", .Action = KeyAction::Operator, .Oper = qeNroot, .HelpLine = 3, .Control = "ButtonYroot", .Name = "Y-th root", .Item = "nthroot1", .ItemCaption = "y-th root", .Shortcut = "Ctrl+Y", .Area = KeyArea::Math, .Row = 1, .Column = 2, .Picture = KeyPicture::YthRoot, .Mode = KeyMode::DecimalOnly},
    {.Key = "abs", .Action = KeyAction::Operator, .Oper = qeAbs, .HelpLine = 3, .Control = "ButtonAbs", .Caption = "Abs", .Name = "Absolute value", .Area = KeyArea::Math, .Row = 0, .Column = 3},
    {.Key = "frac", .Action = KeyAction::Operator, .Oper = qeFrac, .HelpLine = 3, .Control = "ButtonFrac", .Caption = "Frac", .Name = "Fractional part", .Area = KeyArea::Math, .Row = 1, .Column = 4},
    {.Key = "int", .Action = KeyAction::Operator, .Oper = qeInt, .HelpLine = 3, .Control = "ButtonInt", .Caption = "Int", .Name = "Integer part", .Area = KeyArea::Math, .Row = 1, .Column = 5},
    {.Key = "mod", .Action = KeyAction::Operator, .Oper = qeMod, .HelpLine = 3, .Control = "ButtonMod", .Caption = "Mod", .Name = "Modulo", .Item = "Mod1", .ItemCaption = "Mod", .Shortcut = "M", .Area = KeyArea::Math, .Row = 1, .Column = 3},

    // "Trig"; "hyp" is the keyboard's switch of the "Hyp" check box.
    {.Key = "sin", .Action = KeyAction::Trig, .Oper = qeSin, .HelpLine = 4, .Control = "ButtonSin", .Caption = "Sin", .Item = "sin1", .ItemCaption = "Sin", .Shortcut = "S", .Area = KeyArea::Trig, .Row = 0, .Column = 0, .Mode = KeyMode::DecimalOnly, .Rule = CaptionRule::Hyperbolic},
    {.Key = "cos", .Action = KeyAction::Trig, .Oper = qeCos, .HelpLine = 4, .Control = "ButtonCos", .Caption = "Cos", .Item = "cos1", .ItemCaption = "Cos", .Shortcut = "O", .Area = KeyArea::Trig, .Row = 0, .Column = 1, .Mode = KeyMode::DecimalOnly, .Rule = CaptionRule::Hyperbolic},
    {.Key = "tan", .Action = KeyAction::Trig, .Oper = qeTan, .HelpLine = 4, .Control = "ButtonTan", .Caption = "Tan", .Item = "tan1", .ItemCaption = "Tan", .Shortcut = "T", .Area = KeyArea::Trig, .Row = 0, .Column = 2, .Mode = KeyMode::DecimalOnly, .Rule = CaptionRule::Hyperbolic},
    {.Key = "asin", .Action = KeyAction::Trig, .Oper = qeAsin, .HelpLine = 4, .Control = "ButtonAsin", .Caption = "aSin", .Item = "asin1", .ItemCaption = "aSin", .Shortcut = "Ctrl+S", .Area = KeyArea::Trig, .Row = 1, .Column = 0, .Mode = KeyMode::DecimalOnly, .Rule = CaptionRule::Hyperbolic},
    {.Key = "acos", .Action = KeyAction::Trig, .Oper = qeAcos, .HelpLine = 4, .Control = "ButtonAcos", .Caption = "aCos", .Item = "acos1", .ItemCaption = "aCos", .Shortcut = "Ctrl+O", .Area = KeyArea::Trig, .Row = 1, .Column = 1, .Mode = KeyMode::DecimalOnly, .Rule = CaptionRule::Hyperbolic},
    {.Key = "atan", .Action = KeyAction::Trig, .Oper = qeAtan, .HelpLine = 4, .Control = "ButtonAtan", .Caption = "aTan", .Item = "atan1", .ItemCaption = "aTan", .Shortcut = "Ctrl+T", .Area = KeyArea::Trig, .Row = 1, .Column = 2, .Mode = KeyMode::DecimalOnly, .Rule = CaptionRule::Hyperbolic},
    {.Key = "hyp", .Action = KeyAction::Hyp, .HelpLine = 4, .Item = "Hyp1", .ItemCaption = "Hyp", .Shortcut = "H"},
    {.Key = "pi", .Action = KeyAction::Pi, .HelpLine = 4, .Control = "ButtonPi", .Caption = "\u03C0", .Name = "Pi", .Item = "pi1", .ItemCaption = "Pi", .Shortcut = "P", .Area = KeyArea::Trig, .Row = 1, .Column = 3, .Mode = KeyMode::DecimalOnly},

    // "Log".
    {.Key = "log", .Action = KeyAction::Operator, .Oper = qeLog, .HelpLine = 5, .Control = "ButtonLog", .Caption = "Log", .Name = "Common logarithm", .Item = "log", .ItemCaption = "Log", .Shortcut = "G", .Area = KeyArea::Log, .Row = 0, .Column = 0, .Mode = KeyMode::DecimalOnly},
    {.Key = "10^x", .Action = KeyAction::Operator, .Oper = qeIlog, .HelpLine = 5, .Control = "ButtonInvLog", .Caption = "10^X", .Name = "Ten to the power", .Item = "invlog1", .ItemCaption = "10^X", .Shortcut = "Ctrl+G", .Area = KeyArea::Log, .Row = 1, .Column = 0, .Mode = KeyMode::DecimalOnly},
    {.Key = "ln", .Action = KeyAction::Operator, .Oper = qeELog, .HelpLine = 5, .Control = "ButtonLn", .Caption = "Ln", .Name = "Natural logarithm", .Item = "ln1", .ItemCaption = "Ln", .Shortcut = "N", .Area = KeyArea::Log, .Row = 0, .Column = 1, .Mode = KeyMode::DecimalOnly},
    {.Key = "e^x", .Action = KeyAction::Operator, .Oper = qeIelog, .HelpLine = 5, .Control = "ButtonInvLn", .Caption = "e^X", .Name = "e to the power", .Item = "Invln1", .ItemCaption = "e^X", .Shortcut = "Ctrl+N", .Area = KeyArea::Log, .Row = 1, .Column = 1, .Mode = KeyMode::DecimalOnly},

    // "Tax": the captions follow the tax name.
    {.Key = "+tax", .Action = KeyAction::Operator, .Oper = qePlusTax, .HelpLine = 6, .Control = "ButtonPlusTax", .Caption = "+Tax", .Name = "Add tax", .Item = "ax1", .ItemCaption = "+Tax", .Shortcut = "Ctrl+Alt+A", .Area = KeyArea::Tax, .Row = 0, .Column = 0, .Rule = CaptionRule::TaxName},
    {.Key = "-tax", .Action = KeyAction::Operator, .Oper = qeMinusTax, .HelpLine = 6, .Control = "ButtonMinusTax", .Caption = "-Tax", .Name = "Remove tax", .Item = "ax2", .ItemCaption = "-Tax", .Shortcut = "Ctrl+Alt+Z", .Area = KeyArea::Tax, .Row = 1, .Column = 0, .Rule = CaptionRule::TaxName},
    {.Key = "tax(i)", .Action = KeyAction::Operator, .Oper = qeTaxInc, .HelpLine = 6, .Control = "ButtonTaxInc", .Caption = "Tax(i)", .Name = "Tax included", .Item = "axI1", .ItemCaption = "Tax(i)", .Shortcut = "Ctrl+Alt+S", .Area = KeyArea::Tax, .Row = 0, .Column = 1, .Rule = CaptionRule::TaxName},
    {.Key = "tax(e)", .Action = KeyAction::Operator, .Oper = qeTaxExcl, .HelpLine = 6, .Control = "ButtonTaxExcl", .Caption = "Tax(e)", .Name = "Tax excluded", .Item = "axE1", .ItemCaption = "Tax(e)", .Shortcut = "Ctrl+Alt+X", .Area = KeyArea::Tax, .Row = 1, .Column = 1, .Rule = CaptionRule::TaxName},

    // Modes, with no key of the window: the angle units and the number base.
    {.Key = "deg", .Action = KeyAction::AngleUnits, .Number = 1, .HelpLine = 7},
    {.Key = "rad", .Action = KeyAction::AngleUnits, .Number = 2, .HelpLine = 7},
    {.Key = "grad", .Action = KeyAction::AngleUnits, .Number = 3, .HelpLine = 7},
    {.Key = "hex", .Action = KeyAction::NumberBase, .Number = 16, .HelpLine = 7},
    {.Key = "dec", .Action = KeyAction::NumberBase, .Number = 10, .HelpLine = 7},

    // Memory.
    {.Key = "min", .Action = KeyAction::MemoryIn, .HelpLine = 8, .Control = "Button18", .Caption = "Min", .Name = "Memory in", .Hint = "Move Number into Memory", .Item = "Min1", .ItemCaption = "Min", .Shortcut = "Ctrl+M", .Area = KeyArea::Basic, .Row = 0, .Column = 4},
    {.Key = "m+", .Action = KeyAction::MemoryAdd, .HelpLine = 8, .Control = "Button19", .Caption = "M+", .Name = "Memory add", .Hint = "Add number to Memory", .Item = "M1", .ItemCaption = "M+", .Shortcut = "Ctrl+P", .Area = KeyArea::Basic, .Row = 1, .Column = 4},
    {.Key = "mr", .Action = KeyAction::MemoryRecall, .HelpLine = 8, .Control = "ButtonMemRecall", .Caption = "MR", .Name = "Memory recall", .Item = "MR1", .ItemCaption = "MR", .Shortcut = "Ctrl+R", .Area = KeyArea::Basic, .Row = 2, .Column = 4},
    {.Key = "mc", .Action = KeyAction::MemoryClear, .HelpLine = 8, .Control = "Button21", .Caption = "MC", .Name = "Memory clear", .Hint = "Clear Memory", .Item = "MC1", .ItemCaption = "MC", .Shortcut = "Ctrl+L", .Area = KeyArea::Basic, .Row = 3, .Column = 4},

    // Back, Forward and replay.
    {.Key = "back", .Action = KeyAction::Back, .HelpLine = 9},
    {.Key = "forward", .Action = KeyAction::Forward, .HelpLine = 9},
    {.Key = "replay", .Action = KeyAction::Replay, .HelpLine = 9, .Item = "N10", .ItemCaption = "recalc", .Shortcut = "Ctrl+="},

    // The tape format, from the "Tape" menu and the toolbar.
    {.Key = "general", .Action = KeyAction::TapeFormat, .Number = 1, .HelpLine = 10},
    {.Key = "scientific", .Action = KeyAction::TapeFormat, .Number = 2, .HelpLine = 10},
    {.Key = "currency", .Action = KeyAction::TapeFormat, .Number = 3, .HelpLine = 10},
    {.Key = "fixed", .Action = KeyAction::TapeFormat, .Number = 4, .HelpLine = 10},
    {.Key = "digits+", .Action = KeyAction::DigitsUp, .HelpLine = 10},
    {.Key = "digits-", .Action = KeyAction::DigitsDown, .HelpLine = 10},
});
// clang-format on

} // namespace key_rows

/// Every key, in the order of quantrel-tape's --help; the window places its buttons by
/// area, row and column ("=" and the replay key share a cell, one shown at a time).
constexpr std::span<const KeyDef> Keys() {
    return key_rows::kKeys;
}

/// The controls the logic speaks of of the keys `pick` chooses, in table order.
template <auto pick> consteval auto KeyControls() {
    constexpr std::size_t count = [] {
        std::size_t n = 0;
        for (const KeyDef& key : key_rows::kKeys)
            n += pick(key) ? 1 : 0;
        return n;
    }();
    std::array<CalcControl, count> controls{};
    std::size_t next = 0;
    for (const KeyDef& key : key_rows::kKeys)
        if (pick(key))
            controls[next++] = ControlNamed(key.Control).value();
    return controls;
}

} // namespace quantrel
