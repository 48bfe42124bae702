// Construction of the calculator logic, its settings, the main engine's events and
// the state it reports to the view after every command (keys enabled, hints, status
// bar, revisit colour).

#include "calculator/CalculatorLogic.h"

#include "calculator/EntryText.h"
#include "calculator/KeyTable.h"
#include "numeric/NumberText.h"

#include <algorithm>
#include <string>

namespace quantrel {

namespace {

// Prefix for the trace lines written from the main engine's value and error events, so the trace
// log shows which engine spoke.
constexpr std::string_view kEngineName = "MainEngine";

// Controls of every key-table entry whose Mode is HexOnly, computed at compile time;
// updateBaseKeys enables them only while the entry is in hexadecimal mode.
constexpr auto kHexDigitKeys =
    KeyControls<[](const KeyDef& key) { return key.Mode == KeyMode::HexOnly; }>();
// Controls of the DecimalOnly keys, which updateBaseKeys enables only while hexadecimal mode is
// off.
constexpr auto kDecimalOnlyKeys =
    KeyControls<[](const KeyDef& key) { return key.Mode == KeyMode::DecimalOnly; }>();

/// A key whose caption the logic rewrites by its rule, with the table's caption.
struct RuledCaption {
    // The control whose caption is set.
    CalcControl Control;
    // The key table's own caption, which the rule's rewrite starts from each time, so repeated
    // rewrites never stack.
    std::string_view Caption;
};

// Pairs each key carrying the rule with its table caption, all at compile time; the pairing relies
// on KeyControls listing the matching controls in the same order as Keys(), so controls[next]
// belongs to the same key.
template <CaptionRule rule> consteval auto ruledCaptions() {
    constexpr auto controls = KeyControls<[](const KeyDef& key) { return key.Rule == rule; }>();
    std::array<RuledCaption, controls.size()> captions{};
    std::size_t next = 0;
    for (const KeyDef& key : Keys())
        if (key.Rule == rule) {
            captions[next] = {controls[next], key.Caption};
            ++next;
        }
    return captions;
}
// Captions rewritten with the engine's tax name by updateTaxCaptions.
constexpr auto kTaxCaptions = ruledCaptions<CaptionRule::TaxName>();
// Captions that gain an "h" while Hyp is checked.
constexpr auto kHyperbolicCaptions = ruledCaptions<CaptionRule::Hyperbolic>();
constexpr auto kDecimalPointKey = ruledCaptions<CaptionRule::DecimalSeparator>();
// SetLocale and RefreshView both index element 0, so exactly one key must carry this rule.
static_assert(kDecimalPointKey.size() == 1, "one key shows the decimal separator");

// Tape format modes 1..4: menu item, status panel text, name (the hint's and a
// screen reader's).
struct FormatNames {
    CalcControl Item;
    std::string_view Panel;
    std::string_view Name;
};
// Indexed by tape format number minus 1: format 2 (Scientific) is kFormats[1], with panel text
// "Scient.".
constexpr std::array<FormatNames, 4> kFormats{{
    {CalcControl::General1, "General", "General"},
    {CalcControl::Exponent1, "Scient.", "Scientific"},
    {CalcControl::Currency1, "Currency", "Currency"},
    {CalcControl::Fixed1, "Fixed", "Fixed"},
}};

// Only these two formats show a decimal count, so the status bar, the decimal buttons and their
// hints follow this test.
bool usesDigits(TapeFormat mode) {
    return mode == TapeFormat::Scientific || mode == TapeFormat::Fixed;
}

} // namespace

// Each call below runs as an outermost command (the depth is 0 here), so each one also refreshes
// the derived view state.
CalculatorLogic::CalculatorLogic(CalculatorView& view, const CalculatorSettings& settings,
                                 const NumberLocale& locale)
    : m_view(view), m_locale(locale), m_displayText("0"), m_main(std::make_unique<TQuantrelEval>()),
      m_scratch(std::make_unique<TQuantrelEval>()), m_buffer(std::make_unique<TEquationBuffer>()) {
    // Five history engines, one per equation slot.
    for (auto& engine : m_history)
        engine = std::make_unique<TQuantrelEval>();
    // Every engine's messages reach the user, as errors ("Equation Limit Reached!", an
    // unknown unit), each once a command; only the main engine has events.
    const auto message = [this](const std::string& text) {
        // Duplicates are dropped only inside a command: if the engine reports the same unknown
        // unit twice during one conversion, the user sees it once. The list is cleared when each
        // outermost command starts.
        if (m_commandDepth > 0) {
            if (std::find(m_commandMessages.begin(), m_commandMessages.end(), text) !=
                m_commandMessages.end())
                return;
            // Remembered so that later repeats within this command are dropped.
            m_commandMessages.push_back(text);
        }
        m_view.ShowMessage(text, MessageKind::Error);
    };
    // The main, scratch and history engines share one handler, so the dedupe list covers all of
    // them.
    m_main->SetMessageHandler(message);
    m_scratch->SetMessageHandler(message);
    for (auto& engine : m_history)
        engine->SetMessageHandler(message);
    // Hooks up the events before SetLocale and ApplySettings drive the main engine.
    wireMainEngine();
    SetLocale(locale);
    // The memory is read from the settings only here; ApplySettings and ApplyOptions never touch
    // it.
    m_entry.SetMemoryValue(settings.MemNum);
    ApplySettings(settings);
    RefreshView();
}

CalculatorLogic::~CalculatorLogic() = default;

void CalculatorLogic::wireMainEngine() {
    // Each value the engine produces goes to the display and becomes the shown value.
    m_main->OnQuantrelVal = [this](TQuantrelEval&, Extended value) { onValue(value); };
    m_main->OnQuantrelTape = [this](TQuantrelEval&, const std::string& text, std::int32_t attr,
                                    bool isNegative) {
        m_view.AppendTapeLine(text, attr, isNegative);
    };
    // Error events are traced and shown as they arrive, without the per-command dedupe that the
    // message handler applies.
    m_main->OnQuantrelError = [this](TQuantrelEval&, const std::string& text) {
        Trace(std::string(kEngineName) + " OnQuantrelError:" + text);
        m_view.ShowMessage(text, MessageKind::Error);
    };
    // The engine asks where the tape's caret is and the view answers.
    m_main->OnQuantrelSelStart = [this](TQuantrelEval&, std::int32_t& selStart) {
        selStart = m_view.TapePosition();
    };
    // The engine reads the memory from the entry state, which is where Min, M+ and MC keep it.
    m_main->OnQuantrelGetMem = [this](TQuantrelEval&, Extended& memory) {
        memory = m_entry.MemoryValue();
    };
}

// The shown value is recorded even when ShowNumber refuses a value as too large for hexadecimal,
// so the memory keys and the decimal hints still see it.
void CalculatorLogic::onValue(Extended value) {
    const std::string text = DisplayText(value);
    Trace(std::string(kEngineName) + " Disp " + text);
    ShowNumber(text, value);
    m_entry.SetShownValue(value);
}

// Unlike ApplyOptions, this replaces m_settings whole, Hide included, and sets the tape format
// from NumOpt.
void CalculatorLogic::ApplySettings(const CalculatorSettings& settings) {
    RunCommand([&] {
        m_settings = settings;
        m_main->SetTapeFormatMode(static_cast<TapeFormat>(settings.NumOpt));
        applyOptionValues(settings);
    });
}

// Keeps the tape format, the memory and Hide; the refresh after the command updates the status
// bar.
void CalculatorLogic::ApplyOptions(const CalculatorSettings& settings) {
    RunCommand([&] {
        takeOptions(settings);
        applyOptionValues(settings);
    });
}

// The tax captions are rebuilt because the tax name may have changed.
void CalculatorLogic::applyOptionValues(const CalculatorSettings& settings) {
    TQuantrelEval& engine = *m_main;
    engine.SetDigits(settings.Digits);
    engine.SetConvDigits(settings.ConvDigits);
    engine.SetSubTotal(settings.Subtotals);
    engine.SetExpandOper(settings.ExpandOper);
    engine.SetSubTotalSym(settings.SubTotalsSymIndex);
    engine.SetExpandOperSym(settings.ExpandOperSymIndex);
    engine.SetDumbMath(settings.Dumb);
    engine.SetTaxLit(settings.TaxLit);
    engine.SetTaxRate(settings.TaxRate);
    updateTaxCaptions();
}

// Not a command: no refresh is sent and the main engine keeps its earlier values.
void CalculatorLogic::KeepOptions(const CalculatorSettings& settings) {
    takeOptions(settings);
}

// Hide is kept because SetTapeHidden owns it, not the options dialog.
void CalculatorLogic::takeOptions(const CalculatorSettings& settings) {
    const bool hide = m_settings.Hide;
    m_settings = settings;
    m_settings.Hide = hide;
}

// The tape format, digits and memory change through commands without touching m_settings, so they
// are read from their owners.
CalculatorSettings CalculatorLogic::Settings() const {
    CalculatorSettings settings = m_settings;
    settings.NumOpt = static_cast<std::int32_t>(m_main->TapeFormatMode());
    settings.Digits = m_main->Digits();
    settings.MemNum = m_entry.MemoryValue();
    return settings;
}

// Every engine receives the locale; the decimal-point key's caption follows it at once.
void CalculatorLogic::SetLocale(const NumberLocale& locale) {
    RunCommand([&] {
        m_locale = locale;
        m_main->SetLocale(locale);
        m_scratch->SetLocale(locale);
        for (auto& engine : m_history)
            engine->SetLocale(locale);
        m_view.SetCaption(kDecimalPointKey[0].Control, locale.decimalSeparator);
    });
}

// Wrapped so that an engine refusal ends silently and the view still refreshes.
void CalculatorLogic::LoadConvTable(const std::string& convFilePath) {
    RunCommand([&] { m_main->LoadConvTable(convFilePath); });
}

// Only the flag changes; the refresh after the command redraws panel 2 without the format.
void CalculatorLogic::SetTapeHidden(bool hidden) {
    RunCommand([&] { m_settings.Hide = hidden; });
}

void CalculatorLogic::RefreshView() {
    RunCommand([&] {
        m_view.ShowDisplay(m_displayText);
        m_view.SetCaption(kDecimalPointKey[0].Control, m_locale.decimalSeparator);
        // The caption shows "DEBUG" once the trace has been switched on.
        m_view.SetCaption(CalcControl::MathTab, m_entry.DebugTrace() ? "DEBUG" : "Math");
        updateBaseKeys();
        updateTaxCaptions();
        updateHypCaptions();
    });
}

void CalculatorLogic::DebugOn() {
    RunCommand([&] {
        m_entry.TraceOn();
        m_main->SetIsDebug(true);
        m_view.ShowMessage("Trace On", MessageKind::Information);
        m_view.SetCaption(CalcControl::MathTab, "DEBUG");
    });
}

// Lines are dropped while the entry's trace flag is off.
void CalculatorLogic::Trace(const std::string& text) {
    if (m_entry.DebugTrace())
        m_view.Trace(text);
}

// Slots count from 1, so n = 1 is m_history[0]; at() throws std::out_of_range for n outside 1..5.
const TQuantrelEval& CalculatorLogic::HistoryEngine(int n) const {
    return *m_history.at(static_cast<std::size_t>(n - 1));
}

TQuantrelEval& CalculatorLogic::historyEngine(int n) {
    return *m_history.at(static_cast<std::size_t>(n - 1));
}

// What the view shows of the state; sent after every command.

void CalculatorLogic::refreshDerived() {
    // Called once by the outermost RunCommand after its body, even when the engine refused.
    UpdateNavigation();
    UpdateDisplayColour();
    UpdateMemoryHint();
    UpdateFormatHint();
    UpdateDecimalHints();
    UpdateStatusBar();
}

void CalculatorLogic::UpdateNavigation() {
    const bool canPrev = m_main->CanMovePrev();
    const bool canNext = m_main->CanMoveNext();
    m_view.SetEnabled(CalcControl::PrevToolButton, canPrev);
    m_view.SetEnabled(CalcControl::PreviousEnteredNumber1, canPrev);
    m_view.SetEnabled(CalcControl::NextToolButton, canNext);
    m_view.SetEnabled(CalcControl::NextEnteredNumber1, canNext);
    m_view.SetEnabled(CalcControl::RecalcToolButton, !m_main->IsEmpty());
    // ")" is enabled only while a parenthesis is open.
    m_view.SetEnabled(CalcControl::ButtonRParen, m_main->HasOpenParen());
}

void CalculatorLogic::UpdateDisplayColour() {
    m_view.ShowRevisitMode(m_entry.RevisitMode());
}

// Memory 0 counts as empty; in hexadecimal mode a value HexText cannot show gets its own message
// instead of a number.
std::string CalculatorLogic::memoryHintText() const {
    const Extended memory = m_entry.MemoryValue();
    if (memory == 0)
        return "No Number in Memory";
    if (m_entry.HexMode()) {
        const std::optional<std::string> hex = HexText(memory);
        if (!hex)
            return "Number too large to show as Hex";
        return "Memory = Hex " + *hex;
    }
    return "Memory = " + GeneralText(memory, m_locale);
}

// Unlike the hint, a value too large for hexadecimal falls back to the general text here.
std::string CalculatorLogic::memoryPanelText(std::string_view name,
                                             std::string_view separator) const {
    const Extended memory = m_entry.MemoryValue();
    if (memory == 0)
        return {};
    if (m_entry.HexMode()) {
        if (const std::optional<std::string> hex = HexText(memory))
            return std::string(name) + " Hex " + *hex;
    }
    return std::string(name) + std::string(separator) + GeneralText(memory, m_locale);
}

void CalculatorLogic::UpdateMemoryHint() {
    m_view.SetHint(CalcControl::ButtonMemRecall, memoryHintText());
}

void CalculatorLogic::UpdateStatusBar() {
    // Panel 0 stays empty while the memory holds 0; the screen-reader text then says "Memory:
    // empty".
    const std::string memory = memoryPanelText("Mem:", "");
    m_view.SetStatusPanel(0, memory,
                          memory.empty() ? "Memory: empty" : memoryPanelText("Memory:", " "));
    const std::string precedence = m_main->DumbMath() ? "As Entered" : "Arithmetic";
    m_view.SetStatusPanel(1, precedence, "Precedence: " + precedence);
    std::string format;
    std::string formatSpoken = "Tape format: tape hidden";
    const TapeFormat mode = m_main->TapeFormatMode();
    const auto number = static_cast<std::int32_t>(mode);
    // With the tape shown, Fixed and 2 digits give "Fixed (2)" and "Tape format: Fixed, 2
    // decimals"; a hidden tape or a mode outside 1..4 leaves the panel empty.
    if (!m_settings.Hide && number >= 1 && number <= 4) {
        const FormatNames& names = kFormats[static_cast<std::size_t>(number - 1)];
        format = names.Panel;
        formatSpoken = "Tape format: " + std::string(names.Name);
        if (usesDigits(mode)) {
            const std::string digits = std::to_string(m_main->Digits());
            format += " (" + digits + ")";
            formatSpoken += ", " + digits + " decimals";
        }
    }
    m_view.SetStatusPanel(2, format, formatSpoken);
    // A depth of 2 gives "(=2" and "Open parentheses: 2"; a depth of 0 gives an empty panel and
    // "none".
    const std::int32_t depth = m_main->ParenDepth();
    const std::string open = std::to_string(depth);
    m_view.SetStatusPanel(3, depth > 0 ? "(=" + open : std::string(),
                          "Open parentheses: " + (depth > 0 ? open : std::string("none")));
}

// Checks only the current format's menu item; the button's hint is set only for modes 1..4, so any
// other mode leaves the previous hint in place.
void CalculatorLogic::UpdateFormatHint() {
    const TapeFormat mode = m_main->TapeFormatMode();
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        const bool current = static_cast<std::int32_t>(i) + 1 == static_cast<std::int32_t>(mode);
        m_view.SetChecked(kFormats[i].Item, current);
        if (current)
            m_view.SetHint(CalcControl::ToolButtonFormat,
                           "Tape Format:" + std::string(kFormats[i].Name));
    }
    m_view.SetEnabled(CalcControl::ToolButtonDecUp, usesDigits(mode));
    m_view.SetEnabled(CalcControl::ToolButtonDecDown, usesDigits(mode));
}

// Previews the shown value in the current format; in General and Currency the hint is set to
// empty, which clears it.
void CalculatorLogic::UpdateDecimalHints() {
    std::string hint;
    const Extended shown = m_entry.ShownValue();
    const std::int32_t digits = m_main->Digits();
    if (m_main->TapeFormatMode() == TapeFormat::Scientific)
        hint = "Scientific: " + ExponentText(shown, digits + 1, 0, m_locale);
    else if (m_main->TapeFormatMode() == TapeFormat::Fixed)
        hint = "Fixed: " + NumberText(shown, 4, digits, m_locale);
    m_view.SetHint(CalcControl::ToolButtonDecUp, hint);
    m_view.SetHint(CalcControl::ToolButtonDecDown, hint);
}

// The hexadecimal keys and the decimal-only keys are enabled as opposites, and the Dec/Hex radio
// pair follows the same flag.
void CalculatorLogic::updateBaseKeys() {
    for (const CalcControl key : kHexDigitKeys)
        m_view.SetEnabled(key, m_entry.HexMode());
    for (const CalcControl key : kDecimalOnlyKeys)
        m_view.SetEnabled(key, !m_entry.HexMode());
    m_view.SetChecked(CalcControl::RadioGroupDecHex_0, !m_entry.HexMode());
    m_view.SetChecked(CalcControl::RadioGroupDecHex_1, m_entry.HexMode());
}

// Replaces the first "Tax" in each TaxName caption with the engine's tax name, relying on every
// such caption containing "Tax": with name "VAT", "Tax+" becomes "VAT+".
void CalculatorLogic::updateTaxCaptions() {
    const std::string& name = m_main->TaxLit();
    for (const auto& [control, caption] : kTaxCaptions) {
        std::string text(caption);
        text.replace(text.find("Tax"), 3, name);
        m_view.SetCaption(control, text);
    }
}

// Appends "h" to each table caption while Hyp is checked, so "sin" shows as "sinh"; clearing Hyp
// restores the table text.
void CalculatorLogic::updateHypCaptions() {
    m_view.SetChecked(CalcControl::HypCheckBox1, m_hyp);
    for (const auto& [control, caption] : kHyperbolicCaptions)
        m_view.SetCaption(control, std::string(caption) + (m_hyp ? "h" : ""));
}

} // namespace quantrel
