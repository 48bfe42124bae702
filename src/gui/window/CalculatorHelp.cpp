// "&Help" and "&About...": the help document, an HTML file of ours shown in a small
// viewer window, and the About box.

#include "window/Calculator.h"

#include "desktop/TopLayer.h"
#include "window/Pictures.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <climits>

namespace quantrel::gui {

namespace {

// The file name DefaultHelpFile looks for, both beside the program and under the install's
// share/quantrel folder.
constexpr const char* kHelpName = "quantrel.html";
// The viewer's size only when it is first created; it is reused afterwards, so later openings keep
// any size the user has given it.
constexpr QSize kViewerSize(640, 600);
// The first line of both error messages; each one appends its details after the trailing "\r".
const QString kHelpError = QStringLiteral("Quantrel encountered an error when displaying help\r");

} // namespace

// It returns the installed path only when no file sits beside the program and the installed one
// exists. If neither exists, it returns the path beside the program, so the "Not Found" message
// names the program's folder.
QString DefaultHelpFile() {
    // Beside the program (a build or a portable copy), else where an install puts it.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QString beside = programFolder.filePath(QString::fromLatin1(kHelpName));
    const QString installed = QDir::cleanPath(programFolder.filePath(
        QStringLiteral("../share/quantrel/") + QString::fromLatin1(kHelpName)));
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? installed : beside;
}

void TCalculator::Help2Click() {
    command("Help2", [&] {
        // A relative help path is resolved against the current directory, and the message below
        // shows that full path.
        const QString path = QFileInfo(m_helpFile).absoluteFilePath();
        if (!QFileInfo::exists(path)) {
            ShowMessageBox(kHelpError + QStringLiteral("Help File\r") +
                               QDir::toNativeSeparators(path) + QStringLiteral("\rNot Found"),
                           MessageKind::Error);
            return;
        }
        QFile file(path);
        // The path exists but is a folder, or cannot be opened for reading: this gives the message
        // that points to the Readme rather than "Not Found".
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            ShowMessageBox(kHelpError + QStringLiteral("See the Readme.txt file in\r") +
                               QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) +
                               QStringLiteral("\rFor likely causes..."),
                           MessageKind::Error);
            return;
        }
        // The viewer is created once and owned by the calculator, so Escape only hides it.
        // m_helpViewer stays valid, and placeDialog positions it only on this first opening.
        if (!m_helpViewer) {
            m_helpViewer = new QTextBrowser(this);
            // Without the Window flag the child browser would be drawn inside the calculator
            // rather than as its own window.
            m_helpViewer->setWindowFlags(Qt::Window);
            m_helpViewer->setObjectName(QStringLiteral("HelpViewer"));
            m_helpViewer->setWindowTitle(QStringLiteral("Quantrel Help"));
            m_helpViewer->setWindowIcon(ProgramIcon());
            // Links to outside pages go to the system's browser instead of replacing the help text
            // in the viewer.
            m_helpViewer->setOpenExternalLinks(true);
            m_helpViewer->resize(kViewerSize);
            auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), m_helpViewer);
            connect(close, &QShortcut::activated, m_helpViewer, &QWidget::close);
            placeDialog(m_helpViewer, false);
        }
        // In front of a calculator that stays on top, as the converter is.
        SetStaysOnTop(m_helpViewer, AlwaysOnTop());
        // Read anew each time, so an edited or reinstalled document shows as it is now.
        m_helpViewer->setSearchPaths({QFileInfo(path).absolutePath()});
        // The search paths are set first, so relative image and link names in the document resolve
        // in the document's own folder; the file is read as UTF-8.
        m_helpViewer->setHtml(QString::fromUtf8(file.readAll()));
        m_helpViewer->moveCursor(QTextCursor::Start); // the first topic
        m_helpViewer->show();
        // Raising and activating bring a viewer that is already open in front of the calculator
        // again.
        m_helpViewer->raise();
        m_helpViewer->activateWindow();
    });
}

void TCalculator::About1Click() {
    command("About1", [&] {
        // A dialog on the stack: its labels and layout are parented to it, so they go when the
        // lambda returns after exec.
        QDialog box(this);
        box.setObjectName(QStringLiteral("AboutBox"));
        box.setWindowTitle(QStringLiteral("About QuantRel"));
        auto* column = new QVBoxLayout(&box);
        auto* name = new QLabel(QStringLiteral("Quantrel"), &box);
        name->setObjectName(QStringLiteral("ProductName"));
        QFont large = name->font();
        // A pixel size, like the window's fonts, so the title does not grow with the screen's
        // resolution setting.
        large.setPixelSize(32);
        large.setBold(true);
        name->setFont(large);
        name->setAlignment(Qt::AlignCenter);
        auto* version = new QLabel(
            QStringLiteral("V%1.%2").arg(QUANTREL_VERSION_MAJOR).arg(QUANTREL_VERSION_MINOR), &box);
        version->setObjectName(QStringLiteral("Version"));
        version->setAlignment(Qt::AlignCenter);
        auto* what =
            new QLabel(QStringLiteral("A printing calculator with a scientific keypad"), &box);
        what->setAlignment(Qt::AlignCenter);
        // We have no web site: the link opens the help.
        auto* link = new QLabel(QStringLiteral("<a href=\"help\">Quantrel Help</a>"), &box);
        link->setObjectName(QStringLiteral("HelpLink"));
        link->setAlignment(Qt::AlignCenter);
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        // The box is accepted before the help opens, so the viewer comes up with no modal box
        // still in front of it.
        connect(link, &QLabel::linkActivated, &box, [this, &box] {
            box.accept();
            Help2Click();
        });
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
        connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
        for (QWidget* part : {static_cast<QWidget*>(name), static_cast<QWidget*>(version),
                              static_cast<QWidget*>(what), static_cast<QWidget*>(link),
                              static_cast<QWidget*>(buttons)})
            column->addWidget(part);
        // The dialog takes its layout's size hint and cannot be resized.
        column->setSizeConstraint(QLayout::SetFixedSize);
        placeDialog(&box);
        // The guard lives until the lambda returns, so it spans the whole modal exec.
        const OutOfTopLayer pause(topLayerWindows());
        box.exec();
    });
}

} // namespace quantrel::gui
