/*
 * Holds one loaded unit recap with the scope and month it was loaded for, and turns it into what
 * the page shows and prints. Rows are edited only by sortBy, which reorders them in place. The
 * totals line and the HTML document read the rows and totals as they currently stand, so they show
 * the rows in the last sort order applied. Every server-supplied text passes through HTML escaping
 * before it enters the document.
 */
#include "rekapunit.h"

#include <QCollator>

#include <algorithm>

namespace {

// Escapes &, <, > and quotes so that a server text such as a unit name cannot open tags in the
// printed document.
QString esc(const QString& text)
{
    return text.toHtmlEscaped();
}

// Totals that the server left empty (for example an average with nobody counted) read as "-"
// rather than as a blank gap in the sentence.
QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

QStringList RekapUnit::captions()
{
    // Adding a column to api::RecapColumn without adding its caption here stops the build, because
    // captions() is indexed by column everywhere.
    static_assert(api::RecapColumnCount == 19, "one caption per recap column");
    return {QStringLiteral("NIP"),           QStringLiteral("Nama"),          QStringLiteral("Jabatan"),
            QStringLiteral("Unit Kerja"),    QStringLiteral("Diakui %"),      QStringLiteral("Keseluruhan %"),
            QStringLiteral("Utama %"),       QStringLiteral("Tambahan %"),    QStringLiteral("Lainnya %"),
            QStringLiteral("AH 2 %"),        QStringLiteral("Ketepatan"),     QStringLiteral("Kecepatan"),
            QStringLiteral("Blm. Verif."),   QStringLiteral("Disetujui"),     QStringLiteral("Disetujui Sistem"),
            QStringLiteral("Ditolak"),       QStringLiteral("Jml. Aktivitas"), QStringLiteral("Tertua (hari)"),
            QStringLiteral("Dinilai Atasan")};
}

bool RekapUnit::isNumeric(int column)
{
    // The numeric columns are one contiguous range of the enum, so this relies on every figure
    // column lying between RecapRecognised and RecapOldestDays in api::RecapColumn.
    return column >= api::RecapRecognised && column <= api::RecapOldestDays;
}

void RekapUnit::set(api::UnitRecap recap, QString scope, QString month)
{
    recap_ = std::move(recap);
    scope_ = std::move(scope);
    month_ = std::move(month);
}

void RekapUnit::sortBy(int column, bool ascending)
{
    // An out-of-range column leaves the rows exactly as they were.
    if (column < 0 || column >= api::RecapColumnCount)
        return;
    // Indonesian collation, ignoring case, orders the texts and the name tie-break.
    QCollator collator(QLocale(QLocale::Indonesian));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const bool numeric = isNumeric(column);
    // The tie-break always runs by name and then by NIP in ascending order, whatever `ascending`
    // is. Two sorts of the same data therefore give the same order.
    auto tie = [&](const QStringList& a, const QStringList& b) {
        const int c = collator.compare(a[api::RecapName], b[api::RecapName]);
        return c != 0 ? c < 0 : a[api::RecapNip] < b[api::RecapNip];
    };
    std::stable_sort(recap_.rows.begin(), recap_.rows.end(), [&](const QStringList& a, const QStringList& b) {
        int c = 0;
        if (numeric) {
            const QString& x = a[column];
            const QString& y = b[column];
            // Nothing kept sorts below every figure.
            if (x.isEmpty() != y.isEmpty())
                c = x.isEmpty() ? -1 : 1;
            else if (!x.isEmpty()) {
                const double dx = x.toDouble(), dy = y.toDouble();
                c = dx < dy ? -1 : (dx > dy ? 1 : 0);
            }
        } else {
            c = collator.compare(a[column], b[column]);
        }
        if (c == 0)
            return tie(a, b);
        // Descending simply flips the comparison, so empty figures, which come first when
        // ascending, come last when descending.
        return ascending ? c < 0 : c > 0;
    });
}

QString RekapUnit::totalsLine() const
{
    // The first arg() call fills %1 to %9. The second call then fills the lowest markers left,
    // %10, %11 and %12, in that order. A total missing from the map becomes an empty string unless
    // orDash wraps it.
    return QStringLiteral("Total %1 PNS (%2 dengan progress) \u00B7 rata-rata diakui %3 %, keseluruhan %4 %, AH 2 %5 % "
                          "\u00B7 %6 aktivitas: %7 belum diverifikasi (tertua %8 hari), %9 disetujui, %10 disetujui "
                          "sistem, %11 ditolak \u00B7 dinilai atasan %12 PNS")
        .arg(total("jumlah_pns"), total("jumlah_berprogress"), orDash(total("rata_diakui")),
             orDash(total("rata_all")), orDash(total("rata_ah2")), total("jumlah_aktivitas"), total("jumlah_belum"),
             orDash(total("tertua_hari")), total("jumlah_disetujui"))
        .arg(total("jumlah_sistem"), total("jumlah_ditolak"), total("jumlah_dinilai"));
}

QString RekapUnit::html(const QString& printedOn) const
{
    const QStringList heads = captions();
    QString h = QStringLiteral("<html><body>");
    h += QStringLiteral("<p align=\"center\"><b>REKAP BULANAN UNIT</b><br><b>%1</b><br>Bulan %2</p>")
             .arg(esc(scope_.toUpper()), esc(month_));
    // Twenty columns across A4 landscape: a smaller type, and NIPs and
    // figures kept on one line.
    h += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" "
                        "style=\"border-collapse:collapse; font-size:7pt\"><tr bgcolor=\"#D3D3D3\"><th>No.</th>");
    for (int c = 0; c < heads.size(); ++c) {
        // Room for an 18-digit NIP on one line; the names and positions wrap.
        const char* width = c == api::RecapNip ? "11%" : (c <= api::RecapUnit ? "10%" : "3%");
        h += QStringLiteral("<th width=\"%1\">").arg(QLatin1String(width)) + esc(heads[c]) + QStringLiteral("</th>");
    }
    h += QStringLiteral("</tr>");
    int no = 0;
    for (const QStringList& r : recap_.rows) {
        h += QStringLiteral("<tr><td align=\"right\">%1</td>").arg(++no);
        // The cells come from the row's own length, so a row shorter than the captions prints
        // fewer cells.
        for (int c = 0; c < r.size(); ++c)
            h += (isNumeric(c) ? QStringLiteral("<td align=\"right\" style=\"white-space:nowrap\">")
                               : (c == api::RecapNip ? QStringLiteral("<td style=\"white-space:nowrap\">") : QStringLiteral("<td>"))) +
                 esc(r[c]) + QStringLiteral("</td>");
        h += QStringLiteral("</tr>");
    }
    // colspan 20 spans "No." plus the 19 recap columns.
    if (recap_.rows.isEmpty())
        h += QStringLiteral("<tr><td colspan=\"20\" align=\"center\">Tidak ada PNS pada lingkup ini.</td></tr>");
    h += QStringLiteral("</table>");
    h += QStringLiteral("<p><b>Jumlah</b><br>") + esc(totalsLine()) + QStringLiteral("</p>");
    h += QStringLiteral("<p><b>Sebaran progress diakui</b></p><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                        "style=\"border-collapse:collapse\"><tr bgcolor=\"#D3D3D3\"><th width=\"140\">Rentang</th>"
                        "<th width=\"80\">Jumlah PNS</th></tr>");
    // Bands appear in the server's order, one row each, with the count printed as an integer.
    for (const auto& [label, count] : recap_.bands)
        h += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>").arg(esc(label)).arg(count);
    h += QStringLiteral("</table>");
    h += QStringLiteral("<p style=\"font-size:8pt\">* Progress menurut perhitungan server yang tersimpan; dicetak %1.</p>")
             .arg(esc(printedOn));
    h += QStringLiteral("</body></html>");
    return h;
}
