// The options dialog, opened from Tools > Options... as a user opens it: what it shows
// from the store, the live checks and OK's checks (every message box answered by the
// watchdog), what OK stores when a later check refuses, and what the main engine, the
// keys and the tape do after OK. Store and data live in a temporary folder.

#include "WindowFixture.h"
#include "calculator/CalculatorLogic.h"
#include "desktop/Placement.h"
#include "desktop/SettingsStore.h"
#include "options/FormOptions.h"
#include "support/TempDir.h"
#include "window/Calculator.h"
#include "window/TapeView.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quantrel::gui {
namespace {

// kGreen is the colour the first run shows for the sub-total sample, and kBlue is the default for
// the expand and annotation samples. They are compared by exact value with palette text colours
// and with colour-dialog selections.
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Searches every descendant of `parent` for an object of type T with this object name. When none
// is found it records a non-fatal failure that names the object and returns nullptr, so the test
// goes on and reports the missing name.
template <class T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QLineEdit* edit(QWidget& form, const char* name) {
    return child<QLineEdit>(form, name);
}
/// Replaces the field's text as a user does, key by key, then leaves the field.
void typeInto(QWidget& form, const char* name, const char* text) {
    QLineEdit* field = edit(form, name);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QString::fromLatin1(text));
    emit field->editingFinished();
}
QCheckBox* check(QWidget& form, const char* name) {
    return child<QCheckBox>(form, name);
}
QComboBox* combo(QWidget& form, const char* name) {
    return child<QComboBox>(form, name);
}
// Reads the Active/Text role of the field's palette, which is where the form shows each sample's
// colour.
QColor textColor(QWidget& form, const char* name) {
    return edit(form, name)->palette().color(QPalette::Active, QPalette::Text);
}

// Each test builds its own window in start(). TearDown destroys it, so no window outlives its
// test; some tests also reset it partway through to rebuild it or to read the stored file.
class OptionsTest : public WindowFixture {
protected:
    void TearDown() override { m_window.reset(); }

    /// The window on a store that holds `ini` (an INI text; empty for a first run).
    void start(const std::string& ini = {}, int startupMessages = 0) {
        // The INI text is written to quantrel.ini before the window is constructed, so the window
        // reads it as it starts. An empty string writes nothing, which gives a first run with
        // every default.
        if (!ini.empty())
            m_dir.Write("quantrel.ini", ini);
        // Announced before construction, because any message box the window raises while starting
        // must already be counted as expected.
        m_watchdog.Expect(startupMessages);
        m_window = std::make_unique<TCalculator>(WindowFixture::options());
        m_window->show();
        // ASSERT_TRUE returns only from start(), not from the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }

    /// Tools > Options...: `answer` fills in the dialog and closes it.
    void options(const std::function<void(TFormOptions&)>& answer) {
        // The answer is registered before the menu action fires and is matched by the object name
        // "FormOptions". The static_cast assumes the dialog with that name is a TFormOptions.
        // Tests that read Settings right after options() returns rely on the trigger not returning
        // until the dialog has been answered and closed.
        m_watchdog.Answer(QStringLiteral("FormOptions"), [answer](QDialog& dialog) {
            answer(static_cast<TFormOptions&>(dialog));
        });
        child<QAction>(*m_window, "MoreOptions1")->trigger();
    }

    /// The message boxes `body` raises, which the watchdog answers.
    QStringList messages(int expected, const std::function<void()>& body) {
        // Counting from the current length of Seen limits the returned texts to the boxes that
        // `body` raised. Expect lets exactly `expected` more boxes through without a failure. If
        // fewer open, the watchdog's pending count stays above zero and its destructor fails the
        // test. Each box must carry the Critical icon; for example, messages(1, ...) with a single
        // "Invalid Tax Rate" box returns just that text.
        const std::size_t before = m_watchdog.Seen().size();
        m_watchdog.Expect(expected);
        body();
        QStringList texts;
        for (std::size_t k = before; k < m_watchdog.Seen().size(); ++k) {
            EXPECT_EQ(m_watchdog.Seen()[k].icon, QMessageBox::Critical);
            texts << m_watchdog.Seen()[k].text;
        }
        return texts;
    }

    void click(const char* name) {
        QTest::mouseClick(child<QAbstractButton>(*m_window, name), Qt::LeftButton);
    }
    void clicks(std::initializer_list<const char*> names) {
        for (const char* name : names)
            click(name);
    }
    QString display() { return edit(*m_window, "Edit1")->text(); }
    QStringList tapeLines() const { return WindowFixture::tapeLines(*m_window); }
    // `line` is a zero-based block number in the tape document. Only the foreground of the first
    // fragment in that block is read.
    QColor tapeColor(int line) const {
        const QTextBlock block = m_window->Tape().document()->findBlockByNumber(line);
        return block.begin().fragment().charFormat().foreground().color();
    }
    QString caption(const char* name) { return child<QAbstractButton>(*m_window, name)->text(); }

    std::unique_ptr<TCalculator> m_window;
};

// Each page is made current in turn before its reading order is checked, and SCOPED_TRACE adds the
// tab's title to any failure. reject() closes the dialog without storing anything.
TEST_F(OptionsTest, TabGoesThroughEachPageAsItReads) {
    start();
    options([](TFormOptions& form) {
        auto* pages = form.findChild<QTabWidget*>();
        ASSERT_NE(pages, nullptr);
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            SCOPED_TRACE(pages->tabText(page).toStdString());
            expectReadingOrder(form);
        }
        form.reject();
    });
}

// Showing.

TEST_F(OptionsTest, EveryFieldShowsItsStoredSettingOnTheFirstTab) {
    // Every value here differs from its first-run default, so each assertion below proves the
    // field was read from the store. No expand colour is stored, so ExpandEdit must still show the
    // default blue.
    start("[Math]\nDumb=1\n[Form]\nThousSep=1\n[Tape]\nReset=1\nKeep=1\nKeepcount=250\n"
          "Digits=4\nConvDigits=10\n[Mouse]\nDown=1\n"
          "[Expand]\nSubtotals=0\nSubTotalsSymIndex=3\nSubTotalsColor=clRed\n"
          "ExpandOperSymIndex=0\n"
          "[Totals]\nBold=0\nUnder=1\nRed=1\n[Tax]\nTaxLit=VAT\nTaxRate=0.175\n"
          "[Annot]\nItalics=1\nUnder=0\nAnnotColor=$00030201\n");
    options([&](TFormOptions& form) {
        EXPECT_EQ(form.windowTitle(), "Options");
        auto* pages = child<QTabWidget>(form, "OptionsPageControl");
        // An ASSERT inside the answer returns only from the lambda.
        ASSERT_EQ(pages->count(), 5);
        EXPECT_EQ(QStringList({pages->tabText(0), pages->tabText(1), pages->tabText(2),
                               pages->tabText(3), pages->tabText(4)}),
                  QStringList({"General", "Expand", "Totals", "Tax", "Annotation"}));
        // The dialog opens on the first page, with focus on the RadioGroupCalcMode_1 radio (the
        // stored Dumb=1) and with OK as the default button.
        EXPECT_EQ(pages->currentIndex(), 0);
        EXPECT_EQ(form.focusWidget(), child<QRadioButton>(form, "RadioGroupCalcMode_1"));
        EXPECT_TRUE(child<QPushButton>(form, "OKButton")->isDefault());

        EXPECT_TRUE(child<QRadioButton>(form, "RadioGroupCalcMode_1")->isChecked());
        EXPECT_TRUE(check(form, "ThousSepCheckBox")->isChecked());
        EXPECT_TRUE(check(form, "ResetOnMinCheckBox")->isChecked());
        EXPECT_TRUE(check(form, "KeepTapeCheckBox")->isChecked());
        EXPECT_EQ(edit(form, "KeepTapeCountEdit")->text(), "250");
        EXPECT_TRUE(edit(form, "KeepTapeCountEdit")->isEnabled());
        EXPECT_TRUE(check(form, "MouseDownCheckBox")->isChecked());

        EXPECT_FALSE(check(form, "SubTotalCheckBox")->isChecked());
        // SubTotalsSymIndex=3 shows as "( )" and ExpandOperSymIndex=0 shows as "none". The
        // first-run test shows index 1 as "{ }" and index 2 as "[ ]".
        EXPECT_EQ(combo(form, "SubTotalComboBox")->currentText(), "( )");
        EXPECT_EQ(textColor(form, "SubTotalEdit"), kRed);
        EXPECT_EQ(edit(form, "SubTotalEdit")->text(), "99.99");
        EXPECT_TRUE(check(form, "ExpandCheckBox")->isChecked());
        EXPECT_EQ(combo(form, "ExpandComboBox")->currentText(), "none");
        EXPECT_EQ(textColor(form, "ExpandEdit"), kBlue) << "the default colour";
        EXPECT_EQ(edit(form, "DigitsEdit")->text(), "4");
        EXPECT_EQ(edit(form, "ConvEdit")->text(), "10");

        EXPECT_FALSE(check(form, "TotalBoldCheckBox")->isChecked());
        EXPECT_TRUE(check(form, "TotalUnderCheckBox")->isChecked());
        EXPECT_TRUE(check(form, "TotalRedNegCheckBox")->isChecked());
        EXPECT_EQ(edit(form, "TaxLitEdit")->text(), "VAT");
        // The store holds the rate as a fraction and the field shows it as a percentage: 0.175 ×
        // 100 = 17.5.
        EXPECT_EQ(edit(form, "TaxRateEdit")->text(), "17.5");
        EXPECT_TRUE(check(form, "AnnotItalicCheckBox")->isChecked());
        EXPECT_FALSE(check(form, "AnnotUnderCheckBox")->isChecked());
        EXPECT_EQ(textColor(form, "AnnotEdit"), QColor(1, 2, 3));
        EXPECT_EQ(edit(form, "AnnotEdit")->text(), "Notes");

        const QSize screen = m_window->screen()->geometry().size();
        // The position must equal exactly what PlaceBeside returns for the main window's frame
        // top-left, the dialog's frame size and the screen size.
        EXPECT_EQ(form.pos(), PlaceBeside(m_window->frameGeometry().topLeft(),
                                          form.frameGeometry().size(), screen));
        form.reject();
    });
}

// With no INI file, every field must show its default and no message box may be raised, not even
// at showing.
TEST_F(OptionsTest, TheFirstRunShowsTheDefaultsWithoutAMessage) {
    start();
    options([&](TFormOptions& form) {
        EXPECT_TRUE(child<QRadioButton>(form, "RadioGroupCalcMode_0")->isChecked());
        EXPECT_EQ(edit(form, "KeepTapeCountEdit")->text(), "99");
        EXPECT_FALSE(edit(form, "KeepTapeCountEdit")->isEnabled()) << "Keep is off";
        EXPECT_EQ(combo(form, "SubTotalComboBox")->currentText(), "{ }");
        EXPECT_EQ(combo(form, "ExpandComboBox")->currentText(), "[ ]");
        EXPECT_EQ(textColor(form, "SubTotalEdit"), kGreen);
        EXPECT_EQ(edit(form, "TaxRateEdit")->text(), "10");
        EXPECT_EQ(edit(form, "TaxLitEdit")->text(), "Tax");
        EXPECT_EQ(edit(form, "DigitsEdit")->text(), "2");
        EXPECT_EQ(edit(form, "ConvEdit")->text(), "8");
        // A three-character limit on the line count matches its 1 to 999 range, and two characters
        // are enough for both digit fields.
        EXPECT_EQ(edit(form, "KeepTapeCountEdit")->maxLength(), 3);
        EXPECT_EQ(edit(form, "DigitsEdit")->maxLength(), 2);
        EXPECT_EQ(edit(form, "ConvEdit")->maxLength(), 2);
        EXPECT_EQ(edit(form, "TaxLitEdit")->maxLength(), 3);
        form.reject();
    });
    EXPECT_TRUE(m_watchdog.Seen().empty());
}

// On a first run both the sub-total and the expand boxes start checked, as the first click below
// turns the sub-total controls off. Each box toggles only its own three controls.
TEST_F(OptionsTest, TheCheckBoxesEnableTheirFields) {
    start();
    options([&](TFormOptions& form) {
        const auto enabled = [&](std::initializer_list<const char*> names) {
            std::vector<bool> states;
            for (const char* name : names)
                states.push_back(child<QWidget>(form, name)->isEnabled());
            return states;
        };
        const std::vector<bool> on = {true, true, true}, off = {false, false, false};
        form.findChild<QTabWidget*>()->setCurrentIndex(1);
        QTest::mouseClick(check(form, "SubTotalCheckBox"), Qt::LeftButton);
        EXPECT_EQ(enabled({"SubTotalComboBox", "SubTotalEdit", "SubTotalButton"}), off);
        EXPECT_EQ(enabled({"ExpandComboBox", "ExpandEdit", "ExpandButton"}), on);
        QTest::mouseClick(check(form, "ExpandCheckBox"), Qt::LeftButton);
        EXPECT_EQ(enabled({"ExpandComboBox", "ExpandEdit", "ExpandButton"}), off);
        QTest::mouseClick(check(form, "SubTotalCheckBox"), Qt::LeftButton);
        EXPECT_EQ(enabled({"SubTotalComboBox", "SubTotalEdit", "SubTotalButton"}), on);

        form.findChild<QTabWidget*>()->setCurrentIndex(0);
        // Keep starts unchecked on a first run, so one click enables the line-count field.
        QTest::mouseClick(check(form, "KeepTapeCheckBox"), Qt::LeftButton);
        EXPECT_TRUE(edit(form, "KeepTapeCountEdit")->isEnabled());
        form.reject();
    });
}

// Every kind of control is changed here (a text, a check box, a combo) and then cancelled. On the
// next showing each must show the stored value again, and the stored settings must stay untouched.
TEST_F(OptionsTest, FieldsReloadAtEveryShowingSoCancelledEditsDoNotReappear) {
    start();
    options([&](TFormOptions& form) {
        edit(form, "TaxLitEdit")->setText(QStringLiteral("GST"));
        QTest::mouseClick(check(form, "KeepTapeCheckBox"), Qt::LeftButton);
        combo(form, "SubTotalComboBox")->setCurrentIndex(4);
        QTest::mouseClick(child<QPushButton>(form, "CancelButton"), Qt::LeftButton);
    });
    options([&](TFormOptions& form) {
        EXPECT_EQ(edit(form, "TaxLitEdit")->text(), "Tax");
        EXPECT_FALSE(check(form, "KeepTapeCheckBox")->isChecked());
        EXPECT_FALSE(edit(form, "KeepTapeCountEdit")->isEnabled());
        EXPECT_EQ(combo(form, "SubTotalComboBox")->currentIndex(), 1);
        form.reject();
    });
    EXPECT_EQ(m_window->Settings().Calc.TaxLit, "Tax");
    EXPECT_FALSE(m_window->Settings().Keep);
}

// The number fields: live checks while typing, OK's checks, and what OK stores.

struct FieldCase {
    // Serves both as the name of the generated test and as the text PrintTo writes.
    const char* name;
    const char* field;
    const char* text;
    /// Messages of the live check and of OK; empty when none.
    const char* liveMessage;
    const char* okMessage;
    /// The stored value after an accepted OK.
    double stored;
};

// Googletest calls PrintTo to describe a parameter in its output. Printing just the name keeps
// that short and matches the test-name suffix.
void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.name;
}

// Maps a field's object name to the setting it fills. Any other name falls through to Keepcount,
// which is the line-count field. The tax rate comes back as the stored fraction, so "17.5" is
// compared with 0.175.
double storedValue(const ProgramSettings& s, const char* field) {
    const std::string name = field;
    if (name == "TaxRateEdit")
        return s.Calc.TaxRate;
    if (name == "DigitsEdit")
        return s.Calc.Digits;
    if (name == "ConvEdit")
        return s.Calc.ConvDigits;
    return s.Keepcount;
}

class FieldTest : public OptionsTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldTest, TheLiveCheckAndOkTakeOrRefuseTheText) {
    const FieldCase& c = GetParam();
    // Keep=1 enables the line-count field, so its live check and OK's check both take part. A test
    // further down shows that with Keep off, OK stores 99 whatever the field holds.
    start("[Tape]\nKeep=1\n");
    // A snapshot from before the dialog opens. When OK refuses, the dialog is rejected and this
    // old value must still be stored.
    const ProgramSettings before = m_window->Settings();
    options([&](TFormOptions& form) {
        const int live = *c.liveMessage ? 1 : 0;
        EXPECT_EQ(messages(live, [&] { typeInto(form, c.field, c.text); }),
                  live ? QStringList{QString::fromLatin1(c.liveMessage)} : QStringList{});
        const int ok = *c.okMessage ? 1 : 0;
        EXPECT_EQ(messages(ok, [&] { form.OKButtonClick(); }),
                  ok ? QStringList{QString::fromLatin1(c.okMessage)} : QStringList{});
        // OK closes the dialog only when it raised no box. A refused value leaves the dialog open,
        // so the answer must reject it itself.
        EXPECT_EQ(form.isVisible(), ok == 1) << "a refused value keeps the dialog open";
        EXPECT_EQ(edit(form, c.field)->text(), QString::fromLatin1(c.text)) << "as typed";
        if (form.isVisible())
            form.reject();
    });
    // For example, TaxRate999 is accepted and must store 9.99, while Digits15 is refused and must
    // leave Digits at its value in `before`.
    const double expected = *c.okMessage ? storedValue(before, c.field) : c.stored;
    EXPECT_DOUBLE_EQ(storedValue(m_window->Settings(), c.field), expected);
}

// The live check must stay silent while keys arrive, so no typed key is lost to a box. It must
// speak once when the field is left, and stay silent when the field is left again without a new
// edit, while OK still refuses the text.
TEST_F(OptionsTest, TypingIntoACheckedFieldKeepsEveryKeyAndTellsOnceWhenLeft) {
    start();
    options([&](TFormOptions& form) {
        QLineEdit* rate = edit(form, "TaxRateEdit");
        rate->selectAll();
        EXPECT_EQ(messages(0,
                           [&] {
                               QTest::keyClick(rate, Qt::Key_Backspace);
                               QTest::keyClicks(rate, QStringLiteral("ab"));
                           }),
                  QStringList{})
            << "no box in the middle of typing";
        EXPECT_EQ(rate->text(), "ab") << "every typed key lands in the field";
        EXPECT_EQ(messages(1, [&] { emit rate->editingFinished(); }),
                  QStringList{"Invalid Tax Rate"});
        EXPECT_EQ(messages(0, [&] { emit rate->editingFinished(); }), QStringList{})
            << "once per edit";
        EXPECT_EQ(messages(1, [&] { form.OKButtonClick(); }), QStringList{"Invalid Tax Rate"})
            << "OK still refuses it";
        form.reject();
    });
}

// kLinesRange is raised for a number outside 1 to 999, and kLines for text that is not a number at
// all.
constexpr const char* kTax = "Invalid Tax Rate";
constexpr const char* kFixed = "Invalid Fixed Digits";
constexpr const char* kConv = "Invalid Conversion Display Precision";
constexpr const char* kLines = "Invalid Number of Lines to Keep";
constexpr const char* kLinesRange = "Number of lines must be between 1 and 999";

// The cases sit on each boundary: a tax rate from 0 to 999 is taken and 999.5 is refused; 14
// digits are taken and 15 refused. A conversion precision of 12 or 14 draws a live warning that OK
// accepts, while 15 is refused at both. The name generator turns each case name into the test-name
// suffix, so every name must be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Options, FieldTest,
    ::testing::Values(FieldCase{"TaxRate17_5", "TaxRateEdit", "17.5", "", "", 0.175},
                      FieldCase{"TaxRate0", "TaxRateEdit", "0", "", "", 0},
                      FieldCase{"TaxRate999", "TaxRateEdit", "999", "", "", 9.99},
                      FieldCase{"TaxRate999_5", "TaxRateEdit", "999.5", kTax, kTax, 0},
                      FieldCase{"TaxRateMinus1", "TaxRateEdit", "-1", kTax, kTax, 0},
                      FieldCase{"TaxRateEmpty", "TaxRateEdit", "", kTax, kTax, 0},
                      FieldCase{"TaxRateLetters", "TaxRateEdit", "ten", kTax, kTax, 0},
                      FieldCase{"Digits14", "DigitsEdit", "14", "", "", 14},
                      FieldCase{"Digits15", "DigitsEdit", "15", kFixed, kFixed, 0},
                      FieldCase{"DigitsNotWhole", "DigitsEdit", "1.", kFixed, kFixed, 0},
                      FieldCase{"DigitsEmpty", "DigitsEdit", "", kFixed, kFixed, 0},
                      FieldCase{"Conv10", "ConvEdit", "10", "", "", 10},
                      FieldCase{"Conv12WarnsButIsTaken", "ConvEdit", "12", kConv, "", 12},
                      FieldCase{"Conv14WarnsButIsTaken", "ConvEdit", "14", kConv, "", 14},
                      FieldCase{"Conv15", "ConvEdit", "15", kConv, kConv, 0},
                      FieldCase{"Lines999", "KeepTapeCountEdit", "999", "", "", 999},
                      FieldCase{"Lines1", "KeepTapeCountEdit", "1", "", "", 1},
                      FieldCase{"Lines0", "KeepTapeCountEdit", "0", kLinesRange, kLinesRange, 0},
                      FieldCase{"LinesMinus", "KeepTapeCountEdit", "-5", kLinesRange, kLinesRange,
                                0},
                      FieldCase{"LinesLetters", "KeepTapeCountEdit", "ab", kLines, kLines, 0},
                      FieldCase{"LinesEmpty", "KeepTapeCountEdit", "", kLines, kLines, 0}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// The same window runs both passes. The first click turns Keep on, since the store leaves it off.
// Typing "500" is in range and raises no box; "xy" raises the live box. Once the second click
// turns Keep off again, OK must store Keep off and a line count of 99, even though the field says
// 500 or xy.
TEST_F(OptionsTest, WithoutKeepingTheLineCountGoesBackTo99WhateverTheFieldSays) {
    start("[Tape]\nKeepcount=250\n");
    for (const char* typed : {"500", "xy"}) {
        SCOPED_TRACE(typed);
        options([&](TFormOptions& form) {
            QTest::mouseClick(check(form, "KeepTapeCheckBox"), Qt::LeftButton);
            messages(QString::fromLatin1(typed) == "xy" ? 1 : 0,
                     [&] { typeInto(form, "KeepTapeCountEdit", typed); });
            QTest::mouseClick(check(form, "KeepTapeCheckBox"), Qt::LeftButton);
            EXPECT_FALSE(edit(form, "KeepTapeCountEdit")->isEnabled());
            form.OKButtonClick();
            EXPECT_FALSE(form.isVisible());
        });
        EXPECT_FALSE(m_window->Settings().Keep);
        EXPECT_EQ(m_window->Settings().Keepcount, 99);
    }
}

TEST_F(OptionsTest, StoredNumbersAreCheckedAtEveryShowingAsOkChecksThem) {
    struct Stored {
        const char* ini;
        const char* field;
        const char* shown;
        const char* message; ///< empty when none
    };
    // Keepcount 1000 is outside 1 to 999 and shows silently as 99. Digits 18 shows whole but
    // raises the OK message at each showing. ConvDigits 12 shows with no box, since the live
    // warning is not raised at showing.
    const Stored rows[] = {
        {"[Tape]\nKeep=1\nKeepcount=1000\n", "KeepTapeCountEdit", "99", ""}, // read as the default
        {"[Tape]\nDigits=18\n", "DigitsEdit", "18", kFixed}, // the decimal buttons go to 18
        {"[Tape]\nConvDigits=12\n", "ConvEdit", "12", ""},   // OK takes it
    };
    for (const Stored& row : rows) {
        SCOPED_TRACE(row.ini);
        // Destroying the window first lets start() rebuild it from this row's INI text.
        m_window.reset();
        start(row.ini);
        // Two showings prove that the stored value is checked each time the dialog opens, not just
        // the first time.
        for (int showing = 1; showing <= 2; ++showing) {
            SCOPED_TRACE(showing);
            const QStringList told = messages(*row.message ? 1 : 0, [&] {
                options([&](TFormOptions& form) {
                    EXPECT_EQ(edit(form, row.field)->text(), row.shown) << "shown whole";
                    form.reject();
                });
            });
            EXPECT_EQ(told, *row.message ? QStringList{row.message} : QStringList{});
        }
    }
}

// What OK stores when a later check refuses, and what Cancel then keeps.

TEST_F(OptionsTest, ARefusedCheckKeepsTheEarlierStepsAfterCancel) {
    start();
    options([&](TFormOptions& form) {
        child<QRadioButton>(form, "RadioGroupCalcMode_1")->setChecked(true);
        combo(form, "SubTotalComboBox")->setCurrentIndex(3);
        edit(form, "TaxLitEdit")->setText(QStringLiteral("VAT"));
        edit(form, "TaxRateEdit")->setText(QStringLiteral("17.5"));
        check(form, "ThousSepCheckBox")->setChecked(true);
        messages(1, [&] { typeInto(form, "DigitsEdit", "15"); });
        EXPECT_EQ(messages(1, [&] { form.OKButtonClick(); }), QStringList{kFixed});
        ASSERT_TRUE(form.isVisible());
        QTest::mouseClick(child<QPushButton>(form, "CancelButton"), Qt::LeftButton);
    });
    const CalculatorSettings& kept = m_window->Settings().Calc;
    EXPECT_TRUE(kept.Dumb);
    EXPECT_EQ(kept.SubTotalsSymIndex, 3);
    EXPECT_EQ(kept.TaxLit, "VAT");
    EXPECT_DOUBLE_EQ(kept.TaxRate, 0.175);
    EXPECT_EQ(kept.Digits, 2) << "the refused step stores nothing";
    EXPECT_FALSE(kept.ThousSep) << "nor do the steps after it";

    // The main engine receives them only at the next OK or start.
    const TQuantrelEval& engine = m_window->Logic().MainEngine();
    EXPECT_FALSE(engine.DumbMath());
    EXPECT_EQ(engine.TaxLit(), "Tax");
    EXPECT_EQ(caption("ButtonPlusTax"), "+Tax");

    options([&](TFormOptions& form) {
        EXPECT_EQ(edit(form, "TaxLitEdit")->text(), "VAT") << "the stored values reload";
        EXPECT_EQ(edit(form, "TaxRateEdit")->text(), "17.5");
        form.reject();
    });
    // Reading the file only after the window is destroyed checks what is left on disk once the
    // program has ended. at() throws if a key is missing.
    m_window.reset();
    const SettingsTexts stored = SettingsStore(file("quantrel.ini")).Read();
    EXPECT_EQ(stored.at({"Tax", "TaxLit"}), "VAT");
    EXPECT_EQ(stored.at({"Tax", "TaxRate"}), "0.175");
    EXPECT_EQ(stored.at({"Math", "Dumb"}), "1");
    EXPECT_EQ(stored.at({"Expand", "SubTotalsSymIndex"}), "3");
}

// Applying after OK.

TEST_F(OptionsTest, OkChangesTheNextCalculationButNotTheHistory) {
    start();
    // With the first-run mode, 2 + 3 × 4 follows precedence and gives 2 + 12 = 14.
    clicks({"Button2", "Button11", "Button3", "Button13", "Button4", "EqualsBitBtn"});
    EXPECT_EQ(display(), "14");
    options([&](TFormOptions& form) {
        child<QRadioButton>(form, "RadioGroupCalcMode_1")->setChecked(true);
        edit(form, "TaxLitEdit")->setText(QStringLiteral("VAT"));
        edit(form, "TaxRateEdit")->setText(QStringLiteral("17.5"));
        check(form, "ThousSepCheckBox")->setChecked(true);
        edit(form, "DigitsEdit")->setText(QStringLiteral("3"));
        form.OKButtonClick();
    });
    EXPECT_EQ(caption("ButtonPlusTax"), "+VAT");
    EXPECT_EQ(caption("ButtonMinusTax"), "-VAT");
    EXPECT_EQ(caption("ButtonTaxInc"), "VAT(i)");
    EXPECT_EQ(caption("ButtonTaxExcl"), "VAT(e)");
    EXPECT_EQ(child<QLabel>(*m_window, "StatusPanel1")->text(), "As Entered");

    // As entered: 2 + 3 = 5, then * 4.
    clicks({"Button2", "Button11", "Button3", "Button13", "Button4", "EqualsBitBtn"});
    // As the comment above says, 2 + 3 = 5, then × 4 gives 20, so the Dumb mode took effect.
    EXPECT_EQ(display(), "20");
    child<QTabWidget>(*m_window, "PageControl1")->setCurrentIndex(4);
    clicks({"Button15", "Button1", "Button10", "Button10", "Button10", "ButtonPlusTax",
            "EqualsBitBtn"});
    // The keys enter 1000, as the tape line "1,000 +VAT" shows, and +VAT at 17.5% gives 1000 ×
    // 1.175 = 1,175, shown with a thousand separator.
    EXPECT_EQ(display(), "1,175") << "thousand separators on the display";
    const QStringList lines = tapeLines();
    EXPECT_TRUE(lines.contains("1,000 +VAT")) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains("[1,000 +17.5% VAT = 1,175]")) << lines.join('|').toStdString();

    const TQuantrelEval& engine = m_window->Logic().MainEngine();
    EXPECT_EQ(engine.Digits(), 3);
    EXPECT_EQ(engine.TapeFormatMode(), TapeFormat::General)
        << "the tape format is not the dialog's";
    // Every history engine must still equal a freshly built one, so OK changes only the main
    // engine and leaves past calculations as they were.
    const auto fresh = std::make_unique<TQuantrelEval>();
    for (int n = 1; n <= CalculatorLogic::kHistorySize; ++n) {
        SCOPED_TRACE(n);
        const TQuantrelEval& history = m_window->Logic().HistoryEngine(n);
        EXPECT_EQ(history.DumbMath(), fresh->DumbMath());
        EXPECT_EQ(history.TaxLit(), fresh->TaxLit());
        EXPECT_EQ(history.TaxRate(), fresh->TaxRate());
        EXPECT_EQ(history.Digits(), fresh->Digits());
    }

    child<QAction>(*m_window, "Fixed1")->trigger();
    clicks({"Button15", "Button2", "Button14", "Button3", "EqualsBitBtn"});
    // Switched to the fixed format, 2 ÷ 3 = 0.6666… is shown with the three digits set in the
    // dialog, giving 0.667.
    EXPECT_EQ(tapeLines().last(), "= 0.667") << "three decimals in the fixed format";
}

// Index 0 means no brackets. The second plus after 3 writes the sub-total line "= 5" bare.
TEST_F(OptionsTest, NoBracketsGiveSubTotalLinesWithoutBrackets) {
    start();
    options([&](TFormOptions& form) {
        combo(form, "SubTotalComboBox")->setCurrentIndex(0);
        form.OKButtonClick();
    });
    EXPECT_EQ(m_window->Settings().Calc.SubTotalsSymIndex, 0);
    clicks({"Button2", "Button11", "Button3", "Button11"});
    EXPECT_EQ(tapeLines(), QStringList({"  2", "+ 3", "= 5"}));
}

TEST_F(OptionsTest, AStoredBracketIndexOutsideTheListIsReadAsTheDefault) {
    // No message box at start-up: a damaged file gives the first-run brackets.
    start("[Expand]\nSubTotalsSymIndex=7\nExpandOperSymIndex=-1\n");
    options([&](TFormOptions& form) {
        EXPECT_EQ(combo(form, "SubTotalComboBox")->currentIndex(), 1);
        EXPECT_EQ(combo(form, "ExpandComboBox")->currentIndex(), 2);
        form.OKButtonClick();
    });
    EXPECT_TRUE(m_watchdog.Seen().empty());
    EXPECT_EQ(m_window->Settings().Calc.SubTotalsSymIndex, 1);
    clicks({"Button2", "Button11", "Button3", "Button11"});
    EXPECT_EQ(display(), "5") << "the calculator goes on";
}

TEST_F(OptionsTest, TheDecimalButtonsDigitsShowAndTheTapeFormatStays) {
    start();
    // The fixed format is chosen, and one click on the decimals-up button moves the first-run 2
    // digits to 3. The dialog must show 3, and its OK must leave the fixed format in place.
    child<QAction>(*m_window, "Fixed1")->trigger();
    QTest::mouseClick(child<QAbstractButton>(*m_window, "ToolButtonDecUp"), Qt::LeftButton);
    options([&](TFormOptions& form) {
        EXPECT_EQ(edit(form, "DigitsEdit")->text(), "3");
        form.OKButtonClick();
    });
    EXPECT_EQ(m_window->Logic().MainEngine().TapeFormatMode(), TapeFormat::Fixed);
    EXPECT_EQ(m_window->Logic().MainEngine().Digits(), 3);
}

// Colours.

TEST_F(OptionsTest, AColourButtonOffersTheSamplesColourAndOkPaintsTheTape) {
    start();
    // Both answers match "ColorDialog1". The watchdog takes the first registered answer whose name
    // matches and then drops it, so the sub-total dialog gets the first answer and the annotation
    // dialog gets the second. Both are registered before options() because both colour dialogs
    // open inside the options answer.
    m_watchdog.Answer(QStringLiteral("ColorDialog1"), [](QDialog& dialog) {
        auto& colors = static_cast<QColorDialog&>(dialog);
        EXPECT_EQ(colors.currentColor(), kGreen) << "preselected";
        colors.setCurrentColor(kRed);
        colors.accept();
    });
    m_watchdog.Answer(QStringLiteral("ColorDialog1"), [](QDialog& dialog) {
        auto& colors = static_cast<QColorDialog&>(dialog);
        EXPECT_EQ(colors.currentColor(), kBlue);
        colors.setCurrentColor(kGreen);
        // Rejecting after choosing green must leave the annotation colour blue.
        colors.reject();
    });
    options([&](TFormOptions& form) {
        form.findChild<QTabWidget*>()->setCurrentIndex(1);
        QTest::mouseClick(child<QPushButton>(form, "SubTotalButton"), Qt::LeftButton);
        EXPECT_EQ(textColor(form, "SubTotalEdit"), kRed);
        form.findChild<QTabWidget*>()->setCurrentIndex(4);
        QTest::mouseClick(child<QPushButton>(form, "AnnotButton"), Qt::LeftButton);
        EXPECT_EQ(textColor(form, "AnnotEdit"), kBlue) << "a cancelled choice changes nothing";
        form.OKButtonClick();
    });
    // Colours are stored by name, so red becomes "clRed" and the unchanged annotation colour stays
    // "clBlue".
    EXPECT_EQ(m_window->Settings().SubTotalsColor, "clRed");
    EXPECT_EQ(m_window->Settings().AnnotColor, "clBlue");
    clicks({"Button2", "Button11", "Button3", "Button11"});
    ASSERT_EQ(tapeLines().size(), 3);
    EXPECT_EQ(tapeColor(2), kRed) << "the sub-total line";
}

} // namespace
} // namespace quantrel::gui
