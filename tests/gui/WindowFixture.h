#pragma once
// What the window's tests share: a data folder of the test's own that also holds the
// settings file, a watchdog for the dialogs, and the helpers that make a window, find
// its controls, type keys and read the display.

#include "ModalWatchdog.h"
#include "support/TempDir.h"
#include "window/Calculator.h"
#include "window/TapeView.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quantrel::gui {

class WindowFixture : public ::testing::Test {
protected:
    QString file(const char* name) const { return QString::fromStdString(m_dir.File(name)); }
    QString iniPath() const { return file("quantrel.ini"); }
    void writeFile(const char* name, const std::string& text) const {
        std::ofstream(m_dir.File(name), std::ios::binary) << text;
    }

    /// The options of a window on the test's folder and settings file.
    WindowOptions options() const { return {file(""), NumberLocale::CommaPoint(), iniPath()}; }
    /// A window made with `options`, shown.
    static std::unique_ptr<TCalculator> shown(const WindowOptions& options) {
        auto w = std::make_unique<TCalculator>(options);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }

    template <class T = QWidget> static T* find(TCalculator& w, const char* name) {
        auto* found = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QAction* action(TCalculator& w, const char* name) { return find<QAction>(w, name); }
    static void keys(TCalculator& w, const char* typed) {
        for (const char* c = typed; *c != '\0'; ++c)
            QTest::keyClick(&w, *c);
    }
    static QString display(TCalculator& w) { return find<QLineEdit>(w, "Edit1")->text(); }
    /// The tape's lines as plain text, without the empty one after the last break.
    static QStringList tapeLines(TCalculator& w) {
        QStringList lines = w.Tape().PlainText().split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    /// The controls Tab reaches in `window`, in the order it reaches them.
    static std::vector<QWidget*> tabOrder(QWidget& window) {
        std::vector<QWidget*> order;
        for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                w->window() == &window)
                order.push_back(w);
        return order;
    }
    /// Tab goes through each group of controls (the children of one widget) as they
    /// read: row by row from the top, left to right within a row.
    static void expectReadingOrder(QWidget& window) {
        std::map<QWidget*, QRect> last;
        for (QWidget* w : tabOrder(window)) {
            const QRect at(w->mapTo(&window, QPoint(0, 0)), w->size());
            const auto before = last.find(w->parentWidget());
            if (before != last.end()) {
                const QRect previous = before->second;
                // On one row when it starts above the previous one's middle.
                const bool sameRow = at.top() < previous.center().y();
                EXPECT_TRUE(sameRow ? at.left() > previous.left() : at.top() > previous.top())
                    << w->objectName().toStdString() << " at " << at.left() << "," << at.top()
                    << " comes after " << previous.left() << "," << previous.top();
            }
            last[w->parentWidget()] = at;
        }
    }

    test::TempDir m_dir;
    ModalWatchdog m_watchdog;
};

} // namespace quantrel::gui
