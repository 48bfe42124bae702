// Typing a number: digits, the decimal point, the exponent, the sign, backspace,
// CE and C, paste and copy. The number stays in the entry state until an operator,
// "=", a replay or Back/Forward hands it to the engine.

#include "calculator/CalculatorLogic.h"

#include "calculator/EntryText.h"
#include "numeric/NumberText.h"

namespace quantrel {

// The quantrel:: qualification reaches the free function; an unqualified call would find this
// member first and call itself.
std::string CalculatorLogic::DisplayText(Extended value) const {
    return quantrel::DisplayText(value, m_settings.ThousSep, m_locale);
}

// Formats the number being typed, given the count of fraction digits typed so far; NumberText is
// used when thousands separators are on, FixedText when they are off.
std::string CalculatorLogic::entryFormatText(Extended value, int fractionDigits) const {
    return m_settings.ThousSep ? NumberText(value, kEntryPrecision, fractionDigits, m_locale)
                               : FixedText(value, kEntryPrecision, fractionDigits, m_locale);
}

std::string CalculatorLogic::exponentText(Extended value) const {
    return EntryExponentText(value, m_locale);
}

// Picks one of three forms: the exponent text while an exponent is typed, the typed number while
// one is in progress, and otherwise the shown value.
std::string CalculatorLogic::entryText() const {
    const EntryState& e = m_entry;
    if (e.ExponentEntry())
        return exponentText(e.EntryValue());
    if (e.NumberInProgress() && !e.StartNewNumber()) {
        // Formatting the value alone would drop a point that has just been typed: after "3" and
        // ".", the value is still 3, so the separator is appended to show "3.".
        if (e.DecimalState() == 1) // the point is typed, no fraction digit yet
            return DisplayText(e.EntryValue()) + m_locale.decimalSeparator;
        return entryFormatText(e.EntryValue(), e.FractionDigits());
    }
    return DisplayText(e.ShownValue());
}

void CalculatorLogic::showDisplay(const std::string& text) {
    m_displayText = text;
    m_view.ShowDisplay(text);
}

// Returns false only in hexadecimal mode when HexText gives nothing. In that case the error is
// shown, the entry is reset and "0" is displayed. enterShownNumber uses this result to decide
// which value the entry keeps.
bool CalculatorLogic::ShowNumber(const std::string& text, Extended value) {
    if (!m_entry.HexMode()) {
        showDisplay(text);
        return true;
    }
    if (const std::optional<std::string> hex = HexText(value)) {
        showDisplay(*hex);
        return true;
    }
    m_view.ShowMessage(kNumberTooLarge, MessageKind::Error);
    ResetEntry();
    showDisplay("0");
    return false;
}

void CalculatorLogic::appendSeparator() {
    m_view.AppendTapeLine(std::string(kSeparatorLine), taOperation, false);
}

void CalculatorLogic::DigitKey(int digit) {
    RunCommand([&] {
        // Digits 10 to 15 are accepted only in hexadecimal mode; anything outside 0..15 is
        // ignored.
        if (digit < 0 || digit > 15 || (!m_entry.HexMode() && digit > 9))
            return;
        // A fraction or exponent typed in decimal waits for the return to decimal.
        if (m_entry.HexMode() && m_entry.HasFractionOrExponent())
            return;
        // A digit typed after a finished calculation, with no number in progress and the engine
        // not waiting for one, starts a new calculation: separator line, history save, engine
        // reset.
        if (!m_entry.NumberInProgress() && !m_main->AwaitingNumber()) {
            StartNewCalculation();
            ResetEntry();
        }
        if (!m_entry.ExponentEntry()) {
            m_entry.TypeDigit(digit, m_locale);
            ShowNumber(entryText(), m_entry.EntryValue());
        } else if (m_entry.TypeExponentDigit(digit, m_locale)) {
            ShowNumber(entryText(), m_entry.EntryValue());
        } else {
            invalidNumber();
        }
    });
}

void CalculatorLogic::invalidNumber() {
    // The exponent has left the 80-bit range.
    m_view.ShowMessage("Invalid Number", MessageKind::Error);
    ClearEntry();
}

void CalculatorLogic::ExponentKey() {
    RunCommand([&] {
        if (m_entry.ExponentEntry() || m_entry.HexMode())
            return;
        // "E" pressed at the start of a number types a 1 first, so the mantissa is 1.
        if (m_entry.StartNewNumber())
            DigitKey(1);
        ShowNumber(exponentText(m_entry.EntryValue()), m_entry.EntryValue());
        m_entry.BeginExponent();
    });
}

// The point is ignored in hexadecimal mode, while an exponent is typed, and when the current
// number already has one. At the start of a number a 0 is typed first, so "." shows "0.".
void CalculatorLogic::DecimalPointKey() {
    RunCommand([&] {
        if (m_entry.HexMode() || m_entry.ExponentEntry() ||
            (m_entry.DecimalState() >= 1 && !m_entry.StartNewNumber()))
            return;
        if (m_entry.StartNewNumber())
            DigitKey(0);
        m_entry.TypePoint();
        showDisplay(entryText());
    });
}

void CalculatorLogic::SignKey() {
    RunCommand([&] {
        if (m_entry.ExponentEntry()) {
            if (!m_entry.ToggleExponentSign(m_locale)) {
                invalidNumber();
                return;
            }
            ShowNumber(exponentText(m_entry.EntryValue()), m_entry.EntryValue());
        } else if (m_entry.NumberInProgress()) {
            m_entry.Negate();
            ShowNumber(DisplayText(m_entry.EntryValue()), m_entry.EntryValue());
        } else {
            // With no number being typed, the sign change applies to the result through the
            // qeRevSign operator.
            OperatorKey(qeRevSign);
        }
    });
}

void CalculatorLogic::BackspaceKey() {
    RunCommand([&] {
        if (m_entry.StartNewNumber() || !m_entry.NumberInProgress())
            return;
        if (m_entry.HexMode()) {
            if (m_entry.HasFractionOrExponent())
                return;
            m_entry.RemoveHexDigit();
        } else {
            // Decimal backspace works from the text on the display, which showDisplay keeps in
            // m_displayText.
            m_entry.RemoveLastCharacter(m_displayText, m_locale);
        }
        ShowNumber(entryText(), m_entry.EntryValue());
    });
}

void CalculatorLogic::ClearEntryKey() {
    RunCommand([&] {
        // CE clears only a number being typed; with nothing typed it acts as C.
        if (m_entry.NumberInProgress())
            ClearEntry();
        else
            ClearKey();
    });
}

void CalculatorLogic::ClearKey() {
    RunCommand([&] {
        // The calculation is saved to history before the engine is reset, so it is not lost.
        SaveToHistory();
        m_main->Reset();
        AfterClear();
    });
}

void CalculatorLogic::ResetEntry() {
    RunCommand([&] { m_entry.Reset(); });
}

void CalculatorLogic::ClearEntry() {
    RunCommand([&] {
        m_entry.Clear();
        ShowNumber(entryFormatText(0, 0), 0);
    });
}

void CalculatorLogic::AfterClear() {
    RunCommand([&] {
        ResetEntry();
        ShowNumber(GeneralText(0, m_locale), 0);
        appendSeparator();
        // The reset entry value becomes the shown value, so later reads of ShownValue match the
        // "0" on the display.
        m_entry.SetShownValue(m_entry.EntryValue());
    });
}

void CalculatorLogic::StartNewCalculation() {
    RunCommand([&] {
        appendSeparator();
        SaveToHistory();
        m_main->Reset();
    });
}

// Used by memory recall, constants and paste to put a whole number into the entry, starting a new
// calculation when one has just finished.
void CalculatorLogic::enterShownNumber(Extended value) {
    if (!m_entry.NumberInProgress() && !m_main->AwaitingNumber())
        StartNewCalculation();
    const bool shown =
        ShowNumber(m_entry.ExponentEntry() ? exponentText(value) : DisplayText(value), value);
    // A number too large for hexadecimal has reset the entry to 0, which is then shown.
    m_entry.ShowNumber(shown ? value : 0);
}

void CalculatorLogic::Paste(std::string_view clipboardText) {
    RunCommand([&] {
        // An empty clipboard does nothing. Text that does not parse as a number only disables the
        // Paste control.
        if (clipboardText.empty())
            return;
        const std::optional<Extended> number =
            ParseNumber(CleanNumberText(clipboardText, m_locale), m_locale);
        if (!number) {
            m_view.SetEnabled(CalcControl::Paste1, false);
            return;
        }
        enterShownNumber(*number);
    });
}

// nullopt for an empty clipboard gives no answer; otherwise the result says whether the cleaned
// text parses as a number.
std::optional<bool> CalculatorLogic::PasteEnabled(std::string_view clipboardText) const {
    if (clipboardText.empty())
        return std::nullopt;
    return ParseNumber(CleanNumberText(clipboardText, m_locale), m_locale).has_value();
}

std::string CalculatorLogic::CopyText(std::string_view tapeSelection) const {
    // A selection on the tape takes precedence; with none, the display text is copied.
    return tapeSelection.empty() ? m_displayText : std::string(tapeSelection);
}

} // namespace quantrel
