// The tape as a document: kept in tape.dat and read back, saved in each format,
// printed to a PDF, annotated (with the engine's positions following) and given a
// font. Store and data live in a temporary folder.

#include "QtPrinters.h"
#include "WindowFixture.h"
#include "rtf/RtfDocument.h"
#include "support/TempDir.h"
#include "window/Calculator.h"
#include "window/NoteForm.h"
#include "window/TapeView.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace quantrel::gui {
namespace {

// Each test writes quantrel.ini, and at times tape.dat, into the fixture's temporary folder, opens
// a calculator window through window(), types keys and then checks what reached the tape, the
// files SaveTapeTo writes, the clipboard, a printed PDF or the note form. When a test reads what a
// window leaves behind, that window lives in an inner block: tape.dat is read only after the
// window that filled it is destroyed, and a second window opened afterwards shows what the file
// restores. The watchdog answers or counts the dialogs a window raises.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

class TapeDocumentTest : public WindowFixture {
protected:
    // Each call builds a new shown window from the current options, so it reads whatever
    // quantrel.ini and tape.dat hold at that moment.
    std::unique_ptr<TCalculator> window() { return shown(options()); }
    QByteArray readFile(const QString& path) const {
        QFile in(path);
        // A missing or unopenable file gives empty bytes, so the checks that follow fail on the
        // content instead of stopping the test.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // Lists the tape's lines by block number, bounded by LineCount() rather than by the document's
    // block count.
    static QStringList lines(TCalculator& w) {
        QStringList out;
        const QTextDocument* doc = w.Tape().document();
        for (int i = 0; i < w.Tape().LineCount(); ++i)
            out << doc->findBlockByNumber(i).text();
        return out;
    }
    /// The look of the first character of line `line`.
    static QTextCharFormat lookOf(TCalculator& w, int line) {
        const QTextBlock block = w.Tape().document()->findBlockByNumber(line);
        // The first fragment's format stands for the whole line, since an appended line is a
        // single run.
        return block.begin().fragment().charFormat();
    }
    /// The text pdftotext reads from `pdf`, or nothing when it is not installed.
    static std::optional<QString> pdfText(const QString& pdf) {
        // Without pdftotext on the path, the PDF text checks are skipped and only the file header
        // is checked; the "-" argument sends the text to standard output, and the wait is capped
        // at ten seconds.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return std::nullopt;
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        process.waitForFinished(10000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    /// pdftotext lays the right-aligned lines out with blanks of its own.
    static QString withoutBlanks(QString text) {
        // Removing every space makes "= 36" compare as "=36", whatever spacing pdftotext chose.
        text.remove(u' ');
        return text;
    }
};

TEST_F(TapeDocumentTest, AKeptTapeIsTrimmedToKeepcountAndComesBackWithItsLooks) {
    struct Case {
        int lines;
        int kept;
    };
    for (const Case c : {Case{150, 99}, Case{40, 40}}) {
        SCOPED_TRACE(c.lines);
        // Removing tape.dat gives each case an empty start instead of the previous case's kept
        // lines.
        QFile::remove(file("tape.dat"));
        writeFile("quantrel.ini", "[Tape]\nKeep=1\nKeepcount=99\n[Totals]\nRed=1\n");
        {
            const auto w = window();
            for (int i = 1; i <= c.lines - 3; ++i)
                w->Tape().AppendLine(QStringLiteral("line %1").arg(i), taOperation, false);
            keys(*w, "5-10=");
        }
        // The window was destroyed at the end of the block above, so tape.dat now holds the kept
        // tape as RTF, one paragraph per kept line.
        const QByteArray kept = readFile(file("tape.dat"));
        ASSERT_TRUE(rtf::IsRtf(std::string_view(kept.constData(), kept.size())));
        EXPECT_EQ(rtf::ReadRtf(std::string_view(kept.constData(), kept.size())).paragraphs.size(),
                  static_cast<std::size_t>(c.kept));

        const auto again = window();
        const QStringList back = lines(*again);
        ASSERT_EQ(back.size(), c.kept + 2) << "the kept lines, \" \" and the separator";
        // The oldest kept line is filler number c.lines - 3 - c.kept + 4. For 150 lines there are
        // 147 fillers and 3 calculation lines, so the last 99 are the 3 calculation lines and
        // fillers 52 to 147, and 150 - 3 - 99 + 4 is 52. For 40 lines it gives 1.
        EXPECT_EQ(back[0], QStringLiteral("line %1").arg(c.lines - 3 - c.kept + 4));
        EXPECT_EQ(back[c.kept - 1], "= -5");
        EXPECT_EQ(back[c.kept], " ");
        EXPECT_EQ(back[c.kept + 1], "------------");
        // The total -5 is negative and Red=1 is set, so its line was red; bold and underline are
        // the totals' default style, and all three come back from the RTF.
        const QTextCharFormat total = lookOf(*again, c.kept - 1);
        EXPECT_EQ(total.foreground().color(), kRed);
        EXPECT_EQ(total.fontWeight(), QFont::Bold);
        EXPECT_TRUE(total.fontUnderline());
        // Masking limits the comparison to the horizontal alignment alone.
        EXPECT_EQ(again->Tape().document()->findBlockByNumber(0).blockFormat().alignment() &
                      Qt::AlignHorizontal_Mask,
                  Qt::AlignRight);
        // The next calculation's positions still point at its lines.
        keys(*again, "2+3+");
        // Prev selects the last number entered, "+ 3", which works only if the engine's positions
        // count the loaded lines ahead of it.
        QTest::mouseClick(again->findChild<QAbstractButton*>(QStringLiteral("PrevToolButton")),
                          Qt::LeftButton);
        EXPECT_EQ(again->Tape().SelectedTapeText(), "+ 3");
        again->Tape().ClearTape();
    }
}

// After one calculation is kept, three more starts each load the tape and store it without
// calculating anything; the expected list holds a single blank line and separator, so repeated
// starts must leave one pair, not one per start.
TEST_F(TapeDocumentTest, StartsWithoutACalculationDoNotPileUpSeparators) {
    writeFile("quantrel.ini", "[Tape]\nKeep=1\nKeepcount=99\n");
    {
        auto w = window();
        keys(*w, "2+3=");
        w->StoreAll();
    }
    QStringList kept;
    for (int run = 0; run < 3; ++run) {
        auto w = window();
        kept = lines(*w);
        w->StoreAll();
    }
    EXPECT_EQ(kept, QStringList({"  2", "+ 3", "= 5", " ", "------------"}));
}

TEST_F(TapeDocumentTest, KeepOffDeletesTheFileAndPlainTextLoadsAsLines) {
    // A tape.dat that is not RTF loads as UTF-8 plain text with one line per CR LF, here bringing
    // a euro sign along.
    writeFile("tape.dat", "first\r\nsecond \xE2\x82\xAC\r\n");
    writeFile("quantrel.ini", "[Tape]\nKeep=1\n");
    {
        const auto w = window();
        EXPECT_EQ(lines(*w), QStringList({"first", "second \u20AC", " ", "------------"}));
    }
    writeFile("quantrel.ini", "[Tape]\nKeep=0\n");
    // Opening a window with Keep=0 and destroying it at once is what deletes tape.dat.
    window().reset();
    EXPECT_FALSE(QFile::exists(file("tape.dat")));
    writeFile("quantrel.ini", "[Tape]\nKeep=1\n");
    const auto empty = window();
    // With no file, loading adds neither the blank line nor the separator.
    EXPECT_EQ(empty->Tape().LineCount(), 0) << "a missing file leaves the tape empty";
}

// The extension is compared without regard to case: rtf and Rtf give RTF, pdf gives a PDF, and
// txt, doc or no extension give the tape's plain text with CR LF breaks.
TEST_F(TapeDocumentTest, EachExtensionWritesItsFormat) {
    const auto w = window();
    keys(*w, "12*3=");
    const QString tapeText = w->Tape().PlainText();
    ASSERT_TRUE(tapeText.endsWith("\r\n"));
    for (const char* name : {"a.rtf", "b.Rtf", "c.txt", "d.doc", "e", "f.pdf"}) {
        SCOPED_TRACE(name);
        QString error;
        ASSERT_TRUE(w->SaveTapeTo(file(name), &error)) << error.toStdString();
        const QByteArray bytes = readFile(file(name));
        const QString suffix = QFileInfo(file(name)).suffix().toLower();
        if (suffix == "rtf") {
            const rtf::Document doc =
                rtf::ReadRtf(std::string_view(bytes.constData(), bytes.size()));
            // 12*3= ends with the total "= 36", which must be the last RTF line.
            EXPECT_EQ(rtf::PlainLines(doc).back(), "= 36");
        } else if (suffix == "pdf") {
            EXPECT_TRUE(bytes.startsWith("%PDF"));
            if (const auto text = pdfText(file(name))) {
                EXPECT_TRUE(withoutBlanks(*text).contains("=36\n")) << text->toStdString();
            }
        } else {
            EXPECT_EQ(QString::fromUtf8(bytes), tapeText);
        }
    }
    QString error;
    // A folder that does not exist makes the save fail with a message in error, for the text path
    // and the PDF path alike.
    EXPECT_FALSE(w->SaveTapeTo(file("missing/x.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(w->SaveTapeTo(file("missing/x.pdf"), &error));

    // Every format gets the permissions a new file gets, and a replaced file keeps its
    // own: the PDF is written through a private temporary file.
    const auto permissions = [&](const char* name) {
        return std::filesystem::status(m_dir.File(name)).permissions();
    };
    EXPECT_EQ(permissions("f.pdf"), permissions("c.txt"));
    const auto shared = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                        std::filesystem::perms::group_read | std::filesystem::perms::group_write |
                        std::filesystem::perms::others_read;
    std::filesystem::permissions(m_dir.File("f.pdf"), shared);
    ASSERT_TRUE(w->SaveTapeTo(file("f.pdf")));
    EXPECT_EQ(permissions("f.pdf"), shared);
}

// With Red=1 and Bold=1, the total of 2-5= is red and bold; copying the whole tape must carry that
// look into the HTML and RTF flavours, while the plain text keeps its old form.
TEST_F(TapeDocumentTest, CopiedTapeLinesKeepTheirLookInHtmlAndRichText) {
    writeFile("quantrel.ini", "[Totals]\nRed=1\nBold=1\n");
    auto w = window();
    keys(*w, "2-5=");
    action(*w, "SelectAll1")->trigger();
    action(*w, "Copy1")->trigger();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text(), "  2\n- 5\n= -3\n") << "the plain text as before";

    const QString html = copied->html();
    EXPECT_TRUE(html.contains(QStringLiteral("align=\"right\""))) << html.toStdString();
    const qsizetype total = html.indexOf(QStringLiteral("= -3"));
    ASSERT_GE(total, 0) << html.toStdString();
    // The slice starts at the last tag opened before the total's text, so the colour and weight
    // checks look at the markup around that line.
    const QString totalSpan = html.mid(html.lastIndexOf(u'<', total), total);
    EXPECT_TRUE(totalSpan.contains(QStringLiteral("color:#ff0000"))) << totalSpan.toStdString();
    EXPECT_TRUE(totalSpan.contains(QStringLiteral("font-weight:700"))) << totalSpan.toStdString();

    ASSERT_TRUE(copied->hasFormat(QStringLiteral("text/rtf")));
    const rtf::Document doc = rtf::ReadRtf(copied->data(QStringLiteral("text/rtf")).toStdString());
    // The RTF copy holds just the three lines; the total is right aligned and bold red, and the
    // first operand is plain.
    EXPECT_EQ(rtf::PlainLines(doc), std::vector<std::string>({"  2", "- 5", "= -3"}));
    ASSERT_EQ(doc.paragraphs.size(), 3U);
    const rtf::Paragraph& last = doc.paragraphs.back();
    EXPECT_EQ(last.alignment, rtf::Alignment::Right);
    ASSERT_FALSE(last.runs.empty());
    EXPECT_TRUE(last.runs.front().bold);
    EXPECT_EQ(last.runs.front().colour, (rtf::Colour{255, 0, 0}));
    EXPECT_FALSE(doc.paragraphs.front().runs.front().bold);
}

// Each row holds kind, operator, number and text. Texts with a comma or quote are quoted, with the
// quotes doubled, and texts starting with +, = or - get a leading apostrophe. The number column
// holds the value without grouping commas.
TEST_F(TapeDocumentTest, CsvHasARowPerLineWithItsKindOperatorAndNumber) {
    auto w = window();
    keys(*w, "1200.5+3=");
    QTest::keyClick(w.get(), Qt::Key_Q, Qt::ControlModifier); // square root of the total
    keys(*w, "=");
    // One dialog is expected: the one raised by the division by zero below.
    m_watchdog.Expect(1);
    keys(*w, "1/0=");
    w->Tape().InsertNote(QStringLiteral("Lunch, \"3\" people"));
    ASSERT_TRUE(w->SaveTapeTo(file("t.csv")));
    const QStringList rows =
        QString::fromUtf8(readFile(file("t.csv"))).split(QStringLiteral("\r\n"));
    // Ctrl+Q writes the square-root operand and its expanded lines, and = after it writes a
    // sub-total, a total and a separator; 1/0= writes the error line ahead of its operands.
    EXPECT_EQ(rows, QStringList({
                        "kind,operator,number,text",
                        "operand,,1200.5,\"  1,200.5\"",
                        "operand,+,3,'+ 3",
                        "total,=,1203.5,\"'= 1,203.5\"",
                        "operand,,1203.5,\"Sqrt(1,203.5)\"",
                        "expanded,,,\"[Sqrt(1,203.5)\"",
                        "expanded,,34.6914975174, = 34.6914975174]",
                        "sub-total,=,34.6914975174,{= 34.6914975174}",
                        "total,=,34.6914975174,'= 34.6914975174",
                        "separator,,,'------------",
                        "error,,,Cannot Divide by Zero",
                        "operand,,1,  1",
                        "operand,/,0,/ 0",
                        "total,=,0,'= 0",
                        "note,,,\"Lunch, \"\"3\"\" people\"",
                        "",
                    }));

    // Read back from the kept tape, the lines have only their shape: the same kinds but
    // the error (which reads as a note) and the function's line.
    w->Tape().LoadDocument(w->Tape().ToDocument());
    ASSERT_TRUE(w->SaveTapeTo(file("u.csv")));
    const QStringList again =
        QString::fromUtf8(readFile(file("u.csv"))).split(QStringLiteral("\r\n"));
    ASSERT_EQ(again.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        // Row 4 is the square root's line and row 10 the error; once reloaded from the document
        // both read as notes, while every other row must match exactly.
        if (i == 4 || i == 10)
            EXPECT_TRUE(again[i].startsWith(QStringLiteral("note,,,"))) << again[i].toStdString();
        else
            EXPECT_EQ(again[i], rows[i]);
    }
}

// The printer's document name is set to "Quantrel"; the text checks run only when pdftotext is
// installed.
TEST_F(TapeDocumentTest, PrintingToAPdfHoldsTheTapesLines) {
    const auto w = window();
    keys(*w, "7+8=");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file("printed.pdf"));
    w->PrintTapeOn(printer);
    EXPECT_EQ(printer.docName(), "Quantrel");
    EXPECT_TRUE(readFile(file("printed.pdf")).startsWith("%PDF"));
    if (const auto text = pdfText(file("printed.pdf"))) {
        for (const char* line : {"7\n", "+8\n", "=15\n"})
            EXPECT_TRUE(withoutBlanks(*text).contains(line))
                << line << " in " << text->toStdString();
    }
}

TEST_F(TapeDocumentTest, ANoteGoesAboveTheCaretsLineAndPositionsFollow) {
    // The Annot settings make notes red, italic and underlined, which the first note written after
    // 1+2+4+ must show.
    writeFile("quantrel.ini", "[Annot]\nAnnotColor=clRed\nItalics=1\nUnder=1\n");
    const auto w = window();
    keys(*w, "1+2+4+");
    // After a calculation the note is the new last line.
    w->WriteNote(QStringLiteral("groceries"));
    EXPECT_EQ(lines(*w).back(), "groceries");
    const QTextCharFormat note = lookOf(*w, w->Tape().LineCount() - 1);
    EXPECT_EQ(note.foreground().color(), kRed);
    EXPECT_TRUE(note.fontItalic());
    EXPECT_TRUE(note.fontUnderline());

    // A click into the third line puts the next note above it.
    const QStringList before = lines(*w);
    QTextCursor caret(w->Tape().document()->findBlockByNumber(2));
    caret.movePosition(QTextCursor::EndOfBlock);
    w->Tape().setTextCursor(caret);
    w->WriteNote(QStringLiteral("invoice 117 \u00B0"));
    QStringList expected = before;
    expected.insert(2, QStringLiteral("invoice 117 \u00B0"));
    EXPECT_EQ(lines(*w), expected);
    // Back selects the lines of the numbers, below and above the notes.
    QAbstractButton* back = w->findChild<QAbstractButton*>(QStringLiteral("PrevToolButton"));
    // The note added before "+ 4" shifts that line's text. Back still finds "+ 4" and, two presses
    // later, the first operand, which shows the engine's positions moved with the insert;
    // trimmed() drops the operand's leading blanks.
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(w->Tape().SelectedTapeText(), "+ 4");
    QTest::mouseClick(back, Qt::LeftButton);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(w->Tape().SelectedTapeText().trimmed(), "1");
}

// Ten stored notes fill the list: a new note goes first and pushes the oldest out, a chosen note
// moves to the front, and blank input is refused.
TEST_F(TapeDocumentTest, TheNoteListKeepsTheTenMostRecent) {
    QStringList stored;
    for (int k = 1; k <= 10; ++k)
        stored << QStringLiteral("note %1").arg(k);
    TNoteForm form(stored);
    const auto ok = [&form](const QString& typed) {
        form.Reset();
        form.ComboBox()->setEditText(typed);
        form.OKButtonClick();
        // True when OKButtonClick accepted the dialog.
        return form.result() == QDialog::Accepted;
    };

    EXPECT_FALSE(ok(QStringLiteral("   "))) << "blanks write nothing";
    EXPECT_EQ(form.Notes(), stored);

    form.Reset();
    form.ComboBox()->setCurrentIndex(3);
    form.OKButtonClick();
    EXPECT_EQ(form.Text(), "note 4");
    QStringList expected = stored;
    // Choosing the fourth entry moves it to the front without dropping any entry.
    expected.move(3, 0);
    EXPECT_EQ(form.Notes(), expected);

    EXPECT_TRUE(ok(QStringLiteral("  Note 4 ")));
    EXPECT_EQ(form.Text(), "  Note 4 ") << "a new note is written as typed";
    // The typed text is stored trimmed at the front, and the oldest, note 10, falls out, so the
    // list stays at ten.
    expected.prepend(QStringLiteral("Note 4"));
    expected.removeLast();
    EXPECT_EQ(form.Notes(), expected) << "other case is a new note; the oldest falls out";

    // " Note 4", once trimmed, matches the stored "Note 4" exactly, so the list is unchanged.
    EXPECT_TRUE(ok(QStringLiteral(" Note 4")));
    EXPECT_EQ(form.Text(), "Note 4") << "a known note is written trimmed";
    EXPECT_EQ(form.Notes(), expected);

    form.Reset();
    EXPECT_EQ(form.Text(), "");
    // The edit line takes at most 27 characters.
    EXPECT_EQ(form.ComboBox()->lineEdit()->maxLength(), 27);
}

TEST_F(TapeDocumentTest, NotesComeBackAtTheNextStart) {
    // The empty Note2 is skipped when reading; the accepted "gas" goes first and is read back by
    // the next window.
    writeFile("quantrel.ini", "[Annot]\nNote1=rent\nNote2=\nNote3=food\n");
    {
        const auto w = window();
        EXPECT_EQ(w->NoteForm().Notes(), QStringList({"rent", "food"}));
        w->NoteForm().Reset();
        w->NoteForm().ComboBox()->setEditText(QStringLiteral("gas"));
        w->NoteForm().OKButtonClick();
    }
    const auto again = window();
    EXPECT_EQ(again->NoteForm().Notes(), QStringList({"gas", "rent", "food"}));
}

// Red=1 makes the -5 total red; a font change must show the existing lines at the new size without
// losing that colour or the bold weight.
TEST_F(TapeDocumentTest, ATapeFontKeepsColoursAndStylesAndWidensTheWindow) {
    writeFile("quantrel.ini", "[Totals]\nRed=1\n");
    const auto w = window();
    keys(*w, "5-10=");
    const int width = w->centralWidget()->minimumWidth();
    QFont big = w->Tape().font();
    big.setPointSize(40); // beyond the dialog's range
    w->ApplyTapeFont(big);
    // Sizes above the dialog's range are clamped to 20, the largest size the dialog offers.
    EXPECT_EQ(w->Tape().font().pointSize(), 20);
    EXPECT_GT(w->centralWidget()->minimumWidth(), width);
    const QTextCharFormat total = lookOf(*w, w->Tape().LineCount() - 1);
    EXPECT_EQ(total.foreground().color(), kRed);
    EXPECT_EQ(total.fontWeight(), QFont::Bold);
    EXPECT_EQ(total.font().pointSize(), 20);
    EXPECT_EQ(w->Settings().FontSize, 20);

    // The font dialog names a style of the face (here its italic one): the tape takes
    // the face and the size, its lines keep the styles of the settings.
    QFont chosen(QStringLiteral("Liberation Sans"), 10);
    chosen.setStyleName(QStringLiteral("Italic"));
    chosen.setItalic(true);
    chosen.setUnderline(true);
    w->ApplyTapeFont(chosen);
    keys(*w, "2+3=");
    for (const QFont& used : {w->Tape().font(), w->Tape().document()->defaultFont()}) {
        EXPECT_TRUE(used.styleName().isEmpty()) << "a style name would override bold totals";
        EXPECT_FALSE(used.italic());
        EXPECT_FALSE(used.underline());
        EXPECT_EQ(used.family(), "Liberation Sans");
        EXPECT_EQ(used.pointSize(), 10);
    }
    const QTextCharFormat later = lookOf(*w, w->Tape().LineCount() - 1);
    EXPECT_EQ(later.fontWeight(), QFont::Bold);
    // Resolving the line's format against the default font shows that no style name reaches the
    // total through inheritance either.
    EXPECT_TRUE(later.font().resolve(w->Tape().document()->defaultFont()).styleName().isEmpty());
    EXPECT_EQ(w->Settings().FontName, "Liberation Sans");
}

TEST_F(TapeDocumentTest, TheTapeFontDialogOffersFiveToTwentyPoints) {
    const auto w = window();
    // The watchdog answers the dialog named FontDialog1 when it opens. The size list must run from
    // 5 to 20 in sixteen entries and start at the tape's size of 8; picking 12 and accepting
    // applies that size.
    m_watchdog.Answer(QStringLiteral("FontDialog1"), [](QDialog& dialog) {
        auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("SizeComboBox"));
        ASSERT_NE(sizes, nullptr);
        QStringList offered;
        for (int i = 0; i < sizes->count(); ++i)
            offered << sizes->itemText(i);
        EXPECT_EQ(offered.front(), "5");
        EXPECT_EQ(offered.back(), "20");
        EXPECT_EQ(offered.size(), 16);
        EXPECT_EQ(sizes->currentText(), "8") << "the tape's own size first";
        sizes->setCurrentIndex(sizes->findText(QStringLiteral("12")));
        dialog.accept();
    });
    w->findChild<QAction*>(QStringLiteral("TapeFont1"))->trigger();
    EXPECT_EQ(w->Tape().font().pointSize(), 12);
    // No answer is left over, so the dialog did open and was answered.
    EXPECT_EQ(m_watchdog.Pending(), 0);
}

// Storing without ever opening the font dialog still writes the tape's current family to the
// settings.
TEST_F(TapeDocumentTest, TheTapeFaceIsStoredAlsoWhenNeverChosen) {
    const auto w = window();
    w->StoreAll();
    EXPECT_EQ(w->Settings().FontName, w->Tape().font().family().toStdString());
    EXPECT_FALSE(w->Settings().FontName.empty());
}

} // namespace
} // namespace quantrel::gui
