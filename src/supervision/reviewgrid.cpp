#include "reviewgrid.h"

#include "api/review.h"
#include "ui/stringgrid.h"

namespace reviewgrid {

namespace {

constexpr int kColAktivitas = 3;
constexpr int kColDeskripsi = 4;
constexpr int kColStatus = 7;
constexpr int kColSisaHari = 13;
constexpr int kColCatatan = 14;
constexpr int kColReason = 15;
const QColor kTintDue(0xFF, 0xD6, 0xCC);   // the window closes, or the system approves, within a day
const QColor kTintNoted(0xFF, 0xF3, 0xC4); // worth a second look

} // namespace

void setUp(StringGrid& g)
{
    // Task, description and notes give way first; "Sisa Hari" keeps its
    // figure ("5 hari", "lewat batas") whole, its automatic approval date
    // is in the row's tooltip too.
    g.setElasticColumns({kColAktivitas, kColDeskripsi, kColSisaHari, kColCatatan}, 100);
    for (int c : {kColAktivitas, kColDeskripsi, kColCatatan})
        g.setElasticFloor(c, 45);
    g.setElasticFloor(kColSisaHari, g.fitted(60, QStringLiteral("lewat batas, ")));
    g.setNoteColumn(kColStatus, kColReason);
}

void showEmpty(StringGrid& g)
{
    StringGrid::Batch batch(g);
    g.setRowCount(1);
    g.setColCount(12);
    g.setFixedRows(0);
    g.setFixedCols(1);
    const int widths[] = {30, 70, 350, 600, 40, 110, 110, 70, 70, 70};
    const char* captions[] = {"No.",    "Jenis Akt.", "Aktivitas",      "Deskripsi",  "Volume",
                              "Satuan", "Status",     "Tgl. Aktivitas", "Tgl. Input", "Tgl. Verif"};
    for (int c = 0; c < 12; ++c) {
        g.setCell(0, c, c < 10 ? QString::fromUtf8(captions[c]) : QString());
        if (c < 10)
            g.setColWidth(c, widths[c]);
    }
}

std::vector<GridColumn> columns(const StringGrid& g, bool direct)
{
    const int day = g.fitted(70, QStringLiteral("0000-00-00"));
    const int moment = g.fitted(70, QStringLiteral("0000-00-00 00:00:00"));
    return {
        GridColumn::field(QStringLiteral("Id"), 0, QStringLiteral("id")),
        GridColumn::recNo(),
        GridColumn::field(QStringLiteral("Jenis Akt."), g.fitted(70, QStringLiteral("Tambahan")),
                          QStringLiteral("jenis_jabatan")),
        GridColumn::field(QStringLiteral("Aktivitas"), 350, QStringLiteral("rincian_tugas")),
        GridColumn::field(QStringLiteral("Deskripsi"), 600, QStringLiteral("deskripsi")),
        GridColumn::field(QStringLiteral("Volume"), g.fitted(40, QStringLiteral("Volume")), QStringLiteral("volume")),
        GridColumn::field(QStringLiteral("Satuan"), g.fitted(60, QStringLiteral("Transaksi")), QStringLiteral("satuan")),
        GridColumn::field(QStringLiteral("Status"), g.fitted(100, QStringLiteral("Disetujui Supervisi")),
                          QStringLiteral("status_deskripsi")),
        GridColumn::field(QStringLiteral("Tgl. Aktivitas"), day, QStringLiteral("tanggal_aktivitas")),
        GridColumn::field(QStringLiteral("Tgl. Input"), moment, QStringLiteral("tanggal_input")),
        GridColumn::field(QStringLiteral("Tgl. Verif"), moment, QStringLiteral("tanggal_statusx")),
        GridColumn::field(QStringLiteral("Tgl. Validasi"), moment, QStringLiteral("tanggal_validasix")),
        // "Ya" or "Tidak": the caption gives the width.
        GridColumn::field(QStringLiteral("Wajib Validasi?"), direct ? 0 : 60, QStringLiteral("st_wajib_validasi")),
        // The review figures that come with each row (see api::ReviewMark).
        GridColumn::field(QStringLiteral("Sisa Hari"),
                          g.fitted(90, direct ? QStringLiteral("lewat batas, otomatis 0000-00-00")
                                              : QStringLiteral("lewat batas")),
                          QStringLiteral("sisa_harix")),
        // The reasons' names; they give way with the free texts, and the
        // row's tooltip explains them.
        GridColumn::field(QStringLiteral("Catatan"), g.fitted(220, QStringLiteral("Hari > 480 menit, Deskripsi ganda")),
                          QStringLiteral("catatan")),
        GridColumn::field(QStringLiteral("Alasan Penolakan"), 0, QStringLiteral("alasan_tolak")),
    };
}

QColor tintOf(const api::ReviewMark& mark)
{
    return mark.due ? kTintDue : mark.noted ? kTintNoted : QColor();
}

} // namespace reviewgrid
