// What outlives a run: the settings file's texts, a window that comes back as the
// last one was left, the first show's placement, closing in tray mode, and the rule of
// one copy at a time. Store and data live in a temporary folder.

#include "desktop/SettingsStore.h"
#include "QtPrinters.h"
#include "WindowFixture.h"
#include "desktop/SingleInstance.h"
#include "support/TempDir.h"
#include "window/Calculator.h"
#include "window/TapeView.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace quantrel::gui {
namespace {

class StoreTest : public WindowFixture {
protected:
    /// A window not yet shown, as the tray mode starts one.
    std::unique_ptr<TCalculator> window(bool trayMode = false, bool trayAvailable = false) {
        // Starts from the fixture's options, so the data folder and settings path stay the test's
        // own; only the two tray flags are chosen per test.
        WindowOptions with = options();
        with.trayMode = trayMode;
        with.trayAvailable = trayAvailable;
        return std::make_unique<TCalculator>(with);
    }
    void writeIni(const std::string& text) const { writeFile("quantrel.ini", text); }
    // Waiting for exposure makes geometry and key input act on a window the platform has placed; a
    // failed ASSERT here returns only from this helper, not from the calling test.
    static void show(TCalculator& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
};

TEST_F(StoreTest, TextsSurviveTheFileUnchanged) {
    SettingsStore store(iniPath());
    SettingsTexts texts;
    // Each text holds something the INI format treats specially: a variant prefix, escapes,
    // quotes, leading blanks, list commas, comment and key signs, non-ASCII characters, and the
    // empty text.
    const char* notes[] = {"@Variant(x)", "back\\slash", "a \"quote\"", "  leading blanks",  "a, b",
                           "semi;colon",  "equals=sign", "#hash",       "\u00B0 and \u20AC", ""};
    // k runs from 0 to 9, so Note1 to Note10 take the ten texts in order.
    for (int k = 0; k < 10; ++k)
        texts[{"Annot", "Note" + std::to_string(k + 1)}] = notes[k];
    // A comma-separated value must come back as one text, not as a list.
    texts[{"Conv", "Conv1"}] = "Length,lmi,lkm";
    ASSERT_TRUE(store.Write(texts));
    // Comparing whole maps also catches any key that the round trip adds or drops.
    EXPECT_EQ(store.Read(), texts);
}

TEST_F(StoreTest, AStaleLockBesideTheFileDoesNotHoldTheWrite) {
    // QSettings' own lock on the file's name waited 30 seconds for a lock a crash left
    // empty or garbled; the store writes under other names and never takes it.
    for (const char* lock : {"", "garbage\x01\xff"}) {
        // The lock is in place before the store is made, so the store meets it from the first
        // write.
        m_dir.Write("quantrel.ini.lock", lock);
        SettingsStore store(iniPath());
        SettingsTexts texts;
        texts[{"Mem", "MemNum"}] = "7";
        ASSERT_TRUE(store.Write(texts));
        EXPECT_EQ(store.Read(), texts);
        // The lock's bytes are unchanged, so the store neither removed it nor wrote to it.
        EXPECT_EQ(m_dir.Read("quantrel.ini.lock"), lock);
    }
}

TEST_F(StoreTest, AHandEditedListIsJoinedBackAndJunkFallsBack) {
    // Commas in the two lists would make the INI reader split them; the other values are junk of
    // different kinds: letters, control bytes, an integer other than 0 or 1, a word, and letters
    // for a rate.
    writeIni("[Conv]\nConv1=Length,lmi,lkm\n[Annot]\nNote1=a,b,c\n[Tape]\nKeepcount=abc\n"
             "Digits=\x01\xff\n[Totals]\nBold=2\nUnder=yes\n[Tax]\nTaxRate=letters\n");
    const SettingsTexts texts = SettingsStore(iniPath()).Read();
    EXPECT_EQ(texts.at({"Conv", "Conv1"}), "Length,lmi,lkm");
    EXPECT_EQ(texts.at({"Annot", "Note1"}), "a,b,c");
    const ProgramSettings read = ReadProgramSettings(texts, NumberLocale::CommaPoint());
    // "abc" is no number, so the default of 99 stands; the digits and tax rate fall back the same
    // way.
    EXPECT_EQ(read.Keepcount, 99);
    EXPECT_EQ(read.Calc.Digits, 2);
    // Bold=2 is a nonzero integer and reads as true.
    EXPECT_TRUE(read.TotalsBold);
    EXPECT_TRUE(read.TotalsUnder) << "\"yes\" is no integer: the default";
    EXPECT_EQ(read.Calc.TaxRate, 0.1);
}

TEST_F(StoreTest, ABinaryOrHugeFileGivesTheDefaultsAndIsReplacedAtTheEnd) {
    // Binary bytes with embedded zeros, whose length of 14 is given so the zeros are kept, and a
    // file of 10 << 20 = 10485760 bytes.
    for (const std::string& junk : {std::string("\x7f\x45\x4c\x46\x00\x01[[[\xff\xfe=\n\x00", 14),
                                    std::string(10 << 20, 'x')}) {
        writeIni(junk);
        std::unique_ptr<TCalculator> w = window();
        // The unreadable file gives the default calculator settings.
        EXPECT_EQ(w->Settings().Calc, CalculatorSettings{});
        // Destroying the window writes the store, so the file read next is the one the run
        // replaced.
        w.reset();
        QSettings written(iniPath(), QSettings::IniFormat);
        EXPECT_EQ(written.status(), QSettings::NoError);
        EXPECT_EQ(written.value(QStringLiteral("Tape/Keepcount")).toString(), "99");
    }
}

TEST_F(StoreTest, AWindowComesBackAsTheLastOneWasLeft) {
    writeIni("[Tax]\nTaxLit=VAT\nTaxRate=0.175\n");
    {
        std::unique_ptr<TCalculator> w = window();
        show(*w);
        EXPECT_EQ(find<QAbstractButton>(*w, "ButtonPlusTax")->text(), "+VAT");
        // 12+30= leaves 42, which Min1 puts in memory; the stored MemNum of 42 below follows from
        // it.
        keys(*w, "12+30=");
        find<QAction>(*w, "Min1")->trigger();
        // A second calculation, so the history holds two entries, newest first.
        keys(*w, "7*6=");
        find<QAction>(*w, "Fixed1")->trigger();
        // One step up from the default of 2 digits gives the 3 checked on the next start.
        find<QToolButton>(*w, "ToolButtonDecUp")->click();
        find<QAction>(*w, "ViewToolBar")->trigger();
        find<QAction>(*w, "HideTape1")->trigger();
        // The move is not applied at once, so QTRY_COMPARE polls until the frame is there before
        // the window is destroyed and stores its place.
        w->move(230, 140);
        QTRY_COMPARE(w->frameGeometry().topLeft(), QPoint(230, 140));
    }
    // Every value of the table is in the file after a run.
    {
        QSettings written(iniPath(), QSettings::IniFormat);
        // Every row of the table of stored values must appear as section/name, so a row that is
        // never written fails here.
        for (const SettingDef& row : StoredSettings()) {
            const QString key =
                QString::fromStdString(std::string(row.Section) + "/" + std::string(row.Name));
            EXPECT_TRUE(written.contains(key)) << key.toStdString();
        }
        EXPECT_EQ(written.value(QStringLiteral("Mem/MemNum")).toString(), "42");
        EXPECT_EQ(written.value(QStringLiteral("Tax/TaxRate")).toString(), "0.175");
    }
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(QFile::exists(file(("Equ" + std::to_string(n) + ".dat").c_str()))) << n;

    // A new window reads only what the first one stored in the file and the data folder.
    std::unique_ptr<TCalculator> again = window();
    show(*again);
    EXPECT_EQ(again->pos(), QPoint(230, 140));
    EXPECT_EQ(again->Logic().Entry().MemoryValue(), 42);
    EXPECT_EQ(again->Logic().MainEngine().TapeFormatMode(), TapeFormat::Fixed);
    EXPECT_EQ(again->Logic().MainEngine().Digits(), 3);
    EXPECT_EQ(again->Logic().MainEngine().TaxLit(), "VAT");
    EXPECT_FALSE(find<QAction>(*again, "ViewToolBar")->isChecked());
    EXPECT_TRUE(find<QAction>(*again, "HideTape1")->isChecked());
    const auto captions = again->Logic().HistoryMenuCaptions();
    // Captions count from the newest: 7*6= first, 12+30= second, and no third.
    EXPECT_EQ(captions[0], "&1: 7*6=");
    EXPECT_EQ(captions[1], "&2: 12+30=");
    EXPECT_EQ(captions[2], std::nullopt);
}

TEST_F(StoreTest, TheFirstShowKeepsTheWindowOnTheScreen) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // A place far past the screen is pulled back so the frame ends 20 pixels inside the right and
    // bottom edges: on an 800x600 screen a 300x400 frame goes to (480, 180).
    writeIni("[Form]\nLeft=10000\nTop=10000\n");
    std::unique_ptr<TCalculator> w = window();
    show(*w);
    const QSize size = w->frameGeometry().size();
    EXPECT_EQ(w->pos(),
              QPoint(screen.width() - size.width() - 20, screen.height() - size.height() - 20));
    w.reset();
    // A place only partly off the screen is left as stored.
    writeIni("[Form]\nLeft=-30\nTop=-5\n");
    w = window();
    show(*w);
    // Kept off the screen's left and top edges (the offscreen platform moves a frame by
    // its margins, so the exact pixel differs there).
    EXPECT_LT(w->pos().x(), 0) << "a negative place is kept";
    EXPECT_LT(w->pos().y(), 0);
    w.reset();
    // Off every screen: pulled onto the nearest, 20 pixels inside.
    writeIni("[Form]\nLeft=-5000\nTop=-3000\n[Conv]\nLeft=-9000\nTop=40\nWidth=16000\n"
             "Height=16000\n");
    w = window();
    show(*w);
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(20, 20));
    find<QAction>(*w, "Convert2")->trigger();
    QWidget* converter = find<QWidget>(*w, "FormConvert");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(converter));
    // The converter is pulled 20 pixels inside on the left, and its size is cut to the available
    // area.
    EXPECT_EQ(converter->frameGeometry().left(), 20);
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(converter->frameGeometry().width(), available.width());
    EXPECT_LE(converter->frameGeometry().height(), available.height());
}

TEST_F(StoreTest, ClosingInTrayModeResetsAndHides) {
    // Reset=1 makes hiding also clear the tape and the engine.
    writeIni("[Tape]\nReset=1\n");
    std::unique_ptr<TCalculator> w = window(true, true);
    ASSERT_TRUE(w->TrayMode());
    auto* tray = w->findChild<QSystemTrayIcon*>(QStringLiteral("TrayNotifyIcon1"));
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->toolTip(), "Quantrel");
    show(*w);
    keys(*w, "2+3=");
    // In tray mode close is refused, so the window hides; the tape and engine are cleared, while
    // the history keeps the calculation.
    EXPECT_FALSE(w->close()) << "the window only hides";
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->Tape().LineCount(), 0);
    EXPECT_TRUE(w->Logic().MainEngine().IsEmpty());
    EXPECT_EQ(w->Logic().HistoryMenuCaptions()[0], "&1: 2+3=");
    w->ShowFromOutside();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(StoreTest, WithoutANotificationAreaTrayModeIsOff) {
    // Tray mode is asked for, but with no notification area it is turned off, and close behaves as
    // usual.
    std::unique_ptr<TCalculator> w = window(true, false);
    EXPECT_FALSE(w->TrayMode());
    show(*w);
    keys(*w, "4*4=");
    EXPECT_TRUE(w->close()) << "closing ends the program as outside tray mode";
    EXPECT_TRUE(QFile::exists(file("Equ1.dat"))) << "and stores what it has";
}

TEST_F(StoreTest, AStartUpMessageAboutAFileNamesIt) {
    // A first number and then 600 add steps, 1 + 600 × 2 = 1201 CRLF lines, pass the equation
    // limit.
    std::string text = "1\r\n";
    for (int i = 0; i < 600; ++i)
        text += "qeAdd\r\n1\r\n";
    m_dir.Write("Equ2.dat", text);
    // Expect comes before the window is made, because the box appears while the window is being
    // constructed.
    m_watchdog.Expect();
    std::unique_ptr<TCalculator> w = window();
    ASSERT_EQ(m_watchdog.Seen().size(), 1U);
    // The message names the file that caused it, on the line after the limit text.
    EXPECT_EQ(m_watchdog.Seen().front().text, "Equation Limit Reached!\n" + file("Equ2.dat"));
    EXPECT_EQ(m_watchdog.Seen().front().icon, QMessageBox::Critical);
}

// Reads the whole file as bytes; a file that cannot be opened reads as empty.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(StoreTest, SettingsThatCannotBeReadKeepTheTapeAndAreNotWrittenOver) {
    namespace fs = std::filesystem;
    const std::string ini = m_dir.File("quantrel.ini");
    const struct {
        const char* name;
        std::function<void()> make;
        // Only a regular file is moved to quantrel.ini.unreadable and written anew; a folder, a
        // link or a FIFO stays in place.
        bool regular; ///< moved aside and replaced; else left as it is
    } cases[] = {
        {"empty", [&] { writeIni(""); }, true},
        {"binary",
         [&] {
             writeIni(std::string("\x7f"
                                  "ELF\x00\x01\xff\xfe",
                                  8));
         },
         true},
        {"no sections", [&] { writeIni("Keep=1\nKeepcount=5\n"); }, true},
        {"a folder", [&] { fs::create_directory(ini); }, false},
        {"a dangling link", [&] { fs::create_symlink(m_dir.File("gone.ini"), ini); }, false},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", ini); }, false},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(ini.c_str(), 0600), 0); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftovers of the previous case are cleared first; remove_all also takes away the folder
        // one case makes.
        for (const char* name : {"quantrel.ini", "quantrel.ini.unreadable", "tape.dat.not-loaded"})
            fs::remove_all(m_dir.File(name));
        c.make();
        // The old bytes are read only for a regular file, since reading a FIFO would wait for a
        // writer and /dev/zero never ends.
        const std::string before = c.regular ? readAll(ini) : std::string();
        // Each case needs a fresh tape, because the previous case moved its tape aside.
        m_dir.Write("tape.dat", "a kept tape\n");
        {
            std::unique_ptr<TCalculator> w = window();
            // With the settings unreadable, the default Keepcount of 99 applies and the kept tape
            // is not loaded.
            EXPECT_EQ(w->Settings().Keepcount, 99);
            EXPECT_EQ(w->Tape().LineCount(), 0);
        }
        // The tape that was not loaded is moved aside, not deleted, so no tape.dat is left.
        EXPECT_EQ(readAll(m_dir.File("tape.dat.not-loaded")), "a kept tape\n");
        EXPECT_FALSE(fs::exists(m_dir.File("tape.dat")));
        if (c.regular) {
            EXPECT_EQ(readAll(m_dir.File("quantrel.ini.unreadable")), before);
            // The replacement file holds the defaults, Tape/Keepcount among them.
            EXPECT_TRUE(QSettings(iniPath(), QSettings::IniFormat).contains("Tape/Keepcount"));
        } else {
            EXPECT_FALSE(fs::exists(m_dir.File("quantrel.ini.unreadable")));
            EXPECT_FALSE(fs::is_regular_file(ini)) << "left as it was";
        }
    }
}

TEST_F(StoreTest, ATapeThatWasNotLoadedIsMovedAsideNotOverwritten) {
    writeIni("[Tape]\nKeep=1\n");
    // One byte over 16 MiB, 16777217 bytes, which the start does not load.
    const std::string big(16 * 1024 * 1024 + 1, 'x');
    m_dir.Write("tape.dat", big);
    {
        std::unique_ptr<TCalculator> w = window();
        EXPECT_EQ(w->Tape().LineCount(), 0);
        keys(*w, "2+3=");
    }
    // The moved-aside tape keeps every byte.
    EXPECT_EQ(std::filesystem::file_size(m_dir.File("tape.dat.not-loaded")), big.size());
    EXPECT_TRUE(readAll(m_dir.File("tape.dat")).starts_with("{\\rtf")) << "the new tape is kept";

    // A FIFO in its place is not read, so the start does not wait for a writer.
    std::filesystem::remove(m_dir.File("tape.dat"));
    // A FIFO with no writer would block any open for reading, so the start must not read it.
    ASSERT_EQ(::mkfifo(m_dir.File("tape.dat").c_str(), 0600), 0);
    std::unique_ptr<TCalculator> w = window();
    EXPECT_EQ(w->Tape().LineCount(), 0);
}

TEST_F(StoreTest, AVeryLongKeptLineIsCut) {
    writeIni("[Tape]\nKeep=1\n");
    // A 5 MiB line, given once as plain text and once as RTF.
    const std::string longLine(5 * 1024 * 1024, '(');
    for (const std::string& tape :
         {"  2\n" + longLine + "\n= 2\n", "{\\rtf1\\ansi 2\\par " + longLine + "\\par}"}) {
        m_dir.Write("tape.dat", tape);
        std::unique_ptr<TCalculator> w = window();
        const QStringList lines = w->Tape().PlainText().split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 2);
        // The long line is cut to 1000 characters and marked with "..." after the last kept
        // character.
        EXPECT_EQ(lines[1].size(), 1000);
        EXPECT_TRUE(lines[1].endsWith(QStringLiteral("(...")));
    }
}

TEST_F(StoreTest, AMissingDataFolderFallsBackForTheRun) {
    // The configured data folder does not exist.
    writeIni("[Dir]\nSaveDest=/no/such/folder\n");
    std::unique_ptr<TCalculator> w = window();
    // For this run the data goes to the fallback, the test's own folder.
    EXPECT_EQ(w->DataFolder(), file(""));
    w->StoreAll();
    EXPECT_TRUE(QFile::exists(file("Equ1.dat"))) << "the run's files went to the fallback";
    w.reset();
    // The stored setting still names the user's folder, so the next start tries it again.
    EXPECT_NE(m_dir.Read("quantrel.ini").find("SaveDest=/no/such/folder"), std::string::npos)
        << "the user's folder is kept for the next start";
}

TEST(SingleInstanceTest, ASecondCopyAsksTheFirstToShow) {
    const test::TempDir dir;
    const QString folder = QString::fromStdString(dir.Path().string());
    SingleInstance first(folder);
    ASSERT_TRUE(first.BecomeFirst());
    QSignalSpy shown(&first, &SingleInstance::ShowRequested);

    // A connection that sends junk, and one that never says anything, change nothing.
    QLocalSocket junk;
    QSignalSpy closed(&junk, &QLocalSocket::disconnected);
    junk.connectToServer(QDir(folder).filePath(QStringLiteral("quantrel.socket")));
    ASSERT_TRUE(junk.waitForConnected(1000));
    junk.write("format c:\n");
    junk.flush();
    QLocalSocket silent;
    silent.connectToServer(QDir(folder).filePath(QStringLiteral("quantrel.socket")));
    ASSERT_TRUE(closed.wait(1000)) << "the junk is read and the connection closed";
    // Neither connection asked to show the window.
    EXPECT_EQ(shown.count(), 0);

    SingleInstance second(folder);
    // The first copy holds the lock, so the second one only forwards a request, which emits
    // ShowRequested once.
    EXPECT_FALSE(second.BecomeFirst());
    EXPECT_TRUE(second.RequestShow());
    EXPECT_TRUE(shown.wait(2000));
    EXPECT_EQ(shown.count(), 1);
}

TEST(SingleInstanceTest, ALockNamingNoLiveCopyIsTakenOver) {
    // An empty lock, a garbled one, and one that names another host all count as held by no live
    // copy.
    const char* broken[] = {"", "garbage\x01\xff", "1\nquantrel\nanother-host\n"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        const test::TempDir dir;
        std::ofstream(dir.File("quantrel.lock")) << text;
        SingleInstance next(QString::fromStdString(dir.Path().string()));
        EXPECT_TRUE(next.BecomeFirst());
    }
    // What cannot be taken over leaves the copy to start on its own (main.cpp).
    const test::TempDir dir;
    // A folder in the lock's place can be neither read nor replaced, and no server is listening,
    // so both calls fail.
    std::filesystem::create_directory(dir.File("quantrel.lock"));
    SingleInstance next(QString::fromStdString(dir.Path().string()));
    EXPECT_FALSE(next.BecomeFirst());
    EXPECT_FALSE(next.RequestShow());
}

TEST(SingleInstanceTest, ALockLeftByACrashDoesNotStopTheNextStart) {
    const test::TempDir dir;
    // The lock of a process that is gone: a process number no process has.
    std::ofstream(dir.File("quantrel.lock")) << "2147483646\nquantrel\n"
                                             << QSysInfo::machineHostName().toStdString() << "\n";
    SingleInstance next(QString::fromStdString(dir.Path().string()));
    EXPECT_TRUE(next.BecomeFirst());
}

} // namespace
} // namespace quantrel::gui
