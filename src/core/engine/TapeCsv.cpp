// Tape lines back into their parts for a spreadsheet, and the CSV text.

#include "engine/TapeCsv.h"

#include "numeric/NumberText.h"

#include <algorithm>
#include <array>

namespace quantrel {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view kindName(TapeLineKind kind) {
    constexpr std::array<std::string_view, 7> names{"operand", "total", "sub-total", "expanded",
                                                    "error",   "note",  "separator"};
    return names[static_cast<std::size_t>(kind)];
}

void removeAll(std::string& text, std::string_view part) {
    if (part.empty())
        return;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

/// The value of a number as the tape prints it: "1,234.50", "$1.00", "1.234,50 €",
/// "1.23E+3", "10%", "xFF", "-x1"; nothing for a word that is no number.
std::optional<Extended> tapeNumber(std::string_view word, const NumberLocale& loc) {
    std::string text(word);
    for (std::string_view unit : {"%", "\u00B0"})
        if (text.ends_with(unit))
            text.resize(text.size() - unit.size());
    bool negative = false;
    if (text.starts_with('-')) {
        negative = true;
        text.erase(0, 1);
    }
    if (text.size() > 1 && text[0] == 'x' && std::all_of(text.begin() + 1, text.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        })) {
        Extended value = 0;
        for (const char c : std::string_view(text).substr(1))
            value = value * 16 + (c <= '9' ? c - '0' : c - 'A' + 10);
        return negative ? -value : value;
    }
    removeAll(text, loc.currencySymbol);
    removeAll(text, loc.thousandSeparator);
    if (text.empty() || text.find_first_of("0123456789") == std::string::npos)
        return std::nullopt;
    const std::optional<Extended> value = ParseNumber(text, loc);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

/// The first number among the words of `text`, which blanks and brackets part.
std::optional<Extended> firstNumber(std::string_view text, const NumberLocale& loc) {
    constexpr std::string_view parts = " ()[]{}<>";
    std::size_t at = 0;
    while (at < text.size()) {
        const auto start = text.find_first_not_of(parts, at);
        if (start == std::string_view::npos)
            break;
        const auto end = std::min(text.find_first_of(parts, start), text.size());
        if (const auto value = tapeNumber(text.substr(start, end - start), loc))
            return value;
        at = end;
    }
    return std::nullopt;
}

/// The line between calculations: a row of dashes.
bool isSeparator(std::string_view text) {
    const std::string_view bare = trimmed(text);
    return bare.size() >= 3 && bare.find_first_not_of('-') == std::string_view::npos;
}

/// The operators the tape prints before a number ("+ 3", "Mod 3", "^ 1/ 3").
bool isOperator(std::string_view word) {
    constexpr std::array<std::string_view, 6> operators{"+", "-", "*", "/", "^", "Mod"};
    return std::find(operators.begin(), operators.end(), word) != operators.end();
}

/// The text after the last "=", where totals and expanded lines have their result.
std::string_view afterEquals(std::string_view text) {
    const auto at = text.rfind('=');
    return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

void appendField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

TapeLineKind TapeLineKindOf(std::string_view text, const TapeBrackets& brackets,
                            const NumberLocale& loc) {
    const std::string_view bare = trimmed(text);
    if (isSeparator(text))
        return TapeLineKind::Separator;
    if (text.starts_with('='))
        return TapeLineKind::Total;
    if (!brackets.SubTotalOpen.empty() && bare.starts_with(brackets.SubTotalOpen + "="))
        return TapeLineKind::SubTotal;
    // An expanded line may go on over a second line, " = 0.0871557427]".
    if (!brackets.ExpandOpen.empty() &&
        (bare.starts_with(brackets.ExpandOpen) ||
         (text.starts_with(' ') && bare.ends_with(brackets.ExpandClose))))
        return TapeLineKind::Expanded;
    const bool firstOperand = text.starts_with("  ");
    const auto blank = std::min(text.find(' '), text.size());
    if ((firstOperand || isOperator(text.substr(0, blank))) &&
        firstNumber(text.substr(firstOperand ? 2 : blank), loc))
        return TapeLineKind::Operand;
    return TapeLineKind::Note;
}

std::string TapeCsv(std::span<const TapeCsvLine> lines, const TapeBrackets& brackets,
                    const NumberLocale& loc) {
    std::string out = "kind,operator,number,text\r\n";
    for (const TapeCsvLine& line : lines) {
        const std::string_view text = line.Text;
        TapeLineKind kind = line.Kind ? *line.Kind : TapeLineKindOf(text, brackets, loc);
        // The engine writes the line between calculations as an operand line.
        if (kind == TapeLineKind::Operand && isSeparator(text))
            kind = TapeLineKind::Separator;
        std::string_view oper;
        std::optional<Extended> number;
        switch (kind) {
        case TapeLineKind::Operand: {
            // "+ 3", "Mod 3"; a function's line ("  Sqrt(9)", "Sqrt(1,203.5)") has none.
            const auto blank = std::min(text.find(' '), text.size());
            if (isOperator(text.substr(0, blank)))
                oper = text.substr(0, blank);
            number = firstNumber(text.substr(oper.size()), loc);
            break;
        }
        case TapeLineKind::Total:
        case TapeLineKind::SubTotal:
            oper = "=";
            number = firstNumber(afterEquals(text), loc);
            break;
        case TapeLineKind::Expanded:
            number = firstNumber(afterEquals(text), loc);
            break;
        case TapeLineKind::Error:
        case TapeLineKind::Note:
        case TapeLineKind::Separator:
            break;
        }
        appendField(out, kindName(kind));
        out += ',';
        appendField(out, oper);
        out += ',';
        if (number)
            out += GeneralText(*number, NumberLocale::Plain());
        out += ',';
        // A spreadsheet takes a text that starts like a formula for one ("= 14" gave
        // Err:509, a note "=WEBSERVICE(...)" would run): such a text starts with "'".
        if (!text.empty() &&
            std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
            appendField(out, "'" + std::string(text));
        else
            appendField(out, text);
        out += "\r\n";
    }
    return out;
}

} // namespace quantrel
