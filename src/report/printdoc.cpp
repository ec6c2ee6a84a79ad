/*
 * Lays out an HTML document and paints it page by page onto any paged device, with "Halaman n dari
 * m" at each page's foot. preview, print and savePdf each call the html function once, set A4
 * landscape with 12 mm margins through preparePage, and differ only in the device and in how they
 * report the Run that paint returns. A LongWork progress window can cancel paint between pages,
 * and Run then says how many pages were done. documentDpi ties the screen pixels used in the HTML
 * to the vertical scale paint applies.
 */
#include "printdoc.h"

#include "shell/indonesian.h"
#include "shell/pagecontext.h"
#include "ui/longwork.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QTextDocument>

namespace printdoc {

double documentDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The scaling falls back to 96 dpi when there is no primary screen.
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

void preparePage(QPagedPaintDevice& device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(12, 12, 12, 12),
                                     QPageLayout::Millimeter));
}

// The default font and a zero margin are set before setHtml so the markup inherits them. If the
// painter cannot begin, the Run comes back as it was created.
Run paint(const QString& html, QPagedPaintDevice& device, QWidget* progressParent, const QString& title)
{
    QTextDocument doc;
    // DejaVu ships with every Debian desktop and covers every Indonesian name.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8.5);
    doc.setDefaultFont(font);
    doc.setDocumentMargin(0);
    doc.setHtml(html);

    Run run;
    QPainter painter;
    if (!painter.begin(&device))
        return run;
    // Screen units to the device's (documentDpi). The page keeps a band at
    // its foot for "Halaman n dari m".
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The scale goes from document units to device pixels: for a device that reports 300 dpi
    // against a 96 dpi screen, sx is 3.125.
    const qreal sx = device.logicalDpiX() / (screen ? screen->logicalDotsPerInchX() : 96.0);
    const qreal sy = device.logicalDpiY() / documentDpi();
    // The foot band, two font lines high, is taken off the body height so no text reaches the page
    // number.
    const qreal foot = QFontMetricsF(font).height() * 2;
    const QSizeF body(device.width() / sx, device.height() / sy - foot);
    // The page size in document units decides how the layout splits into pages, and so decides
    // run.pages.
    doc.setPageSize(body);
    run.pages = doc.pageCount();
    // The foot font is made for the device, because the page number is drawn after restore, in
    // unscaled device pixels.
    const QFont footFont(font, &device);
    LongWork work(progressParent, QStringLiteral("pdCetakLaporan"), title, run.pages,
                  progressParent ? DialogAbovePages : run.pages);
    for (int i = 0; i < run.pages; ++i) {
        // A cancel ends the painter and returns at once; pagesDone keeps the count of the pages
        // finished.
        if (!work.next(i, QStringLiteral("Menyusun halaman %1 dari %2 ...").arg(i + 1).arg(run.pages))) {
            painter.end();
            run.outcome = Outcome::Cancelled;
            return run;
        }
        // The first page is already open after begin, so only later pages need newPage.
        if (i > 0)
            device.newPage();
        painter.save();
        painter.scale(sx, sy);
        // Page i draws its slice of the tall layout: with a body height of 500, page 2 shows y 500
        // to 1000. The translate lifts that slice to the top, and both clips keep the neighbouring
        // lines off the page.
        const QRectF view(0, i * body.height(), body.width(), body.height());
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Text is black whatever the application's palette is.
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(footFont);
        painter.drawText(QRectF(0, device.height() - foot * sy, device.width(), foot * sy),
                         Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Halaman %1 dari %2").arg(i + 1).arg(run.pages));
        run.pagesDone = i + 1;
        work.done(i + 1);
    }
    // Done needs the painter to end cleanly; otherwise the outcome is Failed.
    run.outcome = painter.end() ? Outcome::Done : Outcome::Failed;
    return run;
}

namespace {

// For example, "3 dari 10 halaman".
QString pagesOf(const Run& run)
{
    return QString::number(run.pagesDone) + QStringLiteral(" dari ") + QString::number(run.pages) +
           QStringLiteral(" halaman");
}

} // namespace

void preview(PageContext& ctx, QWidget* parent, const QString& title, const std::function<QString()>& html)
{
    // The html function runs once. The preview may repaint many times, and every repaint reuses
    // this text, which stays alive until exec returns.
    const QString text = html();
    QPrinter printer(QPrinter::HighResolution);
    preparePage(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Pratinjau ") + title);
    // A page worth reading at once, not the dialog's small default.
    if (const QScreen* s = parent->screen())
        dialog.resize(s->availableGeometry().size() * 0.9);
    // The preview paints with no progress window and reports no outcome.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, parent,
                     [&text](QPrinter* p) { paint(text, *p, nullptr, QString()); });
    ctx.dialogs().exec(dialog);
}

void print(PageContext& ctx, QWidget* parent, const QString& title, const std::function<QString()>& html)
{
    const QString text = html();
    QPrinter printer(QPrinter::HighResolution);
    preparePage(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Cetak ") + title);
    // Nothing is painted when the print dialog is cancelled.
    if (ctx.dialogs().exec(dialog) != QDialog::Accepted)
        return;
    const Run run = paint(text, printer, parent, QStringLiteral("Cetak ") + title);
    // A finished print shows no message; only a cancel or a failure is reported.
    if (run.outcome == Outcome::Cancelled) {
        // What the printer got so far is withdrawn where the system allows.
        printer.abort();
        ctx.messages().information(QStringLiteral("Pencetakan dibatalkan!\r") + pagesOf(run) +
                                   QStringLiteral(" sudah disusun; tidak ada yang dicetak."));
    } else if (run.outcome == Outcome::Failed) {
        ctx.messages().warning(QStringLiteral("Gagal mencetak ") + title.toLower() + QLatin1Char('!'));
    }
}

void savePdf(PageContext& ctx, QWidget* parent, const QString& title, const QString& proposedName,
             const QString& documentTitle, const std::function<QString()>& html)
{
    const QString text = html();
    QFileDialog files(parent, QStringLiteral("Simpan ") + title);
    prepareSaveDialog(files, QStringLiteral("Dokumen PDF (*.pdf)"), QStringLiteral("pdf"));
    files.selectFile(proposedName);
    ctx.dialogs().exec(files);
    // No chosen file means nothing is written and no message is shown.
    const QString path = savedFile(files);
    if (path.isEmpty())
        return;

    // Written whole or not at all: an earlier file of that name survives a
    // failure or "Batal".
    QSaveFile out(path);
    Run run;
    if (out.open(QIODevice::WriteOnly)) {
        {
            // The braces end the writer before commit, so nothing writes into out after it is
            // committed.
            QPdfWriter pdf(&out);
            pdf.setTitle(documentTitle);
            pdf.setCreator(QStringLiteral("Tarvesa Kelordan"));
            pdf.setResolution(300);
            preparePage(pdf);
            run = paint(text, pdf, parent, QStringLiteral("Simpan PDF"));
        }
        // A failed commit turns a finished run into Failed.
        if (run.outcome == Outcome::Done && !out.commit())
            run.outcome = Outcome::Failed;
    }
    if (run.outcome != Outcome::Done)
        out.cancelWriting();
    if (run.outcome == Outcome::Cancelled) {
        ctx.messages().information(QStringLiteral("Penyimpanan PDF dibatalkan!\r") + pagesOf(run) +
                                   QStringLiteral(" sudah disusun; file tidak disimpan."));
        return;
    }
    if (run.outcome == Outcome::Failed) {
        ctx.messages().warning(QStringLiteral("Gagal menyimpan file PDF ") + title.toLower() + QLatin1Char('!'));
        return;
    }
    // The first letter of the lower-cased title is made upper case: "Laporan Bulanan" becomes
    // "Laporan bulanan tersimpan di …", followed by the path with native separators.
    const QString name = title.toLower();
    ctx.messages().information(name.left(1).toUpper() + name.mid(1) + QStringLiteral(" tersimpan di ") +
                               QDir::toNativeSeparators(path));
}

} // namespace printdoc
