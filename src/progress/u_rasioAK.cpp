/*
 * A modal dialog with two read-only grids: the activity-source ratio per position classification,
 * and the key to the classification codes. open() builds the dialog on the stack, sets the
 * header's caption and colours, fills each grid in its own envelope and runs the dialog only when
 * both reads succeeded. showEvent applies the context's header height and font size each time the
 * dialog appears. requireRows turns an empty result into a DbError, which the envelope reports
 * like any other failure.
 */
#include "u_rasioAK.h"

#include "shell/exporthost.h"
#include "shell/pageheader.h"
#include "shell/pagecontext.h"
#include "api/progress.h"
#include "db/dberror.h"
#include "ui/stringgrid.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A table the window lays out with a fixed caption row needs rows.
void requireRows(const db::ResultSet& rs)
{
    // Throwing inside an envelope's lambda makes run return false, so open() returns before a
    // dialog with an empty grid is ever shown.
    if (rs.recordCount() == 0)
        throw db::DbError(db::DbError::Kind::Result, "empty table");
}

} // namespace

// The header spans the full width with no side margins, while the grids and note sit in an inner
// layout with 8 px sides.
Tf_rasioAK::Tf_rasioAK(PageContext& ctx) : QDialog(ctx.dialogParent()), ctx_(ctx)
{
    setObjectName(QStringLiteral("f_rasioAK"));
    setWindowTitle(QStringLiteral("Rasio Sumber Aktivitas Kinerja"));
    setFixedSize(760, 620);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);
    f_rasioAKjudul = new PageHeader(this, QStringLiteral("f_rasioAKjudul"));
    v->addWidget(f_rasioAKjudul);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(8, 4, 8, 0);
    sg_rasioAK = new StringGrid(this);
    sg_rasioAK->setObjectName(QStringLiteral("sg_rasioAK"));
    // Both grids take stretch 3, so they split the spare height evenly.
    inner->addWidget(sg_rasioAK, 3);
    inner->addWidget(new QLabel(QStringLiteral("Keterangan"), this));
    sg_keteranganKJ = new StringGrid(this);
    sg_keteranganKJ->setObjectName(QStringLiteral("sg_keteranganKJ"));
    inner->addWidget(sg_keteranganKJ, 3);
    auto* catatan = new QLabel(QStringLiteral("Catatan : Klasifikasi jabatan merujuk pada Peraturan Bupati Kelordan "
                                              "tentang Pemberian Tambahan Penghasilan Pegawai Aparatur Sipil Negara "
                                              "di Lingkungan Pemerintah Kabupaten Kelordan."),
                               this);
    catatan->setWordWrap(true);
    inner->addWidget(catatan);
    BitBtn1 = new QPushButton(QStringLiteral("Tutup"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(BitBtn1);
    inner->addLayout(bottom);
    v->addLayout(inner, 1);
    // Tutup closes with accept; open() does not look at the exec result.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    new ContextExportHost(ctx, this);
}

// The header look is read at every show, so a change in the context shows the next time the dialog
// opens; the base handler runs after.
void Tf_rasioAK::showEvent(QShowEvent* event)
{
    f_rasioAKjudul->setHeaderHeight(ctx_.headerLook().height);
    f_rasioAKjudul->setFontSize(ctx_.headerLook().fontSize);
    QDialog::showEvent(event);
}

void Tf_rasioAK::open(PageContext& ctx)
{
    Tf_rasioAK dlg(ctx);
    dlg.f_rasioAKjudul->setCaption(QStringLiteral("Rasio Sumber Aktivitas Kinerja"));
    dlg.f_rasioAKjudul->setColors(ctx.headerLook().from, ctx.headerLook().to);

    // A failed ratio read skips the key read, and either failure returns after the envelope's own
    // handling, before exec.
    if (!Envelope(ctx).run([&](db::Query& q) {
            const db::ResultSet rs = api::sourceRatios(q);
            requireRows(rs);
            // 370 px for the classification and eight 40 px columns, "1" to "8", read from n1 to
            // n8: 690 px in all, inside the 744 px the 760 px dialog leaves between its 8 px
            // margins.
            std::vector<GridColumn> cols{
                GridColumn::field(QStringLiteral("Kode Klasifikasi Jabatan."), 370, QStringLiteral("klasifikasi"))};
            for (int i = 1; i <= 8; ++i)
                cols.push_back(GridColumn::field(QString::number(i), 40, QStringLiteral("n%1").arg(i)));
            fillGrid(*dlg.sg_rasioAK, rs, cols);
        }))
        return;
    if (!Envelope(ctx).run([&](db::Query& q) {
            const db::ResultSet rs = api::positionClassifications(q);
            requireRows(rs);
            // 40 + 660 = 700 px, also inside the 744 px.
            fillGrid(*dlg.sg_keteranganKJ, rs,
                     {GridColumn::field(QStringLiteral("Kode"), 40, QStringLiteral("id")),
                      GridColumn::field(QStringLiteral("Klasifikasi Jabatan."), 660,
                                        QStringLiteral("klasifikasi_jabatan"))});
        }))
        return;
    ctx.dialogs().exec(dlg);
}
