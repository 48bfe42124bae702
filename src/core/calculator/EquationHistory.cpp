// The five history slots: finished calculations live in history engines 1..5,
// slot 1 the most recent; they are recalled through the scratch engine and kept
// between runs in Equ1.dat .. Equ5.dat (newest first).

#include "calculator/CalculatorLogic.h"

#include "engine/Summary.h"
#include "numeric/Utf8.h"

#include <filesystem>

namespace quantrel {

namespace {

constexpr std::size_t kCaptionMax = 20;
constexpr std::size_t kCaptionCut = 17;

std::string equationFile(const std::string& folder, int n) {
    return (std::filesystem::path(folder) / ("Equ" + std::to_string(n) + ".dat")).string();
}

/// A file that holds something but could not be read (over the equation limit, from
/// another program) may still be the user's: it is renamed to "<file>.not-loaded" (or
/// ".not-loaded.2" and so on), so that the store does not write an empty slot over it.
void keepUnread(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) == 0 || error)
        return;
    for (int k = 1; k < 1000; ++k) {
        const std::string aside = file + ".not-loaded" + (k > 1 ? "." + std::to_string(k) : "");
        if (fs::exists(fs::symlink_status(aside, error)))
            continue;
        fs::rename(file, aside, error);
        return;
    }
}

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

} // namespace

void CalculatorLogic::copyInto(const TQuantrelEval& from, TQuantrelEval& to) {
    from.CopyEquation(*m_buffer);
    if (&to == m_main.get()) {
        to.AssignEquation(*m_buffer, from.EquationIdx());
        return;
    }
    try {
        to.AssignEquation(*m_buffer, from.EquationIdx());
    } catch (const SilentAbort&) {
        // An engine without events keeps what it could rebuild; the slots must still
        // be completed, so the refusal ends here.
    }
}

void CalculatorLogic::SaveToHistory() {
    RunCommand([&] {
        if (m_main->IsEmpty())
            return;
        copyInto(*m_main, historyEngine(m_slots.Save()));
    });
}

bool CalculatorLogic::RecallHistory(int slot) {
    if (m_slots.Engine(slot) == 0)
        return false;
    RunCommand([&] {
        // The number typed or fetched belongs to the calculation that leaves.
        ResetEntry();
        TQuantrelEval& recalled = historyEngine(m_slots.Engine(slot));
        if (m_main->IsEmpty()) {
            copyInto(recalled, *m_main);
            return;
        }
        copyInto(recalled, *m_scratch);
        copyInto(*m_main, historyEngine(m_slots.Recall(slot)));
        appendSeparator();
        copyInto(*m_scratch, *m_main);
    });
    return true;
}

std::array<std::optional<std::string>, CalculatorLogic::kHistorySize>
CalculatorLogic::HistoryMenuCaptions() const {
    std::array<std::optional<std::string>, kHistorySize> captions;
    for (int slot = 1; slot <= kHistorySize; ++slot) {
        const int engine = m_slots.Engine(slot);
        if (engine == 0)
            continue;
        std::string caption = "&";
        caption += std::to_string(slot) + ": " + EquationSummary(HistoryEngine(engine));
        caption = trimmed(caption);
        if (Utf8Length(caption) > kCaptionMax)
            caption = Utf8Left(caption, kCaptionCut) + "...";
        captions[static_cast<std::size_t>(slot - 1)] = std::move(caption);
    }
    return captions;
}

void CalculatorLogic::ReadEquationFiles(const std::string& folder) {
    RunCommand([&] {
        m_slots.Clear();
        for (int n = 1; n <= kHistorySize; ++n) {
            TQuantrelEval& engine = historyEngine(n);
            const std::string file = equationFile(folder, n);
            if (engine.LoadFromFile(file)) {
                m_slots.Append(n);
                continue;
            }
            engine.Reset(); // a file read part way is not kept
            keepUnread(file);
        }
    });
}

bool CalculatorLogic::WriteEquationFiles(const std::string& folder) {
    bool written = true;
    RunCommand([&] {
        SaveToHistory();
        m_main->Reset();
        // A file that cannot be written is passed over: its calculation goes to the
        // next file, so that it never takes the file of another, and the oldest drops.
        int slot = 1;
        for (int n = 1; n <= kHistorySize; ++n) {
            const int engine = m_slots.Engine(slot);
            const TQuantrelEval& writer = engine != 0 ? HistoryEngine(engine) : *m_main;
            if (writer.SaveToFile(equationFile(folder, n)))
                ++slot;
            else
                written = false;
        }
    });
    return written;
}

} // namespace quantrel
