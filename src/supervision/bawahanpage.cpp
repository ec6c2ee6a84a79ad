/*
 * Lists the logged-in user's subordinates, filtered by name, position kind and subordinate status,
 * and lets the user act on the selected row. open() sets the acting-status filter from the profile
 * and then loads the list. The load fills the grid from the server and, as a second optional step
 * in the same envelope, adds each subordinate's unverified-work figures by matching NIPs. The bar
 * buttons and the popup menu share handlers; each reads the current row through selected() and
 * either emits a request signal or opens the monthly report.
 */
#include "bawahanpage.h"

#include "api/review.h"
#include "api/supervision.h"
#include "db/filterlist.h"
#include "report/monthlyreport.h"
#include "shell/pagecontext.h"
#include "shell/pageheader.h"
#include "ui/controls.h"
#include "ui/stringgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The jenis_bawahan text that marks a direct subordinate; kindOf and the report check compare
// against it exactly, so it must match the server's text.
const QString kLangsung = QStringLiteral("Bawahan Langsung");

QPushButton* barButton(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setFlat(true);
    b->setMinimumSize(130, 30);
    return b;
}

// The design widths, widened where the grid's font would cut a NIP or a
// caption.
std::vector<GridColumn> listColumns(const StringGrid& g)
{
    // Column order fixes the kCol indices below: the record number is column 0, so NIP is 1, Nama
    // 2, Jenis Bawahan 8, and the two figure columns 9 and 10.
    return {
        GridColumn::recNo(),
        GridColumn::field(QStringLiteral("NIP"), g.fitted(135, QStringLiteral("000000000000000000")),
                          QStringLiteral("nip")),
        GridColumn::field(QStringLiteral("Nama"), 240, QStringLiteral("nama_lengkap")),
        GridColumn::field(QStringLiteral("Jenis Jabatan"), g.fitted(80, QStringLiteral("Jenis Jabatan")),
                          QStringLiteral("jenis_jabatan_id")),
        GridColumn::field(QStringLiteral("Nama Jabatan"), 350, QStringLiteral("nama_jabatan")),
        GridColumn::field(QStringLiteral("Kelas"), g.fitted(50, QStringLiteral("Kelas")), QStringLiteral("kelas_jabatan")),
        // the recognised progress of the month (the column once showed "0")
        GridColumn::field(QStringLiteral("Akt. Diakui"), g.fitted(80, QStringLiteral("100.00 %")),
                          QStringLiteral("akt_diakui")),
        GridColumn::field(QStringLiteral("Status Bawahan"), g.fitted(110, QStringLiteral("Status Bawahan")),
                          QStringLiteral("status_bawahan")),
        GridColumn::field(QStringLiteral("Jenis Bawahan"), g.fitted(120, QStringLiteral("Bawahan Dua Tingkat")),
                          QStringLiteral("jenis_bawahan")),
        // Filled by the unverified work of each subordinate after the list.
        GridColumn::text(QStringLiteral("Blm. Verif."), g.fitted(60, QStringLiteral("Blm. Verif.")), QString()),
        GridColumn::text(QStringLiteral("Tertua (hari)"), g.fitted(60, QStringLiteral("Tertua (hari)")), QString()),
    };
}

// Adding or moving a column in listColumns shifts these indices, and the backlog fill and
// selected() would then read or write the wrong cells.
constexpr int kColNip = 1;
constexpr int kColNama = 2;
constexpr int kColJenisBawahan = 8;
constexpr int kColBelumVerifikasi = 9;
constexpr int kColTertua = 10;

} // namespace

BawahanPage::BawahanPage(PageContext& ctx) : Page(ctx, QStringLiteral("xBawahan"), QStringLiteral("xBawahanJudul"))
{
    auto* filter = new QGroupBox(QStringLiteral("[ Filter Data ]"), this);
    auto* fl = new QGridLayout(filter);
    edBawahanFilterNama = new QLineEdit(filter);
    edBawahanFilterNama->setObjectName(QStringLiteral("edBawahanFilterNama"));
    edBawahanFilterNama->setMinimumWidth(260);
    fl->addWidget(new QLabel(QStringLiteral("Nama"), filter), 0, 0);
    fl->addWidget(edBawahanFilterNama, 0, 1, 1, 3);

    cbBawahanJJabS = filterBox("cbBawahanJJabS", "Struktural", filter);
    cbBawahanJJabF = filterBox("cbBawahanJJabF", "Fungsional", filter);
    cbBawahanJJabP = filterBox("cbBawahanJJabP", "Pelaksana", filter);
    fl->addWidget(new QLabel(QStringLiteral("Jenis Jabatan"), filter), 1, 0);
    fl->addWidget(cbBawahanJJabS, 1, 1);
    fl->addWidget(cbBawahanJJabF, 1, 2);
    fl->addWidget(cbBawahanJJabP, 1, 3);

    cbBawahanJBL = filterBox("cbBawahanJBL", "Bawahan Langsung", filter);
    cbBawahanJBP = filterBox("cbBawahanJBP", "Bawahan Plt/Plh/Tugas Sampiran (Ka Puskesmas/Ka Sekolah)", filter);
    fl->addWidget(new QLabel(QStringLiteral("Status Bawahan"), filter), 2, 0);
    fl->addWidget(cbBawahanJBL, 2, 1);
    fl->addWidget(cbBawahanJBP, 2, 2, 1, 2);

    btBawahanTampilData = new QPushButton(QStringLiteral("Tampilkan Data"), filter);
    btBawahanTampilData->setObjectName(QStringLiteral("btBawahanTampilData"));
    lbBawahanJumlah = new QLabel(QStringLiteral("Jumlah bawahan : 0"), filter);
    lbBawahanJumlah->setObjectName(QStringLiteral("lbBawahanJumlah"));
    auto* run = new QHBoxLayout;
    run->addWidget(btBawahanTampilData);
    run->addSpacing(12);
    run->addWidget(lbBawahanJumlah);
    run->addStretch(1);
    fl->addLayout(run, 3, 1, 1, 3);
    fl->setColumnStretch(4, 1);
    body()->addWidget(filter);

    auto* data = new QGroupBox(QStringLiteral("[ Data Bawahan ]"), this);
    auto* dl = new QVBoxLayout(data);
    auto* bar = new QHBoxLayout;
    btbTugasTambahan = barButton("btbTugasTambahan", "Tugas Tambahan", data);
    btbAktivitasHarian = barButton("btbAktivitasHarian", "Aktivitas Harian", data);
    btbKualitasMutu = barButton("btbKualitasMutu", "Kualitas Mutu", data);
    bar->setSpacing(0);
    bar->addWidget(btbTugasTambahan);
    bar->addSpacing(7);
    bar->addWidget(btbAktivitasHarian);
    bar->addWidget(btbKualitasMutu);
    bar->addStretch(1);
    dl->addLayout(bar);
    sg_bawahan = new StringGrid(data);
    sg_bawahan->setObjectName(QStringLiteral("sg_bawahan"));
    // Columns 2 and 4 are Nama and Nama Jabatan in listColumns.
    sg_bawahan->setElasticColumns({2, 4}, 130);
    dl->addWidget(sg_bawahan, 1);
    body()->addWidget(data, 1);

    // The menu entries call the same handlers as the bar buttons, and the grid appends its export
    // entry after them.
    poBawahan = new QMenu(this);
    poBawahan->setObjectName(QStringLiteral("poBawahan"));
    ugasTambahan1 = poBawahan->addAction(QStringLiteral("Tugas Tambahan"));
    MenuItem2 = poBawahan->addSeparator();
    MenuItem4 = poBawahan->addAction(QStringLiteral("Aktivitas Harian"));
    MenuItem6 = poBawahan->addAction(QStringLiteral("Kualitas Mutu"));
    MenuItem7 = poBawahan->addSeparator();
    CetakLaporan2 = poBawahan->addAction(QStringLiteral("Cetak Laporan Bulanan"));
    sg_bawahan->addExportEntry(poBawahan);
    sg_bawahan->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sg_bawahan, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { poBawahan->popup(sg_bawahan->viewport()->mapToGlobal(pos)); });

    connect(btBawahanTampilData, &QPushButton::clicked, this, &BawahanPage::btBawahanTampilDataClick);
    connect(btbTugasTambahan, &QPushButton::clicked, this, &BawahanPage::btbTugasTambahanClick);
    connect(btbAktivitasHarian, &QPushButton::clicked, this, &BawahanPage::btbAktivitasHarianClick);
    connect(btbKualitasMutu, &QPushButton::clicked, this, &BawahanPage::btbKualitasMutuClick);
    connect(ugasTambahan1, &QAction::triggered, this, &BawahanPage::btbTugasTambahanClick);
    connect(MenuItem4, &QAction::triggered, this, &BawahanPage::btbAktivitasHarianClick);
    connect(MenuItem6, &QAction::triggered, this, &BawahanPage::btbKualitasMutuClick);
    connect(CetakLaporan2, &QAction::triggered, this, &BawahanPage::CetakLaporan2Click);
}

// Only checked boxes contribute their term; the joining into one text is filterList's.
QString BawahanPage::positionKindList() const
{
    return filterList({{cbBawahanJJabS->isChecked(), "struktural"},
                       {cbBawahanJJabF->isChecked(), "fungsional"},
                       {cbBawahanJJabP->isChecked(), "pelaksana"}});
}

QString BawahanPage::statusList() const
{
    return filterList({{cbBawahanJBL->isChecked(), "Definitif"}, {cbBawahanJBP->isChecked(), "Plt,Tugas Sampiran"}});
}

void BawahanPage::open()
{
    ctx_.styleHeader(header(), QStringLiteral("Data Bawahan"));
    ctx_.showPage(this);
    // Acting and side-assignment subordinates exist only for a superior who
    // holds such a post (classification "6" counts as one).
    const Session& s = ctx_.session();
    // The acting box is both checked and enabled from the same test, so a superior without such a
    // post cannot request those subordinates. For example, row 9 "Tidak" and row 11 "Ya" give a
    // checked, enabled box.
    const bool acting = s.profileValue(9) == QLatin1String("Ya") || s.profileValue(11) == QLatin1String("Ya") ||
                        s.profileValue(16) == QLatin1String("6");
    cbBawahanJBP->setChecked(acting);
    cbBawahanJBP->setEnabled(acting);
    // Each opening reloads the list with the filters as they now stand.
    btBawahanTampilDataClick();
}

void BawahanPage::btBawahanTampilDataClick()
{
    // rows stays 0 if the query fails before recordCount is read.
    int rows = 0;
    const bool ok = Envelope(ctx_).run([&](db::Query& q) {
        db::ResultSet rs = api::subordinates(q, ctx_.session().nip(), edBawahanFilterNama->text(), positionKindList(),
                                             statusList());
        // The count is taken before rs is moved into fillGrid.
        rows = rs.recordCount();
        fillGrid(*sg_bawahan, std::move(rs), listColumns(*sg_bawahan));
        // With an empty list the backlog query is skipped and the two figure columns stay empty.
        if (rows == 0)
            return;
        // The list stands without its figures: a failure here only leaves
        // the two last columns empty.
        optionalPart("unverified work of the subordinates", [&] {
            const std::vector<api::Backlog> backlog = api::subordinateBacklog(q, ctx_.session().nip());
            // Maps each data row's NIP to its grid row, starting below the fixed header rows; if a
            // NIP appears twice, the later row wins.
            QHash<QString, int> rowOfNip;
            for (int r = sg_bawahan->fixedRows(); r < sg_bawahan->rowCount(); ++r)
                rowOfNip.insert(sg_bawahan->cell(r, kColNip), r);
            StringGrid::Batch batch(*sg_bawahan);
            for (const api::Backlog& b : backlog) {
                const auto row = rowOfNip.constFind(b.nip);
                // Backlog entries for NIPs that the filters left out are skipped; subordinates
                // without an entry keep empty figure cells.
                if (row == rowOfNip.constEnd())
                    continue;
                sg_bawahan->setCell(*row, kColBelumVerifikasi, b.unverified);
                sg_bawahan->setCell(*row, kColTertua, b.oldestDays);
            }
        });
    });
    // The count label changes only when the run reports success; otherwise it keeps the previous
    // count.
    if (ok)
        lbBawahanJumlah->setText(QStringLiteral("Jumlah bawahan : ") + QString::number(rows));
}

// Fills nip, nama and jenis from the current row and returns true; returns false, leaving them
// unset, when requireDataRows finds no data rows and reports it through the messages.
bool BawahanPage::selected(QString& nip, QString& nama, QString& jenis)
{
    if (!requireDataRows(*sg_bawahan, ctx_.messages()))
        return false;
    const int row = sg_bawahan->currentRow();
    nip = sg_bawahan->cell(row, kColNip);
    nama = sg_bawahan->cell(row, kColNama);
    jenis = sg_bawahan->cell(row, kColJenisBawahan);
    return true;
}

QString BawahanPage::kindOf(const QString& jenisBawahan)
{
    // Any text other than kLangsung, including an empty cell, yields "B2"; for example, "Bawahan
    // Dua Tingkat" gives "B2".
    return jenisBawahan == kLangsung ? QStringLiteral("B1") : QStringLiteral("B2");
}

void BawahanPage::btbAktivitasHarianClick()
{
    QString nip, nama, jenis;
    if (!selected(nip, nama, jenis))
        return;
    emit activitiesRequested(nip, nama, kindOf(jenis));
}

void BawahanPage::btbKualitasMutuClick()
{
    QString nip, nama, jenis;
    if (!selected(nip, nama, jenis))
        return;
    emit qualityRequested(nip, nama, kindOf(jenis));
}

void BawahanPage::btbTugasTambahanClick()
{
    QString nip, nama, jenis;
    if (!selected(nip, nama, jenis))
        return;
    // The task request carries no subordinate kind, unlike the activity and quality requests.
    emit tasksRequested(nip, nama);
}

void BawahanPage::CetakLaporan2Click()
{
    QString nip, nama, jenis;
    if (!selected(nip, nama, jenis))
        return;
    // The direct superior signs the report; the server refuses anybody else.
    if (jenis != kLangsung) {
        ctx_.messages().information(QStringLiteral("Laporan bulanan hanya dapat dicetak untuk bawahan langsung!"));
        return;
    }
    // The report is opened for the selected subordinate with today's date from the context's
    // clock.
    openMonthlyReport(ctx_, nip, nama, ctx_.clock().today());
}
