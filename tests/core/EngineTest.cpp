// Entry, evaluation, navigation and replay of the engine, driven by key lines.

#include "EngineHarness.h"
#include "support/ExtendedMatch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quantrel::test {
namespace {

// Other tests rely on these defaults of a bare engine, such as the 0.1 tax rate behind 100 +tax =
// 110, and degrees as the angle unit.
TEST(EngineProperties, NewEngineDefaults) {
    TQuantrelEval e;
    EXPECT_TRUE(e.IsEmpty());
    EXPECT_EQ(e.EquationIdx(), 1);
    EXPECT_EQ(e.Precision(), 14);
    EXPECT_EQ(e.ConvDigits(), 0);
    EXPECT_EQ(e.TaxRate(), 0.1);
    EXPECT_EQ(e.TaxLit(), "GST");
    EXPECT_EQ(e.TrigUnits(), AngleUnit::Degrees);
    EXPECT_EQ(e.Digits(), 4);
    EXPECT_EQ(e.TapeFormatMode(), TapeFormat::General);
    EXPECT_EQ(e.BaseUnits(), 10);
    EXPECT_EQ(e.SubTotalSym(), 0);
    EXPECT_EQ(e.ExpandOperSym(), 0);
    EXPECT_TRUE(e.SubTotal());
    EXPECT_TRUE(e.ExpandOper());
    EXPECT_FALSE(e.DumbMath());
    EXPECT_FALSE(e.DumbPercen());
    EXPECT_FALSE(e.EquationInError());
    EXPECT_TRUE(e.AwaitingNumber());
}

// An out-of-range index is still stored and read back as given, but each out-of-range set adds one
// message. Here 3 is accepted silently, while 7 and -1 are each reported.
TEST(EngineProperties, BracketIndexOutOfRangeIsReportedAndKept) {
    EngineHarness h;
    h.engine.SetSubTotalSym(3);
    h.engine.SetSubTotalSym(7);
    EXPECT_EQ(h.engine.SubTotalSym(), 7);
    h.engine.SetExpandOperSym(-1);
    EXPECT_EQ(h.engine.ExpandOperSym(), -1);
    EXPECT_EQ(h.messages, (std::vector<std::string>{"Invalid fSubTotalSymIndex",
                                                    "Invalid fExpandOperSymIndex"}));
    // A second + after 2 + 3 writes a subtotal line, bracketed with the pair of the last accepted
    // index.
    h.Keys("2 + 3 +");
    EXPECT_EQ(h.tape.back().text, "(= 5)"); // the pair of index 3 survived the bad index
}

// The keys, the display expected within 1E-12, and whether the engine evaluates as entered instead
// of by precedence.
struct EvalCase {
    const char* keys;
    long double display;
    bool dumbMath = false;
};

// By precedence 2 + 3 * 4 = gives 14, and as entered it gives 20. In 2 + 9 sqrt =, sqrt takes the
// 9 by precedence (5) but the running total 11 as entered. ^ groups from the left, so 2 ^ 3 ^ 2 =
// 8^2 = 64, and mod binds tighter than +. The last rows have no =: 2 + 3 * still shows 3, while 2
// + 3 + has already completed 2 + 3.
TEST(EngineEvaluation, PrecedenceAndAsEntered) {
    const EvalCase cases[] = {
        {"2 * 3 + 4 * 5 =", 26},
        {"2 + 3 * 4 =", 14},
        {"2 + 3 * 4 =", 20, true},
        {"10 - 4 - 3 =", 3},
        {"2 ^ 3 ^ 2 =", 64},
        {"2 + 3 * 4 * 5 =", 62},
        {"2 + 9 sqrt =", 5},
        {"2 + 9 sqrt =", std::sqrt(11.0L), true},
        {"( 2 + 3 ) * 4 =", 20},
        {"( 2 + 3 ) * 4 =", 20, true},
        {"7 =", 7},
        {"2 + 3 = + 4 =", 9},
        {"2 + =", 2},
        {"2 + sqrt =", std::sqrt(2.0L)},
        {"200 + 10 % =", 220},
        {"200 - 10 % =", 180},
        {"200 * 10 % =", 20},
        {"200 / 10 % =", 2000},
        {"2 * ( 3 + ( 4 - 1 ) * 2 ) =", 18},
        {"1 - 2 * 3 ^ 2 =", -17},
        {"8 / 2 / 2 =", 2},
        {"8 / 2 / 2 =", 2, true},
        {"3 + 4 sqr * 2 =", 35},
        {"2 - 3 +/- =", 5},
        {"20 mod 6 + 1 =", 3},
        {"2 + 3 *", 3},
        {"2 + 3 +", 5},
        {"2 + 9 sqrt", 3},
    };
    for (const EvalCase& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + (c.dumbMath ? " (as entered)" : ""));
        EngineHarness h;
        h.engine.SetDumbMath(c.dumbMath);
        // A refused key ends the case before the display is checked.
        ASSERT_TRUE(h.Keys(c.keys));
        EXPECT_PRED_FORMAT3(ExtendedNear, h.Display(), c.display, 1e-12L);
    }
}

// A second operator replaces the first in the same entry instead of adding one. A unary operator
// pressed next also replaces it and applies at once to the shown 2.
TEST(EngineEntry, PendingOperatorIsReplaced) {
    EngineHarness h;
    h.Keys("2 + -");
    EXPECT_EQ(h.engine.EquationIdx(), 2);
    EXPECT_EQ(h.engine.Entry(2).Oper, qeMinus);
    EXPECT_TRUE(h.engine.AwaitingNumber());

    h.Keys("sqrt");
    EXPECT_EQ(h.engine.Entry(2).Oper, qeSqrt);
    EXPECT_FALSE(h.engine.AwaitingNumber());
    EXPECT_EQ(h.Display(), std::sqrt(2.0L)); // shown at once
}

// A combined percent rewrites entry 2's operator to qePercenAdd, keeps 10 on display and gives 200
// + 10% = 220 at =. With DumbPercen, % is instead its own entry 3 that turns 10 into 0.1, which =
// then adds to give 200.1.
TEST(EngineEntry, CombinedPercent) {
    EngineHarness h;
    h.Keys("200 + 10 %");
    EXPECT_EQ(h.engine.EquationIdx(), 2);
    EXPECT_EQ(h.engine.Entry(2).Oper, qePercenAdd);
    EXPECT_EQ(h.Display(), 10);
    h.Keys("=");
    EXPECT_EQ(h.Display(), 220);

    EngineHarness plain;
    plain.engine.SetDumbPercen(true);
    plain.Keys("200 + 10 %");
    EXPECT_EQ(plain.engine.Entry(3).Oper, qePercen);
    EXPECT_PRED_FORMAT3(ExtendedNear, plain.Display(), 0.1L, 1e-15L);
    plain.Keys("=");
    EXPECT_PRED_FORMAT3(ExtendedNear, plain.Display(), 200.1L, 1e-12L);
}

// After the 2, = reports the result 5 to the display twice.
TEST(EngineEntry, EqualsReportsTheValueTwice) {
    EngineHarness h;
    h.Keys("2 + 3 =");
    EXPECT_EQ(h.shown, (std::vector<Extended>{2, 5, 5}));
    EXPECT_FALSE(h.engine.AwaitingNumber());
}

// With nothing open, CloseParen refuses. Each ( adds one to the Parens of the entry it opens.
// After ( 2 + ( 3, entries 1 and 2 hold 1 each, and the two closing parentheses take entry 2 down
// to 1 - 2 = -1.
TEST(EngineEntry, ParenthesesRaisePriorityAndAreCountedOnTheLastEntry) {
    EngineHarness h;
    EXPECT_FALSE(h.engine.CloseParen());
    h.Keys("( 2 + ( 3");
    EXPECT_EQ(h.engine.ParenDepth(), 2);
    EXPECT_TRUE(h.engine.HasOpenParen());
    EXPECT_EQ(h.engine.Entry(1).Parens, 1);
    EXPECT_EQ(h.engine.Entry(2).Parens, 1);
    EXPECT_EQ(h.engine.Entry(2).Priority, 105);
    h.Keys(") )");
    EXPECT_EQ(h.engine.Entry(2).Parens, -1);
    EXPECT_FALSE(h.engine.HasOpenParen());
}

// An IsGetMem entry takes its number from the harness's memory when evaluated, so a replay reads
// it again: 10 + 2 = 12.
TEST(EngineEntry, MemoryNumberIsAskedFor) {
    EngineHarness h;
    h.memory = 5;
    h.Keys("mem + 2 =");
    EXPECT_EQ(h.Display(), 7);
    EXPECT_TRUE(h.engine.Entry(1).IsGetMem);
    h.memory = 10; // a replay asks again and takes the memory's present value
    EXPECT_EQ(h.engine.Replay(0), 12);
}

// Each "+ 1" adds one entry, so the loop fills the equation to index 499 with no message. The next
// operator would need entry 500, so it is refused with one message and the index stays put.
TEST(EngineEntry, EquationLimit) {
    EngineHarness h;
    h.Keys("1");
    for (int i = 2; i <= kMaxEquationEntries; ++i)
        ASSERT_TRUE(h.Keys("+ 1"));
    EXPECT_EQ(h.engine.EquationIdx(), 499);
    EXPECT_TRUE(h.messages.empty());

    EXPECT_FALSE(h.Keys("+"));
    EXPECT_EQ(h.messages, std::vector<std::string>{"Equation Limit Reached!"});
    EXPECT_EQ(h.engine.EquationIdx(), 499);
    EXPECT_EQ(h.engine.MaxCompleteEquationIdx(), 499);

    // A combined percent needs no new entry, so it still works at the limit.
    EXPECT_TRUE(h.Keys("%"));
    EXPECT_EQ(h.engine.Entry(499).Oper, qePercenAdd);
}

// After an error, the entry methods throw SilentAbort and leave the equation untouched. Only Reset
// lets keys be accepted again.
TEST(EngineEntry, ErrorStateRefusesUntilReset) {
    EngineHarness h;
    ASSERT_TRUE(h.Keys("5 / 0 ="));
    EXPECT_TRUE(h.engine.EquationInError());
    EXPECT_EQ(h.Display(), 0);
    const int idx = h.engine.EquationIdx();
    EXPECT_THROW(h.engine.EnterNumber(false, 1), SilentAbort);
    EXPECT_THROW(h.engine.EnterOperator(qeAdd), SilentAbort);
    EXPECT_EQ(h.engine.EquationIdx(), idx);

    h.engine.Reset();
    EXPECT_FALSE(h.engine.EquationInError());
    EXPECT_TRUE(h.Keys("1 + 1 ="));
    EXPECT_EQ(h.Display(), 2);
}

// The cursor walks only number entries. At entry 1, neither CanMovePrev nor MovePrev succeeds and
// the cursor stays put.
TEST(EngineNavigation, StepsBackAndForthOverNumbers) {
    EngineHarness h;
    h.Keys("2 + 3 * 4 =");
    const auto cursorNumber = [&] { return h.engine.CurrentNumber(); };
    ASSERT_TRUE(h.engine.MovePrev());
    EXPECT_EQ(cursorNumber(), 4); // after a result, the first step shows the last number
    ASSERT_TRUE(h.engine.MovePrev());
    EXPECT_EQ(cursorNumber(), 3);
    ASSERT_TRUE(h.engine.MovePrev());
    EXPECT_EQ(cursorNumber(), 2);
    EXPECT_EQ(h.engine.CursorIdx(), 1);
    EXPECT_FALSE(h.engine.CanMovePrev());
    EXPECT_FALSE(h.engine.MovePrev());
    EXPECT_EQ(h.engine.CursorIdx(), 1);

    ASSERT_TRUE(h.engine.MoveNext());
    EXPECT_EQ(cursorNumber(), 3);
    ASSERT_TRUE(h.engine.MoveNext());
    EXPECT_EQ(cursorNumber(), 4);
    EXPECT_FALSE(h.engine.CanMoveNext()); // the equals entry has no number
    EXPECT_EQ(h.shown.back(), 4);         // CurrentNumber reports to the display
}

// With an operator pending, the cursor already sits on entry 2, whose 3 is on display, so one
// MovePrev reaches entry 1.
TEST(EngineNavigation, AfterBinaryOperatorTheShownNumberIsSkipped) {
    EngineHarness h;
    h.Keys("2 + 3 *");
    EXPECT_EQ(h.engine.CursorIdx(), 2);
    ASSERT_TRUE(h.engine.MovePrev());
    EXPECT_EQ(h.engine.CursorIdx(), 1);
}

// From the result, the first MovePrev selects "+ 345" (5 characters from 6), and the second
// selects "  12" (4 from 0).
TEST(EngineNavigation, CursorSelectsItsTapeLine) {
    EngineHarness h;
    h.Keys("12 + 345 =");
    // Lines: "  12" (0..3), "+ 345" starting at 4+2.
    h.engine.MovePrev();
    EXPECT_EQ(h.engine.CursorSelStart(), 6);
    EXPECT_EQ(h.engine.CursorSelLength(), 5);
    h.engine.MovePrev();
    EXPECT_EQ(h.engine.CursorSelStart(), 0);
    EXPECT_EQ(h.engine.CursorSelLength(), 4);

    // Each selection starting at or after the first argument moves by the second: entry 2 goes 6 +
    // 5 = 11 and entry 1 at 0 stays. A later shift of -2 from 5 brings 11 to 9.
    h.engine.ShiftTapePositions(6, 5);
    EXPECT_EQ(h.engine.Entry(2).TapeSelStart, 11);
    EXPECT_EQ(h.engine.Entry(1).TapeSelStart, 0);
    h.engine.ShiftTapePositions(5, -2);
    EXPECT_EQ(h.engine.Entry(2).TapeSelStart, 9);
}

// Replay(0) evaluates every entry again. It gives 200 x 10% = 20 again, and the entries must match
// the copy taken before. The tape must receive a second run of lines identical to the first.
TEST(EngineReplay, ReplayRebuildsTheSameEquation) {
    EngineHarness h;
    h.Keys("200 * 10 % =");
    TEquationBuffer before;
    h.engine.CopyEquation(before);
    const std::size_t linesBefore = h.tape.size();

    EXPECT_EQ(h.engine.Replay(0), 20);
    EXPECT_EQ(h.engine.EquationIdx(), 3);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(h.engine.Entry(i).Oper, before[i].Oper);
        EXPECT_EQ(h.engine.Entry(i).NumEnt, before[i].NumEnt);
    }
    // The whole calculation is written again.
    ASSERT_EQ(h.tape.size(), 2 * linesBefore);
    EXPECT_TRUE(
        std::equal(h.tape.begin(), h.tape.begin() + linesBefore, h.tape.begin() + linesBefore));
}

// Replacing 3 with 5 and replaying up to the cursor rebuilds only 2 + 5, leaving 5 shown, so the
// rest can be typed: 2 + 5 * 4 = 22. Replacing 5 with 6 and replaying from 0 evaluates everything:
// 2 + 6 * 4 = 26.
TEST(EngineReplay, EditedNumberReplaysUpToTheCursor) {
    EngineHarness h;
    h.Keys("2 + 3 * 4 =");
    h.engine.MovePrev();
    h.engine.MovePrev(); // on 3
    h.engine.ReplaceNumber(5);
    EXPECT_EQ(h.engine.Replay(h.engine.CursorIdx()), 5);
    EXPECT_EQ(h.engine.EquationIdx(), 2);
    EXPECT_TRUE(h.Keys("* 4 ="));
    EXPECT_EQ(h.Display(), 22);

    h.engine.MovePrev();
    h.engine.MovePrev();
    h.engine.ReplaceNumber(6);
    EXPECT_EQ(h.engine.Replay(0), 26); // everything, with the new number
}

// Replay restores each entry's parenthesis count, so the product still covers the sum: 5 x 4 = 20.
TEST(EngineReplay, ParenthesesSurviveReplay) {
    EngineHarness h;
    h.Keys("( 2 + 3 ) * 4 =");
    EXPECT_EQ(h.engine.Replay(0), 20);
    EXPECT_EQ(h.engine.Entry(1).Parens, 1);
    EXPECT_EQ(h.engine.Entry(2).Parens, -1);
}

// With 4 / 0, the division is carried out when the + arrives, so Replay throws after rebuilding
// three entries and reports the error once.
TEST(EngineReplay, ReplayStopsAtAnError) {
    EngineHarness h;
    h.Keys("4 / 2 + 6 =");
    h.engine.MovePrev();
    h.engine.MovePrev(); // on 2
    h.engine.ReplaceNumber(0);
    EXPECT_THROW(h.engine.Replay(0), SilentAbort);
    EXPECT_TRUE(h.engine.EquationInError());
    EXPECT_EQ(h.engine.EquationIdx(), 3); // rebuilt up to the + that met the error
    EXPECT_EQ(h.errors, std::vector<std::string>{"Cannot Divide by Zero"});
}

// Equations move between engines through a copy, while settings stay with each engine. The
// equation (1 + 2) x 3 = 9 plus 10% gives 9.9, which entry 1's Result must still hold after
// history is rebuilt from its own copy.
TEST(EngineReplay, EnginesExchangeEquationsWithoutSharingState) {
    EngineHarness main;
    TQuantrelEval history; // no handlers, as the history engines have
    main.Keys("( 1 + 2 ) * 3 + 10 % =");
    TEquationBuffer copy;
    main.engine.CopyEquation(copy);
    history.AssignEquation(copy, main.engine.EquationIdx());
    EXPECT_EQ(history.EquationIdx(), main.engine.EquationIdx());
    EXPECT_EQ(history.Entry(1).Result, main.engine.Entry(1).Result);

    main.engine.Reset();
    main.engine.SetDumbMath(true);
    EXPECT_FALSE(history.IsEmpty());
    EXPECT_FALSE(history.DumbMath());

    // An engine can be rebuilt from its own copy, and an empty one stays empty.
    history.CopyEquation(copy);
    history.AssignEquation(copy, history.EquationIdx());
    EXPECT_PRED_FORMAT3(ExtendedNear, history.Entry(1).Result, 9.9L, 1e-12L);
    TQuantrelEval empty;
    empty.CopyEquation(copy);
    // Assigning an empty engine's copy with its index empties the receiving engine.
    history.AssignEquation(copy, empty.EquationIdx());
    EXPECT_TRUE(history.IsEmpty());
}

} // namespace
} // namespace quantrel::test
