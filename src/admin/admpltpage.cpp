/*
 * Lists acting and side assignments, filtered by a name fragment, four assignment kinds and two
 * states, and opens the Tfe_plt dialog to add one or to change the selected one. The constructor
 * lays out the filters, the grid, a popup menu and two buttons, and wires the popup's actions and
 * the buttons to the same two slots. Loading turns the ticked boxes into "x,..." lists and sends
 * them with the name to api::actingAssignments. Each dialog's saved signal reloads the list, so
 * the grid follows every stored change.
 */
#include "admpltpage.h"

#include "adminlists.h"
#include "ue_plt.h"

#include "shell/pagecontext.h"
#include "api/admin.h"
#include "db/filterlist.h"
#include "ui/controls.h"
#include "ui/stringgrid.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace {

// Column 0 is the record id with width 0, so it takes no visible space but can still be read by
// Ubah1Click; recNo is column 1 and the remaining fields follow from column 2.
std::vector<GridColumn> listColumns(const StringGrid& g)
{
    // Computed once and shared by both date columns, so the start and end dates line up at one
    // width.
    const int date = g.fitted(100, QStringLiteral("0000-00-00"));
    return {
        GridColumn::field(QStringLiteral("id"), 0, QStringLiteral("id")),
        GridColumn::recNo(),
        GridColumn::field(QStringLiteral("NIP"), g.fitted(150, QStringLiteral("000000000000000000")),
                          QStringLiteral("nip")),
        GridColumn::field(QStringLiteral("Nama Lengkap"), 260, QStringLiteral("nama_lengkap")),
        GridColumn::field(QStringLiteral("Jabatan Definitif"), 270, QStringLiteral("nama_jabatan_definitif")),
        GridColumn::field(QStringLiteral("Jabatan Plt/Plh/Sampiran"), 270, QStringLiteral("nama_jabatan_plt")),
        GridColumn::field(QStringLiteral("Tgl. Mulai"), date, QStringLiteral("plt_start")),
        GridColumn::field(QStringLiteral("Tgl. Akhir"), date, QStringLiteral("plt_end")),
        GridColumn::field(QStringLiteral("Status"), g.fitted(250, QStringLiteral("Korwil - BELUM MULAI")),
                          QStringLiteral("jenis_text")),
    };
}

} // namespace

AdmPltPage::AdmPltPage(PageContext& ctx) : Page(ctx, QStringLiteral("xAdmPlt"), QStringLiteral("xAdmPltJudul"))
{
    auto* filter = new QGroupBox(QStringLiteral("[ Filter Data ]"), this);
    auto* fl = new QGridLayout(filter);
    xAdmPltNama = adminlists::nameEdit("xAdmPltNama", filter);
    fl->addWidget(new QLabel(QStringLiteral("Nama PNS"), filter), 0, 0);
    fl->addWidget(xAdmPltNama, 0, 1, 1, 2);
    fl->addWidget(adminlists::hint(QString::fromUtf8(adminlists::NameHint), filter), 1, 1, 1, 3);

    // The boxes sit in a 2x2 block: PLt and the school/health-centre box in row 2, Plh and Korwil
    // in row 3, which is not the order of their member numbers.
    xAdmPltJenis1 = filterBox("xAdmPltJenis1", "PLt", filter);
    xAdmPltJenis2 = filterBox("xAdmPltJenis2", "Plh", filter);
    xAdmPltJenis3 = filterBox("xAdmPltJenis3", "Kepala Sekolah dan Puskesmas", filter);
    xAdmPltJenis4 = filterBox("xAdmPltJenis4", "Korwil", filter);
    fl->addWidget(new QLabel(QStringLiteral("Jenis Tugas"), filter), 2, 0);
    fl->addWidget(xAdmPltJenis1, 2, 1);
    fl->addWidget(xAdmPltJenis3, 2, 2);
    fl->addWidget(xAdmPltJenis2, 3, 1);
    fl->addWidget(xAdmPltJenis4, 3, 2);
    // "Aktif" and "InAktif" go into statusList(); ticking both asks for both states.
    xAdmPltAktif1 = filterBox("xAdmPltAktif1", "Aktif", filter);
    xAdmPltAktif2 = filterBox("xAdmPltAktif2", "InAktif", filter);
    fl->addWidget(new QLabel(QStringLiteral("Status"), filter), 4, 0);
    fl->addWidget(xAdmPltAktif1, 4, 1);
    fl->addWidget(xAdmPltAktif2, 4, 2);

    xAdmPltTampilData = adminlists::button("xAdmPltTampilData", "Tampilkan Data", filter);
    xAdmPltJumlah = adminlists::countLabel("xAdmPltJumlah", filter);
    // The stretch above pushes the button and count to the bottom of a column that spans grid rows
    // 2 to 4 in column 4, beside both the kind and status rows.
    auto* run = new QVBoxLayout;
    run->addStretch(1);
    run->addWidget(xAdmPltTampilData);
    run->addWidget(xAdmPltJumlah);
    fl->addLayout(run, 2, 4, 3, 1);
    // Column 3 is otherwise empty; its minimum width keeps a gap between the check boxes and the
    // button column.
    fl->setColumnMinimumWidth(3, 24);
    fl->setColumnStretch(5, 1);
    body()->addWidget(filter);

    auto* data = new QGroupBox(QStringLiteral("[ User List ]"), this);
    auto* dl = new QVBoxLayout(data);
    sg_admPlt = new StringGrid(data);
    sg_admPlt->setObjectName(QStringLiteral("sg_admPlt"));
    sg_admPlt->setElasticColumns({3, 4, 5}, 120);
    dl->addWidget(sg_admPlt, 1);
    btAdmPltTambah = adminlists::button("btAdmPltTambah", "Tambah", data);
    btAdmPltUbah = adminlists::button("btAdmPltUbah", "Ubah", data);
    dl->addLayout(adminlists::buttonRow({btAdmPltTambah, btAdmPltUbah}));
    body()->addWidget(data, 1);

    poAdmPlt = new QMenu(this);
    poAdmPlt->setObjectName(QStringLiteral("poAdmPlt"));
    ambah2 = poAdmPlt->addAction(QStringLiteral("Tambah"));
    ambah2->setObjectName(QStringLiteral("ambah2"));
    Ubah1 = poAdmPlt->addAction(QStringLiteral("Ubah"));
    Ubah1->setObjectName(QStringLiteral("Ubah1"));
    // The export entry is added to the same popup after Tambah and Ubah.
    sg_admPlt->addExportEntry(poAdmPlt);
    sg_admPlt->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as this grid, customContextMenuRequested gives the point in viewport
    // coordinates, so it is mapped from the viewport, not from the grid, to place the popup under
    // the cursor.
    connect(sg_admPlt, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { poAdmPlt->popup(sg_admPlt->viewport()->mapToGlobal(pos)); });

    connect(xAdmPltTampilData, &QPushButton::clicked, this, &AdmPltPage::xAdmPltTampilDataClick);
    connect(ambah2, &QAction::triggered, this, &AdmPltPage::ambah2Click);
    connect(Ubah1, &QAction::triggered, this, &AdmPltPage::Ubah1Click);
    // The buttons call the same slots as the popup actions, so both paths behave the same.
    connect(btAdmPltTambah, &QPushButton::clicked, this, &AdmPltPage::ambah2Click);
    connect(btAdmPltUbah, &QPushButton::clicked, this, &AdmPltPage::Ubah1Click);
}

// The third box, labelled for school and health-centre heads, is sent as "tugas-sampiran".
QString AdmPltPage::kindList() const
{
    return filterList({{xAdmPltJenis1->isChecked(), "plt"},
                       {xAdmPltJenis2->isChecked(), "plh"},
                       {xAdmPltJenis3->isChecked(), "tugas-sampiran"},
                       {xAdmPltJenis4->isChecked(), "korwil"}});
}

QString AdmPltPage::statusList() const
{
    // "Aktif" is sent as "AKTIF" and "InAktif" as "-".
    return filterList({{xAdmPltAktif1->isChecked(), "AKTIF"}, {xAdmPltAktif2->isChecked(), "-"}});
}

// The page is shown before the load, so it stays visible with its previous rows if the query
// fails.
void AdmPltPage::open()
{
    ctx_.styleHeader(header(), QStringLiteral("Halaman Admin - Setting PLT / PLH / KS / KAPUS / Korwil"));
    ctx_.showPage(this);
    xAdmPltTampilDataClick();
}

void AdmPltPage::xAdmPltTampilDataClick()
{
    const QString kinds = kindList();
    const QString states = statusList();
    // The count label is set inside the callback, before the result set is moved into fillGrid, so
    // it changes only when the query returns rows to fill.
    Envelope(ctx_).run([&](db::Query& q) {
        db::ResultSet rs = api::actingAssignments(q, xAdmPltNama->text(), kinds, states);
        xAdmPltJumlah->setText(QStringLiteral("Jumlah data : ") + QString::number(rs.recordCount()));
        fillGrid(*sg_admPlt, std::move(rs), listColumns(*sg_admPlt));
    });
}

void AdmPltPage::ambah2Click()
{
    // The dialog lives on the stack, so the saved connection ends with it when this method
    // returns; tambah() sets it up for a new record before it is shown.
    Tfe_plt dialog(ctx_);
    dialog.tambah();
    connect(&dialog, &Tfe_plt::saved, this, &AdmPltPage::xAdmPltTampilDataClick);
    ctx_.dialogs().exec(dialog);
}

void AdmPltPage::Ubah1Click()
{
    // Returns at once when requireDataRows reports no rows to edit.
    if (!requireDataRows(*sg_admPlt, ctx_.messages()))
        return;
    const int row = sg_admPlt->currentRow();
    const StringGrid& g = *sg_admPlt;
    Tfe_plt dialog(ctx_);
    // The order of these cells is the order ubah() takes: id (0), NIP (2), name (3), acting
    // position (5), status (8), start date (6), end date (7); the status comes before the two
    // dates.
    dialog.ubah({g.cell(row, 0), g.cell(row, 2), g.cell(row, 3), g.cell(row, 5), g.cell(row, 8), g.cell(row, 6),
                 g.cell(row, 7)});
    connect(&dialog, &Tfe_plt::saved, this, &AdmPltPage::xAdmPltTampilDataClick);
    ctx_.dialogs().exec(dialog);
}
