#pragma once

// Printing a report: its rich text laid out on a device's pages, each
// numbered "Halaman n dari m", page by page with a progress dialog and
// "Batal" on a long document; and the three ways out that the report
// windows offer (preview, printer, PDF file), with their messages.

#include <QString>

#include <functional>

class PageContext;
class QPagedPaintDevice;
class QWidget;

namespace printdoc {

// A document of more pages than this shows its progress.
constexpr int DialogAbovePages = 3;

enum class Outcome { Done, Cancelled, Failed };
struct Run {
    Outcome outcome = Outcome::Failed;
    int pagesDone = 0;
    int pages = 0;
};

// Paints the rich text on the device; progressParent (may be null: no
// dialog) hosts the progress dialog, named "pdCetakLaporan".
Run paint(const QString& html, QPagedPaintDevice& device, QWidget* progressParent, const QString& title);

// A4 landscape, 12 mm margins: the reports' wide tables.
void preparePage(QPagedPaintDevice& device);

// The document as the three buttons of a report window give it; each tells
// the user what came of it (saved, printed, cancelled after how many pages,
// failed). `html` is asked for when the output is ready, so every action
// shows the data as loaded.
void preview(PageContext& ctx, QWidget* parent, const QString& title, const std::function<QString()>& html);
void print(PageContext& ctx, QWidget* parent, const QString& title, const std::function<QString()>& html);
void savePdf(PageContext& ctx, QWidget* parent, const QString& title, const QString& proposedName,
             const QString& documentTitle, const std::function<QString()>& html);

// The screen's units, in which the documents are laid out.
double documentDpi();

} // namespace printdoc
