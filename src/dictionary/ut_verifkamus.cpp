/*
 * A search-and-pick dialog that adds one functional position to the positions a dictionary
 * verifier (nip_, nama_) checks. The first showing runs a search with the empty search text. Later
 * searches filter on whatever is typed. Picking a row asks for confirmation, then calls
 * api::addVerifierPosition with the row's code. The dialog is accepted only when that call
 * succeeds, and callers reload their lists only on Accepted.
 */
#include "ut_verifkamus.h"

#include "shell/pagecontext.h"
#include "shell/pageheader.h"
#include "api/dictionary.h"
#include "ui/stringgrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The NIP and name are kept for the whole dialog. The NIP scopes every search and the add, and the
// name appears in the header and in the confirmation question.
Tft_verifkamus::Tft_verifkamus(PageContext& ctx, const QString& nip, const QString& nama)
    : QDialog(ctx.dialogParent()), ctx_(ctx), nip_(nip), nama_(nama)
{
    setObjectName(QStringLiteral("ft_verifkamus"));
    setWindowTitle(QStringLiteral("Tambah Jabatan Verifikator"));
    setFixedSize(560, 480);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 8);
    ft_verifkamusJudul = new PageHeader(this, QStringLiteral("ft_verifkamusJudul"));
    ctx.styleHeader(ft_verifkamusJudul, QStringLiteral("Pilih Jabatan Fungsional a.n. ") + nama);
    v->addWidget(ft_verifkamusJudul);

    auto* g = new QGridLayout;
    g->setContentsMargins(10, 8, 10, 0);
    edCari = new QLineEdit(this);
    edCari->setObjectName(QStringLiteral("edCari"));
    btCari = new QPushButton(QStringLiteral("Cari Data"), this);
    btCari->setObjectName(QStringLiteral("btCari"));
    sg_jabatan = new StringGrid(this);
    sg_jabatan->setObjectName(QStringLiteral("sg_jabatan"));
    // Column 2 is the position name, the only column given elastic width. The code and level
    // columns are sized to fit sample texts.
    sg_jabatan->setElasticColumns({2}, 150);
    lbJumlah = new QLabel(QStringLiteral("Jumlah data : 0"), this);
    lbJumlah->setObjectName(QStringLiteral("lbJumlah"));
    btPilih = new QPushButton(QStringLiteral("Pilih Jabatan"), this);
    btPilih->setObjectName(QStringLiteral("btPilih"));
    btPilih->setMinimumWidth(110);
    // Enter in the search field searches; only a click picks.
    btCari->setDefault(true);
    btPilih->setAutoDefault(false);
    g->addWidget(new QLabel(QStringLiteral("Nama Jabatan"), this), 0, 0);
    g->addWidget(edCari, 0, 1);
    g->addWidget(btCari, 0, 2);
    g->addWidget(sg_jabatan, 1, 0, 1, 3);
    g->addWidget(lbJumlah, 2, 0, 1, 2);
    g->addWidget(btPilih, 2, 2);
    g->setRowStretch(1, 1);
    v->addLayout(g, 1);

    connect(btCari, &QPushButton::clicked, this, &Tft_verifkamus::btCariClick);
    connect(btPilih, &QPushButton::clicked, this, &Tft_verifkamus::btPilihClick);
    // A double-click picks the clicked row the same way the button does. The lambda drops
    // btPilihClick's bool result.
    connect(sg_jabatan, &QAbstractItemView::doubleClicked, this, [this] { btPilihClick(); });
}

void Tft_verifkamus::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // searched_ makes the automatic search happen on the first show only. Showing the dialog again
    // keeps the current results and search text.
    if (!searched_) {
        searched_ = true;
        btCariClick();
    }
}

void Tft_verifkamus::btCariClick()
{
    Envelope(ctx_).run([&](db::Query& q) {
        db::ResultSet rs = api::verifierPositionChoices(q, nip_, edCari->text());
        // The count is read before rs is moved into fillGrid, because the moved-from result set is
        // not used afterwards.
        lbJumlah->setText(QStringLiteral("Jumlah data : ") + QString::number(rs.recordCount()));
        // Column order matters: btPilihClick reads the code from column 1 and the position name
        // from column 2.
        fillGrid(*sg_jabatan, std::move(rs),
                 {GridColumn::recNo(QStringLiteral("No."), 40),
                  GridColumn::field(QStringLiteral("Kode"), sg_jabatan->fitted(60, QStringLiteral("JF0000")),
                                    QStringLiteral("kode")),
                  GridColumn::field(QStringLiteral("Nama Jabatan"), 300, QStringLiteral("jabatan")),
                  GridColumn::field(QStringLiteral("Jenjang"), sg_jabatan->fitted(90, QStringLiteral("Ahli Pertama")),
                                    QStringLiteral("jenjang"))});
    });
}

bool Tft_verifkamus::btPilihClick()
{
    // Stops with a message when the grid has no data row to pick.
    if (!requireDataRows(*sg_jabatan, ctx_.messages()))
        return false;
    const int r = sg_jabatan->currentRow();
    const QString kode = sg_jabatan->cell(r, 1);
    if (!ctx_.messages().confirm(QStringLiteral("Tambahkan jabatan ") + sg_jabatan->cell(r, 2) +
                                 QStringLiteral(" ke daftar jabatan yang diverifikasi ") + nama_ +
                                 QStringLiteral("?")))
        return false;
    Envelope add(ctx_);
    // The failure text is set before run, so a failed add reports a save failure. The dialog stays
    // open for another try.
    add.onFailure(QString::fromUtf8(stdmsg::GagalMenyimpan));
    // On a failed add, the method returns false without accepting. Callers then see the dialog as
    // not Accepted and do not reload.
    if (!add.run([&](db::Query& q) {
            api::addVerifierPosition(q, nip_, kode);
        }))
        return false;
    ctx_.messages().information(QStringLiteral("Data berhasil ditambahkan!"));
    // Accepting tells the caller (see VerifKamusPage) to reload, with this verifier selected.
    accept();
    return true;
}
