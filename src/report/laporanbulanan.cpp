/*
 * Loads one servant's monthly report and renders it as printable rich text. load() clears the
 * header, activities and progress, then runs one envelope and moves the answer in only on success.
 * html() builds the title, the identity table, the activity list, the per-type recap, a progress
 * paragraph (or a notice that progress is not yet computed) and a two-column signature row. Every
 * server value passes through esc, and minutes and percentages read "-" while hasProgress() is
 * false.
 */
#include "laporanbulanan.h"

#include "printdoc.h"

#include "api/report.h"
#include "ui/envelope.h"


#include <array>

namespace {

// Server text as document text: markup-free, line breaks kept.
QString esc(const QString& text)
{
    // Escaping comes first and the line breaks are replaced after it; in the other order the
    // inserted <br> would be escaped to &lt;br&gt;.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

// An empty superior name or NIP still prints a mark under the signature.
QString orDash(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// Only the text is escaped; attrs is inserted as it stands, so it must be well-formed markup. The
// default gives "<td >".
QString cell(const QString& text, const char* attrs = "")
{
    return QStringLiteral("<td %1>%2</td>").arg(QString::fromUtf8(attrs), esc(text));
}

} // namespace

// Clearing before the envelope means a failed load leaves an empty report rather than the previous
// servant's. The answer lands in a local and is moved into the members only when ok.
bool LaporanBulanan::load(OperationHost& host, const QString& nip, const QString& periode)
{
    header_.clear();
    activities_.clear();
    progress_.clear();
    api::MonthlyReport report;
    const bool ok = Envelope(host).run([&](db::Query& q) { report = api::monthlyReport(q, nip, periode); });
    if (!ok)
        return false;
    header_ = std::move(report.header);
    activities_ = std::move(report.activities);
    progress_ = std::move(report.progress);
    return true;
}

QString LaporanBulanan::html() const
{
    // f reads the header and yields empty for an unknown name. pct reads progress_, so "85.5"
    // becomes "85.5 %". minutes reads the header, but only once progress exists.
    const auto f = [this](const char* name) { return field(QString::fromUtf8(name)); };
    const auto pct = [this](const char* name) {
        return hasProgress() ? progress_.value(QString::fromUtf8(name)) + QStringLiteral(" %") : QStringLiteral("-");
    };
    const auto minutes = [this, &f](const char* name) { return hasProgress() ? f(name) : QStringLiteral("-"); };

    QString h;
    h += QStringLiteral("<html><body>");
    // The regional government's and office's names are upper-cased before escaping.
    h += QStringLiteral("<p align=\"center\" style=\"font-size:12pt\"><b>%1</b><br><b>%2</b></p>")
             .arg(esc(f("nama_pemda").toUpper()), esc(f("nama_induk").toUpper()));
    h += QStringLiteral("<p align=\"center\" style=\"font-size:11pt\"><b>LAPORAN BULANAN AKTIVITAS HARIAN PNS</b>"
                        "<br>Bulan %1</p>")
             .arg(esc(f("periode_x")));

    h += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    const QList<QPair<const char*, const char*>> identity{
        {"Nama", "nama_lengkap"},    {"NIP", "nip"},           {"Pangkat/Gol.", "pangkat"},
        {"Jabatan", "nama_jabatan"}, {"Unit Kerja", "nama_unit"}, {"Perangkat Daerah", "nama_induk"},
        {"Periode", "periode_x"},
    };
    for (const auto& [caption, name] : identity)
        h += QStringLiteral("<tr><td width=\"130\">%1</td><td width=\"12\">:</td>%2</tr>")
                 .arg(QString::fromUtf8(caption), cell(f(name)));
    h += QStringLiteral("</table>");

    h += QStringLiteral("<p><b>Daftar Aktivitas</b></p>");
    h += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
                        "style=\"border-collapse:collapse\">"
                        "<thead><tr bgcolor=\"#D3D3D3\"><th width=\"4%\">No.</th><th width=\"8%\">Tanggal</th>"
                        "<th width=\"7%\">Jenis Akt.</th><th width=\"22%\">Aktivitas</th>"
                        "<th width=\"26%\">Deskripsi</th><th width=\"6%\">Volume</th><th width=\"8%\">Satuan</th>"
                        "<th width=\"7%\">SKR (Menit)</th><th width=\"12%\">Status</th></tr></thead>");
    // Rows are numbered from 1. QStringList::value gives an empty string past the end, so a row
    // with fewer than eight fields prints empty cells.
    for (int i = 0; i < activities_.size(); ++i) {
        const QStringList& a = activities_[i];
        h += QStringLiteral("<tr>") + cell(QString::number(i + 1), "align=\"right\"") + cell(a.value(0)) +
             cell(a.value(1)) + cell(a.value(2)) + cell(a.value(3)) + cell(a.value(4), "align=\"right\"") +
             cell(a.value(5)) + cell(a.value(6), "align=\"right\"") + cell(a.value(7)) + QStringLiteral("</tr>");
    }
    // An empty month gets one row across all nine columns, so the table keeps its heading.
    if (activities_.isEmpty())
        h += QStringLiteral("<tr><td colspan=\"9\" align=\"center\">Tidak ada aktivitas pada bulan ini.</td></tr>");
    h += QStringLiteral("</table>");

    h += QStringLiteral("<p><b>Rekapitulasi</b></p>");
    h += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" style=\"border-collapse:collapse\">"
                        "<tr bgcolor=\"#D3D3D3\"><th width=\"150\">Jenis Aktivitas</th>"
                        "<th width=\"110\">Jumlah Aktivitas</th><th width=\"110\">Menit Diakui</th>"
                        "<th width=\"110\">Capaian</th></tr>");
    // Each entry holds the caption, the count field, the minutes field and the percent field.
    // Counts always print; minutes and percent show "-" until progress exists.
    const QList<std::array<const char*, 4>> perType{
        {"Utama", "jumlah_utama", "menit_utama", "persen_utama_x"},
        {"Tambahan", "jumlah_tambahan", "menit_tambahan", "persen_tambahan_x"},
        {"Lainnya", "jumlah_lainnya", "menit_lainnya", "persen_lainnya_x"},
    };
    for (const auto& t : perType)
        h += QStringLiteral("<tr>") + cell(QString::fromUtf8(t[0])) + cell(f(t[1]), "align=\"right\"") +
             cell(minutes(t[2]), "align=\"right\"") + cell(pct(t[3]), "align=\"right\"") + QStringLiteral("</tr>");
    // The totals row follows the per-type rule: the count always, the minutes and percent only
    // with progress.
    h += QStringLiteral("<tr><td><b>Jumlah</b></td><td align=\"right\"><b>%1</b></td><td align=\"right\"><b>%2</b></td>"
                        "<td align=\"right\"><b>%3</b></td></tr></table>")
             .arg(esc(f("jumlah_aktivitas")), esc(minutes("menit_diakui")), esc(pct("progress_diakui_x")));

    if (hasProgress()) {
        // Both %1 markers get the target minutes, since arg replaces every occurrence of a marker.
        h += QStringLiteral("<p>Target bulanan : %1 menit<br>"
                            "Menit diakui : %2 dari target %1 menit<br>"
                            "<b>Capaian progress bulanan : %3</b><br>"
                            "Aktivitas keseluruhan (termasuk yang belum diverifikasi) : %4 menit (%5)</p>")
                 .arg(esc(f("target_menit")), esc(f("menit_diakui")), esc(pct("progress_diakui_x")),
                      esc(f("menit_all")), esc(pct("progress_all_x")));
        // The time of the server's computation comes from the progress answer, not from the
        // header.
        h += QStringLiteral("<p style=\"font-size:8pt\">* Menit diakui dan capaian menurut perhitungan progress "
                            "server pada %1 WIB; progress aktivitas di-rekap di server setiap satu jam.</p>")
                 .arg(esc(progress_.value(QStringLiteral("tanggal_progress"))));
    } else {
        h += QStringLiteral("<p>Progress bulan ini belum dihitung server; menit diakui dan capaian belum "
                            "tersedia.</p>");
    }

    // The superior's name comes from the header and prints "-" when it is empty.
    const QString superior = f("nama_atasan");
    // One table row: the layout moves it to the next page whole rather than
    // part a signature from its name. The name stands kSignatureRoomCm below
    // the position: room for a signature and a stamp.
    const int room = int(kSignatureRoomCm / 2.54 * printdoc::documentDpi() + 0.5);
    // With 3.0 cm at 96 dpi, room is 3.0 / 2.54 × 96 + 0.5 = 113.9, so 113 px. Both %9 markers
    // take it, and paint scales those screen pixels to the device by documentDpi.
    h += QStringLiteral("<br><table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr>"
                        "<td width=\"50%\"><p align=\"center\">Mengetahui,<br>Atasan Langsung<br>%1</p>"
                        "<p align=\"center\" style=\"margin-top:%9px\"><b><u>%2</u></b><br>NIP. %3</p></td>"
                        "<td width=\"50%\"><p align=\"center\">%4, %5<br>PNS yang bersangkutan<br>%6</p>"
                        "<p align=\"center\" style=\"margin-top:%9px\"><b><u>%7</u></b><br>NIP. %8</p></td>"
                        "</tr></table>")
             .arg(esc(f("jabatan_atasan")), esc(orDash(superior)), esc(orDash(f("nip_atasan"))), esc(f("tempat")),
                  esc(f("tanggal_cetak")), esc(f("nama_jabatan")), esc(f("nama_lengkap")), esc(f("nip")),
                  QString::number(room));
    h += QStringLiteral("</body></html>");
    return h;
}
