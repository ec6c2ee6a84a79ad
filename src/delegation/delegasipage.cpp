/*
 * Shows the delegation page: a filter by part of a NIP or name, two notes fetched from the server,
 * a grid of delegations, and buttons to add or update one. open() fetches both notes and shows the
 * page only when both arrived, then fills the grid. An "Admin System" user lists every delegation;
 * any other level lists those of the session's kode_induk. Adding and updating are allowed only
 * for "Admin System" and "Admin SKPD". Updating also needs a selected row whose status is not
 * "TIDAK AKTIF", and passes that row's NIP and name to the update dialog.
 */
#include "delegasipage.h"

#include "ut_delegasi.h"
#include "uu_delegasi.h"

#include "shell/pagecontext.h"
#include "api/delegation.h"
#include "ui/keyfilters.h"
#include "ui/stringgrid.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Compared exactly, case included, with the session's levelUser.
const QString kAdminSystem = QStringLiteral("Admin System");
const QString kAdminSkpd = QStringLiteral("Admin SKPD");

// The design widths, widened where the grid's font would cut a NIP, a date
// or a state.
std::vector<GridColumn> listColumns(const StringGrid& g)
{
    const QString nip = QStringLiteral("000000000000000000");
    const QString date = QStringLiteral("0000-00-00");
    // The column order fixes the indexes used elsewhere: 0 is the id at width 0, 1 the record
    // number, 2 the NIP, 3 the name, 9 the status; setElasticColumns and SpeedButton8Click depend
    // on them, so inserting a column shifts them.
    return {
        GridColumn::field(QStringLiteral("id"), 0, QStringLiteral("id")),
        GridColumn::recNo(),
        GridColumn::field(QStringLiteral("NIP"), g.fitted(135, nip), QStringLiteral("nip")),
        GridColumn::field(QStringLiteral("Nama Lengkap"), 220, QStringLiteral("nama_lengkap")),
        GridColumn::field(QStringLiteral("Jabatan Definitif"), 200, QStringLiteral("nama_jabatan")),
        GridColumn::field(QStringLiteral("Unit Definitif"), 200, QStringLiteral("nama_unit_definitif")),
        GridColumn::field(QStringLiteral("Unit Delegasi"), 200, QStringLiteral("nama_unit_delegasi")),
        GridColumn::field(QStringLiteral("Tgl. Mulai"), g.fitted(75, date), QStringLiteral("date_start")),
        GridColumn::field(QStringLiteral("Tgl. Akhir"), g.fitted(75, date), QStringLiteral("date_end")),
        GridColumn::field(QStringLiteral("Status Aktif"), g.fitted(100, QStringLiteral("TIDAK AKTIF")),
                          QStringLiteral("status_aktif")),
        GridColumn::field(QStringLiteral("Created By"), g.fitted(135, nip), QStringLiteral("created_by")),
    };
}

QPushButton* button(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    // All three buttons on the page share this minimum size of 110x28.
    b->setMinimumSize(110, 28);
    return b;
}

QLabel* note(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    // Word wrap lets a long note from the server wrap within the four columns it spans.
    l->setWordWrap(true);
    return l;
}

} // namespace

bool DelegasiPage::mayChange(const QString& level)
{
    return level == kAdminSystem || level == kAdminSkpd;
}

DelegasiPage::DelegasiPage(PageContext& ctx) : Page(ctx, QStringLiteral("xDelegasi"), QStringLiteral("xDelegasiJudul"))
{
    auto* filter = new QGroupBox(QStringLiteral("[ Filter Data ]"), this);
    auto* fl = new QGridLayout(filter);
    fl->addWidget(new QLabel(QStringLiteral("Nama PNS"), filter), 0, 0);
    xDelegasiNama = new QLineEdit(filter);
    xDelegasiNama->setObjectName(QStringLiteral("xDelegasiNama"));
    xDelegasiNama->setMinimumWidth(260);
    ignoreEnter(xDelegasiNama);
    fl->addWidget(xDelegasiNama, 0, 1);
    xDelegasiTampilData = button("xDelegasiTampilData", "Tampilkan Data", filter);
    fl->addWidget(xDelegasiTampilData, 0, 2);
    xDelegasiJumlah = new QLabel(QStringLiteral("Jumlah data : 0"), filter);
    xDelegasiJumlah->setObjectName(QStringLiteral("xDelegasiJumlah"));
    fl->addWidget(xDelegasiJumlah, 0, 3);
    auto* hint = new QLabel(QStringLiteral("* isikan dengan sebagian teks dari NIP/Nama PNS yang akan dicari "), filter);
    hint->setStyleSheet(QStringLiteral("color: #808080;"));
    fl->addWidget(hint, 1, 1, 1, 3);
    auto* line = new QFrame(filter);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // The line spans all five columns; column 4 stretches to take extra width, so the filter
    // controls keep their sizes.
    fl->addWidget(line, 2, 0, 1, 5);
    fl->addWidget(new QLabel(QStringLiteral("Catatan :"), filter), 3, 0, Qt::AlignTop);
    xDelegasiCatatan1 = note("xDelegasiCatatan1", filter);
    xDelegasiCatatan2 = note("xDelegasiCatatan2", filter);
    fl->addWidget(xDelegasiCatatan1, 3, 1, 1, 4);
    fl->addWidget(xDelegasiCatatan2, 4, 1, 1, 4);
    fl->setColumnStretch(4, 1);
    body()->addWidget(filter);

    auto* data = new QGroupBox(QStringLiteral("[ Delegasi List ]"), this);
    auto* dl = new QVBoxLayout(data);
    sg_delegasi = new StringGrid(data);
    sg_delegasi->setObjectName(QStringLiteral("sg_delegasi"));
    // The name stays whole; position and units give way first.
    sg_delegasi->setElasticColumns({3, 4, 5, 6}, 110);
    dl->addWidget(sg_delegasi, 1);
    auto* bar = new QHBoxLayout;
    SpeedButton7 = button("SpeedButton7", "Tambah", data);
    SpeedButton8 = button("SpeedButton8", "Update", data);
    bar->addWidget(SpeedButton7);
    bar->addWidget(SpeedButton8);
    bar->addStretch(1);
    dl->addLayout(bar);
    body()->addWidget(data, 1);

    connect(xDelegasiTampilData, &QPushButton::clicked, this, &DelegasiPage::xDelegasiTampilDataClick);
    connect(SpeedButton7, &QPushButton::clicked, this, &DelegasiPage::SpeedButton7Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &DelegasiPage::SpeedButton8Click);
}

bool DelegasiPage::loadNote(const QString& id, QLabel* label)
{
    // The label changes only when noteText returns; the bool is Envelope's result.
    return Envelope(ctx_).run([&](db::Query& q) { label->setText(api::noteText(q, id)); });
}

void DelegasiPage::open()
{
    // Short-circuit: note 2 is not fetched when note 1 fails, and a failure of either leaves the
    // page unstyled and not shown.
    if (!loadNote(QStringLiteral("1"), xDelegasiCatatan1) || !loadNote(QStringLiteral("2"), xDelegasiCatatan2))
        return;
    ctx_.styleHeader(header(), QStringLiteral("Halaman Administrasi Delegasi"));
    ctx_.showPage(this);
    // The list is reloaded on each open, with whatever filter text is left in the name field.
    xDelegasiTampilDataClick();
}

void DelegasiPage::xDelegasiTampilDataClick()
{
    const Session& s = ctx_.session();
    int rows = 0;
    // Every other level is read with its own agency; the server decides
    // whether that level may read at all.
    const bool ok = Envelope(ctx_).run([&](db::Query& q) {
        db::ResultSet rs = s.levelUser == kAdminSystem
                               ? api::allDelegations(q, xDelegasiNama->text())
                               : api::agencyDelegations(q, s.kode_induk, xDelegasiNama->text());
        // Counted before rs is moved into fillGrid.
        rows = rs.recordCount();
        fillGrid(*sg_delegasi, std::move(rs), listColumns(*sg_delegasi));
    });
    // The count label changes only on success, so a failed fetch leaves the earlier count shown.
    if (ok)
        xDelegasiJumlah->setText(QStringLiteral("Jumlah data : ") + QString::number(rows));
}

bool DelegasiPage::requireChangeRight()
{
    if (mayChange(ctx_.session().levelUser))
        return true;
    ctx_.messages().information(
        QStringLiteral("Data delegasi hanya bisa ditambah atau diubah oleh Admin SKPD dan Admin System."));
    return false;
}

void DelegasiPage::SpeedButton7Click()
{
    if (!requireChangeRight())
        return;
    Tft_delegasi wizard(ctx_);
    ctx_.dialogs().exec(wizard);
}

void DelegasiPage::SpeedButton8Click()
{
    // The check for rows comes first, so an empty grid gives its own message before any message
    // about the right to change.
    if (!requireDataRows(*sg_delegasi, ctx_.messages()) || !requireChangeRight())
        return;
    const int row = sg_delegasi->currentRow();
    // Column 9 is "Status Aktif".
    if (sg_delegasi->cell(row, 9) == QLatin1String("TIDAK AKTIF")) {
        ctx_.messages().information(QStringLiteral(
            "Delegasi yang sudah tidak aktif tidak bisa diupdate kembali, silahkan buat delegasi baru!"));
        return;
    }
    // Columns 2 and 3 are the selected row's NIP and name.
    Tfu_delegasi dialog(ctx_, sg_delegasi->cell(row, 2), sg_delegasi->cell(row, 3));
    ctx_.dialogs().exec(dialog);
}
