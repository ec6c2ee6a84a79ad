/*
 * Builds the page that lists the user's daily activities: a filter group (task name, date range,
 * type and status boxes), a grid of the server's rows, action buttons, a context menu and a label
 * of the minutes recorded on a chosen day. Each showing of the page, and the show button, runs the
 * activity query with the ticked filters, refills the grid and then refreshes the day's minutes.
 * Add, change and delete first run their server checks through an Envelope, then open a dialog or
 * ask for confirmation, and end by reloading the list. Change, delete and info read cells by
 * column index, so listColumns and the kCol constants must stay in step.
 */
#include "aktivitaspage.h"

#include "activityrules.h"
#include "dayminutes.h"

#include "uaktivitas_info.h"
#include "ut_aktivitas.h"
#include "uu_aktivitas.h"

#include "report/monthlyreport.h"

#include "api/activities.h"
#include "db/filterlist.h"
#include "shell/pagecontext.h"
#include "shell/pageheader.h"
#include "ui/controls.h"
#include "ui/flowlayout.h"
#include "ui/stringgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Gives each action button an object name and a 90-pixel minimum width.
QPushButton* button(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setMinimumWidth(90);
    return b;
}

// The design widths, widened where the grid's font would cut a date, a
// status or a caption.
std::vector<GridColumn> listColumns(const StringGrid& g)
{
    // A bare date and a date with time take different samples; the three timestamp columns share
    // the wider width.
    const int day = g.fitted(75, QStringLiteral("0000-00-00"));
    const int moment = g.fitted(75, QStringLiteral("0000-00-00 00:00:00"));
    // The order fixes the indices used below: 0 id (zero width), 1 row number, 2 type, 3 task, 4
    // description, 5 volume, 6 unit, 7 SKR, 8 status, 9 activity date, 10 input, 11 verification,
    // 12 validation, 13 rejection reason (zero width).
    return {
        GridColumn::field(QStringLiteral("Id"), 0, QStringLiteral("id")),
        GridColumn::recNo(),
        GridColumn::field(QStringLiteral("Jenis Akt."), g.fitted(70, QStringLiteral("Tambahan")),
                          QStringLiteral("jenis_jabatan")),
        GridColumn::field(QStringLiteral("Aktivitas"), 300, QStringLiteral("rincian_tugas")),
        GridColumn::field(QStringLiteral("Deskripsi"), 400, QStringLiteral("deskripsi")),
        GridColumn::field(QStringLiteral("Volume"), g.fitted(40, QStringLiteral("Volume")), QStringLiteral("volume")),
        GridColumn::field(QStringLiteral("Satuan"), g.fitted(60, QStringLiteral("Transaksi")), QStringLiteral("satuan")),
        GridColumn::field(QStringLiteral("SKR (Menit)"), g.fitted(80, QStringLiteral("SKR (Menit)")),
                          QStringLiteral("bobot_skr")),
        GridColumn::field(QStringLiteral("Status"), g.fitted(100, QStringLiteral("Disetujui Supervisi")),
                          QStringLiteral("status_deskripsi")),
        GridColumn::field(QStringLiteral("Tgl. Aktivitas"), day, QStringLiteral("tanggal_aktivitas")),
        GridColumn::field(QStringLiteral("Tgl. Input"), moment, QStringLiteral("tanggal_input")),
        GridColumn::field(QStringLiteral("Tgl. Verifikasi"), moment, QStringLiteral("tanggal_statusx")),
        GridColumn::field(QStringLiteral("Tgl. Validasi"), moment, QStringLiteral("tanggal_validasix")),
        GridColumn::field(QStringLiteral("Alasan Penolakan"), 0, QStringLiteral("alasan_tolak")),
    };
}

// Positions in listColumns; inserting a column before any of them shifts all three.
constexpr int kColStatus = 8;
constexpr int kColActivityDate = 9;
constexpr int kColReason = 13;

} // namespace

AktivitasPage::AktivitasPage(PageContext& ctx)
    : Page(ctx, QStringLiteral("xAktivitas"), QStringLiteral("xAktivitasJudul"))
{
    // Fields, boxes and button wrap on a small screen.
    auto* filter = new QGroupBox(QStringLiteral("[ Filter Data ]"), this);
    auto* fl = new FlowLayout(filter);
    auto* fieldArea = new QWidget(filter);
    auto* fields = new QGridLayout(fieldArea);
    fields->setContentsMargins(0, 0, 0, 0);
    xAktivitasEdAktivitas = new QLineEdit(filter);
    xAktivitasEdAktivitas->setObjectName(QStringLiteral("xAktivitasEdAktivitas"));
    xAktivitasEdAktivitas->setMinimumWidth(260);
    fields->addWidget(new QLabel(QStringLiteral("Nama Aktifitas"), filter), 0, 0);
    fields->addWidget(xAktivitasEdAktivitas, 0, 1, 1, 3);
    // Both ends start at today; open() moves the start to the first of the month.
    xAktivitasTanggalAwal = datePicker("xAktivitasTanggalAwal", filter, ctx.clock().today());
    xAktivitasTanggalAkhir = datePicker("xAktivitasTanggalAkhir", filter, ctx.clock().today());
    fields->addWidget(new QLabel(QStringLiteral("Tanggal"), filter), 1, 0);
    fields->addWidget(xAktivitasTanggalAwal, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("s/d"), filter), 1, 2);
    fields->addWidget(xAktivitasTanggalAkhir, 1, 3);
    fl->addWidget(fieldArea);

    auto* types = new QGroupBox(QStringLiteral("[ Jenis Aktivitas ]"), filter);
    auto* tl = new QVBoxLayout(types);
    cbJJab1 = filterBox("cbJJab1", "Utama", types);
    cbJJab2 = filterBox("cbJJab2", "Tambahan", types);
    cbJJab3 = filterBox("cbJJab3", "Lainnya", types);
    for (QCheckBox* c : {cbJJab1, cbJJab2, cbJJab3})
        tl->addWidget(c);
    fl->addWidget(types);

    auto* statuses = new QGroupBox(QStringLiteral("[ Status Verifikasi ]"), filter);
    auto* sl = new QGridLayout(statuses);
    cbStat1 = filterBox("cbStat1", "Disetujui Atasan", statuses);
    cbStat2 = filterBox("cbStat2", "Ditolak Atasan", statuses);
    cbStat3 = filterBox("cbStat3", "Belum Diverifikasi", statuses);
    cbStat4 = filterBox("cbStat4", "Disetujui Sistem", statuses);
    CheckBox21 = filterBox("CheckBox21", "Disetujui Supervisi", statuses);
    CheckBox22 = filterBox("CheckBox22", "Ditolak Supervisi", statuses);
    const QList<QCheckBox*> stat{cbStat1, cbStat2, cbStat3, cbStat4, CheckBox21, CheckBox22};
    // Six boxes fill two columns of three: i % 3 is the row and i / 3 the column, so CheckBox21 (i
    // = 4) lands at row 1, column 1.
    for (int i = 0; i < stat.size(); ++i)
        sl->addWidget(stat[i], i % 3, i / 3);
    fl->addWidget(statuses);

    auto* actionArea = new QWidget(filter);
    auto* actions = new QVBoxLayout(actionArea);
    actions->setContentsMargins(0, 0, 0, 0);
    xAktivitasTampilData = button("xAktivitasTampilData", "Tampilkan Data", filter);
    lbAktivitasJumlah = new QLabel(QStringLiteral("Jumlah aktivitas : 0"), filter);
    lbAktivitasJumlah->setObjectName(QStringLiteral("lbAktivitasJumlah"));
    actions->addWidget(xAktivitasTampilData);
    actions->addWidget(lbAktivitasJumlah);
    actions->addStretch(1);
    fl->addWidget(actionArea);
    body()->addWidget(filter);

    auto* data = new QGroupBox(QStringLiteral("[ Data Aktivitas ]"), this);
    auto* dl = new QVBoxLayout(data);
    sg_aktivitas = new StringGrid(data);
    sg_aktivitas->setObjectName(QStringLiteral("sg_aktivitas"));
    // Task and description give way, so status and dates stay in view.
    sg_aktivitas->setElasticColumns({3, 4}, 100);
    // The superior's reason for a rejection shows on its status.
    sg_aktivitas->setNoteColumn(kColStatus, kColReason);
    dl->addWidget(sg_aktivitas, 1);
    // The buttons, and the day's minutes beside them or, on a small
    // screen, below them.
    auto* bar = new FlowLayout;
    auto* buttonArea = new QWidget(data);
    auto* buttons = new QHBoxLayout(buttonArea);
    buttons->setContentsMargins(0, 0, 0, 0);
    xAktivitasInfo = button("xAktivitasInfo", "Info", data);
    SpeedButton2 = button("SpeedButton2", "Tambah", data);
    SpeedButton21 = button("SpeedButton21", "Ubah", data);
    SpeedButton3 = button("SpeedButton3", "Hapus", data);
    buttons->addWidget(xAktivitasInfo);
    buttons->addSpacing(24);
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton21);
    buttons->addSpacing(24);
    buttons->addWidget(SpeedButton3);
    buttons->addSpacing(24);
    buttons->addWidget(exportButton(sg_aktivitas, data));
    bar->addWidget(buttonArea);
    // The day's total in sight, so nobody learns it from a refusal.
    auto* minutesArea = new QWidget(data);
    auto* minutes = new QHBoxLayout(minutesArea);
    minutes->setContentsMargins(0, 0, 0, 0);
    minutes->addWidget(new QLabel(QStringLiteral("Menit tercatat pada"), data));
    xAktivitasTanggalMenit = datePicker("xAktivitasTanggalMenit", data, ctx.clock().today());
    xAktivitasTanggalMenit->setDate(ctx.clock().today());
    minutes->addWidget(xAktivitasTanggalMenit);
    lbAktivitasMenit = new QLabel(QStringLiteral(": - / 480"), data);
    lbAktivitasMenit->setObjectName(QStringLiteral("lbAktivitasMenit"));
    // Sized for the widest text expected, so the label keeps its width as the numbers change; 480
    // is the same working-day cap that activityrules refuses above.
    lbAktivitasMenit->setMinimumWidth(lbAktivitasMenit->fontMetrics().horizontalAdvance(QStringLiteral(": 0000 / 480")));
    minutes->addWidget(lbAktivitasMenit);
    bar->addWidget(minutesArea);
    dl->addLayout(bar);
    body()->addWidget(data, 1);

    poAktivitas = new QMenu(this);
    poAktivitas->setObjectName(QStringLiteral("poAktivitas"));
    info1 = poAktivitas->addAction(QStringLiteral("Info"));
    N1 = poAktivitas->addSeparator();
    N2 = poAktivitas->addSeparator();
    Refresh1 = poAktivitas->addAction(QStringLiteral("Refresh"));
    N3 = poAktivitas->addSeparator();
    CetakLaporan1 = poAktivitas->addAction(QStringLiteral("Cetak Laporan Bulanan"));
    sg_aktivitas->addExportEntry(poAktivitas);
    // Hands the grid the filter's two dates, which it uses for its export.
    sg_aktivitas->setExportDates(xAktivitasTanggalAwal, xAktivitasTanggalAkhir);
    sg_aktivitas->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid reports the click in viewport coordinates, so the position is mapped from the
    // viewport, not from the grid itself.
    connect(sg_aktivitas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { poAktivitas->popup(sg_aktivitas->viewport()->mapToGlobal(pos)); });

    connect(xAktivitasTampilData, &QPushButton::clicked, this, &AktivitasPage::xAktivitasTampilDataClick);
    connect(xAktivitasInfo, &QPushButton::clicked, this, &AktivitasPage::xAktivitasInfoClick);
    connect(sg_aktivitas, &StringGrid::rowDoubleClicked, this, &AktivitasPage::xAktivitasInfoClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &AktivitasPage::SpeedButton2Click);
    connect(SpeedButton21, &QPushButton::clicked, this, &AktivitasPage::SpeedButton21Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &AktivitasPage::SpeedButton3Click);
    connect(info1, &QAction::triggered, this, &AktivitasPage::info1Click);
    connect(Refresh1, &QAction::triggered, this, &AktivitasPage::Refresh1Click);
    connect(CetakLaporan1, &QAction::triggered, this, &AktivitasPage::CetakLaporan1Click);
    // Every showing of the page reloads the list.
    connect(this, &Page::shown, this, &AktivitasPage::xAktivitasTampilDataClick);
    // A new day here refreshes only the minutes label, not the list.
    connect(xAktivitasTanggalMenit, &QDateEdit::dateChanged, this, &AktivitasPage::refreshDayMinutes);
}

QString AktivitasPage::typeList() const
{
    // Each pair is a box's state and the value it stands for in the query.
    return filterList({{cbJJab1->isChecked(), "Utama"}, {cbJJab2->isChecked(), "Tambahan"},
                       {cbJJab3->isChecked(), "Lainnya"}});
}

QString AktivitasPage::statusList() const
{
    // "0" is the unverified status, the same value that change and delete require before they go
    // on.
    return filterList({{cbStat1->isChecked(), "accepted"},
                       {cbStat2->isChecked(), "rejected"},
                       {cbStat3->isChecked(), "0"},
                       {cbStat4->isChecked(), "accepted_by_system"},
                       {CheckBox21->isChecked(), "accepted_by_spv"},
                       {CheckBox22->isChecked(), "rejected_by_spv"}});
}

void AktivitasPage::open()
{
    ctx_.styleHeader(header(), QStringLiteral("Aktivitas Harian PNS a.n. ") + ctx_.session().nama());
    const QDate today = ctx_.clock().today();
    // The range is reset on each open to the first of this month through today; e.g. on the 17th
    // of a month it spans days 1 to 17.
    xAktivitasTanggalAwal->setDate(QDate(today.year(), today.month(), 1));
    xAktivitasTanggalAkhir->setDate(today);
    {
        // The list's reload below (or none, when the page already shows)
        // decides when the day's total is asked for.
        const QSignalBlocker quiet(xAktivitasTanggalMenit);
        // The blocker keeps this setDate from emitting dateChanged, so no minutes query runs here.
        xAktivitasTanggalMenit->setDate(today);
    }
    // Must be read before showPage, which makes this page the active one; when it already was, no
    // reload follows and the minutes are refreshed directly.
    const bool reloads = ctx_.activePage() != this;
    ctx_.showPage(this);
    if (!reloads)
        refreshDayMinutes();
}

void AktivitasPage::xAktivitasTampilDataClick()
{
    const QString types = typeList();
    const QString statuses = statusList();
    int rows = 0;
    // Both dates go out at midnight; profileValue(2), the range, the two lists and the search text
    // are the query's parameters.
    const bool ok = Envelope(ctx_).run([&](db::Query& q) {
        db::ResultSet rs = api::activities(
            q, {ctx_.session().profileValue(2),
                xAktivitasTanggalAwal->date().toString(QStringLiteral("yyyy-MM-dd 00:00:00")),
                xAktivitasTanggalAkhir->date().toString(QStringLiteral("yyyy-MM-dd 00:00:00")), types, statuses,
                xAktivitasEdAktivitas->text()});
        // Counted before the result set is moved into the grid.
        rows = rs.recordCount();
        fillGrid(*sg_aktivitas, std::move(rs), listColumns(*sg_aktivitas));
    });
    // On a failed query the count keeps its previous text, but the minutes are still refreshed.
    if (ok)
        lbAktivitasJumlah->setText(QStringLiteral("Jumlah aktivitas : ") + QString::number(rows));
    // Every save, change and deletion ends with this reload.
    refreshDayMinutes();
}

void AktivitasPage::refreshDayMinutes()
{
    // fetch reports failures to nobody, so a failed fetch shows "-" in the label rather than a
    // message.
    showDayMinutes(lbAktivitasMenit, QStringLiteral(": "),
                   DayMinutes::fetch(ctx_, ctx_.session().nip(), xAktivitasTanggalMenit->date()));
}

void AktivitasPage::Refresh1Click()
{
    // The menu's entries do nothing unless this page is the one shown.
    if (ctx_.activePage() == this)
        xAktivitasTampilDataClick();
}

void AktivitasPage::info1Click()
{
    if (ctx_.activePage() == this)
        xAktivitasInfoClick();
}

bool AktivitasPage::hasDataRows() const
{
    // One row is the grid's fixed row, so a count of 1 means no data.
    return sg_aktivitas->rowCount() > 1;
}

void AktivitasPage::SpeedButton2Click()
{
    QString left;
    // A failed server call ends here with no wizard and no reload.
    if (!Envelope(ctx_).run([&](db::Query& q) {
            left = api::minutesLeftToday(q, ctx_.session().nipLogin);
        }))
        return;
    // Only the exact text "0" stops the add; any other answer, such as "15" or an empty one, opens
    // the wizard.
    if (left == QLatin1String("0")) {
        ctx_.messages().information(QStringLiteral("Anda telah mencapai limit waktu capaian pekerjaan normal, input "
                                                    "aktivitas tidak dapat dilanjutkan!"));
        return;
    }
    {
        // The block destroys the wizard before the list reloads.
        Tft_aktivitas wizard(ctx_);
        ctx_.dialogs().exec(wizard);
    }
    // Reloads whether the wizard saved or was cancelled.
    xAktivitasTampilDataClick();
}

bool AktivitasPage::windowAllows(const QString& refusal, const QString& allowedText)
{
    // Stays false when the query itself fails, so that also stops the calling action.
    bool allowed = false;
    Envelope(ctx_).run([&](db::Query& q) {
        // Uses the activity date of the selected row (column 9) as the grid shows it.
        const api::TimeWindow window =
            api::verificationWindow(q, sg_aktivitas->cell(sg_aktivitas->currentRow(), kColActivityDate));
        if (window.refused()) {
            // With daysBack "9" and allowedDays "7" the change text ends "... dengan saat ini 9
            // hari,\rSelisih tgl diperbolehkan ubah aktivitas 7 hari."
            ctx_.messages().warning(activityrules::windowRefusal(refusal, window, allowedText));
            return;
        }
        allowed = true;
    });
    return allowed;
}

void AktivitasPage::SpeedButton21Click()
{
    // Order matters: an empty grid stops before any server call, and the window check comes before
    // the activity is read.
    if (!requireDataRows(*sg_aktivitas, ctx_.messages()))
        return;
    if (!windowAllows(QStringLiteral("Gagal mengubah aktivitas terpilih"),
                      QStringLiteral("Selisih tgl diperbolehkan ubah aktivitas ")))
        return;

    // The id comes from the zero-width column 0 of the selected row.
    const QString id = sg_aktivitas->cell(sg_aktivitas->currentRow(), 0);
    // Built outside the query so the lambda can fill it; it is shown only after the query has
    // returned.
    Tfu_aktivitas dialog(ctx_);
    bool open = false;
    Envelope(ctx_).run([&](db::Query& q) {
        const api::Activity a = api::activity(q, id);
        if (!a.found) {
            ctx_.messages().error(QStringLiteral("Aktivitas terpilih tidak tersedia di database kinerja."));
            return;
        }
        // Only unverified rows ("0") can change; the status is taken from the server's record, not
        // the grid.
        if (a.status != QLatin1String("0")) {
            ctx_.messages().error(QStringLiteral("Aktivitas terpilih tidak bisa diubah karena sudah diverifikasi!"));
            return;
        }
        dialog.fu_aktivitasJudul->setCaption(QStringLiteral("Ubah aktivitas"));
        dialog.kode_aktivitas = a.id;
        dialog.setActivity(a.task, a.description, a.volume, a.unit, a.standardMinutes);
        open = true;
    });
    if (!open)
        return;
    ctx_.dialogs().exec(dialog);
    // Reloads after the dialog closes, saved or not.
    xAktivitasTampilDataClick();
}

void AktivitasPage::SpeedButton3Click()
{
    if (!requireDataRows(*sg_aktivitas, ctx_.messages()))
        return;
    if (!windowAllows(QStringLiteral("Gagal menghapus aktivitas terpilih"),
                      QStringLiteral("Selisih tgl diperbolehkan hapus aktivitas ")))
        return;

    const QString id = sg_aktivitas->cell(sg_aktivitas->currentRow(), 0);
    bool unverified = false;
    // The status is read from the server again, so a row verified since the list loaded is still
    // refused; a failed read returns with no message from this method.
    if (!Envelope(ctx_).run([&](db::Query& q) {
            unverified = api::activityStatus(q, id) == QLatin1String("0");
        }))
        return;
    if (!unverified) {
        ctx_.messages().error(QStringLiteral("Data aktivitas harian yang sudah diverifikasi tidak bisa dihapus!\r\r"
                                              "Silahkan dikoordinasikan dengan atasan langsung."));
        return;
    }
    // The question comes only after both checks pass; answering no leaves the row and the list
    // unchanged.
    if (!ctx_.messages().confirm(QStringLiteral("Hapus aktivitas terpilih?")))
        return;
    // Only a successful delete reaches the success message and the reload.
    if (!Envelope(ctx_).retryOnConflict().run([&](db::Query& q) {
            api::deleteActivity(q, id);
        }))
        return;
    ctx_.messages().information(QString::fromUtf8(stdmsg::BerhasilDihapus));
    xAktivitasTampilDataClick();
}

void AktivitasPage::xAktivitasInfoClick()
{
    // Checks only that the grid has data rows; the row shown is whichever is current.
    if (!hasDataRows()) {
        ctx_.messages().information(QStringLiteral("Tidak ada aktivitas yang dipilih!"));
        return;
    }
    Tfaktivitas_info info(ctx_);
    const int r = sg_aktivitas->currentRow();
    // Passes task, description, volume and unit (columns 3 to 6), then the activity, input,
    // verification and validation dates (9 to 12); type, SKR and status are not passed.
    info.fill(sg_aktivitas->cell(r, 3), sg_aktivitas->cell(r, 4), sg_aktivitas->cell(r, 5), sg_aktivitas->cell(r, 6),
              sg_aktivitas->cell(r, 9), sg_aktivitas->cell(r, 10), sg_aktivitas->cell(r, 11),
              sg_aktivitas->cell(r, 12));
    info.setRejectionReason(sg_aktivitas->cell(r, kColReason));
    ctx_.dialogs().exec(info);
}

void AktivitasPage::CetakLaporan1Click()
{
    // Uses the start date of the filter; open() sets it to the first of this month, but the user
    // may have changed it since.
    openMonthlyReport(ctx_, ctx_.session().nip(), ctx_.session().nama(), xAktivitasTanggalAwal->date());
}
