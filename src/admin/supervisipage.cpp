/*
 * Builds the supervision page: a filter of three findings shown as four boxes, two of them
 * coupled, a date range, a show-data row and a note stating the server's rules, above a grid with
 * disabled add and delete buttons and an export button. open styles the header, sets the range to
 * the last month on the first visit only, shows the page and reloads the rules note. The show
 * button checks the range, sends the range and findingList to the server, then writes the count
 * and fills the grid. Besides the widgets, opened_ is the only state kept between visits.
 */
#include "supervisipage.h"

#include "shell/pagecontext.h"
#include "api/monitoring.h"
#include "db/filterlist.h"
#include "ui/controls.h"
#include "ui/stringgrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The design widths, widened where the grid's font would cut a NIP, a date,
// a number or a caption; names, positions and units give way.
std::vector<GridColumn> listColumns(const StringGrid& g)
{
    // Order matters: Nama, Jabatan and Unit Kerja are indexes 2, 3 and 4, the ones the grid makes
    // elastic in the constructor.
    return {
        GridColumn::recNo(),
        GridColumn::field(QStringLiteral("NIP"), g.fitted(135, QStringLiteral("000000000000000000")),
                          QStringLiteral("nip")),
        GridColumn::field(QStringLiteral("Nama"), 220, QStringLiteral("nama_lengkap")),
        GridColumn::field(QStringLiteral("Jabatan"), 240, QStringLiteral("nama_jabatan")),
        GridColumn::field(QStringLiteral("Unit Kerja"), 260, QStringLiteral("nama_unit")),
        GridColumn::field(QStringLiteral("Temuan"), g.fitted(120, QStringLiteral("Tidak memverifikasi")),
                          QStringLiteral("temuan")),
        GridColumn::field(QStringLiteral("Jumlah"), g.fitted(50, QStringLiteral("Jumlah")), QStringLiteral("jumlah")),
        GridColumn::field(QStringLiteral("Dari"), g.fitted(45, QStringLiteral("00000")), QStringLiteral("dari")),
        GridColumn::field(QStringLiteral("% Tolak"), g.fitted(55, QStringLiteral("% Tolak")), QStringLiteral("persen")),
        GridColumn::field(QStringLiteral("Terlama"), g.fitted(75, QStringLiteral("0000-00-00")),
                          QStringLiteral("terlama")),
    };
}

// The first line of the note: shown alone until the thresholds arrive, and the head of the full
// text afterwards.
const QString kDasar = QStringLiteral("* Dihitung dari aktivitas yang diinput pada rentang tanggal.");

} // namespace

SupervisiPage::SupervisiPage(PageContext& ctx) : Page(ctx, QStringLiteral("xSupervisi"), QStringLiteral("xSupervisiJudul"))
{
    auto* filter = new QGroupBox(QStringLiteral("[ Filter Data ]"), this);
    auto* fl = new QGridLayout(filter);
    CheckBox17 = filterBox("CheckBox17", "Atasan langsung tidak melakukan verifikasi", filter);
    CheckBox18 = filterBox("CheckBox18", "Atasan langsung sering melakukan penolakan aktivitas", filter);
    CheckBox19 = filterBox("CheckBox19", "Atasan dua tingkat tidak melakukan validasi", filter);
    // Same caption as CheckBox19 on purpose; the pair is kept in one state by the connections
    // below.
    CheckBox20 = filterBox("CheckBox20", "Atasan dua tingkat tidak melakukan validasi", filter);
    fl->addWidget(new QLabel(QStringLiteral("Atasan Langsung"), filter), 0, 0);
    fl->addWidget(CheckBox17, 0, 1);
    fl->addWidget(CheckBox18, 1, 1);
    fl->addWidget(new QLabel(QStringLiteral("Atasan Dua Tingkat"), filter), 2, 0);
    fl->addWidget(CheckBox19, 2, 1);
    fl->addWidget(CheckBox20, 3, 1);
    // The two boxes name one behaviour: they tick and clear together, so the
    // filter never shows one state and sends another.
    connect(CheckBox19, &QCheckBox::toggled, CheckBox20, &QCheckBox::setChecked);
    // No endless loop: setChecked with the state the box already has emits no toggled, so each
    // change crosses over once and stops.
    connect(CheckBox20, &QCheckBox::toggled, CheckBox19, &QCheckBox::setChecked);

    DateTimePicker2 = datePicker("DateTimePicker2", filter, ctx.clock().today());
    DateTimePicker3 = datePicker("DateTimePicker3", filter, ctx.clock().today());
    auto* range = new QHBoxLayout;
    range->addWidget(DateTimePicker2);
    range->addWidget(new QLabel(QStringLiteral("s/d"), filter));
    range->addWidget(DateTimePicker3);
    range->addStretch(1);
    fl->addWidget(new QLabel(QStringLiteral("Tanggal"), filter), 4, 0);
    fl->addLayout(range, 4, 1);

    // showDataRow creates BitBtn14 and xSupervisiJumlah through its arguments; the connect at the
    // end of the constructor needs BitBtn14 set here.
    fl->addLayout(showDataRow(BitBtn14, xSupervisiJumlah, "BitBtn14", "xSupervisiJumlah", filter), 5, 1);

    xSupervisiCatatan = hintLabel(kDasar, filter);
    xSupervisiCatatan->setWordWrap(true);
    xSupervisiCatatan->setObjectName(QStringLiteral("xSupervisiCatatan"));
    xSupervisiCatatan->setMinimumWidth(200); // it wraps; 1024 pixels leave no more
    // The note spans rows 0 to 5 of column 2, top aligned, beside all filter rows; column 2 takes
    // the spare width so wrapped lines stay short.
    fl->addWidget(xSupervisiCatatan, 0, 2, 6, 1, Qt::AlignTop);
    fl->setColumnStretch(2, 1);
    fl->setColumnMinimumWidth(2, 200);
    body()->addWidget(filter);

    auto* data = new QGroupBox(QStringLiteral("[ Data List ]"), this);
    auto* dl = new QVBoxLayout(data);
    StringGrid1 = new StringGrid(data);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // Spare width goes to the name, position and unit columns, the ones that give way in
    // listColumns.
    StringGrid1->setElasticColumns({2, 3, 4}, 120);
    StringGrid1->setExportDates(DateTimePicker2, DateTimePicker3);
    dl->addWidget(StringGrid1, 1);
    auto* bar = new QHBoxLayout;
    xSupervisiTambah = new QPushButton(QStringLiteral("Tambah"), data);
    xSupervisiTambah->setObjectName(QStringLiteral("xSupervisiTambah"));
    xSupervisiHapus = new QPushButton(QStringLiteral("Hapus"), data);
    xSupervisiHapus->setObjectName(QStringLiteral("xSupervisiHapus"));
    // A monitoring list has nothing to add or delete: shown, but not offered.
    for (QPushButton* b : {xSupervisiTambah, xSupervisiHapus}) {
        b->setMinimumWidth(85);
        b->setEnabled(false);
        bar->addWidget(b);
    }
    bar->addSpacing(24);
    bar->addWidget(exportButton(StringGrid1, data));
    bar->addStretch(1);
    dl->addLayout(bar);
    // Stretch 1 gives the list all height left under the filter.
    body()->addWidget(data, 1);

    connect(BitBtn14, &QPushButton::clicked, this, &SupervisiPage::BitBtn14Click);
}

QString SupervisiPage::findingList() const
{
    // Either coupled box sends one validasi code; with the coupling both are always in the same
    // state, so the OR only guards against them differing.
    return filterList({{CheckBox17->isChecked(), "verifikasi"},
                       {CheckBox18->isChecked(), "penolakan"},
                       {CheckBox19->isChecked() || CheckBox20->isChecked(), "validasi"}});
}

void SupervisiPage::open()
{
    ctx_.styleHeader(header(), QStringLiteral("Halaman Supervisi - Monitoring user`s Abnormal Behavior"));
    // The default range is set once; later visits keep whatever range the user last chose.
    if (!opened_) {
        // The last month up to today; later visits keep the user's range.
        opened_ = true;
        const QDate today = ctx_.clock().today();
        DateTimePicker2->setDate(today.addMonths(-1));
        DateTimePicker3->setDate(today);
    }
    ctx_.showPage(this);
    // Runs after the page is shown and at every visit, so threshold changes on the server reach
    // the note on the next visit.
    loadRules();
}

void SupervisiPage::loadRules()
{
    Envelope(ctx_).run([&](db::Query& q) {
        // Without thresholds the note keeps its current text, kDasar alone on a first visit.
        const std::optional<api::SupervisionThresholds> t = api::supervisionThresholds(q);
        if (!t)
            return;
        // The thresholds are joined as text; for example a verifyDays of "3" reads "lebih dari 3
        // hari setelah diinput".
        xSupervisiCatatan->setText(
            kDasar + QStringLiteral("\n* Tidak melakukan verifikasi: aktivitas belum diverifikasi atasan lebih dari ") +
            t->verifyDays +
            QStringLiteral(" hari setelah diinput (juga bila akhirnya disetujui sistem).\n* Sering melakukan "
                           "penolakan: menolak sedikitnya ") +
            t->rejectPercent + QStringLiteral("% dari minimal ") + t->rejectMinimum +
            QStringLiteral(" aktivitas yang diverifikasi.\n* Tidak melakukan validasi: aktivitas yang sudah "
                           "diverifikasi belum divalidasi lebih dari ") +
            t->validateDays + QStringLiteral(" hari setelah diverifikasi."));
    });
}

void SupervisiPage::BitBtn14Click()
{
    // Strict test: an end equal to the start, a single day, is accepted.
    if (DateTimePicker3->date() < DateTimePicker2->date()) {
        ctx_.messages().warning(QStringLiteral("Tanggal akhir tidak boleh sebelum tanggal awal!"));
        return;
    }
    Envelope(ctx_).run([&](db::Query& q) {
        db::ResultSet rs =
            api::supervisionFindings(q, DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd")),
                                     DateTimePicker3->date().toString(QStringLiteral("yyyy-MM-dd")), findingList());
        // The count is written before the result set is moved into the grid; after the move it
        // cannot be relied on.
        xSupervisiJumlah->setText(QStringLiteral("Jumlah data : ") + QString::number(rs.recordCount()));
        fillGrid(*StringGrid1, std::move(rs), listColumns(*StringGrid1));
    });
}
