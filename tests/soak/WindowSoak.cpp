// A random-input soak of the real window on the offscreen platform: typed keys and
// shortcuts, clicks on every control of the calculator and the converter, every menu
// item (the dialogs they open are closed by the watchdog) and clicks on the tape, in
// an order drawn from a fixed seed. After every event the window must still be there,
// the display must show a number, a hexadecimal number or an error text, and after
// Back the tape's selection must be the line of one number.
//
//   QUANTREL_SOAK_EVENTS=500000 QUANTREL_SOAK_SEED=7 build-soak/bin/quantrel_soak

#include "ModalWatchdog.h"
#include "support/TempDir.h"
#include "window/Calculator.h"
#include "window/TapeView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <set>
#include <string>

namespace quantrel::gui {
namespace {

int environmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

// Items that would end the run or reach outside it: the program's end, a real
// printer, the trace file that grows with every command.
const std::set<QString> kSkippedItems = {QStringLiteral("Exit2"), QStringLiteral("PrintTape1"),
                                         QStringLiteral("Debug1")};

// Digits and operators come more often than the letters of the functions.
const QString kTyped = QStringLiteral("0123456789012345678901234567890123456789..+-*/+-*/%()==^@:;"
                                      "xXqQyYrRmMsSoOtTpPgGnNhHaAbBcCdDeEfF");

const QRegularExpression kDecimal(QStringLiteral(R"(^-?\d[\d,]*(\.\d*)?(E[-+]?\d*)?$)"));
const QRegularExpression kHex(QStringLiteral(R"(^-?[0-9A-F]+$)"));
const QRegularExpression kOtherDigits(QStringLiteral(R"(x-?[0-9A-F]+\b|\dE[-+]?\d)"));
const QRegularExpression kErrorText(QStringLiteral(R"(^[A-Za-z][A-Za-z !]*$)"));

class Soak {
public:
    Soak()
        : m_window({QString::fromStdString(m_data.File("")), NumberLocale::CommaPoint(),
                    QString::fromStdString(m_data.File("quantrel.ini"))}),
          m_random(static_cast<std::mt19937::result_type>(
              environmentNumber("QUANTREL_SOAK_SEED", 20261210))) {
        m_watchdog.ExpectAny(); // every dialog is welcome, and closed
        m_window.show();
        m_window.activateWindow();
        (void)QTest::qWaitForWindowExposed(&m_window);
        for (QAction* action : m_window.findChildren<QAction*>())
            if (!action->objectName().isEmpty() && !action->menu() && !action->isSeparator() &&
                !kSkippedItems.contains(action->objectName()))
                m_items.push_back(action);
    }

    /// Runs one event and checks the window after it; false ends the run.
    bool Step(int index) {
        m_revisitBefore = m_window.Logic().Entry().RevisitMode();
        const QString event = runEvent();
        m_recent.push_back(QString::number(index) + QStringLiteral(": ") + event);
        if (m_recent.size() > 25)
            m_recent.pop_front();
        QApplication::processEvents();
        return check(event);
    }

    /// What the run reached: the dialogs the watchdog closed and the items triggered.
    QString Summary() {
        return QStringLiteral("%1 dialogs closed, %2 of %3 menu items triggered, %4 tape lines")
            .arg(m_watchdog.Seen().size())
            .arg(m_triggered.size())
            .arg(m_items.size())
            .arg(m_window.Tape().LineCount());
    }

    QString Recent() const {
        QString text;
        for (const QString& line : m_recent)
            text += line + u'\n';
        return text;
    }

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    QWidget* focused() {
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget : &m_window;
    }

    QString runEvent() {
        const int kind = below(100);
        if (kind < 35) {
            const QChar c = kTyped[below(static_cast<int>(kTyped.size()))];
            QTest::keyClick(focused(), c.toLatin1());
            return QStringLiteral("type ") + c;
        }
        if (kind < 45) {
            static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
                {Qt::Key_Backspace, Qt::NoModifier}, {Qt::Key_Delete, Qt::NoModifier},
                {Qt::Key_Escape, Qt::NoModifier},    {Qt::Key_F9, Qt::NoModifier},
                {Qt::Key_Return, Qt::NoModifier},    {Qt::Key_Left, Qt::AltModifier},
                {Qt::Key_Left, Qt::AltModifier},     {Qt::Key_Right, Qt::AltModifier}};
            const auto& [key, modifiers] = keys[below(std::size(keys))];
            // A Back that is disabled (at the first number), or a key that goes to another
            // window (the help viewer's own Back), leaves the selection alone.
            m_back =
                key == Qt::Key_Left && focused()->window() == &m_window &&
                m_window.findChild<QAction*>(QStringLiteral("PreviousEnteredNumber1"))->isEnabled();
            QTest::keyClick(focused(), key, modifiers);
            return QStringLiteral("key %1 %2").arg(key).arg(modifiers.toInt());
        }
        if (kind < 55) {
            QAction* action =
                m_items[static_cast<std::size_t>(below(static_cast<int>(m_items.size())))];
            if (action->shortcut().isEmpty() || !action->isEnabled())
                return QStringLiteral("no shortcut");
            QTest::keySequence(&m_window, action->shortcut());
            return QStringLiteral("shortcut ") + action->shortcut().toString();
        }
        if (kind < 80)
            return clickControl();
        if (kind < 92) {
            QAction* action =
                m_items[static_cast<std::size_t>(below(static_cast<int>(m_items.size())))];
            if (!action->isEnabled())
                return QStringLiteral("disabled ") + action->objectName();
            m_back = action->objectName() == QStringLiteral("PreviousEnteredNumber1");
            action->trigger();
            m_triggered.insert(action->objectName());
            return QStringLiteral("item ") + action->objectName();
        }
        if (kind < 97) {
            QWidget* viewport = m_window.Tape().viewport();
            const QPoint at(below(std::max(1, viewport->width())),
                            below(std::max(1, viewport->height())));
            QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
            return QStringLiteral("tape click");
        }
        return pickUnit();
    }

    /// A click on a random visible, enabled button of the calculator or the converter,
    /// or on a function tab.
    QString clickControl() {
        std::vector<QAbstractButton*> buttons;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->objectName() == QStringLiteral("HelpViewer"))
                continue;
            for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
                if (button->isVisible() && button->isEnabled() && button->window() == top)
                    buttons.push_back(button);
        }
        if (below(10) == 0 || buttons.empty()) {
            auto* tabs = m_window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            if (tabs->isVisible()) {
                const int tab = below(tabs->count());
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                                  tabs->tabBar()->tabRect(tab).center());
                return QStringLiteral("tab %1").arg(tab);
            }
        }
        if (buttons.empty())
            return QStringLiteral("no button");
        QAbstractButton* button =
            buttons[static_cast<std::size_t>(below(static_cast<int>(buttons.size())))];
        const QString name = button->objectName();
        m_back = name == QStringLiteral("PrevToolButton");
        QTest::mouseClick(button, Qt::LeftButton);
        return QStringLiteral("click ") + name;
    }

    QString pickUnit() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->objectName() != QStringLiteral("FormConvert"))
                continue;
            const auto lists = top->findChildren<QTreeWidget*>();
            if (lists.isEmpty())
                break;
            QTreeWidget* list = lists[below(static_cast<int>(lists.size()))];
            if (list->topLevelItemCount() == 0)
                break;
            QTreeWidgetItem* row = list->topLevelItem(below(list->topLevelItemCount()));
            list->scrollToItem(row);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(row).center());
            return QStringLiteral("unit ") + row->text(0);
        }
        return QStringLiteral("no converter");
    }

    bool check(const QString& event) {
        if (!m_window.isVisible()) {
            ADD_FAILURE() << "the window is gone after " << event.toStdString();
            return false;
        }
        const QString shown = m_window.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text();
        if (!kDecimal.match(shown).hasMatch() && !kHex.match(shown).hasMatch() &&
            !kErrorText.match(shown).hasMatch()) {
            ADD_FAILURE() << "the display shows \"" << shown.toStdString() << "\" after "
                          << event.toStdString();
            return false;
        }
        if (m_back && m_window.Logic().Entry().RevisitMode() && !selectsItsLine(shown)) {
            ADD_FAILURE() << "Back selected \"" << m_window.Tape().SelectedTapeText().toStdString()
                          << "\" for " << shown.toStdString() << " after " << event.toStdString();
            return false;
        }
        m_back = false;
        return true;
    }

    /// A number not yet printed (the first of a pending operation) selects nothing;
    /// otherwise the selection is one line. The first step back shows a number as it
    /// was printed, so that line holds it when the tape prints as the display does;
    /// later steps may show numbers changed since.
    bool selectsItsLine(const QString& shown) {
        const QString selected = m_window.Tape().SelectedTapeText().trimmed();
        if (selected.isEmpty())
            return true;
        if (selected.contains(u'\n') || selected.contains(u'\r'))
            return false;
        QString digits = shown;
        digits.remove(u',');
        if (digits.endsWith(u'.'))
            digits.chop(1);
        QString line = selected;
        line.remove(u',');
        // A line printed in hexadecimal ("x1DF5") or in the scientific format before the
        // format changed holds the number in other digits.
        const bool plain = !m_revisitBefore && !kOtherDigits.match(line).hasMatch() &&
                           kDecimal.match(shown).hasMatch() && !shown.contains(u'E') &&
                           digits.size() <= 8 && m_window.Logic().Settings().NumOpt == 1;
        return !plain || line.contains(digits.startsWith(u'-') ? digits.mid(1) : digits);
    }

    test::TempDir m_data;
    ModalWatchdog m_watchdog;
    TCalculator m_window;
    std::mt19937 m_random;
    std::vector<QAction*> m_items;
    std::deque<QString> m_recent;
    std::set<QString> m_triggered;
    bool m_back = false;
    bool m_revisitBefore = false; ///< revisit mode before the event
};

TEST(WindowSoak, RandomEventsLeaveTheWindowWorking) {
    const int events = environmentNumber("QUANTREL_SOAK_EVENTS", 20000);
    Soak soak;
    for (int i = 0; i < events; ++i) {
        if (!soak.Step(i)) {
            ADD_FAILURE() << "the last events:\n" << soak.Recent().toStdString();
            return;
        }
    }
    std::printf("%d events: %s\n", events, soak.Summary().toUtf8().constData());
}

} // namespace
} // namespace quantrel::gui
