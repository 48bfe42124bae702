#pragma once
// The tape as CSV for a spreadsheet: a row per tape line with its kind, its operator,
// its number as a plain number (point decimal, no grouping, "E" exponent) and its text
// as shown, quoted as RFC 4180 says, records ending in CR LF. A text that a spreadsheet
// would take for a formula (it starts with = + - @) starts with an apostrophe:
//
//   kind,operator,number,text
//   operand,,2,  2
//   operand,+,1234.5,"'+ 1,234.50"
//   total,=,1236.5,"'= 1,236.50"

#include "numeric/NumberLocale.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quantrel {

enum class TapeLineKind : std::uint8_t {
    Operand,
    Total,
    SubTotal,
    Expanded,
    Error,
    Note,
    Separator, ///< the line between calculations
};

struct TapeCsvLine {
    std::string Text;
    /// Known for lines written in this run; a line read from a kept or saved tape
    /// carries only its look, and its kind is told from its shape (TapeLineKindOf).
    std::optional<TapeLineKind> Kind;
};

/// The brackets the tape puts around sub-total and expanded lines ("" for none).
struct TapeBrackets {
    std::string SubTotalOpen = "{";
    std::string SubTotalClose = "}";
    std::string ExpandOpen = "[";
    std::string ExpandClose = "]";
};

/// The kind of a line from its shape: "= 14" a total, "{= 3}" a sub-total,
/// "[Sqrt(9) = 3]" an expanded line, "+ 3" or "  2" an operand, dashes a separator,
/// anything else a note (an error message of an earlier run reads as a note).
TapeLineKind TapeLineKindOf(std::string_view text, const TapeBrackets& brackets,
                            const NumberLocale& loc);

/// The CSV text of `lines`, with a header row.
std::string TapeCsv(std::span<const TapeCsvLine> lines, const TapeBrackets& brackets,
                    const NumberLocale& loc);

} // namespace quantrel
