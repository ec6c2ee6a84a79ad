#include "gridexport.h"

#include "gridfill.h"
#include "longwork.h"
#include "stringgrid.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>

#include <algorithm>

namespace {


bool isNumber(QByteArrayView v)
{
    qsizetype i = 0;
    if (i < v.size() && (v[i] == '+' || v[i] == '-'))
        ++i;
    const qsizetype digits = i;
    while (i < v.size() && v[i] >= '0' && v[i] <= '9')
        ++i;
    if (i == digits)
        return false;
    if (i < v.size() && (v[i] == '.' || v[i] == ',')) {
        const qsizetype fraction = ++i;
        while (i < v.size() && v[i] >= '0' && v[i] <= '9')
            ++i;
        if (i == fraction)
            return false;
    }
    return i == v.size();
}

// A code made of digits that a spreadsheet would turn into a number and
// mangle: a leading zero dropped, or more digits than its 15 significant
// ones (an 18-digit NIP).
bool isDigitCode(QByteArrayView v)
{
    if (v.size() < 2)
        return false;
    for (char ch : v)
        if (ch < '0' || ch > '9')
            return false;
    return v[0] == '0' || v.size() > 15;
}

void appendField(QByteArray& out, QByteArrayView v)
{
    // Written as the text formula ="..." the spreadsheet keeps every digit;
    // the content is digits only, so nothing typed reaches a formula.
    if (isDigitCode(v)) {
        out.append("\"=\"\"");
        out.append(v);
        out.append("\"\"\"");
        return;
    }
    // A spreadsheet runs a field that starts like this as a formula, one
    // that a typed description could smuggle in.
    const bool formula = !v.isEmpty() && (v[0] == '=' || v[0] == '+' || v[0] == '-' || v[0] == '@' ||
                                          v[0] == '\t' || v[0] == '\r') && !isNumber(v);
    bool quote = false;
    for (char ch : v)
        if (ch == ';' || ch == '"' || ch == '\n' || ch == '\r') {
            quote = true;
            break;
        }
    if (!quote && !formula) {
        out.append(v);
        return;
    }
    if (quote)
        out.append('"');
    if (formula)
        out.append('\'');
    for (char ch : v) {
        if (ch == '"')
            out.append('"');
        out.append(ch);
    }
    if (quote)
        out.append('"');
}

QString writeFailure(const QFileDevice& f, const QString& path)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("Sudah ada folder dengan nama itu.");
    switch (f.error()) {
    case QFileDevice::ResourceError:
        return QStringLiteral("Ruang penyimpanan tidak cukup.");
    case QFileDevice::PermissionsError:
        return QStringLiteral("Tidak ada izin menulis di folder tersebut.");
    case QFileDevice::RenameError:
        return QStringLiteral("File dengan nama itu tidak dapat diganti.");
    case QFileDevice::OpenError:
        return QStringLiteral("File tidak dapat dibuat: folder tidak ada atau tidak boleh ditulisi.");
    default:
        return QStringLiteral("File tidak dapat ditulis.");
    }
}

} // namespace

void StringGrid::addExportEntry(QMenu* menu) const
{
    menu->addSeparator();
    menu->addAction(exportAction_);
}

QPushButton* exportButton(StringGrid* grid, QWidget* parent)
{
    auto* b = new QPushButton(QStringLiteral("Ekspor ke CSV..."), parent);
    b->setObjectName(QStringLiteral("btEksporCsv"));
    QObject::connect(b, &QPushButton::clicked, grid->exportAction(), &QAction::trigger);
    return b;
}

void StringGrid::setExportDates(const QDateEdit* from, const QDateEdit* to)
{
    exportFrom_ = from;
    exportTo_ = to;
}

QByteArray StringGrid::csvRows(int from, int to) const
{
    std::vector<int> shown;
    for (int c = 0; c < colCount(); ++c)
        if (colWidth(c) > 0)
            shown.push_back(c);
    QByteArray out;
    out.reserve(qsizetype(to - from) * qsizetype(shown.size()) * 16 + 3);
    // Row 0 holds the captions, as the fixed row or (in an empty list) as an
    // ordinary row.
    for (int r = from; r < to; ++r) {
        for (size_t i = 0; i < shown.size(); ++i) {
            if (i > 0)
                out.append(';');
            appendField(out, model_.cellUtf8(r, shown[i]));
        }
        out.append("\r\n");
    }
    return out;
}

QByteArray StringGrid::toCsv() const
{
    return QByteArrayLiteral("\xEF\xBB\xBF") + csvRows(0, rowCount());
}

QString StringGrid::exportFileName(const QString& title, const QDate& today) const
{
    QString name = title.simplified();
    for (QChar& ch : name)
        if (ch.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(ch))
            ch = QLatin1Char('-');
    name = name.left(120).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Data");
    const QString iso = QStringLiteral("yyyy-MM-dd");
    if (exportFrom_ && exportTo_) {
        name += QLatin1Char(' ') + exportFrom_->date().toString(iso);
        if (exportTo_->date() != exportFrom_->date())
            name += QStringLiteral(" sd ") + exportTo_->date().toString(iso);
    } else {
        name += QLatin1Char(' ') + today.toString(iso);
    }
    return name + QStringLiteral(".csv");
}

GridExportHost* StringGrid::exportHost() const
{
    GridExportHost* host = nullptr;
    for (QWidget* w = parentWidget(); w && !host; w = w->parentWidget())
        host = w->findChild<GridExportHost*>(QString(), Qt::FindDirectChildrenOnly);
    return host;
}

void StringGrid::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    // A pick list of a wizard has nobody to save it for: no entry there.
    exportAction_->setVisible(exportHost() != nullptr);
}

void StringGrid::exportCsv()
{
    GridExportHost* host = exportHost();
    if (!host)
        return;
    Messages& messages = host->exportMessages();
    if (!requireDataRows(*this, messages))
        return;
    const QString path = host->chooseCsvFile(exportFileName(host->exportTitle(), host->exportToday()));
    if (path.isEmpty())
        return;
    // Written beside the target and renamed over it when complete: a full
    // disk never leaves half a file in place of an earlier export, nor does
    // "Batal" on a long list.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly) && file.write("\xEF\xBB\xBF", 3) == 3;
    const int rows = rowCount();
    const int steps = (rows + ExportChunkRows - 1) / ExportChunkRows;
    LongWork work(window(), QStringLiteral("pdEksporCsv"), QStringLiteral("Ekspor ke CSV"), steps,
                  ExportDialogAboveChunks);
    for (int step = 0; written && step < steps; ++step) {
        const int from = step * ExportChunkRows, to = std::min(rows, from + ExportChunkRows);
        if (!work.next(step, QStringLiteral("Menulis baris %1 sampai %2 dari %3 ...").arg(from + 1).arg(to).arg(rows))) {
            file.cancelWriting();
            // The caption row is no row of the list.
            const int header = fixedRows() > 0 ? 1 : 0;
            messages.information(QStringLiteral("Ekspor ke CSV dibatalkan!\r") + QString::number(from - header) +
                                 QStringLiteral(" dari ") + QString::number(rows - header) +
                                 QStringLiteral(" baris sudah ditulis; file tidak disimpan."));
            return;
        }
        const QByteArray csv = csvRows(from, to);
        written = file.write(csv) == csv.size();
        work.done(step + 1);
    }
    written = written && file.commit();
    if (!written) {
        const QString why = writeFailure(file, path);
        file.cancelWriting();
        messages.warning(QStringLiteral("Gagal menyimpan file CSV!\r\r") + QDir::toNativeSeparators(path) +
                         QStringLiteral("\r") + why);
        return;
    }
    messages.information(QStringLiteral("Data berhasil diekspor ke file CSV:\r") + QDir::toNativeSeparators(path));
}
