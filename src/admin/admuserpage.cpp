/*
 * Lists system accounts filtered by a name fragment and by access level, adds a level to an
 * account through the Tfe_user dialog, and takes a selected account's level back to "Basic User".
 * The constructor builds five level boxes, a grid and two buttons. Each load sends the name and
 * levelList() to api::accounts and fills the grid and the count. The removal path checks the
 * selected row, asks for confirmation, writes kBasicUser through api::setAccountLevel and reloads.
 */
#include "admuserpage.h"

#include "adminlists.h"
#include "ue_user.h"

#include "shell/pagecontext.h"
#include "shell/pageheader.h"
#include "api/admin.h"
#include "db/filterlist.h"
#include "ui/controls.h"
#include "ui/stringgrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// One string serves both to recognise a row that is already at the base level and as the level
// written on removal; it matches the "Basic User" filter name in levelList().
const QString kBasicUser = QStringLiteral("Basic User");

// recNo takes column 0, so NIP, name and level are columns 1, 2 and 3, the cells
// SpeedButton41Click reads.
std::vector<GridColumn> listColumns(const StringGrid& g)
{
    return {
        GridColumn::recNo(),
        GridColumn::field(QStringLiteral("NIP"), g.fitted(120, QStringLiteral("000000000000000000")),
                          QStringLiteral("nip")),
        GridColumn::field(QStringLiteral("Nama Lengkap"), 420, QStringLiteral("nama_lengkap")),
        GridColumn::field(QStringLiteral("Level"), g.fitted(130, QStringLiteral("Admin Sektira")),
                          QStringLiteral("access_level")),
        GridColumn::field(QStringLiteral("Tanggal Register"), g.fitted(150, QStringLiteral("0000-00-00 00:00:00")),
                          QStringLiteral("register_date")),
    };
}

} // namespace

AdmUserPage::AdmUserPage(PageContext& ctx) : Page(ctx, QStringLiteral("xAdmUser"), QStringLiteral("xAdmUserJudul"))
{
    auto* filter = new QGroupBox(QStringLiteral("[ Filter Data ]"), this);
    auto* fl = new QGridLayout(filter);
    xAdmUserCariNama = adminlists::nameEdit("xAdmUserCariNama", filter);
    fl->addWidget(new QLabel(QStringLiteral("Nama PNS"), filter), 0, 0);
    fl->addWidget(xAdmUserCariNama, 0, 1, 1, 3);
    fl->addWidget(adminlists::hint(QString::fromUtf8(adminlists::NameHint), filter), 1, 1, 1, 5);

    xAdmUserLv1 = filterBox("xAdmUserLv1", "Admin System", filter);
    xAdmUserLv2 = filterBox("xAdmUserLv2", "Admin Sektira", filter);
    xAdmUserLv3 = filterBox("xAdmUserLv3", "Admin SKPD", filter);
    xAdmUserLv4 = filterBox("xAdmUserLv4", "Basic User", filter);
    // Unticked right after creation, so the first list leaves out Basic User accounts until this
    // box is ticked.
    xAdmUserLv4->setChecked(false);
    xAdmUserLv5 = filterBox("xAdmUserLv5", "Supervisor", filter);
    fl->addWidget(new QLabel(QStringLiteral("Level Akses"), filter), 2, 0);
    int col = 1;
    // The five boxes fill columns 1 to 5 of row 2; the hint and the show row span those columns,
    // and column 6 takes the spare width.
    for (QCheckBox* c : {xAdmUserLv1, xAdmUserLv2, xAdmUserLv3, xAdmUserLv4, xAdmUserLv5})
        fl->addWidget(c, 2, col++);

    xAdmUserTampilData = adminlists::button("xAdmUserTampilData", "Tampilkan Data", filter);
    xAdmUserJumlah = adminlists::countLabel("xAdmUserJumlah", filter);
    fl->addLayout(adminlists::showRow(xAdmUserTampilData, xAdmUserJumlah), 3, 1, 1, 5);
    fl->setColumnStretch(6, 1);
    body()->addWidget(filter);

    auto* data = new QGroupBox(QStringLiteral("[ User List ]"), this);
    auto* dl = new QVBoxLayout(data);
    sg_admUser = new StringGrid(data);
    sg_admUser->setObjectName(QStringLiteral("sg_admUser"));
    sg_admUser->setElasticColumns({2});
    dl->addWidget(sg_admUser, 1);
    SpeedButton40 = adminlists::button("SpeedButton40", "Tambah", data);
    SpeedButton41 = adminlists::button("SpeedButton41", "Hapus", data);
    dl->addLayout(adminlists::buttonRow({SpeedButton40, SpeedButton41}));
    body()->addWidget(data, 1);

    connect(xAdmUserTampilData, &QPushButton::clicked, this, &AdmUserPage::xAdmUserTampilDataClick);
    connect(SpeedButton40, &QPushButton::clicked, this, &AdmUserPage::SpeedButton40Click);
    connect(SpeedButton41, &QPushButton::clicked, this, &AdmUserPage::SpeedButton41Click);
}

QString AdmUserPage::levelList() const
{
    // The names sent are the same texts as the box labels.
    return filterList({{xAdmUserLv1->isChecked(), "Admin System"},
                       {xAdmUserLv2->isChecked(), "Admin Sektira"},
                       {xAdmUserLv3->isChecked(), "Admin SKPD"},
                       {xAdmUserLv4->isChecked(), "Basic User"},
                       {xAdmUserLv5->isChecked(), "Supervisor"}});
}

void AdmUserPage::open()
{
    if (!probeConnection(ctx_))
        return;
    ctx_.styleHeader(header(), QStringLiteral("Halaman Admin - Setting User Aplikasi"));
    ctx_.showPage(this);
    xAdmUserTampilDataClick();
}

// levels is built before run(), and the count is set before the result set is moved into fillGrid.
void AdmUserPage::xAdmUserTampilDataClick()
{
    const QString levels = levelList();
    Envelope(ctx_).run([&](db::Query& q) {
        db::ResultSet rs = api::accounts(q, xAdmUserCariNama->text(), levels);
        xAdmUserJumlah->setText(QStringLiteral("Jumlah Data : ") + QString::number(rs.recordCount()));
        fillGrid(*sg_admUser, std::move(rs), listColumns(*sg_admUser));
    });
}

void AdmUserPage::SpeedButton40Click()
{
    // The dialog starts with an empty NIP, level index 1 and the caption "Tambah User"; a save
    // reloads this list through the saved signal.
    Tfe_user dialog(ctx_);
    dialog.edNIP->clear();
    dialog.setLevelIndex(1);
    dialog.fe_userJudul->setCaption(QStringLiteral("Tambah User"));
    connect(&dialog, &Tfe_user::saved, this, &AdmUserPage::xAdmUserTampilDataClick);
    ctx_.dialogs().exec(dialog);
}

void AdmUserPage::SpeedButton41Click()
{
    // Returns at once when requireDataRows reports no rows to act on.
    if (!requireDataRows(*sg_admUser, ctx_.messages()))
        return;
    const int row = sg_admUser->currentRow();
    const QString nip = sg_admUser->cell(row, 1);
    const QString nama = sg_admUser->cell(row, 2);
    const QString level = sg_admUser->cell(row, 3);
    // The checks run in a fixed order, each returning before any server call: first the user's own
    // account, then a row already at "Basic User", then the confirmation. For example, a selected
    // row whose NIP equals the session's NIP only gets the warning.
    if (nip == ctx_.session().nip()) {
        ctx_.messages().warning(QStringLiteral("Hak akses akun sendiri tidak bisa dihapus!"));
        return;
    }
    if (level == kBasicUser) {
        ctx_.messages().information(nama + QStringLiteral(" sudah ber-hak akses Basic User."));
        return;
    }
    if (!ctx_.messages().confirm(QStringLiteral("Hapus hak akses ") + level + QStringLiteral(" a.n. ") + nama +
                                 QStringLiteral(" (NIP ") + nip + QStringLiteral(")?\r\r") +
                                 QStringLiteral("Akun tetap ada dan kembali menjadi Basic User.")))
        return;
    Envelope change(ctx_);
    // The failure text is set before run(), so a failed update shows GagalMenyimpan and returns
    // without the success message or a reload.
    change.onFailure(QString::fromUtf8(stdmsg::GagalMenyimpan));
    if (!change.run([&](db::Query& q) {
            api::setAccountLevel(q, nip, kBasicUser);
        }))
        return;
    ctx_.messages().information(QString::fromUtf8(stdmsg::BerhasilDisimpan));
    // Reloading shows the row's new level, or drops the row when the Basic User box is unticked.
    xAdmUserTampilDataClick();
}
