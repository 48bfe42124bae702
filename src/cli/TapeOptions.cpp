/*
 * Builds the quantrel-tape help text and parses its options. The ranges and defaults in the help
 * come from the same setting rows that the numeric options are checked against, so the text and
 * the checks agree. ParseTapeOptions reads leading "--" arguments into TapeOptions and stops at
 * the first argument without that prefix; everything from there on becomes keys. The first failure
 * is returned in parsed.error, together with the options read before it.
 */
#include "cli/TapeOptions.h"

#include "calculator/KeyTable.h"
#include "calculator/SettingsTable.h"
#include "numeric/NumberText.h"

#include <cmath>
#include <map>

namespace quantrel::cli {

namespace {

// Uses the Plain locale, the same locale Checked reads option values in, so a range printed in
// help or an error can be typed back exactly as shown.
std::string Number(double value) {
    return GeneralText(static_cast<Extended>(value), NumberLocale::Plain());
}

/// "0 to 14 (default 2)", from the setting's row.
std::string RangeAndDefault(const SettingDef& row) {
    // The row must carry a Range. TypingHigh is the upper end shown, the same bound quoted by the
    // error messages of set in ParseTapeOptions.
    const SettingRange& range = *row.Range;
    return Number(range.Low) + " to " + Number(range.TypingHigh) + " (default " + DefaultText(row) +
           ")";
}

/// The option's value when the setting's range takes it; its message otherwise.
std::optional<Extended> Checked(const SettingDef& row, const std::string& text) {
    // Value is empty when the text is refused; every caller treats that as an error and builds its
    // own message from the row.
    return CheckSettingText(*row.Range, text, NumberLocale::Plain(), true).Value;
}

std::string KeyLines() {
    std::string text =
        "  0-9  A-F  12.5      digits (a number token types its characters one by one)";
    // line holds the HelpLine of the last key printed. A run of keys sharing a HelpLine stays on
    // one indented line. A change starts a new one: HelpLines 1, 1, 2 give "\n  K1  K2\n  K3".
    // Keys with HelpLine 0 are left out.
    int line = 0;
    for (const KeyDef& key : Keys()) {
        if (key.HelpLine == 0)
            continue;
        text += key.HelpLine != line ? "\n  " : "  ";
        line = key.HelpLine;
        text += key.Key;
    }
    return text + R"(
  history:N                recall calculation N of the history (1 to 5)
  const:N                  the N-th constant (1 to 22)
  conv:CATEGORY,FROM,TO    convert the current value, e.g. conv:Length,lmi,lkm
)";
}

} // namespace

std::string TapeUsage() {
    const SettingDef& taxRate = Setting("Tax", "TaxRate");
    // Parses the row's default text and multiplies it by the range's Scale to get the default
    // shown after "--tax-rate". The parsed optional is dereferenced without a check, so the
    // default text must parse.
    const Extended taxPercent =
        *ParseNumber(DefaultText(taxRate), NumberLocale::Plain()) * taxRate.Range->Scale;
    return R"(Usage: quantrel-tape [OPTION...] [KEY...]
Runs calculator keys, in order, as the keypad would, and prints the paper tape,
one line per tape line. With no KEY arguments the keys are read from standard
input. Keys are separated by white space; '#' starts a comment.

Keys:
)" + KeyLines() +
           R"(
Options:
  --as-entered             evaluate strictly as entered
  --tax-rate PERCENT       tax rate, )" +
           Number(taxRate.Range->Low) + " to " + Number(taxRate.Range->High) + " (default " +
           GeneralText(taxPercent, NumberLocale::Plain()) + R"()
  --tax-name TEXT          tax name (default )" +
           DefaultText(Setting("Tax", "TaxLit")) + R"()
  --format general|scientific|currency|fixed
  --digits N               tape decimals, )" +
           RangeAndDefault(Setting("Tape", "Digits")) + R"(
  --conv-digits N          significant digits of conversion factors, )" +
           RangeAndDefault(Setting("Tape", "ConvDigits")) + R"(
  --no-subtotals           no sub-total lines
  --no-expand              no expanded lines for functions, taxes and conversions
  --subtotal-brackets N    none, { }, [ ], ( ), < >: )" +
           RangeAndDefault(Setting("Expand", "SubTotalsSymIndex")) + R"(
  --expand-brackets N      )" +
           RangeAndDefault(Setting("Expand", "ExpandOperSymIndex")) + R"(
  --thousands              display with thousand separators
  --locale NAME            POSIX locale for separators and currency (default: the environment's)
  --attrs                  prefix each tape line with its line kind (1-5) and a tab
  --display                after the keys, print "display: " and the display text
  --units [CATEGORY]       list the conversion table instead of running keys
  --help                   this text

Exit status: 0 when every key ran (an arithmetic error is part of the tape);
2 for an unknown key, a bad option or a locale that does not exist.
)";
}

ParsedOptions ParseTapeOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    TapeOptions& o = parsed.options;
    // The mapped numbers are what o.format receives.
    static const std::map<std::string, int> formats{
        {"general", 1}, {"scientific", 2}, {"currency", 3}, {"fixed", 4}};

    // Declared outside the loop because after it, i is the index of the first key argument.
    std::size_t i = 0;
    // Returns the partly filled result, so each failing branch ends parsing at once.
    const auto fail = [&](std::string message) {
        parsed.error = std::move(message);
        return parsed;
    };
    // rfind with position 0 is a prefix test. For example, ["--digits", "3", "1", "--attrs"] sets
    // digits to 3 and leaves "1" and "--attrs" as keys.
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        const std::string& name = args[i];
        // The next argument counts as a value even if it starts with "--": "--tax-name --attrs"
        // names the tax "--attrs".
        const bool hasValue = i + 1 < args.size();
        const std::string value = hasValue ? args[i + 1] : std::string();
        // Reads an option's value into `target` when the setting's range takes it; the
        // message names the setting's own message (if any), the option and the range.
        const auto set = [&](std::optional<int>& target,
                             const SettingDef& row) -> std::optional<std::string> {
            // With no next argument the check is skipped, and the range message is returned.
            const std::optional<Extended> checked = hasValue ? Checked(row, value) : std::nullopt;
            if (!checked) {
                const std::string_view message = row.Range->OutOfRange;
                return (message.empty() ? "" : std::string(message) + ": ") + name +
                       " needs a whole number from " + Number(row.Range->Low) + " to " +
                       Number(row.Range->TypingHigh);
            }
            target = static_cast<int>(*checked);
            // Consumes the value, so the loop's own ++i moves past it to the next option.
            ++i;
            return std::nullopt;
        };
        if (name == "--as-entered") {
            o.asEntered = true;
        } else if (name == "--tax-rate") {
            const SettingDef& row = Setting("Tax", "TaxRate");
            const std::optional<Extended> rate = hasValue ? Checked(row, value) : std::nullopt;
            if (!rate)
                return fail(std::string(row.Range->OutOfRange) +
                            ": --tax-rate needs a percentage from " + Number(row.Range->Low) +
                            " to " + Number(row.Range->High));
            o.taxRatePercent = static_cast<double>(*rate);
            ++i;
        } else if (name == "--tax-name") {
            if (!hasValue)
                return fail("--tax-name needs a text");
            o.taxName = value;
            ++i;
        } else if (name == "--format") {
            // Without a next argument, value is empty, no format matches, and the same message
            // results.
            const auto found = formats.find(value);
            if (found == formats.end())
                return fail("--format needs general, scientific, currency or fixed");
            o.format = found->second;
            ++i;
        } else if (name == "--digits") {
            if (const auto error = set(o.digits, Setting("Tape", "Digits")))
                return fail(*error);
        } else if (name == "--conv-digits") {
            if (const auto error = set(o.convDigits, Setting("Tape", "ConvDigits")))
                return fail(*error);
        } else if (name == "--no-subtotals") {
            o.noSubtotals = true;
        } else if (name == "--no-expand") {
            o.noExpand = true;
        } else if (name == "--subtotal-brackets") {
            if (const auto error = set(o.subtotalBrackets, Setting("Expand", "SubTotalsSymIndex")))
                return fail(*error);
        } else if (name == "--expand-brackets") {
            if (const auto error = set(o.expandBrackets, Setting("Expand", "ExpandOperSymIndex")))
                return fail(*error);
        } else if (name == "--thousands") {
            o.thousands = true;
        } else if (name == "--locale") {
            if (!hasValue)
                return fail("--locale needs a locale name");
            o.localeName = value;
            ++i;
        } else if (name == "--attrs") {
            o.attrs = true;
        } else if (name == "--display") {
            o.display = true;
        } else if (name == "--units") {
            o.units = true;
            // The category is optional and is taken only when the next argument does not look like
            // an option. So "--units --help" keeps both options, while "--units 5" takes "5" as
            // the category.
            if (hasValue && value.rfind("--", 0) != 0) {
                o.unitsCategory = value;
                ++i;
            }
        } else if (name == "--help") {
            // Only sets the flag. Parsing goes on, so a later bad option still returns an error.
            o.help = true;
        } else {
            return fail("unknown option: " + name);
        }
    }
    // The cast avoids a signed/unsigned mismatch in the iterator arithmetic.
    o.keyArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    // Checked after the loop so that the order of "--units" among the options does not matter.
    if (o.units && !o.keyArgs.empty())
        return fail("--units lists the conversion table and takes no keys");
    return parsed;
}

} // namespace quantrel::cli
