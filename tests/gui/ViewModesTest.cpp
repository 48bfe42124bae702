// The window's size modes, Always On Top, Help and About, on the offscreen platform.

#include "WindowFixture.h"
#include "converter/FormConvert.h"
#include "support/TempDir.h"
#include "window/Calculator.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace quantrel::gui {
namespace {

class ViewModesTest : public WindowFixture {
protected:
    // Builds and shows a window on the fixture's options, which point at the test's own folder and
    // settings file, so a window made after another one in the same test reads what the first one
    // stored. An empty helpFile falls back to quantrel.html in that folder.
    std::unique_ptr<TCalculator> window(const QString& helpFile = {}) {
        WindowOptions with = options();
        with.helpFile = helpFile.isEmpty() ? file("quantrel.html") : helpFile;
        return shown(with);
    }
};

TEST_F(ViewModesTest, LargeSizeScalesTheControlsAndNormalSizeTakesThemBack) {
    auto w = window();
    QWidget* keypad = find(*w, "BasicKeysPanel");
    QWidget* seven = find(*w, "Button7");
    QWidget* display = find(*w, "Edit1");
    auto* tabs = find<QTabWidget>(*w, "PageControl1");
    // The normal-size measures, taken before any change, are the baseline that the large size is
    // checked against and that normal size must restore.
    const QSize keypadSize = keypad->size();
    const QRect sevenPlace = seven->geometry();
    const int displayFont = display->font().pixelSize();
    const int tabsHeight = tabs->height();
    const int panelWidth = find(*w, "StatusPanel1")->width();
    ASSERT_EQ(w->TapeLeft(), 250);
    // The item for the size already in use is disabled, so at start only LargeSize2 can be chosen.
    EXPECT_FALSE(action(*w, "NormalSize1")->isEnabled());

    action(*w, "LargeSize2")->trigger();
    // The tape's left edge is scaled by 4/3 with integer division: 250 * 4 / 3 = 333.33, truncated
    // to 333.
    EXPECT_EQ(w->TapeLeft(), 333);
    EXPECT_FALSE(action(*w, "LargeSize2")->isEnabled());
    EXPECT_TRUE(action(*w, "NormalSize1")->isEnabled());
    // The same truncating 4/3 scale the keys are expected to get, e.g. 30 pixels -> 40, 31 -> 41.
    const auto large = [](int pixels) { return pixels * 4 / 3; };
    EXPECT_EQ(keypad->size(), QSize(large(keypadSize.width()), large(keypadSize.height())));
    EXPECT_EQ(seven->geometry(), QRect(large(sevenPlace.x()), large(sevenPlace.y()),
                                       large(sevenPlace.width()), large(sevenPlace.height())));
    EXPECT_GT(display->font().pixelSize(), displayFont);
    EXPECT_TRUE(tabs->tabBar()->font().bold());
    // The tab font grows by two points converted to pixels at the window's logical DPI: at 96 dpi,
    // 2 * 96 / 72 = 2.67, rounded to 3, giving 14.
    EXPECT_EQ(tabs->tabBar()->font().pixelSize(), 11 + qRound(2 * w->logicalDpiY() / 72.0))
        << "the normal tabs' size and two points";
    EXPECT_GT(tabs->height(), tabsHeight);
    // The panel is scaled with its 2-pixel edge included and then removed, e.g. a width of 100
    // gives 102 * 4 / 3 - 2 = 134.
    EXPECT_EQ(find(*w, "StatusPanel1")->width(), (panelWidth + 2) * 4 / 3 - 2);
    EXPECT_EQ(find<QAbstractButton>(*w, "ButtonSqrt")->iconSize(), QSize(33, 33));
    EXPECT_EQ(find(*w, "TapePanel")->x(), 333);

    // Without the tabs the window is shorter by the large tabs' height.
    const int height = w->centralWidget()->height();
    // The tabs' height is read after the switch to large, so the expected shrink is the large
    // tabs' height, not the normal one.
    const int largeTabs = tabs->height();
    action(*w, "Advanced1")->trigger();
    EXPECT_EQ(w->centralWidget()->height(), height - largeTabs);
    action(*w, "Advanced1")->trigger();

    action(*w, "NormalSize1")->trigger();
    // Scaling back by 3/4 also truncates: 333 * 3 / 4 = 249.75, giving 249, so the tape drifts one
    // pixel away from its start of 250.
    EXPECT_EQ(w->TapeLeft(), 249) << "each change truncates";
    EXPECT_EQ(keypad->size(), keypadSize);
    EXPECT_EQ(seven->geometry(), sevenPlace) << "the keys keep no rounding";
    EXPECT_EQ(display->font().pixelSize(), displayFont);
    EXPECT_FALSE(tabs->tabBar()->font().bold());
    EXPECT_EQ(tabs->tabBar()->font().pixelSize(), 11);
    EXPECT_EQ(find<QAbstractButton>(*w, "ButtonSqrt")->iconSize(), QSize(24, 24));
    EXPECT_EQ(tabs->height(), tabsHeight);
    EXPECT_TRUE(action(*w, "LargeSize2")->isEnabled());

    // Ctrl+PgDn, and the size outlives the run.
    QTest::keySequence(w.get(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    // From the drifted 249: 249 * 4 / 3 = 332.
    EXPECT_EQ(w->TapeLeft(), 332);
    // Destroying the window and making a new one on the same settings file checks that Large was
    // stored.
    w.reset();
    w = window();
    EXPECT_TRUE(w->Settings().Large);
    // After the restart the tape edge is 333 again, scaled from the design's 250 rather than from
    // the 249 of the last session.
    EXPECT_EQ(w->TapeLeft(), 333);
    keypad = find(*w, "BasicKeysPanel");
    EXPECT_EQ(keypad->size(), QSize(322, 160));
    EXPECT_TRUE(action(*w, "NormalSize1")->isEnabled());
}

TEST_F(ViewModesTest, TheTapeTakesTheRoomOfALargerWindowInEveryModeAndAfterARestart) {
    const QSize room(120, 200);
    QSize grown;
    {
        auto w = window();
        QWidget* keypad = find(*w, "BasicKeysPanel");
        QWidget* tape = find(*w, "TapePanel");
        QWidget* central = find(*w, "CentralPanel");
        const QRect keypadPlace = keypad->geometry();
        const QSize tapeSize = tape->size();
        // All the room a larger window gains goes to the tape, while the keypad stays where it
        // was.
        w->resize(w->size() + room);
        EXPECT_EQ(tape->size(), tapeSize + room);
        EXPECT_EQ(keypad->geometry(), keypadPlace) << "the keypad keeps its size and place";
        // Each item appears twice, so the walk passes through several mode combinations and ends
        // back in the starting modes.
        for (const char* item : {"Advanced1", "LargeSize2", "HideTape1", "ViewStatusBar",
                                 "HideTape1", "NormalSize1", "Advanced1", "ViewStatusBar"}) {
            action(*w, item)->trigger();
            const bool tapeShown = !action(*w, "HideTape1")->isChecked();
            // The central panel keeps the extra room only while the tape is shown. ExtraTapeRoom,
            // checked next, is remembered even while the tape is hidden.
            EXPECT_EQ(central->size(), central->minimumSize() + (tapeShown ? room : QSize(0, 0)))
                << item;
            EXPECT_EQ(w->ExtraTapeRoom(), room) << item;
        }
        EXPECT_EQ(tape->size(), tapeSize + room);
        grown = w->size();
        // StoreAll writes the grown size to the settings file before the window is destroyed at
        // the end of the block.
        w->StoreAll();
    }
    EXPECT_EQ(window()->size(), grown) << "the size comes back at the next start";

    // A stored size smaller than the design or larger than the screen is not used.
    for (const char* size :
         {"Width=100\nHeight=100\n", "Width=5000\nHeight=4000\n", "Width=900\nHeight=10\n"}) {
        // The settings file is replaced by a Form section holding only this size. The three cases
        // are smaller than the design in both directions, larger than the screen, and too short in
        // height alone.
        writeFile("quantrel.ini", std::string("[Form]\n") + size);
        auto w = window();
        EXPECT_EQ(w->size(), w->minimumSize()) << size;
        EXPECT_EQ(w->ExtraTapeRoom(), QSize(0, 0)) << size;
    }
}

TEST_F(ViewModesTest, AlwaysOnTopStepsAsideForMessageBoxesAndTheAboutBox) {
    auto w = window();
    w->move(120, 90);
    const QPoint place = w->pos();
    // The native window is kept so the test can later check that the on-top changes never
    // re-created it.
    const QWindow* native = w->windowHandle();
    action(*w, "AlwaysonTop1")->trigger();
    ASSERT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(native->flags().testFlag(Qt::WindowStaysOnTopHint))
        << "the hint reaches the system";
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), place);

    // The converter and the help viewer share the layer, and step aside with it.
    action(*w, "Convert1")->trigger();
    ASSERT_TRUE(w->Converter().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    std::vector<bool> onTopWhileOpen;
    // Records, once for each dialog the watchdog sees, whether either window still carried the
    // on-top hint.
    m_watchdog.Inspect([&](QWidget*) {
        onTopWhileOpen.push_back(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
                                 w->Converter().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    });
    // Two dialogs are expected: the message box raised by typing 1/0= and the About box.
    m_watchdog.Expect(2);
    for (const char c : {'1', '/', '0', '='})
        QTest::keyClick(w.get(), c);
    action(*w, "About1")->trigger();
    ASSERT_EQ(m_watchdog.Seen().size(), 2U);
    // Both false: the window and the converter dropped the hint while each dialog was open.
    EXPECT_EQ(onTopWhileOpen, (std::vector<bool>{false, false}));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "back on top after";
    EXPECT_TRUE(w->Converter().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w->windowHandle(), native) << "the same native window: no flicker";
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), place);

    // Always On Top is stored and comes back after the restart, checked and in force.
    w.reset();
    w = window();
    EXPECT_TRUE(action(*w, "AlwaysonTop1")->isChecked());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    action(*w, "AlwaysonTop1")->trigger();
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Turning the hint off must not leave the window hidden.
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ViewModesTest, TheAboutBoxShowsNameVersionAndALinkToTheHelp) {
    // The help file must exist so that the link in the About box can open the viewer.
    std::ofstream(m_dir.File("quantrel.html")) << "<h1>Quantrel help</h1>";
    auto w = window();
    w->move(100, 100);
    QString version;
    QString title;
    m_watchdog.Inspect([&](QWidget* box) {
        title = box->windowTitle();
        version = box->findChild<QLabel*>(QStringLiteral("Version"))->text();
        auto* link = box->findChild<QLabel*>(QStringLiteral("HelpLink"));
        // A fatal assertion inside the lambda ends only the lambda, so the expectations after the
        // trigger still run.
        ASSERT_NE(link, nullptr);
        emit link->linkActivated(QStringLiteral("help"));
    });
    m_watchdog.Expect();
    action(*w, "About1")->trigger();
    EXPECT_EQ(title, "About QuantRel");
    EXPECT_EQ(version, "V5.1");
    // The About box opens 50 pixels right of and below the window frame's top-left corner. The
    // window was moved to 100,100 so that the offset stays on screen.
    EXPECT_EQ(m_watchdog.Seen()[0].topLeft, w->frameGeometry().topLeft() + QPoint(50, 50));
    ASSERT_NE(w->HelpViewer(), nullptr) << "the link opens the help";
    EXPECT_TRUE(w->HelpViewer()->isVisible());
}

TEST_F(ViewModesTest, HelpShowsTheDocumentOrSaysWhyItCannot) {
    // No document: the first text, with the full path.
    auto w = window(file("missing/quantrel.html"));
    m_watchdog.Expect();
    action(*w, "Help2")->trigger();
    // The watchdog's Seen list grows across the whole test, so the second case reads index 1.
    ASSERT_EQ(m_watchdog.Seen().size(), 1U);
    EXPECT_EQ(m_watchdog.Seen()[0].text,
              "Quantrel encountered an error when displaying help\nHelp File\n" +
                  QDir::toNativeSeparators(file("missing/quantrel.html")) + "\nNot Found");
    // A failure to show the help creates no viewer.
    EXPECT_EQ(w->HelpViewer(), nullptr);

    // A document that cannot be read (a folder of that name): the second text.
    QDir(file("")).mkdir(QStringLiteral("folder.html"));
    w.reset();
    w = window(file("folder.html"));
    m_watchdog.Expect();
    action(*w, "Help2")->trigger();
    ASSERT_EQ(m_watchdog.Seen().size(), 2U);
    const QString text = m_watchdog.Seen()[1].text;
    EXPECT_TRUE(text.startsWith(
        "Quantrel encountered an error when displaying help\nSee the Readme.txt file in\n"));
    EXPECT_TRUE(text.endsWith("\nFor likely causes..."));

    // The document shows from its first topic, and goes with the window.
    std::ofstream(m_dir.File("quantrel.html"))
        << "<h1>First topic</h1>" << std::string(20000, 'x') << "<h2>Last</h2>";
    w.reset();
    w = window();
    action(*w, "Help2")->trigger();
    QTextBrowser* viewer = w->HelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_GE(viewer->width(), 600) << "room to read";
    EXPECT_TRUE(viewer->toPlainText().startsWith("First topic"));
    EXPECT_EQ(viewer->textCursor().position(), 0);
    // The viewer is made active so that the key event reaches its own window.
    QApplication::setActiveWindow(viewer);
    QTest::keyClick(viewer->windowHandle(), Qt::Key_Escape); // as the system sends it
    EXPECT_FALSE(viewer->isVisible()) << "Escape closes the help";
    QApplication::setActiveWindow(w.get());
    QTest::keyClick(w->windowHandle(), Qt::Key_F1);
    EXPECT_TRUE(viewer->isVisible()) << "F1 opens it again";
    // Closing the main window also hides the help viewer.
    w->close();
    EXPECT_FALSE(viewer->isVisible());
}

TEST_F(ViewModesTest, TheCaretTypesXToThePowerOfY) {
    auto w = window();
    // 2 ^ 10 = 1024.
    for (const char c : {'2', '^', '1', '0', '='})
        QTest::keyClick(w.get(), c);
    EXPECT_EQ(find<QLineEdit>(*w, "Edit1")->text(), "1024");
}

} // namespace
} // namespace quantrel::gui
