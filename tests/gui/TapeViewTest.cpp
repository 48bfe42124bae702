// The tape view RichEdit1 and the colour texts: how appended lines look, positions in
// the engine's units (CR LF counts 2, "°" and "😀" count 1), selection, copy, clear.

#include "window/TapeView.h"

#include "QtPrinters.h"
#include "desktop/ColorText.h"
#include "engine/QuantrelEval5.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <vector>

namespace quantrel::gui {
namespace {

// Each test gets a fresh TapeView whose window-text colour is (1, 2, 3), so a line in the
// palette's text colour can be told from one painted black. The tests append lines with a tape
// attr and a TapeStyle and check the single char format each line gets. They then check positions
// in the engine's units, where NextLineStart counts code points plus two per break and
// SelectTapeRange and ToEnginePos convert between those units and document positions. This holds
// across BeginAppend and EndAppend and after edits made directly on the document. The ColorText
// tests check that texts read by TextToColor and written by ColorToText convert both ways.
const QColor kWindowText(1, 2, 3);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);
const QColor kMaroon(128, 0, 0);

/// A tape whose window-text colour is told apart from black.
class TapeViewTest : public ::testing::Test {
protected:
    TapeViewTest() {
        QPalette palette = m_tape.palette();
        palette.setColor(QPalette::Text, kWindowText);
        m_tape.setPalette(palette);
    }

    /// The format of line `index`; each appended line is a single run.
    QTextCharFormat lineFormat(int index) const {
        const QTextBlock block = m_tape.document()->findBlockByNumber(index);
        // A line with more than one format fails here with its number, because its first
        // fragment's format would then not stand for the whole line.
        EXPECT_EQ(block.textFormats().size(), 1) << "line " << index;
        return block.begin().fragment().charFormat();
    }

    TapeView m_tape;
};

// One row of the style table: the line's attr and sign, the three totals switches, and the colour,
// weight and underline the line must get.
struct StyleCase {
    const char* name;
    int attr;
    bool isNegative;
    bool totalsBold;
    bool totalsUnder;
    bool totalsRed;
    QColor color;
    bool bold;
    bool underline;
};

TEST_F(TapeViewTest, LineColourAndStyleFollowTapeAttr) {
    // A sub-total stays green even when it is negative with Red on. A total is red only when it is
    // negative and totalsRed is set, and its bold and underline follow their own switches. An
    // error line is red whatever the switches are, and with the default style an expanded line is
    // blue.
    const StyleCase cases[] = {
        {"operation", taOperation, false, true, true, false, kWindowText, false, false},
        {"expanded operator", taExpand, false, true, true, false, kBlue, false, false},
        {"negative sub-total never red", taSubTotal, true, true, true, true, kGreen, false, false},
        {"total, first-run style", taTotal, false, true, true, false, kWindowText, true, true},
        {"negative total, Red off", taTotal, true, true, true, false, kWindowText, true, true},
        {"negative total, Red on", taTotal, true, true, true, true, kRed, true, true},
        {"positive total, Red on", taTotal, false, true, true, true, kWindowText, true, true},
        {"negative total, Red only", taTotal, true, false, false, true, kRed, false, false},
        {"total, Bold only", taTotal, false, true, false, false, kWindowText, true, false},
        {"total, Under only", taTotal, false, false, true, false, kWindowText, false, true},
        {"error line ignores totals", taError, true, true, true, true, kRed, false, false},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        TapeStyle style;
        style.totalsBold = c.totalsBold;
        style.totalsUnder = c.totalsUnder;
        style.totalsRed = c.totalsRed;
        m_tape.ClearTape();
        m_tape.SetStyle(style);
        m_tape.AppendLine("-5", c.attr, c.isNegative);
        const QTextCharFormat format = lineFormat(0);
        EXPECT_EQ(format.foreground().color(), c.color);
        EXPECT_EQ(format.fontWeight() == QFont::Bold, c.bold);
        EXPECT_EQ(format.fontUnderline(), c.underline);
        EXPECT_FALSE(format.fontItalic());
    }
}

TEST_F(TapeViewTest, StyleChangeAppliesFromTheNextLineAndUnknownAttrKeepsTheLast) {
    m_tape.AppendLine("= 14", taTotal, false);
    TapeStyle style;
    style.totalsBold = false;
    style.expandOperColor = kMaroon;
    m_tape.SetStyle(style);
    m_tape.AppendLine("[Sqrt(9) = 3]", taExpand, false);
    m_tape.AppendLine("= 3", taTotal, false);
    m_tape.AppendLine("Error", taError, false);
    m_tape.AppendLine("odd", 9, false);

    // The total appended before SetStyle keeps its bold; the later total is not bold but is still
    // underlined, since only totalsBold was turned off.
    EXPECT_EQ(lineFormat(0).fontWeight(), QFont::Bold);
    EXPECT_EQ(lineFormat(1).foreground().color(), kMaroon);
    EXPECT_EQ(lineFormat(2).fontWeight(), QFont::Normal);
    EXPECT_TRUE(lineFormat(2).fontUnderline());
    // Attr 9 is no known kind, so the line takes the look of the line before it, the red error
    // line.
    EXPECT_EQ(lineFormat(4).foreground().color(), kRed);
}

TEST_F(TapeViewTest, LinesAreRightAlignedParagraphsAndTheTapeEndsWithABreak) {
    m_tape.AppendLine("  2", taOperation, false);
    // A CR LF inside a line becomes two spaces, so the line stays one block: three appends give
    // three lines, one of them "two  rows".
    m_tape.AppendLine("two\r\nrows", taOperation, false);
    m_tape.AppendLine("= 14", taTotal, false);

    EXPECT_EQ(m_tape.LineCount(), 3);
    EXPECT_EQ(m_tape.PlainText(), "  2\r\ntwo  rows\r\n= 14\r\n");
    for (QTextBlock block = m_tape.document()->begin(); block.isValid(); block = block.next())
        EXPECT_EQ(block.blockFormat().alignment(), Qt::AlignRight) << block.blockNumber();
    const QTextCursor caret = m_tape.textCursor();
    EXPECT_FALSE(caret.hasSelection());
    // characterCount() includes the document's final paragraph separator, so minus one is the end:
    // the caret rests after the last break with nothing selected.
    EXPECT_EQ(caret.position(), m_tape.document()->characterCount() - 1);
}

TEST_F(TapeViewTest, NextLineStartCountsCharactersAndTwoPerBreak) {
    struct Case {
        const char* name;
        std::vector<QString> lines;
        int expected;
    };
    // Each line counts its code points plus 2 for its break. "  2" gives 3 + 2 = 5 and the
    // calculation gives 5 + 5 + 5 + 6 = 21. "m²" and "😀x" give 4 + 4 = 8, because the emoji counts
    // as one code point even though it takes two UTF-16 units.
    const Case cases[] = {
        {"empty tape", {}, 0},
        {"one line", {"  2"}, 5},
        {"a calculation", {"  2", "+ 3", "* 4", "= 14"}, 21},
        {"degree sign counts 1", {"90°"}, 5},
        {"beyond U+FFFF counts 1", {"m²", "😀x"}, 8},
        {"empty line", {""}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_tape.ClearTape();
        for (const QString& line : c.lines)
            m_tape.AppendLine(line, taOperation, false);
        EXPECT_EQ(m_tape.NextLineStart(), c.expected);
        // The count must also equal the code points of PlainText, where every break is a CR LF.
        EXPECT_EQ(m_tape.PlainText().toUcs4().size(), c.expected);
    }
}

TEST_F(TapeViewTest, NextLineStartFollowsEditsMadeOutsideAppendLine) {
    m_tape.AppendLine("  2", taOperation, false);
    m_tape.AppendLine("= 2", taTotal, false);
    QTextCursor cursor(m_tape.document());
    cursor.insertText("note°");
    cursor.insertBlock();
    // The line typed at the start adds "note°" (5 code points) and a break (2) to the 10 already
    // appended, giving 17, and moves "  2" to start at 7.
    EXPECT_EQ(m_tape.NextLineStart(), 17);
    m_tape.SelectTapeRange(7, 3);
    EXPECT_EQ(m_tape.SelectedTapeText(), "  2");

    m_tape.setPlainText("ab\ncd");
    // After setPlainText, the last line "cd" has no break, so the count is 2 + 2 + 2 = 6;
    // appending first ends that line, so "x" starts at 8 and the count becomes 11.
    EXPECT_EQ(m_tape.NextLineStart(), 6);
    m_tape.AppendLine("x", taOperation, false);
    EXPECT_EQ(m_tape.PlainText(), "ab\r\ncd\r\nx\r\n");
    EXPECT_EQ(m_tape.NextLineStart(), 11);

    // Calling QTextEdit::clear() directly, without ClearTape, also resets the count to 0.
    m_tape.clear();
    EXPECT_EQ(m_tape.NextLineStart(), 0);
}

TEST_F(TapeViewTest, SelectTapeRangeSelectsWhatTheEngineRecorded) {
    const std::vector<QString> lines = {"------------", "  90°", "+ 2 m²", "= 😀 5", "* 3"};
    std::vector<int> starts;
    for (const QString& line : lines) {
        // The starts recorded before each append are 0, 14, 21, 29 and 36, and the tape ends at
        // 41; each range must select exactly its line and convert back to the same engine
        // positions.
        starts.push_back(m_tape.NextLineStart());
        m_tape.AppendLine(line, taOperation, false);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        m_tape.SelectTapeRange(starts[i], static_cast<int>(lines[i].toUcs4().size()));
        EXPECT_EQ(m_tape.SelectedTapeText(), lines[i]);
        EXPECT_EQ(m_tape.ToEnginePos(m_tape.textCursor().selectionStart()), starts[i]);
        EXPECT_EQ(m_tape.ToEnginePos(m_tape.textCursor().selectionEnd()),
                  starts[i] + lines[i].toUcs4().size());
    }

    struct Case {
        int start;
        int length;
        QString expected;
    };
    // A negative start clamps to 0, so -5 with length 3 still selects three characters. A start of
    // 41 (the end) or 1000 selects nothing. A range that ends inside a CR LF leaves the break out,
    // and one that covers both halves selects it as a single line break.
    const Case cases[] = {
        {14, 13, "  90°\n+ 2 m²"}, // two lines with the break between them
        {31, 1, "😀"},
        {33, 3, "5\n"}, // the whole CR LF
        {33, 2, "5"},   // half a break selects none of it
        {-5, 3, "---"},
        {41, 5, ""},   // at the end
        {1000, 4, ""}, // a position from before a Clear tape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << "+" << c.length);
        m_tape.SelectTapeRange(c.start, c.length);
        EXPECT_EQ(m_tape.SelectedTapeText(), c.expected);
    }
}

TEST_F(TapeViewTest, AppendingScrollsToTheEndAndASelectedLineIsScrolledIntoView) {
    m_tape.resize(200, 120);
    m_tape.show();
    for (int i = 0; i < 300; ++i)
        m_tape.AppendLine(QString::number(i), taOperation, false);
    const QScrollBar* bar = m_tape.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const QRect visible = m_tape.viewport()->rect();
    // Three hundred lines overflow a 200 by 120 view, so a caret still inside the viewport after
    // appending shows that the view scrolled to the end.
    EXPECT_TRUE(visible.contains(m_tape.cursorRect()));
    EXPECT_GT(bar->value(), 0);

    // Selecting the first line must scroll back up to it.
    m_tape.SelectTapeRange(0, 1);
    EXPECT_TRUE(visible.contains(m_tape.cursorRect()));
}

TEST_F(TapeViewTest, LinesAppendedTogetherCountScrollAndSelectAsOneByOne) {
    m_tape.resize(200, 120);
    m_tape.show();
    // Between BeginAppend and EndAppend, NextLineStart must still equal the code points written so
    // far, and every tenth line, a total, must still come out bold.
    m_tape.BeginAppend();
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(m_tape.NextLineStart(), i == 0 ? 0 : m_tape.PlainText().toUcs4().size());
        m_tape.AppendLine(QString::number(i), i % 10 == 9 ? taTotal : taOperation, false);
    }
    m_tape.EndAppend();
    EXPECT_EQ(m_tape.NextLineStart(), m_tape.PlainText().toUcs4().size());
    EXPECT_EQ(lineFormat(299).fontWeight(), QFont::Bold);
    const QRect visible = m_tape.viewport()->rect();
    EXPECT_GT(m_tape.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(visible.contains(m_tape.cursorRect())) << "the end is in view";

    // A revisited number's line, selected while its command appends.
    m_tape.BeginAppend();
    m_tape.AppendLine("------------", taOperation, false);
    m_tape.SelectTapeRange(0, 1);
    // A selection made inside the batch survives EndAppend and is scrolled into view instead of
    // the end.
    m_tape.EndAppend();
    EXPECT_EQ(m_tape.SelectedTapeText(), "0");
    EXPECT_TRUE(visible.contains(m_tape.cursorRect())) << "the selection is in view";
}

TEST_F(TapeViewTest, AnEditBetweenBeginAndEndAppendStillCounts) {
    m_tape.AppendLine("  2", taOperation, false);
    m_tape.BeginAppend();
    m_tape.AppendLine("+ 3", taOperation, false);
    // Text inserted at the start in the middle of the batch joins the first line, making it "°°
    // 2" of 5 code points, so "+ 3" moves from position 5 to 7 and the end from 15 to 17.
    QTextCursor(m_tape.document()).insertText(QStringLiteral("°°"));
    m_tape.AppendLine("= 5", taTotal, false);
    m_tape.EndAppend();
    EXPECT_EQ(m_tape.PlainText(), "°°  2\r\n+ 3\r\n= 5\r\n");
    EXPECT_EQ(m_tape.NextLineStart(), 17);
    m_tape.SelectTapeRange(7, 3);
    EXPECT_EQ(m_tape.SelectedTapeText(), "+ 3");
}

TEST_F(TapeViewTest, CopyPutsTheSelectionOnTheClipboard) {
    m_tape.AppendLine("  2", taOperation, false);
    m_tape.AppendLine("+ 3", taOperation, false);
    m_tape.AppendLine("= 5", taTotal, false);
    QClipboard* clipboard = QGuiApplication::clipboard();

    // Range 5+3 is "+ 3"; range 0+8 spans "  2", its CR LF and "+ 3", and the clipboard gets that
    // break as a single line feed.
    m_tape.SelectTapeRange(5, 3);
    EXPECT_TRUE(m_tape.CopySelection());
    EXPECT_EQ(clipboard->text(), "+ 3");

    m_tape.SelectTapeRange(0, 8);
    EXPECT_TRUE(m_tape.CopySelection());
    EXPECT_EQ(clipboard->text(), "  2\n+ 3");

    m_tape.SelectAllTape();
    EXPECT_TRUE(m_tape.CopySelection());
    EXPECT_EQ(clipboard->text(), "  2\n+ 3\n= 5\n");

    // Appending clears the selection, so CopySelection returns false and leaves the clipboard as
    // it was.
    m_tape.AppendLine("------------", taOperation, false);
    EXPECT_FALSE(m_tape.HasSelection());
    EXPECT_FALSE(m_tape.CopySelection());
    EXPECT_EQ(clipboard->text(), "  2\n+ 3\n= 5\n");
}

// ClearTape drops the text, the selection and the position count; the next line is again right
// aligned and counted from 0.
TEST_F(TapeViewTest, ClearEmptiesTheTapeAndAppendingStartsAfresh) {
    m_tape.AppendLine("😀", taOperation, false);
    m_tape.AppendLine("= 5", taTotal, false);
    m_tape.SelectTapeRange(0, 3);
    m_tape.ClearTape();
    EXPECT_EQ(m_tape.LineCount(), 0);
    EXPECT_EQ(m_tape.PlainText(), "");
    EXPECT_EQ(m_tape.NextLineStart(), 0);
    EXPECT_FALSE(m_tape.HasSelection());

    m_tape.AppendLine("  7", taOperation, false);
    EXPECT_EQ(m_tape.NextLineStart(), 5);
    EXPECT_EQ(m_tape.document()->firstBlock().blockFormat().alignment(), Qt::AlignRight);
    m_tape.SelectTapeRange(0, 3);
    EXPECT_EQ(m_tape.SelectedTapeText(), "  7");
}

// The sixteen basic names read back to their colours, and those colours write back to the names;
// reading also ignores case and surrounding blanks.
TEST(ColorText, BasicNamesRoundTrip) {
    struct Case {
        const char* name;
        QColor color;
    };
    const Case cases[] = {
        {"clBlack", QColor(0, 0, 0)},        {"clMaroon", QColor(128, 0, 0)},
        {"clGreen", QColor(0, 128, 0)},      {"clOlive", QColor(128, 128, 0)},
        {"clNavy", QColor(0, 0, 128)},       {"clPurple", QColor(128, 0, 128)},
        {"clTeal", QColor(0, 128, 128)},     {"clGray", QColor(128, 128, 128)},
        {"clSilver", QColor(192, 192, 192)}, {"clRed", QColor(255, 0, 0)},
        {"clLime", QColor(0, 255, 0)},       {"clYellow", QColor(255, 255, 0)},
        {"clBlue", QColor(0, 0, 255)},       {"clFuchsia", QColor(255, 0, 255)},
        {"clAqua", QColor(0, 255, 255)},     {"clWhite", QColor(255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextToColor(c.name, kWindowText), c.color);
        EXPECT_EQ(ColorToText(c.color), c.name);
    }
    EXPECT_EQ(TextToColor("  CLBLUE ", kWindowText), kBlue);
}

// Hex after $ or 0x and plain decimals are read as blue, green and red from the high byte down:
// $00030201 gives red 1, green 2 and blue 3, and 32768 gives green 128. The cl system names and
// their numbers take their colour from the palette passed in.
TEST(ColorText, NumbersAndSystemColoursRead) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Text, QColor(10, 0, 0));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(20, 0, 0));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(30, 0, 0));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(40, 0, 0));
    struct Case {
        const char* text;
        QColor expected;
    };
    const Case cases[] = {
        {"$00030201", QColor(1, 2, 3)},
        {"$000000FF", kRed},
        {"$ff", kRed},
        {"0x00FF0000", kBlue},
        {"255", kRed},
        {"16711680", kBlue},
        {"+32768", kGreen},
        {" $00C0DCC0 ", QColor(192, 220, 192)},
        {"clWindowText", QColor(10, 0, 0)},
        {"clWindow", QColor(20, 0, 0)},
        {"clBtnFace", QColor(30, 0, 0)},
        {"clHighlight", QColor(40, 0, 0)},
        {"$80000008", QColor(10, 0, 0)},   // clWindowText by number
        {"-2147483643", QColor(20, 0, 0)}, // clWindow as a signed decimal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToColor(c.text, kWindowText, palette), c.expected);
    }
}

// Every text here, from empty or unknown names to malformed hex and out-of-range values, gives
// back the default passed in; an invalid colour writes as an empty text.
TEST(ColorText, UnreadableTextGivesTheDefault) {
    const char* const cases[] = {
        "",           "   ", "blue",       "clBlue2",     "$",           "$GG",
        "$123456789", "0x",  "$01000000",  "$80000063",   "12abc",       "1.5",
        "-",          "--1", "4294967296", "-2147483649", "99999999999",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TextToColor(text, kMaroon), kMaroon);
    }
    EXPECT_EQ(ColorToText(QColor()), "");
}

TEST(ColorText, EveryWrittenTextReadsBack) {
    // All 343 colours built from these levels must read back from whatever ColorToText writes,
    // name or number. The read uses an invalid default and an empty palette, so no fallback can
    // hide a failure.
    const int levels[] = {0, 1, 127, 128, 192, 254, 255};
    for (int r : levels)
        for (int g : levels)
            for (int b : levels) {
                const QColor color(r, g, b);
                const QString text = ColorToText(color);
                EXPECT_EQ(TextToColor(text, QColor(), QPalette()), color) << text.toStdString();
            }
    // Numbers are written as $00 followed by blue, green and red in upper-case hex.
    EXPECT_EQ(ColorToText(QColor(0xAB, 0xCD, 0xEF)), "$00EFCDAB");
}

} // namespace
} // namespace quantrel::gui
