/*
 * Shows the dictionary verifiers page. The left grid lists verifiers matching the keyword; the
 * right grid lists the positions of the selected verifier. reload refills the left grid and
 * restores the selection by NIP, then fills the right grid once. The filling_ flag stops row
 * changes during that fill from loading positions repeatedly. Adding opens Tft_verifkamus:
 * "Tambah" on the left first asks Tfe_verifikator for a NIP and name, while "Tambah" on the right
 * uses the selected verifier. Removing a position reloads both lists, and removing a verifier's
 * last position removes that verifier from the list.
 */
#include "verifkamuspage.h"

#include "ue_verifikator.h"
#include "ut_verifkamus.h"
#include "uverifikator_info.h"

#include "shell/pagecontext.h"
#include "api/dictionary.h"
#include "ui/controls.h"
#include "ui/keyfilters.h"
#include "ui/stringgrid.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Gives every toolbar button the same minimum width of 85 pixels, so the short captions line up.
QPushButton* barButton(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setMinimumWidth(85);
    return b;
}

// The verifier grid has these columns: 0 record number, 1 NIP, 2 name, 3 position, 4 count.
// verifierNip and verifierName read columns 1 and 2, and reload matches NIPs in column 1, so all
// of these depend on this order.
std::vector<GridColumn> verifierColumns(const StringGrid& g)
{
    return {
        GridColumn::recNo(),
        GridColumn::field(QStringLiteral("NIP"), g.fitted(135, QStringLiteral("000000000000000000")),
                          QStringLiteral("nip")),
        GridColumn::field(QStringLiteral("Nama Verifikator"), 220, QStringLiteral("nama_lengkap")),
        GridColumn::field(QStringLiteral("Jabatan"), 220, QStringLiteral("nama_jabatan")),
        GridColumn::field(QStringLiteral("Jml. Jabatan"), g.fitted(75, QStringLiteral("Jml. Jabatan")),
                          QStringLiteral("jumlah")),
    };
}

// The position grid has these columns: 0 id, 1 record number, 2 code, 3 name, 4 level, 5 task
// count. The id and code have zero width. The kCol constants below index this order, so any
// reordering must update them as well.
std::vector<GridColumn> positionColumns(const StringGrid& g)
{
    return {
        GridColumn::field(QStringLiteral("id"), 0, QStringLiteral("id")),
        GridColumn::recNo(),
        // The code stays out of sight (the names say it); "Info" shows it.
        GridColumn::field(QStringLiteral("Kode"), 0, QStringLiteral("kode")),
        GridColumn::field(QStringLiteral("Nama Jabatan"), 280, QStringLiteral("nama_jabatan")),
        GridColumn::field(QStringLiteral("Jenjang"), g.fitted(85, QStringLiteral("Ahli Pertama")),
                          QStringLiteral("jenjang")),
        GridColumn::field(QStringLiteral("Rincian"), g.fitted(55, QStringLiteral("Rincian")),
                          QStringLiteral("jumlah_rincian")),
    };
}

// These must match positionColumns. Info and remove read the code from column 2, even though that
// column is hidden.
constexpr int kColKode = 2;
constexpr int kColJabatan = 3;
constexpr int kColJenjang = 4;
constexpr int kColRincian = 5;

} // namespace

VerifKamusPage::VerifKamusPage(PageContext& ctx)
    : Page(ctx, QStringLiteral("xVerifKamus"), QStringLiteral("xVerifKamusJudul"))
{
    body()->addWidget(textFilterBox(xVerifKamusKeyword, xVerifKamusTampilData, xVerifKamusJumlah, "Keyword",
                                    "xVerifKamusKeyword",
                                    "* Isikan dengan bagian text Nama/NIP verifikator atau nama jabatan fungsional "
                                    "yang diverifikasi ",
                                    "xVerifKamusTampilData", "xVerifKamusJumlah", this));

    auto* lists = new QHBoxLayout;
    auto* verifiers = new QGroupBox(QStringLiteral("[ Data Verifikator ]"), this);
    // 670 pixels where there is room; on a small screen both lists share it.
    verifiers->setMaximumWidth(670);
    auto* vl = new QVBoxLayout(verifiers);
    pVerifKamusAction = new QWidget(verifiers);
    pVerifKamusAction->setObjectName(QStringLiteral("pVerifKamusAction"));
    auto* vbar = new QHBoxLayout(pVerifKamusAction);
    vbar->setContentsMargins(0, 0, 0, 0);
    SpeedButton20 = barButton("SpeedButton20", "Info", pVerifKamusAction);
    SpeedButton18 = barButton("SpeedButton18", "Tambah", pVerifKamusAction);
    SpeedButton19 = barButton("SpeedButton19", "Hapus", pVerifKamusAction);
    // A verifier exists through the positions given to them: "Tambah" takes a
    // NIP and gives the first position; removing the last position removes
    // the verifier (on the right).
    SpeedButton19->hide();
    vbar->addWidget(SpeedButton20);
    vbar->addWidget(SpeedButton18);
    vbar->addWidget(SpeedButton19);
    vbar->addStretch(1);
    vl->addWidget(pVerifKamusAction);
    StringGrid4 = new StringGrid(verifiers);
    StringGrid4->setObjectName(QStringLiteral("StringGrid4"));
    // Columns 2 and 3, the verifier name and position, take the spare width.
    StringGrid4->setElasticColumns({2, 3}, 150);
    vl->addWidget(StringGrid4, 1);
    // The stretch factors 3 and 2 split the row between the lists three to two, with the verifier
    // list capped at 670 pixels.
    lists->addWidget(verifiers, 3);

    auto* positions = new QGroupBox(QStringLiteral("[ Data Jabatan ]"), this);
    auto* pl = new QVBoxLayout(positions);
    StringGrid5 = new StringGrid(positions);
    StringGrid5->setObjectName(QStringLiteral("StringGrid5"));
    // Only column 3, the position name, stretches in the right-hand grid.
    StringGrid5->setElasticColumns({3}, 140);
    pl->addWidget(StringGrid5, 1);
    auto* pbar = new QHBoxLayout;
    SpeedButton35 = barButton("SpeedButton35", "Info", positions);
    SpeedButton22 = barButton("SpeedButton22", "Tambah", positions);
    SpeedButton34 = barButton("SpeedButton34", "Hapus", positions);
    pbar->addWidget(SpeedButton35);
    pbar->addWidget(SpeedButton22);
    pbar->addWidget(SpeedButton34);
    pbar->addStretch(1);
    pl->addLayout(pbar);
    lists->addWidget(positions, 2);
    body()->addLayout(lists, 1);

    poKamusFPRincian = new QMenu(this);
    poKamusFPRincian->setObjectName(QStringLiteral("poKamusFPRincian"));
    InfoAktivitas1 = poKamusFPRincian->addAction(QStringLiteral("Info Aktivitas"));
    ambah1 = poKamusFPRincian->addAction(QStringLiteral("Tambah"));
    Hapus1 = poKamusFPRincian->addAction(QStringLiteral("Hapus"));
    // The grid adds its export entry to the same context menu as the info, add and remove actions.
    StringGrid5->addExportEntry(poKamusFPRincian);
    StringGrid5->setContextMenuPolicy(Qt::CustomContextMenu);
    // For an item view, customContextMenuRequested reports the position in viewport coordinates.
    // That is why the viewport, not the grid itself, maps it to the screen.
    connect(StringGrid5, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { poKamusFPRincian->popup(StringGrid5->viewport()->mapToGlobal(pos)); });

    // Pressing Enter in the keyword field does the same as the show button: it reloads and keeps
    // the current verifier when still listed.
    onEnter(xVerifKamusKeyword, [this] { xVerifKamusTampilDataClick(); });
    connect(xVerifKamusTampilData, &QPushButton::clicked, this, &VerifKamusPage::xVerifKamusTampilDataClick);
    // The positions follow the selected verifier, by mouse or keyboard; not
    // while the list itself is being filled.
    connect(StringGrid4->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!filling_)
            StringGrid4Click();
    });
    connect(SpeedButton20, &QPushButton::clicked, this, &VerifKamusPage::SpeedButton20Click);
    connect(SpeedButton18, &QPushButton::clicked, this, &VerifKamusPage::SpeedButton18Click);
    connect(SpeedButton35, &QPushButton::clicked, this, &VerifKamusPage::SpeedButton35Click);
    // A double-click on either list opens what its "Info" opens.
    connect(StringGrid4, &StringGrid::rowDoubleClicked, this, &VerifKamusPage::SpeedButton20Click);
    connect(StringGrid5, &StringGrid::rowDoubleClicked, this, &VerifKamusPage::SpeedButton35Click);
    // The right-hand buttons and their context-menu actions call the same slots, so both paths
    // behave the same way.
    connect(SpeedButton22, &QPushButton::clicked, this, &VerifKamusPage::SpeedButton22Click);
    connect(SpeedButton34, &QPushButton::clicked, this, &VerifKamusPage::SpeedButton34Click);
    connect(InfoAktivitas1, &QAction::triggered, this, &VerifKamusPage::SpeedButton35Click);
    connect(ambah1, &QAction::triggered, this, &VerifKamusPage::SpeedButton22Click);
    connect(Hapus1, &QAction::triggered, this, &VerifKamusPage::SpeedButton34Click);
}

QString VerifKamusPage::verifierNip() const
{
    // Row 0 is the caption row, so more than one row means at least one verifier is listed. With
    // none, an empty NIP is returned, and StringGrid4Click then queries positions for an empty
    // NIP.
    return StringGrid4->rowCount() > 1 ? StringGrid4->cell(StringGrid4->currentRow(), 1) : QString();
}

QString VerifKamusPage::verifierName() const
{
    return StringGrid4->rowCount() > 1 ? StringGrid4->cell(StringGrid4->currentRow(), 2) : QString();
}

// The header is styled and the page shown before loading, so a failed load still leaves the page
// visible.
void VerifKamusPage::open()
{
    ctx_.styleHeader(header(), QStringLiteral("Halaman Admin - Setting Verifikator Kamus Aktivitas"));
    ctx_.showPage(this);
    xVerifKamusTampilDataClick();
}

void VerifKamusPage::xVerifKamusTampilDataClick()
{
    // Passes the current NIP, so a new keyword search keeps the same verifier selected if the
    // results still include it.
    reload(verifierNip());
}

void VerifKamusPage::reload(const QString& keepNip)
{
    // fillGrid and setCurrentRow both move the current row, and each move would otherwise load
    // positions. With the flag set, positions load once, after the fill.
    filling_ = true;
    const bool listed = Envelope(ctx_).run([&](db::Query& q) {
        db::ResultSet rs = api::verifiers(q, xVerifKamusKeyword->text());
        xVerifKamusJumlah->setText(QStringLiteral("Jumlah data : ") + QString::number(rs.recordCount()));
        fillGrid(*StringGrid4, std::move(rs), verifierColumns(*StringGrid4));
        // The scan starts after the caption row and stops at the first matching NIP. An empty
        // keepNip skips the scan. A NIP that is no longer listed leaves whatever row fillGrid
        // selected.
        for (int r = 1; r < StringGrid4->rowCount() && !keepNip.isEmpty(); ++r)
            if (StringGrid4->cell(r, 1) == keepNip) {
                StringGrid4->setCurrentRow(r);
                break;
            }
    });
    // The flag is cleared whether or not the query succeeded, so later selection changes load
    // positions again.
    filling_ = false;
    // Positions are reloaded only when the verifier list loaded. After a failure, the right-hand
    // grid keeps its previous content.
    if (listed)
        StringGrid4Click();
}

void VerifKamusPage::StringGrid4Click()
{
    Envelope(ctx_).run([&](db::Query& q) {
        // The right-hand grid always shows the positions of whichever verifier row is current.
        fillGrid(*StringGrid5, api::verifierPositions(q, verifierNip()), positionColumns(*StringGrid5));
    });
}

void VerifKamusPage::SpeedButton20Click()
{
    // Requires at least one verifier row before fetching details.
    if (!requireDataRows(*StringGrid4, ctx_.messages()))
        return;
    std::optional<VerifikatorInfo> info;
    // A failed query returns here, leaving its report to Envelope. A successful query with no
    // verifier leaves info empty, which is handled next.
    if (!Envelope(ctx_).run([&](db::Query& q) { info = api::verifierInfo(q, verifierNip()); }))
        return;
    if (!info) {
        // Its last position went away since the list was shown.
        ctx_.messages().warning(QStringLiteral("Data verifikator tidak ditemukan!"));
        // Reloading drops the stale verifier from the list.
        xVerifKamusTampilDataClick();
        return;
    }
    Tfverifikator_info dialog(ctx_, *info);
    ctx_.dialogs().exec(dialog);
}

void VerifKamusPage::SpeedButton18Click()
{
    // Adding a verifier takes two dialogs. Cancelling either one changes nothing. On success, the
    // list reloads with the new NIP selected, so its first position shows on the right.
    Tfe_verifikator entry(ctx_);
    if (ctx_.dialogs().exec(entry) != QDialog::Accepted)
        return;
    Tft_verifkamus picker(ctx_, entry.nip(), entry.nama());
    if (ctx_.dialogs().exec(picker) == QDialog::Accepted)
        reload(entry.nip());
}

void VerifKamusPage::SpeedButton35Click()
{
    // Requires a position row. The text also shows the hidden code column, joined with "\r" line
    // breaks.
    if (!requireDataRows(*StringGrid5, ctx_.messages()))
        return;
    const int r = StringGrid5->currentRow();
    ctx_.messages().information(QStringLiteral("Jabatan : ") + StringGrid5->cell(r, kColJabatan) +
                                QStringLiteral("\rKode : ") + StringGrid5->cell(r, kColKode) +
                                QStringLiteral("\rJenjang : ") + StringGrid5->cell(r, kColJenjang) +
                                QStringLiteral("\rRincian tugas aktif : ") + StringGrid5->cell(r, kColRincian) +
                                QStringLiteral("\rVerifikator : ") + verifierName());
}

void VerifKamusPage::SpeedButton22Click()
{
    if (!requireDataRows(*StringGrid4, ctx_.messages()))
        return;
    // The NIP is captured before the picker runs, so reload reselects the same verifier even
    // though the grid is refilled.
    const QString nip = verifierNip();
    Tft_verifkamus picker(ctx_, nip, verifierName());
    if (ctx_.dialogs().exec(picker) == QDialog::Accepted)
        reload(nip);
}

void VerifKamusPage::SpeedButton34Click()
{
    if (!requireDataRows(*StringGrid5, ctx_.messages()))
        return;
    const int r = StringGrid5->currentRow();
    // NIP, name and code are all read before the confirmation and the removal, because reload
    // afterwards refills both grids.
    const QString nip = verifierNip();
    const QString nama = verifierName();
    const QString kode = StringGrid5->cell(r, kColKode);
    QString question = QStringLiteral("Hapus jabatan ") + StringGrid5->cell(r, kColJabatan) +
                       QStringLiteral(" dari daftar jabatan yang diverifikasi ") + nama + QStringLiteral("?");
    // Two rows means the caption row plus this one position. Removing it removes the verifier, so
    // the question adds that warning.
    if (StringGrid5->rowCount() == 2)
        question += QStringLiteral("\r\rIni jabatan terakhirnya: ") + nama +
                    QStringLiteral(" tidak lagi tercatat sebagai verifikator kamus.");
    if (!ctx_.messages().confirm(question))
        return;
    Envelope remove(ctx_);
    // Failure is reported with its own message, and the lists are left unchanged.
    remove.onFailure(QStringLiteral("Gagal menghapus data!"));
    if (!remove.run([&](db::Query& q) {
            api::removeVerifierPosition(q, nip, kode);
        }))
        return;
    ctx_.messages().information(QString::fromUtf8(stdmsg::BerhasilDihapus));
    // If the verifier disappeared with its last position, no row matches, and the selection falls
    // to whatever fillGrid chose.
    reload(nip);
}
