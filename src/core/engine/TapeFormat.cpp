// FormatTapeNumber: the one rendering of every number on the tape, chosen by the
// tape format, the number base and, for angles, the angle unit.

#include "engine/QuantrelEval5.h"

#include "numeric/HexDigits.h"
#include "numeric/NumberText.h"

#include <cmath>
#include <cstdint>
#include <exception>

namespace quantrel {

namespace {

// Renders every tape number as text. Results of the four angle codes come first: their digits plus
// the unit suffix. Next, base 16 overrides every tape format. Otherwise the tape format chooses
// general, scientific, currency or fixed text in the engine's locale. A std::exception thrown
// while formatting gives an empty string instead of reaching the tape code.
bool IsAngleCode(TOperCode code) {
    return code == qeSin || code == qeCos || code == qeTan || code == qeAngle;
}

const char* AngleSuffix(AngleUnit trigUnits) {
    switch (trigUnits) {
    case AngleUnit::Degrees:
        return "°";
    case AngleUnit::Radians:
        return "rd";
    case AngleUnit::Grads:
        return "gr";
    default:
        return "";
    }
}

// "xFF", "-xFF": the integer part of |x| in upper-case hexadecimal.
std::string HexTapeText(Extended x) {
    // Only the integer part is shown, so -255.7 becomes 255 and prints as "-xFF".
    const Extended magnitude = std::trunc(std::fabs(x));
    // The negated test also routes NaN to the refusal text, because any comparison with NaN is
    // false.
    if (!(magnitude < kTwoTo63))
        return "Too Large to Show as Hex";
    return (x < 0 ? "-x" : "x") + HexDigits(static_cast<std::uint64_t>(magnitude));
}

} // namespace

std::string TQuantrelEval::FormatTapeNumber(TOperCode Oper, Extended X) const {
    try {
        if (IsAngleCode(Oper)) {
            // Only Fixed mode keeps its decimals for angles; General, Scientific and Currency all
            // show angles as 15-digit general text.
            const std::string digits = FTapeFormatMode == TapeFormat::Fixed
                                           ? NumberText(X, FPrecision, FDigits, m_locale)
                                           : GeneralText(X, 15, m_locale);
            return digits + AngleSuffix(FTrigUnits);
        }
        if (FBaseUnits == 16)
            return HexTapeText(X);
        switch (FTapeFormatMode) {
        case TapeFormat::General: {
            const Extended magnitude = std::fabs(X);
            // Only magnitudes strictly between 1 and 99999999999999 are grouped; 1 itself,
            // fractions and larger magnitudes take plain general text at FPrecision.
            if (magnitude > 1 && magnitude < 99999999999999.0L)
                return GroupedGeneralText(X, m_locale);
            return GeneralText(X, FPrecision, m_locale);
        }
        case TapeFormat::Scientific:
            return ExponentText(X, FDigits + 1, 0, m_locale);
        case TapeFormat::Currency:
            return CurrencyText(X, FPrecision, m_locale.currencyDigits, m_locale);
        case TapeFormat::Fixed:
            return NumberText(X, FPrecision, FDigits, m_locale);
        default:
            return "Unknown Tape Format!";
        }
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace quantrel
