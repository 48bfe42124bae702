// Back, Forward, editing a fetched number and replaying; the five history slots,
// their menu captions, and the equation files kept between runs.

#include "RecordingView.h"
#include "support/TempDir.h"

#include "engine/Summary.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace quantrel::test {
namespace {

using Navigation = CalculatorFixture;
using History = CalculatorFixture;
using Lines = std::vector<std::string>;
using Slots = std::array<int, 5>;

TEST_F(Navigation, BackFetchesNumbersAndAReplayUsesTheChangedOne) {
    // Back after = fetches the last entered number, 4, selects its tape line '* 4' (length 3) and
    // enters revisit mode. Typing 5 later replaces the 3 that the second Back fetched, and =
    // replays the whole calculation after a separator, 2 + 5 * 4 = 22, which ends revisit mode.
    Keys("2 + 3 * 4 = back");
    EXPECT_EQ(view.display, "4");
    EXPECT_TRUE(view.revisit);
    EXPECT_EQ(view.LineAt(view.selStart), "* 4");
    EXPECT_EQ(view.selLength, 3);
    Keys("back");
    EXPECT_EQ(view.display, "3");
    EXPECT_EQ(view.LineAt(view.selStart), "+ 3");
    const std::size_t mark = view.tape.size();
    Keys("5 =");
    EXPECT_EQ(view.TapeTexts(mark), (Lines{"------------", "  2", "+ 5", "* 4", "= 22"}));
    EXPECT_EQ(view.display, "22");
    EXPECT_FALSE(view.revisit);
    EXPECT_FALSE(calc.Entry().RevisitMode());
}

TEST_F(Navigation, AnOperatorAfterAnEditDropsTheEntriesAfterIt) {
    // An operator typed after editing 3 to 7 cuts the calculation there, so the old = is dropped
    // and work goes on as 2 + 7 - 1 = 8.
    Keys("2 + 3 = back 7 -");
    Keys("1 =");
    EXPECT_EQ(view.display, "8");
    EXPECT_EQ(EquationSummary(calc.MainEngine()), "2+7-1=");
}

TEST_F(Navigation, SeveralNumbersCanChangeBeforeOneReplay) {
    // The first Back fetches 3 and 9 replaces it, the second fetches 2 and 8 replaces it, and
    // replay computes 1 + 8 + 9 = 18.
    Keys("1 + 2 + 3 = back 9 back 8 replay");
    EXPECT_EQ(view.display, "18");
    EXPECT_EQ(EquationSummary(calc.MainEngine()), "1+8+9=");
}

TEST_F(Navigation, AFetchedNumberIsEditedAfreshAfterAnExponent) {
    // Exp on a fetched 3 starts a new number, 1E2 = 100, rather than extending the 3. Back then
    // fetches 2, 5 replaces it, and replay gives 5 + 100 = 105.
    Keys("2 + 3 = back exp 2 back 5 replay");
    EXPECT_EQ(view.display, "105");
    EXPECT_EQ(EquationSummary(calc.MainEngine()), "5+100=");
}

TEST_F(Navigation, ReplayOnAnEmptyCalculationDoesNothing) {
    Keys("replay");
    EXPECT_TRUE(view.tape.empty());
}

TEST_F(Navigation, TheKeysFollowTheCursor) {
    // With no calculation, Back and Recalc are off. At the first entry Back turns off again and
    // pressing it keeps 5. From '2 + 3 * 4 =', three Backs reach 2 and two Forwards reach the last
    // number, 4, where Next turns off.
    EXPECT_FALSE(view.enabled[CalcControl::PrevToolButton]);
    EXPECT_FALSE(view.enabled[CalcControl::RecalcToolButton]);
    Keys("5 =");
    EXPECT_TRUE(view.enabled[CalcControl::PrevToolButton]);
    EXPECT_TRUE(view.enabled[CalcControl::RecalcToolButton]);
    Keys("back");
    EXPECT_EQ(view.display, "5");
    EXPECT_FALSE(view.enabled[CalcControl::PrevToolButton]);
    EXPECT_FALSE(view.enabled[CalcControl::PreviousEnteredNumber1]);
    Keys("back");
    EXPECT_EQ(view.display, "5");

    Keys("c 2 + 3 * 4 = back back back");
    EXPECT_EQ(view.display, "2");
    EXPECT_TRUE(view.enabled[CalcControl::NextToolButton]);
    Keys("forward forward");
    EXPECT_EQ(view.display, "4");
    EXPECT_FALSE(view.enabled[CalcControl::NextEnteredNumber1]);
}

TEST_F(Navigation, ReplayPrintsTheCalculationAgainWithTodaysSettings) {
    Keys("1 0 0 +tax =");
    // Settings built from defaults with only TaxRate set to 0.2. The replay recomputes with this
    // rate, 100 + 20% = 120, and prints a separator above its four lines.
    calc.ApplySettings([] {
        CalculatorSettings settings;
        settings.TaxRate = 0.2;
        return settings;
    }());
    Keys("replay");
    EXPECT_EQ(view.display, "120");
    EXPECT_EQ(view.tape[view.tape.size() - 5].text, "------------");
}

TEST_F(Navigation, AnOperatorAfterAnErrorInRevisitTakesTheNumberShown) {
    // Two Backs fetch 3 and 0 replaces it, so the replay would divide 9 by 0. The refused replay
    // leaves the engine in error, and '5 + 1 =' still starts from the typed 5.
    Keys("9 / 3 + 1 = back back 0 replay");
    EXPECT_TRUE(calc.MainEngine().EquationInError());
    EXPECT_FALSE(calc.Entry().RevisitMode()) << "the refused replay ended revisiting";
    Keys("5 + 1 =");
    EXPECT_EQ(view.display, "6");
}

TEST_F(Navigation, AnOperatorOnAFailedCalculationTakesTheRevisitedNumberAfresh) {
    // 1 / 0 fails, Back fetches 0 and 7 replaces it, and the operator begins a new calculation, 7
    // + 1 = 8, with no separator before it.
    Keys("1 / 0 = back 7");
    const std::size_t mark = view.tape.size();
    Keys("+ 1 =");
    EXPECT_EQ(view.TapeTexts(mark), (Lines{"  7", "+ 1", "= 8"}));
    EXPECT_EQ(view.display, "8");
}

TEST_F(History, SevenCalculationsKeepTheLastFiveAndReuseEngines) {
    // Seven finished calculations pass through five slots, so the captions keep 7= down to 3=,
    // newest first, and 1= and 2= drop out.
    Keys("1 = 2 = 3 = 4 = 5 = 6 = 7 = c");
    EXPECT_EQ(calc.HistorySlots(), (Slots{2, 1, 5, 4, 3}));
    const auto captions = calc.HistoryMenuCaptions();
    const char* expected[] = {"&1: 7=", "&2: 6=", "&3: 5=", "&4: 4=", "&5: 3="};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(captions[i], expected[i]) << i;
}

TEST_F(History, RecallingWithACurrentCalculationSwapsItIn) {
    Keys("3 0 = 2 0 = 1 0 = 4 0 + 1");
    // A = 10 in slot 1, B = 20 in slot 2, C = 30 in slot 3, D = 40 + current.
    const std::size_t mark = view.tape.size();
    // Recalling slot 2 makes B current and replays it after a separator. The unfinished D takes
    // slot 1 without an =, A moves to slot 2, C stays in slot 3, and slot 4 is left empty.
    EXPECT_TRUE(calc.RecallHistory(2));
    EXPECT_EQ(view.TapeTexts(mark), (Lines{"------------", "  20", "= 20"}));
    EXPECT_EQ(view.display, "20");
    EXPECT_EQ(EquationSummary(calc.MainEngine()), "20=");
    const auto captions = calc.HistoryMenuCaptions();
    EXPECT_EQ(captions[0], "&1: 40");
    EXPECT_EQ(captions[1], "&2: 10=");
    EXPECT_EQ(captions[2], "&3: 30=");
    EXPECT_EQ(captions[3], std::nullopt);
    EXPECT_FALSE(calc.Entry().NumberInProgress()) << "the typed 1 belonged to D";
}

TEST_F(History, RecallingIntoAnEmptyCalculationLeavesTheHistory) {
    Keys("1 0 = 2 0 = c");
    const Slots before = calc.HistorySlots();
    const std::size_t mark = view.tape.size();
    // With the current calculation cleared, recalling 10= replays it without a separator and
    // leaves the slots as they were. Slot 3 holds nothing, and 0 is refused.
    EXPECT_TRUE(calc.RecallHistory(2));
    EXPECT_EQ(view.TapeTexts(mark), (Lines{"  10", "= 10"}));
    EXPECT_EQ(calc.HistorySlots(), before);
    EXPECT_FALSE(calc.RecallHistory(3)) << "an empty slot";
    EXPECT_FALSE(calc.RecallHistory(0));
}

TEST_F(History, ARecallDropsARevisitedNumberOfTheCalculationThatLeft) {
    Keys("1 + 2 = 5 + 6 = back");
    EXPECT_TRUE(calc.Entry().RevisitMode());
    // Recalling slot 1 (1 + 2 = 3) moves the revisited 5 + 6 = into slot 1 whole and drops the
    // revisit, so 3 + 1 gives 4.
    Keys("history:1 + 1 =");
    EXPECT_EQ(view.display, "4");
    EXPECT_EQ(calc.HistoryMenuCaptions()[0], "&1: 5+6=");
}

// History engines calculate by precedence whatever the main engine does, so a
// calculation that was fine as entered can fail when it is copied there.
TEST(HistoryCopy, ACalculationTheHistoryEngineRefusesStillMovesOn) {
    RecordingView view;
    CalculatorSettings settings;
    settings.Dumb = true;
    CalculatorLogic calc(view, settings);
    // Taken as entered, 10 + -4 = 6, 6 pow .5 is about 2.449, and adding 1 gives about 3.449. By
    // precedence the pow applies first to -4, a negative base raised to a fractional power. The
    // copy shows no message, fills one slot, and 7 starts a new calculation that = completes.
    for (const char* key : {"10", "+", "4", "+/-", "pow", ".5", "+", "1", "=", "7"})
        calc.RunKey(key);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(calc.HistorySlots(), (Slots{1, 0, 0, 0, 0}));
    EXPECT_TRUE(calc.MainEngine().IsEmpty()) << "the new calculation has begun";
    calc.RunKey("=");
    EXPECT_EQ(view.display, "7");
}

TEST_F(History, MenuCaptionsAreCutAfterSeventeenCharacters) {
    // A summary of 16 characters stays whole, while longer ones are cut to their first 13
    // characters plus '...'; for example, '1111+222+333+444=' becomes '1111+222+333+...'.
    const struct {
        const char* keys;
        const char* caption;
    } cases[] = {
        {"111 + 222 + 333 + 444 =", "&1: 111+222+333+444="},
        {"1111 + 222 + 333 + 444 =", "&1: 1111+222+333+..."},
        {"12345 + 67890 + 12345 + 6 =", "&1: 12345+67890+1..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Keys(std::string(c.keys) + " c");
        EXPECT_EQ(calc.HistoryMenuCaptions()[0], c.caption);
    }
}

class EquationFiles : public ::testing::Test {
protected:
    TempDir dir;
    // folder refers into dir and is valid only because dir is declared, and so constructed, first.
    const std::filesystem::path& folder = dir.Path();

    /// A run of the calculator: reads the files, presses the keys, writes the files.
    std::array<std::optional<std::string>, 5> Run(const std::string& keys) {
        RecordingView view;
        CalculatorLogic calc(view);
        calc.ReadEquationFiles(folder.string());
        // Captions are taken straight after loading and before any key, so each Run reports what
        // the previous run left on disk.
        const auto captions = calc.HistoryMenuCaptions();
        std::istringstream in(keys);
        for (std::string key; in >> key;)
            EXPECT_TRUE(calc.RunKey(key)) << key;
        EXPECT_TRUE(calc.WriteEquationFiles(folder.string()));
        return captions;
    }
    std::uintmax_t Size(int n) const {
        return std::filesystem::file_size(folder / ("Equ" + std::to_string(n) + ".dat"));
    }
};

TEST_F(EquationFiles, ShutDownRotatesTheFilesNewestFirst) {
    // The unfinished '2 + 2 +' is also written, as the newest file. The second and third runs show
    // each run's files moving one slot older.
    Run("1 + 1 = 2 + 2 +");
    EXPECT_GT(Size(1), 0u);
    EXPECT_GT(Size(2), 0u);
    EXPECT_EQ(Size(3), 0u) << "an empty slot is written as an empty file";
    EXPECT_EQ(Size(5), 0u);

    const auto second = Run("3 + 3 =");
    EXPECT_EQ(second[0], "&1: 2+2");
    EXPECT_EQ(second[1], "&2: 1+1=");
    EXPECT_EQ(second[2], std::nullopt);

    const auto third = Run("");
    EXPECT_EQ(third[0], "&1: 3+3=");
    EXPECT_EQ(third[1], "&2: 2+2");
    EXPECT_EQ(third[2], "&3: 1+1=");
}

TEST_F(EquationFiles, AMissingOrBrokenFileLeavesNoGap) {
    // After this run the files hold 4=, 3=, 2= and 1= in that order. Removing Equ2.dat and
    // breaking Equ3.dat leaves 4= and 1=, which load into adjacent positions without a message.
    Run("1 = 2 = 3 = 4 =");
    std::filesystem::remove(folder / "Equ2.dat");
    std::ofstream(folder / "Equ3.dat", std::ios::binary) << "3\r\nqeNoSuchOperator\r\n";

    RecordingView view;
    CalculatorLogic calc(view);
    calc.ReadEquationFiles(folder.string());
    EXPECT_EQ(calc.HistorySlots(), (Slots{1, 4, 0, 0, 0}));
    EXPECT_EQ(calc.HistoryMenuCaptions()[1], "&2: 1=");
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(calc.RecallHistory(2));
    EXPECT_EQ(view.display, "1");
}

TEST_F(EquationFiles, ACombinedPercentWaitingForItsNumberIsRecalledAsItIs) {
    // The file ends on a percent operator with no number after it. The recalled calculation keeps
    // that operator waiting, so '10 =' completes it.
    std::ofstream(folder / "Equ1.dat", std::ios::binary) << "250\r\nqeAdd\r\n20\r\nqePercenAdd\r\n";
    RecordingView view;
    CalculatorLogic calc(view);
    calc.ReadEquationFiles(folder.string());
    ASSERT_TRUE(calc.RecallHistory(1));
    PressKeys(calc, "10 =");
    EXPECT_EQ(view.display, "272") << "as the engine that read the file finishes it";
}

TEST_F(EquationFiles, AFileThatCannotBeWrittenCostsNoOtherCalculationItsFile) {
    Run("1 = 2 = 3 = 4 =");
    // Equ2.dat's place is taken by a folder: its calculation ("3=") is gone at start.
    std::filesystem::remove(folder / "Equ2.dat");
    std::filesystem::create_directory(folder / "Equ2.dat");
    // Each run reads the files that are left, adds one calculation and fails to write because
    // Equ2.dat is a folder, yet the other files are still written. After both runs, 6=, 5=, 4= and
    // 2= remain in order, and the folder stays in place.
    for (const char* keys : {"5 =", "6 ="}) {
        RecordingView view;
        CalculatorLogic calc(view);
        calc.ReadEquationFiles(folder.string());
        PressKeys(calc, keys);
        EXPECT_FALSE(calc.WriteEquationFiles(folder.string()));
    }
    RecordingView view;
    CalculatorLogic calc(view);
    calc.ReadEquationFiles(folder.string());
    const auto captions = calc.HistoryMenuCaptions();
    EXPECT_EQ(captions[0], "&1: 6=");
    EXPECT_EQ(captions[1], "&2: 5=");
    EXPECT_EQ(captions[2], "&3: 4=") << "each calculation keeps a file of its own";
    EXPECT_EQ(captions[3], "&4: 2=");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Equ2.dat"));
}

TEST_F(EquationFiles, ALinkLeftAtTheTemporaryNameIsNotFollowed) {
    // A link at the temporary name Equ2.dat.tmp is not written through: the linked file keeps its
    // text, Equ2.dat is still written, and nothing remains at the temporary name.
    const std::string victim = dir.Write("victim.txt", "keep me");
    std::filesystem::create_symlink(victim, folder / "Equ2.dat.tmp");
    Run("1 = 2 =");
    std::ifstream in(victim, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
    EXPECT_GT(Size(2), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder / "Equ2.dat.tmp"));
}

TEST_F(EquationFiles, AFileOverTheEquationLimitIsNamedInItsMessage) {
    // One number followed by 600 operator-number pairs makes 1201 lines, more than the reader
    // accepts, as the message shows.
    std::string text = "1\r\n";
    for (int i = 0; i < 600; ++i)
        text += "qeAdd\r\n1\r\n";
    const std::string file = dir.Write("Equ3.dat", text);
    RecordingView view;
    CalculatorLogic calc(view);
    calc.ReadEquationFiles(folder.string());
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0].text, "Equation Limit Reached!\r" + file);
    EXPECT_EQ(calc.HistorySlots(), (Slots{0, 0, 0, 0, 0})) << "a file read part way is not kept";
    calc.WriteEquationFiles(folder.string());
    EXPECT_EQ(dir.Read("Equ3.dat.not-loaded"), text) << "but it is kept under another name";
    // An empty file (an empty slot) is ours to write over.
    EXPECT_FALSE(std::filesystem::exists(folder / "Equ1.dat.not-loaded"));
}

TEST_F(EquationFiles, AFolderThatCannotBeWrittenIsReported) {
    // Reading a folder that does not exist loads nothing. Writing there returns false, and '5 ='
    // still leaves the main engine empty for a new calculation.
    RecordingView view;
    CalculatorLogic calc(view);
    calc.ReadEquationFiles((folder / "missing").string());
    EXPECT_EQ(calc.HistorySlots(), (Slots{0, 0, 0, 0, 0}));
    calc.RunKey("5");
    calc.RunKey("=");
    EXPECT_FALSE(calc.WriteEquationFiles((folder / "missing").string()));
    EXPECT_TRUE(calc.MainEngine().IsEmpty());
}

} // namespace
} // namespace quantrel::test
