// Calc: the value of one operator, with the angle units, the power rules, percent
// and tax, and the three classes of arithmetic error. Errors are detected by
// checking operands and results; no floating-point traps are involved.

#include "engine/QuantrelEval5.h"

#include "numeric/Decimal.h"
#include "numeric/HexDigits.h"
#include "numeric/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace quantrel {

namespace {

// Calc picks one operator's formula by its code, using the unit in FTrigUnits for angles, FTaxRate
// for the tax operators and FConvUnits for conversions. The helpers in the unnamed namespace
// signal an error by throwing ArithFailure through Fail. Only the try block in Calc catches it, so
// they must run inside that block. Calc turns the failure into the tape text from Message,
// optionally reports it, and returns 0 with the error flag set. A successful value still passes
// one last Checked before it is returned.
enum class ArithError { DivideByZero, Overflow, Invalid };

struct ArithFailure {
    ArithError kind;
};

// ArithError::Invalid, and any value not listed, falls through to the generic "Invalid Input"
// text.
const char* Message(ArithError kind) {
    switch (kind) {
    case ArithError::DivideByZero:
        return "Cannot Divide by Zero";
    case ArithError::Overflow:
        return kNumberTooLarge;
    case ArithError::Invalid:
        break;
    }
    return "Invalid Input";
}

[[noreturn]] void Fail(ArithError kind) {
    throw ArithFailure{kind};
}

// A NaN counts as an invalid operation and an infinity as an overflow; any finite value comes back
// unchanged.
Extended Checked(Extended x) {
    if (std::isnan(x))
        Fail(ArithError::Invalid);
    if (std::isinf(x))
        Fail(ArithError::Overflow);
    return x;
}

// 0/0 is invalid, while any other number over zero is a divide by zero: Divide(5, 0) fails with
// DivideByZero.
Extended Divide(Extended v, Extended w) {
    if (w == 0)
        Fail(v == 0 ? ArithError::Invalid : ArithError::DivideByZero);
    return Checked(v / w);
}

bool IsWhole(Extended x) {
    return Frac(x) == 0;
}

// 0 to the power 0 gives 1 because the exponent test comes first. A whole exponent up to
// 2147483647 in size uses square-and-multiply: for 2^5, n=5 gives result 2 and square 4, then n=2
// gives square 16, then n=1 gives result 32. A negative exponent divides 1 by that result, so 0^-2
// reaches Divide(1, 0) and fails with DivideByZero.
Extended Power(Extended base, Extended exponent) {
    if (exponent == 0)
        return 1;
    if (base == 0 && exponent > 0)
        return 0;
    constexpr Extended kMaxWhole = 2147483647;
    if (IsWhole(exponent) && std::fabs(exponent) <= kMaxWhole) {
        auto n = static_cast<std::uint32_t>(std::fabs(exponent));
        Extended result = 1;
        Extended square = base;
        while (n != 0) {
            if (n & 1U)
                result *= square;
            n >>= 1U;
            // Not squaring after the last bit keeps an unused square from overflowing and failing
            // a power whose result is in range.
            if (n != 0)
                square = Checked(square * square);
        }
        Checked(result);
        return exponent < 0 ? Divide(1, result) : result;
    }
    // A fractional exponent goes through exp(exponent * ln(base)), which has no real value for a
    // negative base.
    if (base < 0)
        Fail(ArithError::Invalid);
    if (base == 0)
        Fail(ArithError::DivideByZero); // the logarithm of zero
    return Checked(std::exp(exponent * std::log(base)));
}

// The log of zero fails as a divide by zero and a negative argument as invalid, matching Power's
// zero-base case.
Extended Logarithm(Extended v, Extended (*log)(Extended)) {
    if (v == 0)
        Fail(ArithError::DivideByZero);
    if (v < 0)
        Fail(ArithError::Invalid);
    return log(v);
}

// e^v and e^-v for the hyperbolic functions; beyond the 80-bit range is an overflow.
std::pair<Extended, Extended> ExpPair(Extended v) {
    return {Checked(std::exp(v)), Checked(std::exp(-v))};
}

} // namespace

Extended TQuantrelEval::ToRadians(Extended x) const {
    constexpr Extended kPi = 3.141592653589793238462643383279502884L;
    switch (FTrigUnits) {
    case AngleUnit::Degrees:
        return x * (kPi / 180);
    case AngleUnit::Grads:
        return x * (kPi / 200);
    default:
        return x;
    }
}

// fmod keeps the sign of x, so -450 degrees reduces to -90.
Extended TQuantrelEval::ReducedAngle(Extended x) const {
    // fmod is exact, so whole turns of 360 degrees or 400 grads go without rounding.
    switch (FTrigUnits) {
    case AngleUnit::Degrees:
        return std::fmod(x, 360);
    case AngleUnit::Grads:
        return std::fmod(x, 400);
    default:
        return x;
    }
}

Extended TQuantrelEval::FromRadians(Extended x) const {
    constexpr Extended kPi = 3.141592653589793238462643383279502884L;
    switch (FTrigUnits) {
    case AngleUnit::Degrees:
        return x * (180 / kPi);
    case AngleUnit::Grads:
        return x * (200 / kPi);
    default:
        return x;
    }
}

Extended TQuantrelEval::DebugSubtract(Extended x, Extended y) {
    const Extended result = DecimalSubtract(x, y);
    if (FIsDebug)
        Snapshot("DoSub" + GeneralText(result, 15, m_locale));
    return result;
}

// Report only decides whether a failure is written to the tape and passed to OnQuantrelError; any
// failure returns 0 with the flag true either way.
CalcOutcome TQuantrelEval::Calc(TOperCode Oper, bool Report, Extended V, Extended W,
                                const TConvSpec& Conv) {
    const Extended r = static_cast<Extended>(FTaxRate);
    // x87 sine and cosine give up at 2^63 radians; such angles read as 0.
    constexpr Extended kTrigLimit = kTwoTo63;
    // The limit is tested on the unreduced angle in radians, and only degrees and grads are
    // reduced before the call.
    const auto trig = [&](Extended (*f)(Extended)) {
        return std::fabs(ToRadians(V)) >= kTrigLimit ? 0 : f(ToRadians(ReducedAngle(V)));
    };
    // Sine, cosine and tangent at a whole number of right angles (degrees and grads
    // only; pi is not exact in radians): 0, 1 or -1 exactly, tangent undefined at odd ones.
    const auto rightAngle = [&]() -> std::optional<int> {
        if (FTrigUnits != AngleUnit::Degrees && FTrigUnits != AngleUnit::Grads)
            return std::nullopt;
        const Extended quarters = ReducedAngle(V) / (FTrigUnits == AngleUnit::Degrees ? 90 : 100);
        if (!IsWhole(quarters))
            return std::nullopt;
        // 450 degrees reduces to 90, one quarter, index 1; -90 gives quarters -1 and (-1 % 4 + 4)
        // % 4 = 3, so the sine is -1.
        return (static_cast<int>(quarters) % 4 + 4) % 4;
    };
    constexpr int kSineOfQuarter[] = {0, 1, 0, -1};
    constexpr int kCosineOfQuarter[] = {1, 0, -1, 0};
    // Arguments outside -1..1 have no real arcsine or arccosine; the result is given in the
    // current angle unit.
    const auto inverseTrig = [&](Extended (*f)(Extended)) {
        if (V < -1 || V > 1)
            Fail(ArithError::Invalid);
        return FromRadians(f(V));
    };
    try {
        Extended value = 0;
        switch (Oper) {
        case qeBlank:
            value = 0;
            break;
        case qeAdd:
            value = DecimalAdd(V, W);
            break;
        case qeMinus:
            value = DebugSubtract(V, W);
            break;
        case qeTimes:
            value = DecimalMultiply(V, W);
            break;
        case qeDivide:
            value = Divide(V, W);
            break;
        case qeSqr:
            // Squaring is not checked here; an overflow is caught by the Checked on the returned
            // value.
            value = V * V;
            break;
        case qeSqrt:
            if (V < 0)
                Fail(ArithError::Invalid);
            value = std::sqrt(V);
            break;
        case qeRecip:
            value = Divide(1, V);
            break;
        case qeNpowr:
            value = Power(V, W);
            break;
        case qeNroot:
            // A zero root is refused before 1 / W would be taken.
            if (W == 0)
                Fail(ArithError::DivideByZero);
            // A whole, odd root of a negative number is real: the cube root of -8 is -2.
            if (V < 0 && IsWhole(W) && std::fmod(W, 2) != 0)
                value = -Power(-V, Checked(1 / W));
            else
                value = Power(V, Checked(1 / W));
            break;
        case qeLog:
            value = Logarithm(V, [](Extended x) { return std::log10(x); });
            break;
        case qeIlog:
            // 10^V is computed as e^(V ln 10); too large a V overflows to infinity and fails at
            // the final check.
            value = std::exp(V * std::log(10.0L));
            break;
        case qeELog:
            value = Logarithm(V, [](Extended x) { return std::log(x); });
            break;
        case qeIelog:
            value = std::exp(V);
            break;
        case qeRevSign:
            value = V * -1;
            break;
        case qeSin:
            if (const std::optional<int> quarter = rightAngle())
                value = kSineOfQuarter[*quarter];
            else
                value = trig([](Extended x) { return std::sin(x); });
            break;
        case qeCos:
            if (const std::optional<int> quarter = rightAngle())
                value = kCosineOfQuarter[*quarter];
            else
                value = trig([](Extended x) { return std::cos(x); });
            break;
        case qeTan:
            // Tangent at an odd quarter (90 or 270 degrees) is undefined and invalid; at an even
            // quarter it is exactly 0.
            if (const std::optional<int> quarter = rightAngle()) {
                if (*quarter % 2 != 0)
                    Fail(ArithError::Invalid);
                value = 0;
            } else {
                value = std::tan(ToRadians(ReducedAngle(V)));
            }
            break;
        case qeAsin:
            value = inverseTrig([](Extended x) { return std::asin(x); });
            break;
        case qeAcos:
            value = inverseTrig([](Extended x) { return std::acos(x); });
            break;
        case qeAtan:
            value = FromRadians(std::atan(V));
            break;
        case qePercen:
            value = V / 100;
            break;
        case qePercenAdd:
            // W is a percentage of V: V=200 and W=5 gives 200 + 0.05*200 = 210, and qePercenMinus
            // gives 190.
            value = V + (W / 100) * V;
            break;
        case qePercenMinus:
            value = V - (W / 100) * V;
            break;
        case qePercenTimes:
            value = (W / 100) * V;
            break;
        case qePercenDivide:
            if (W == 0)
                Fail(ArithError::DivideByZero);
            // V=50 and W=25 gives 50 / 0.25 = 200, meaning 50 is 25 percent of 200.
            value = Divide(V, W / 100);
            break;
        case qePlusTax:
            // With r=0.1, qePlusTax takes 100 to 110, qeMinusTax takes 110 back to 100, qeTaxInc
            // takes 110 to its tax of 10, and qeTaxExcl takes 100 to 10.
            value = DecimalMultiply(V, 1 + r);
            break;
        case qeMinusTax:
            // 1 + r is zero only for a rate of -1, which would make the division meaningless.
            if (1 + r == 0)
                Fail(ArithError::DivideByZero);
            value = V / (1 + r);
            break;
        case qeTaxInc:
            if (1 + r == 0)
                Fail(ArithError::DivideByZero);
            value = V - V / (1 + r);
            break;
        case qeTaxExcl:
            value = DecimalMultiply(V, r);
            break;
        case qeFrac:
            value = DecimalFrac(V);
            break;
        case qeInt:
            value = std::trunc(V);
            break;
        case qeAbs:
            value = std::fabs(V);
            break;
        case qeMod:
            if (W == 0)
                Fail(ArithError::DivideByZero);
            // The fraction of the quotient times W gives the remainder: 7 mod 3 takes the fraction
            // of 2.333... times 3, which is about 1.
            value = Frac(Checked(V / W)) * W;
            break;
        case qeSinh: {
            // sinh(0) and tanh(0) are left at exactly 0 and cosh(0) at 1, without calling exp.
            if (V == 0)
                break;
            const auto [up, down] = ExpPair(V);
            value = (up - down) / 2;
            break;
        }
        case qeCosh: {
            if (V == 0) {
                value = 1;
                break;
            }
            const auto [up, down] = ExpPair(V);
            value = (up + down) / 2;
            break;
        }
        case qeTanh: {
            if (V == 0)
                break;
            const auto [up, down] = ExpPair(V);
            value = ((up - down) / 2) / ((up + down) / 2);
            break;
        }
        case qeAsinh:
            // The library's asinh keeps its accuracy where ln(V + sqrt(V*V + 1))
            // cancels to ln(0) for large negative V.
            value = std::asinh(V);
            break;
        case qeAcosh:
            if (V < 1)
                Fail(ArithError::Invalid);
            value = std::acosh(V);
            break;
        case qeAtanh:
            if (!(V > -1 && V < 1))
                Fail(ArithError::Invalid);
            value = std::atanh(V);
            break;
        case qeConv: {
            Extended offset = 0, factor = 0, postOffset = 0;
            // GetConvFactors fills the three factors for Conv, and the value becomes (V + offset)
            // * factor + postOffset, which also covers conversions with an offset.
            FConvUnits.GetConvFactors(Conv, offset, factor, postOffset);
            value = DecimalMultiply(Checked(V + offset), factor) + postOffset;
            break;
        }
        // These codes do no arithmetic and pass V through unchanged.
        case qeEquals:
        case qeReserved:
        case qeNone:
        case qeAngle:
            value = V;
            break;
        }
        // Branches that were not checked along the way, such as sqr, exp or tan, are caught here
        // if they produced an infinity or NaN.
        return {Checked(value), false};
    } catch (const ArithFailure& failure) {
        const std::string message = Message(failure.kind);
        // The message goes to the tape as an error line first, then to the handler if one is set.
        if (Report) {
            EmitTapeLine(message, taError, false);
            if (OnQuantrelError)
                OnQuantrelError(*this, message);
        }
        return {0, true};
    }
}

} // namespace quantrel
