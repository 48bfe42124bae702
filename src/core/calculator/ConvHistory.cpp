// The conversion history: entries move to the front when used again.

#include "calculator/ConvHistory.h"

#include "conversion/convunits.h"

#include <algorithm>

namespace quantrel {

std::optional<std::string> ConvHistory::MenuCaption(int k, const TConvUnits& units) const {
    const TConvSpec& spec = Entry(k);
    if (spec.Category.empty())
        return std::nullopt;
    std::string caption = "&";
    return caption + std::to_string(k) + ": " + spec.Category + " " +
           units.GetUnitSymbol(spec.Category, spec.FromKey) + " -> " +
           units.GetUnitSymbol(spec.Category, spec.ToKey);
}

} // namespace quantrel
