// The tape as a document: kept in tape.dat between runs, saved as text, Rich Text or
// PDF, printed, annotated and given a font. The tape view converts to and from the
// core's rich-text document; this file moves it in and out of files and dialogs.

#include "window/Calculator.h"

#include "calculator/CalculatorLogic.h"
#include "desktop/DataFolder.h"
#include "desktop/Placement.h"
#include "desktop/TopLayer.h"
#include "rtf/RtfDocument.h"
#include "window/NoteForm.h"
#include "window/TapeFontDialog.h"
#include "window/TapeView.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QScreen>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

namespace quantrel::gui {

namespace {

// The cap is applied twice in loadKeptTape: to the size reported once the file is open, and to the
// bytes actually read. The read asks for one byte past the cap, so a file that grew after it was
// opened still shows as too large.
constexpr qint64 kMaxTapeFileSize = 16 * 1024 * 1024; // a larger tape.dat is not ours

// Builds the text from the view's data and size, so it needs no terminating nul; Latin-1 turns
// each byte into one character.
QString separatorLine() {
    return QString::fromLatin1(kSeparatorLine.data(),
                               static_cast<qsizetype>(kSeparatorLine.size()));
}

/// The permissions of the file at `path`, or those a new file gets under the umask.
std::filesystem::perms replacedPermissions(const QString& path) {
    // The error_code overload reports a missing or unreadable path in `missing` instead of
    // throwing, and that case falls through to the umask branch.
    std::error_code missing;
    const std::filesystem::file_status existing =
        std::filesystem::status(path.toStdString(), missing);
    if (!missing && std::filesystem::is_regular_file(existing))
        return existing.permissions();
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With a
    // umask of 022 a new file gets 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<std::filesystem::perms>(0666 & ~mask);
}

// Failures go to standard error in the local 8-bit encoding, with the program's name in front;
// nothing here is shown in a dialog.
void reportFailure(const QString& what) {
    std::fprintf(stderr, "quantrel: %s\n", what.toLocal8Bit().constData());
}

/// A text file's bytes as text: UTF-8, or Latin-1 when they are not UTF-8.
QString decodeText(const QByteArray& bytes) {
    // One invalid UTF-8 sequence anywhere makes the whole file decode as Latin-1, not just that
    // byte; Latin-1 decoding cannot fail.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // A leading byte order mark is dropped after decoding, so it does not become the first
    // character of the tape's first line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error) {
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed or
    // short write leaves any old file untouched. The size comparison catches a write that returned
    // fewer bytes than were given.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace

QString TCalculator::tapeFile() const {
    return DataFile(m_dataFolder, QStringLiteral("tape.dat"));
}

void TCalculator::loadKeptTape() {
    const QFileInfo info(tapeFile());
    // Only a regular file is read: a FIFO would block the start for good.
    m_unloadedTape = info.isFile();
    // m_unloadedTape stays true on every return before the read succeeds, including when Keep is
    // off. keepTape then moves that file aside instead of deleting or overwriting it.
    if (!m_settings.Keep || !info.isFile())
        return;
    QFile file(tapeFile());
    // A file already over the cap is refused before any read; the message says why by checking
    // whether the open itself failed.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxTapeFileSize) {
        reportFailure(QStringLiteral("the kept tape was not loaded: ") + tapeFile() +
                      (file.isOpen() ? QStringLiteral(" is over 16 MiB")
                                     : QStringLiteral(": ") + file.errorString()));
        return;
    }
    const QByteArray bytes = file.read(kMaxTapeFileSize + 1);
    if (bytes.size() > kMaxTapeFileSize || file.error() != QFileDevice::NoError) {
        reportFailure(QStringLiteral("the kept tape was not loaded: ") + tapeFile());
        return;
    }
    // The file counts as loaded only here, after the full read passed both checks.
    m_unloadedTape = false;
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // keepTape writes RTF, but a file that is not RTF is still read, as plain text decoded by
    // decodeText.
    if (rtf::IsRtf(text))
        m_tape->LoadDocument(rtf::ReadRtf(text));
    else
        m_tape->LoadPlainText(decodeText(bytes));
    // A run without a calculation left the blank line and the separator already;
    // adding them at every start would push the user's lines out of Keepcount.
    const int lines = m_tape->LineCount();
    // Example: a kept tape ending in " " and then the separator has at least two lines and passes
    // both tests, so nothing is added. Any other ending gets one blank operation line, and
    // separateKeptTape adds the separator after it.
    if (lines >= 2 && m_tape->LastLine() == separatorLine() &&
        m_tape->document()->findBlockByNumber(lines - 2).text() == QStringLiteral(" "))
        return;
    m_tape->AppendLine(QStringLiteral(" "), taOperation, false);
}

// The kept tape is loaded on first need. Clearing the flag first makes the load run at most once.
// A separator asked for before the load is added right after it, so it follows the loaded lines.
void TCalculator::ensureKeptTape() {
    if (!m_keptTapePending)
        return;
    m_keptTapePending = false;
    loadKeptTape();
    if (m_separatePending) {
        m_separatePending = false;
        separateKeptTape();
    }
}

void TCalculator::separateKeptTape() {
    // Appends only when Keep is on, the tape has lines and it does not already end in the
    // separator. Repeated calls therefore add at most one separator.
    if (m_settings.Keep && m_tape->LineCount() > 0 && m_tape->LastLine() != separatorLine())
        m_tape->AppendLine(separatorLine(), taOperation, false);
}

void TCalculator::keepTape() {
    const QString file = tapeFile();
    // A non-empty Problem() skips the deletion even with Keep off, so the existing file survives
    // and is considered for setting aside below.
    if (!m_settings.Keep && m_store.Problem().isEmpty()) {
        if (QFile::exists(file) && !QFile::remove(file))
            reportFailure(QStringLiteral("the old tape could not be deleted: ") + file);
        return;
    }
    // A tape that was not loaded may still be the user's: it is kept under another
    // name, also when Keep is off only because the settings could not be read.
    if (m_unloadedTape && QFileInfo(file).isFile()) {
        // An empty result means the move failed. This run's tape is then not written, so the
        // unloaded file at `file` is not overwritten.
        const QString aside = MoveAside(file, QStringLiteral(".not-loaded"));
        if (aside.isEmpty()) {
            reportFailure(QStringLiteral("the tape that was not loaded is left in ") + file +
                          QStringLiteral("; this run's tape is not kept"));
            return;
        }
        reportFailure(QStringLiteral("the tape that was not loaded is kept as ") + aside);
        m_unloadedTape = false;
    }
    // Reached with Keep off only when Problem() is non-empty; nothing is written then.
    if (!m_settings.Keep)
        return;
    // The tape is cut to the last Keepcount lines before the whole document is written as RTF.
    m_tape->KeepLastLines(m_settings.Keepcount);
    const std::string text = rtf::WriteRtf(m_tape->ToDocument());
    QString error;
    if (!writeWhole(file, QByteArray::fromStdString(text), &error))
        reportFailure(QStringLiteral("the tape could not be kept in ") + file +
                      QStringLiteral(": ") + error);
}

// ensureKeptTape runs first so a kept tape not yet loaded is part of the save. The format comes
// from the lower-cased suffix: "rtf", "csv" and "pdf" get their own writers, and any other suffix,
// or none, gets UTF-8 plain text.
bool TCalculator::SaveTapeTo(const QString& path, QString* error) {
    ensureKeptTape();
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("rtf"))
        return writeWhole(path, QByteArray::fromStdString(rtf::WriteRtf(m_tape->ToDocument())),
                          error);
    if (suffix == QStringLiteral("csv"))
        return writeWhole(path,
                          QByteArray::fromStdString(
                              TapeCsv(m_tape->CsvLines(), m_logic->Brackets(), m_logic->Locale())),
                          error);
    if (suffix != QStringLiteral("pdf"))
        return writeWhole(path, m_tape->PlainText().toUtf8(), error);

    // The printer writes the PDF beside the target, which it then replaces in one step.
    QTemporaryFile part(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".tape-XXXXXX.pdf")));
    if (!part.open()) {
        if (error)
            *error = part.errorString();
        return false;
    }
    part.close();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(part.fileName());
    PrintTapeOn(printer);
    std::error_code failed;
    // Either the printer's Error state or a zero-byte file counts as a failed PDF.
    if (printer.printerState() != QPrinter::Error && QFileInfo(part.fileName()).size() > 0) {
        // The temporary file is private; the PDF gets what the file it replaces had, or
        // what a new file gets, as the other formats do.
        std::filesystem::permissions(part.fileName().toStdString(), replacedPermissions(path),
                                     failed);
        // On success rename clears `failed`, so this result alone decides whether the save
        // succeeded.
        std::filesystem::rename(part.fileName().toStdString(), path.toStdString(), failed);
        if (!failed) {
            // The file now exists under the target's name; auto-removal is turned off so the
            // temporary object does not try to delete it.
            part.setAutoRemove(false);
            return true;
        }
    }
    // When the printer failed, `failed` is still clear and a general message is given instead.
    if (error)
        *error = failed ? QString::fromStdString(failed.message())
                        : QStringLiteral("the PDF could not be written");
    return false;
}

void TCalculator::PrintTapeOn(QPrinter& printer) {
    printer.setDocName(QStringLiteral("Quantrel"));
    // Loads a pending kept tape before printing, so it is part of the printout.
    ensureKeptTape();
    m_tape->document()->print(&printer);
}

void TCalculator::WriteNote(const QString& note) {
    ensureKeptTape();
    const int position = m_tape->InsertNote(note);
    // Tape positions after the note move by its length in code points plus 2; for the note "Tax"
    // that is 3 + 2 = 5. toUcs4 counts a surrogate pair as one.
    m_logic->ShiftTapePositions(position, static_cast<std::int32_t>(note.toUcs4().size()) + 2);
}

void TCalculator::ApplyTapeFont(const QFont& chosen) {
    // The chosen font first passes through TapeFont, and the result is what both the view and the
    // settings get. The window is then laid out again for it.
    const QFont font = TTapeFontDialog::TapeFont(chosen);
    m_tape->SetTapeFont(font);
    m_settings.FontName = font.family().toStdString();
    m_settings.FontSize = font.pointSize();
    ArrangeWindow();
}

void TCalculator::placeDialog(QWidget* dialog, bool fitContents) const {
    if (fitContents)
        dialog->adjustSize();
    // With no screen the size is INT_MAX in each direction, so PlaceBeside never pulls the dialog
    // back from an edge.
    const QSize screenSize = screen() ? screen()->geometry().size() : QSize(INT_MAX, INT_MAX);
    MoveFrameTo(dialog, PlaceBeside(frameGeometry().topLeft(), OuterSize(dialog, this), screenSize,
                                    EdgeRule::WithinTheMargin));
}

void TCalculator::SaveTapeAs1Click() {
    command("SaveTapeAs1", [&] {
        // `pause` is held until the lambda returns, so it covers the whole time the modal dialog
        // is open.
        const OutOfTopLayer pause(topLayerWindows());
        QFileDialog dialog(this, QStringLiteral("Save Tape As"),
                           QString::fromStdString(m_settings.SaveTape));
        dialog.setObjectName(QStringLiteral("SaveDialog1"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        const QStringList filters = {
            QStringLiteral("Text files (*.txt)"), QStringLiteral("Rich Text Files (*.rtf)"),
            QStringLiteral("PDF files (*.pdf)"), QStringLiteral("CSV files (*.csv)")};
        dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        // A name typed without an extension takes the chosen type's.
        connect(&dialog, &QFileDialog::filterSelected, &dialog,
                [&dialog, filters](const QString& f) {
                    // The suffixes follow the order of `filters`. A filter text not in the list
                    // gives -1 and leaves the default suffix as it was.
                    static const char* const suffixes[] = {"txt", "rtf", "pdf", "csv"};
                    const auto at = filters.indexOf(f);
                    if (at >= 0)
                        dialog.setDefaultSuffix(QString::fromLatin1(suffixes[at]));
                });
        placeDialog(&dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const QString path = dialog.selectedFiles().constFirst();
        // The folder, not the file, is remembered as the next dialog's starting directory.
        m_settings.SaveTape = QFileInfo(path).absolutePath().toStdString();
        QString error;
        if (!SaveTapeTo(path, &error))
            ShowMessageBox(QStringLiteral("The tape could not be saved as ") + path +
                               QStringLiteral(":\n") + error,
                           MessageKind::Error);
    });
}

// Returns null after showing `noneText` when there is no default printer. Otherwise it returns a
// high-resolution printer for it, carrying the layout from Page Setup if one was accepted.
std::unique_ptr<QPrinter> TCalculator::defaultPrinter(const QString& noneText) {
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    if (target.isNull()) {
        ShowMessageBox(noneText, MessageKind::Information);
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(target, QPrinter::HighResolution);
    if (m_pageLayout)
        printer->setPageLayout(*m_pageLayout);
    return printer;
}

void TCalculator::PrintTape1Click() {
    command("PrintTape1", [&] {
        const OutOfTopLayer pause(topLayerWindows());
        const std::unique_ptr<QPrinter> printer =
            defaultPrinter(QStringLiteral("There is no default printer.\nFile > Save Tape As... "
                                          "saves the tape as a PDF, ready to print."));
        if (!printer)
            return;
        PrintTapeOn(*printer);
        // Only the printer's Error state is reported; the printout is not checked in any other
        // way.
        if (printer->printerState() == QPrinter::Error)
            ShowMessageBox(QStringLiteral("The tape could not be printed on ") +
                               printer->printerName() + QStringLiteral("."),
                           MessageKind::Error);
    });
}

void TCalculator::PageSetup1Click() {
    command("PageSetup1", [&] {
        const OutOfTopLayer pause(topLayerWindows());
        const std::unique_ptr<QPrinter> printer =
            defaultPrinter(QStringLiteral("There is no default printer to set up."));
        if (!printer)
            return;
        // The accepted layout is kept only in m_pageLayout, and defaultPrinter applies it to every
        // later printer.
        QPageSetupDialog dialog(printer.get(), this);
        placeDialog(&dialog);
        if (dialog.exec() == QDialog::Accepted)
            m_pageLayout = printer->pageLayout();
    });
}

void TCalculator::Annotate1Click(const char* source) {
    command(source, [&] {
        // When the window has no screen, a 1024 by 768 area is used for placing the form.
        const QScreen* shown = screen();
        TNoteForm& form = NoteForm();
        form.PlaceBeside(frameGeometry().topLeft(),
                         shown ? shown->geometry() : QRect(0, 0, 1024, 768));
        if (form.exec() == QDialog::Accepted)
            WriteNote(form.Text());
    });
}

void TCalculator::TapeFont1Click() {
    command("TapeFont1", [&] {
        const OutOfTopLayer pause(topLayerWindows());
        TTapeFontDialog dialog(m_tape->font(), this);
        placeDialog(&dialog);
        if (dialog.exec() == QDialog::Accepted)
            ApplyTapeFont(dialog.SelectedFont());
    });
}

} // namespace quantrel::gui
