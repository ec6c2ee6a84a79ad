/*
 * Shows one subordinate's daily activities over a date range and lets the viewing superior act on
 * them. A direct subordinate ("B1") gets approve and reject, per row or for a whole one-day list.
 * A subordinate two levels down ("B2") gets validation, per row or for a whole one-day list.
 * openFor stores the subordinate and kind, sets the dates, the header and the action panels, then
 * loads the list through xBwAktivitasTampilDataClick. Each action checks a server time window on a
 * date of the current row, asks about repeats or blocked statuses, confirms, writes through its
 * own Envelope and reloads. nip_ and kind_ are shared by every action, so openFor has to run
 * before any of them.
 */
#include "bwaktivitaspage.h"

#include "activities/activityrules.h"
#include "api/review.h"
#include "api/supervision.h"
#include "db/filterlist.h"
#include "reviewbatch.h"
#include "reviewgrid.h"
#include "shell/pagecontext.h"
#include "shell/pageheader.h"
#include "ualasan_tolak.h"
#include "ui/controls.h"
#include "ui/flowlayout.h"
#include "ui/keyfilters.h"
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
#include <QVBoxLayout>

namespace {

// A captioned button carrying the given object name, never narrower than width pixels.
QPushButton* button(const char* name, const char* caption, int width, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setMinimumWidth(width);
    return b;
}

// Appended to both "all" confirmations after the count question; the two leading \r put a blank
// line between the question and the note.
const QString kAllNote = QStringLiteral(
    "\r\rCatatan :\rDengan memvalidasi aktivitas bawahan dua tingkat, atasan dua tingkat dianggap sudah membaca semua "
    "aktivitas bawahan, dan mengetahui aktifitas kinerja bawahan sehingga dapat digunakan untuk melaksanakan "
    "pembinaan.");

} // namespace

// Builds the filter box, the grid with its two action panels and the popup, then wires every
// button and menu entry; nothing is loaded until openFor.
BwAktivitasPage::BwAktivitasPage(PageContext& ctx)
    : Page(ctx, QStringLiteral("xBwAktivitas"), QStringLiteral("xBwAktivitasJudul"))
{
    // The boxes wrap below the fields on a small screen.
    auto* filter = new QGroupBox(QStringLiteral("[ Filter Data ]"), this);
    auto* fl = new FlowLayout(filter);
    SpeedButton33 = new QPushButton(QStringLiteral("Back"), filter);
    SpeedButton33->setObjectName(QStringLiteral("SpeedButton33"));
    SpeedButton33->setFixedSize(63, 61);
    fl->addWidget(SpeedButton33);

    auto* fieldArea = new QWidget(filter);
    auto* fields = new QGridLayout(fieldArea);
    fields->setContentsMargins(0, 0, 0, 0);
    xBwAktivitasEdAktivitas = new QLineEdit(filter);
    xBwAktivitasEdAktivitas->setObjectName(QStringLiteral("xBwAktivitasEdAktivitas"));
    xBwAktivitasEdAktivitas->setMinimumWidth(240);
    xBwAktivitasEdAktivitas->setMaximumWidth(300);
    fields->addWidget(new QLabel(QStringLiteral("Aktivitas"), filter), 0, 0);
    fields->addWidget(xBwAktivitasEdAktivitas, 0, 1, 1, 3);
    auto* hint = new QLabel(QStringLiteral("* isikan dengan sebagian teks dari nama aktivitas yang akan dicari "), filter);
    hint->setStyleSheet(QStringLiteral("color: #808080;"));
    hint->setWordWrap(true);
    hint->setMaximumWidth(300);
    fields->addWidget(hint, 1, 1, 1, 3);
    xBwAktivitasLbTanggal = new QLabel(QStringLiteral("Tanggal"), filter);
    xBwAktivitasLbTanggal->setObjectName(QStringLiteral("xBwAktivitasLbTanggal"));
    // Both pickers start at today; openFor later moves the start back to the first of the month.
    xBwAktivitasTanggalAwal = datePicker("xBwAktivitasTanggalAwal", filter, ctx.clock().today());
    xBwAktivitasTanggalAkhir = datePicker("xBwAktivitasTanggalAkhir", filter, ctx.clock().today());
    fields->addWidget(xBwAktivitasLbTanggal, 2, 0);
    fields->addWidget(xBwAktivitasTanggalAwal, 2, 1);
    fields->addWidget(new QLabel(QStringLiteral("s/d"), filter), 2, 2);
    fields->addWidget(xBwAktivitasTanggalAkhir, 2, 3);
    auto* note = new QLabel(QStringLiteral("* Bawahan langsung disortir sesuai tanggal input, bawahan dua tingkat "
                                           "berdasarkan tanggal verifikasi"),
                            filter);
    note->setStyleSheet(QStringLiteral("color: #808080;"));
    note->setWordWrap(true);
    note->setMaximumWidth(300);
    fields->addWidget(note, 3, 1, 1, 3);
    auto* run = new QHBoxLayout;
    xBwAktivitasTampilData = button("xBwAktivitasTampilData", "Tampilkan Data", 110, filter);
    lbBwAktivitasJumlah = new QLabel(QStringLiteral("Jumlah data : 0"), filter);
    lbBwAktivitasJumlah->setObjectName(QStringLiteral("lbBwAktivitasJumlah"));
    run->addWidget(xBwAktivitasTampilData);
    run->addSpacing(12);
    run->addWidget(lbBwAktivitasJumlah);
    run->addStretch(1);
    fields->addLayout(run, 4, 1, 1, 3);
    fl->addWidget(fieldArea);

    auto* types = new QGroupBox(QStringLiteral("Jenis Aktivitas"), filter);
    auto* tl = new QVBoxLayout(types);
    // The captions given here are also the words typeList sends for each ticked box.
    cbBwJJab1 = filterBox("cbBwJJab1", "Utama", types);
    cbBwJJab2 = filterBox("cbBwJJab2", "Tambahan", types);
    cbBwJJab3 = filterBox("cbBwJJab3", "Lainnya", types);
    for (QCheckBox* c : {cbBwJJab1, cbBwJJab2, cbBwJJab3})
        tl->addWidget(c);
    fl->addWidget(types);

    auto* statuses = new QGroupBox(QStringLiteral("Status"), filter);
    auto* sl = new QGridLayout(statuses);
    cbBwStat1 = filterBox("cbBwStat1", "Disetujui", statuses);
    cbBwStat2 = filterBox("cbBwStat2", "Ditolak", statuses);
    cbBwStat3 = filterBox("cbBwStat3", "Belum Diverifikasi Atasan", statuses);
    cbBwStat4 = filterBox("cbBwStat4", "Disetujui Sistem Tarvesa (Otomatis)", statuses);
    cbBwStat5 = filterBox("cbBwStat5", "Disetujui Supervisi", statuses);
    cbBwStat6 = filterBox("cbBwStat6", "Ditolak Supervisi", statuses);
    const QList<QCheckBox*> stat{cbBwStat1, cbBwStat2, cbBwStat3, cbBwStat4, cbBwStat5, cbBwStat6};
    // Six boxes in two columns of three: i % 3 picks the row and i / 3 the column, so the fourth
    // box (index 3) starts column 1 at row 0.
    for (int i = 0; i < stat.size(); ++i)
        sl->addWidget(stat[i], i % 3, i / 3);
    fl->addWidget(statuses);
    body()->addWidget(filter);

    auto* data = new QGroupBox(QStringLiteral("[ Data Aktivitas Harian ]"), this);
    auto* dl = new QVBoxLayout(data);
    sg_aktivitas_bawahan = new StringGrid(data);
    sg_aktivitas_bawahan->setObjectName(QStringLiteral("sg_aktivitas_bawahan"));
    // reviewgrid also supplies the column indexes ColId, ColInput and ColVerif by which the
    // actions below read cells.
    reviewgrid::setUp(*sg_aktivitas_bawahan);
    dl->addWidget(sg_aktivitas_bawahan, 1);

    // Validation panel, single and all; openFor shows it only for kind "B2".
    pBwAktivitasAction2tk = new QWidget(data);
    pBwAktivitasAction2tk->setObjectName(QStringLiteral("pBwAktivitasAction2tk"));
    auto* p2 = new QHBoxLayout(pBwAktivitasAction2tk);
    p2->setContentsMargins(0, 0, 0, 0);
    xBwAktivitasValidasi = button("xBwAktivitasValidasi", "Validasi", 97, pBwAktivitasAction2tk);
    xBwAktivitasValidasiSemua = button("xBwAktivitasValidasiSemua", "Validasi Semua", 170, pBwAktivitasAction2tk);
    p2->addWidget(xBwAktivitasValidasi);
    p2->addWidget(xBwAktivitasValidasiSemua);
    p2->addStretch(1);
    dl->addWidget(pBwAktivitasAction2tk);

    // Approve and reject panel; setApproveRejectVisible shows it only in direct mode.
    pBwAktivitasAction1tk = new QWidget(data);
    pBwAktivitasAction1tk->setObjectName(QStringLiteral("pBwAktivitasAction1tk"));
    auto* p1 = new QHBoxLayout(pBwAktivitasAction1tk);
    p1->setContentsMargins(0, 0, 0, 0);
    xBwAktivitasSetujui = button("xBwAktivitasSetujui", "Setuju", 85, pBwAktivitasAction1tk);
    xBwAktivitasTolak = button("xBwAktivitasTolak", "Tolak", 85, pBwAktivitasAction1tk);
    xBwAktivitasSetujuiAll = button("xBwAktivitasSetujuiAll", "Setujui Semua", 170, pBwAktivitasAction1tk);
    p1->addWidget(xBwAktivitasSetujui);
    p1->addWidget(xBwAktivitasTolak);
    p1->addSpacing(21);
    p1->addWidget(xBwAktivitasSetujuiAll);
    p1->addStretch(1);
    dl->addWidget(pBwAktivitasAction1tk);
    body()->addWidget(data, 1);

    poBwAktivitas = new QMenu(this);
    poBwAktivitas->setObjectName(QStringLiteral("poBwAktivitas"));
    // The popup repeats approve and reject for the current row, and setApproveRejectVisible
    // disables both outside direct mode.
    Setujui2 = poBwAktivitas->addAction(QStringLiteral("Setujui"));
    olak2 = poBwAktivitas->addAction(QStringLiteral("Tolak"));
    // The export entry shares the same popup, and the export takes its dates from the page's range
    // pickers.
    sg_aktivitas_bawahan->addExportEntry(poBwAktivitas);
    sg_aktivitas_bawahan->setExportDates(xBwAktivitasTanggalAwal, xBwAktivitasTanggalAkhir);
    sg_aktivitas_bawahan->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sg_aktivitas_bawahan, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The position is mapped through the viewport so that the menu opens at the pointer.
        poBwAktivitas->popup(sg_aktivitas_bawahan->viewport()->mapToGlobal(pos));
    });

    // Enter in the search edit starts nothing, as in every list filter.
    ignoreEnter(xBwAktivitasEdAktivitas);

    // Back only emits backRequested; the page itself changes nothing on it.
    connect(SpeedButton33, &QPushButton::clicked, this, &BwAktivitasPage::backRequested);
    connect(xBwAktivitasTampilData, &QPushButton::clicked, this, &BwAktivitasPage::xBwAktivitasTampilDataClick);
    connect(xBwAktivitasSetujui, &QPushButton::clicked, this, &BwAktivitasPage::xBwAktivitasSetujuiClick);
    connect(xBwAktivitasTolak, &QPushButton::clicked, this, &BwAktivitasPage::xBwAktivitasTolakClick);
    connect(xBwAktivitasSetujuiAll, &QPushButton::clicked, this, &BwAktivitasPage::xBwAktivitasSetujuiAllClick);
    connect(xBwAktivitasValidasi, &QPushButton::clicked, this, &BwAktivitasPage::xBwAktivitasValidasiClick);
    connect(xBwAktivitasValidasiSemua, &QPushButton::clicked, this,
            &BwAktivitasPage::xBwAktivitasValidasiSemuaClick);
    // The menu entries reuse the button slots, so they pass through exactly the same checks.
    connect(Setujui2, &QAction::triggered, this, &BwAktivitasPage::xBwAktivitasSetujuiClick);
    connect(olak2, &QAction::triggered, this, &BwAktivitasPage::xBwAktivitasTolakClick);
}

QString BwAktivitasPage::typeList() const
{
    // Joins the ticked type boxes through filterList into the type filter that the list request
    // sends.
    return filterList({{cbBwJJab1->isChecked(), "Utama"}, {cbBwJJab2->isChecked(), "Tambahan"},
                       {cbBwJJab3->isChecked(), "Lainnya"}});
}

QString BwAktivitasPage::statusList() const
{
    // The status filter sends server words rather than the captions; the "Belum Diverifikasi
    // Atasan" box sends "0".
    return filterList({{cbBwStat1->isChecked(), "accepted"},
                       {cbBwStat2->isChecked(), "rejected"},
                       {cbBwStat3->isChecked(), "0"},
                       {cbBwStat4->isChecked(), "accepted_by_system"},
                       {cbBwStat5->isChecked(), "accepted_by_spv"},
                       {cbBwStat6->isChecked(), "rejected_by_spv"}});
}

bool BwAktivitasPage::directMode() const
{
    // Any kind other than "B1", an empty one before openFor included, counts as not direct.
    return kind_ == QLatin1String("B1");
}

void BwAktivitasPage::setApproveRejectVisible(bool visible)
{
    // Hiding the panel also hides the single-row buttons and the all button inside it.
    pBwAktivitasAction1tk->setVisible(visible);
    // The popup offers nothing the page would not: a two-level superior may
    // not approve or reject, and the server would refuse it.
    Setujui2->setEnabled(visible);
    olak2->setEnabled(visible);
}

void BwAktivitasPage::openFor(const QString& nip, const QString& nama, const QString& kind)
{
    nip_ = nip;
    kind_ = kind;
    // Direct lists are sorted by input date and two-level lists by verification date, so the label
    // names whichever date is in use.
    xBwAktivitasLbTanggal->setText(directMode() ? QStringLiteral("Tanggal Input") : QStringLiteral("Tanggal Verifikasi"));
    // Clears the previous subordinate's rows; if the load below fails, this empty grid stays.
    reviewgrid::showEmpty(*sg_aktivitas_bawahan);
    const QDate today = ctx_.clock().today();
    // The range runs from the first of this month to today: on the 17th it covers days 1 to 17, so
    // the "all" buttons show on opening only on the 1st.
    xBwAktivitasTanggalAwal->setDate(QDate(today.year(), today.month(), 1));
    xBwAktivitasTanggalAkhir->setDate(today);
    ctx_.styleHeader(header(), QStringLiteral("Aktivitas Harian Bawahan a.n. ") + nama);
    setApproveRejectVisible(directMode());
    // Only an exact "B2" shows this panel; a kind that is neither "B1" nor "B2" leaves both panels
    // hidden.
    pBwAktivitasAction2tk->setVisible(kind == QLatin1String("B2"));
    ctx_.showPage(this);
    // The page is shown first and then loaded.
    xBwAktivitasTampilDataClick();
}

void BwAktivitasPage::xBwAktivitasTampilDataClick()
{
    // The "all" actions check one window for every row, so they are offered
    // only for a list of one day.
    const bool oneDay = xBwAktivitasTanggalAwal->date() == xBwAktivitasTanggalAkhir->date();
    // Resets the single-row buttons to visible; whether they actually show still depends on the
    // panel each one sits in.
    for (QPushButton* b : {xBwAktivitasSetujui, xBwAktivitasTolak, xBwAktivitasValidasi})
        b->setVisible(true);
    xBwAktivitasSetujuiAll->setVisible(oneDay);
    xBwAktivitasValidasiSemua->setVisible(oneDay);

    const bool direct = directMode();
    // Dates go as yyyy-MM-dd text and the activity search text goes as typed, empty included.
    const api::ReviewFilter filter{nip_,
                                   xBwAktivitasTanggalAwal->date().toString(QStringLiteral("yyyy-MM-dd")),
                                   xBwAktivitasTanggalAkhir->date().toString(QStringLiteral("yyyy-MM-dd")),
                                   typeList(),
                                   statusList(),
                                   xBwAktivitasEdAktivitas->text()};
    int rows = 0;
    // If the envelope fails, rows stays 0 and the count label keeps its old text.
    const bool ok = Envelope(ctx_).run([&](db::Query& q) {
        // direct selects which of the two lists the server returns; the viewer's own NIP goes with
        // the request.
        api::ReviewList list = api::reviewList(q, direct, filter, ctx_.session().nip());
        // Counted before the rows are moved into the grid.
        rows = list.rows.recordCount();
        // The columns depend on direct as well, matching the list that was asked for.
        fillGrid(*sg_aktivitas_bawahan, std::move(list.rows), reviewgrid::columns(*sg_aktivitas_bawahan, direct));
        // The grid's rows follow the answer's, under the caption row.
        StringGrid::Batch batch(*sg_aktivitas_bawahan);
        for (size_t i = 0; i < list.marks.size(); ++i)
            sg_aktivitas_bawahan->cells().setRowMark(int(i) + 1, reviewgrid::tintOf(list.marks[i]), list.marks[i].note);
    });
    if (ok)
        lbBwAktivitasJumlah->setText(QStringLiteral("Jumlah aktivitas : ") + QString::number(rows));
}

QString BwAktivitasPage::cellOfCurrent(int col) const
{
    // Reads whichever row is current; each caller has first checked that data rows exist.
    return sg_aktivitas_bawahan->cell(sg_aktivitas_bawahan->currentRow(), col);
}

bool BwAktivitasPage::windowAllows(api::WindowFor which, int dateCol, const QString& heading,
                                   const QString& allowedText, const QString& from)
{
    // Stays false if the query fails or the window refuses, so either case stops the caller.
    bool allowed = false;
    Envelope(ctx_).run([&](db::Query& q) {
        // The date is read as cell text from column dateCol of the current row.
        const api::TimeWindow window = api::timeWindow(q, which, cellOfCurrent(dateCol));
        if (window.refused()) {
            // The refusal text is built from heading, the allowed-gap wording and from, the name
            // of the date that was checked.
            ctx_.messages().warning(activityrules::windowRefusal(heading, window, allowedText, from));
            return;
        }
        allowed = true;
    });
    return allowed;
}

void BwAktivitasPage::verifyCurrent(bool approve)
{
    // An empty list stops here with requireDataRows' own message.
    if (!requireDataRows(*sg_aktivitas_bawahan, ctx_.messages()))
        return;
    // Approval and rejection check different windows, both against the input date.
    if (!windowAllows(approve ? api::WindowFor::Approve : api::WindowFor::Reject, reviewgrid::ColInput,
                      QStringLiteral("Gagal memverifikasi aktivitas terpilih"),
                      QStringLiteral("Selisih tgl diperbolehkan verifikasi "), QStringLiteral("input")))
        return;

    const QString id = cellOfCurrent(reviewgrid::ColId);
    bool goOn = false;
    // Two ways out: the envelope failing, or the lambda returning early after a warning or a
    // declined question, which leaves goOn false.
    if (!Envelope(ctx_).run([&](db::Query& q) {
            // Approval and rejection each read the status through their own call.
            const QString status = approve ? api::statusBeforeApproval(q, id) : api::statusBeforeRejection(q, id);
            // A row approved by the system cannot be changed by the superior at all.
            if (status == QLatin1String("accepted_by_system")) {
                ctx_.messages().warning(QStringLiteral("Aktivitas sudah disetujui sistem!\r\raktivitas yang sudah "
                                                       "disetujui sistem tidak bisa diubah status verifikasinya oleh "
                                                       "atasan."));
                return;
            }
            // A row already accepted by the superior can be done again, but that moves the
            // verification date, so the user is asked first.
            if (status == QLatin1String("accepted") &&
                !ctx_.messages().confirm((approve ? QStringLiteral("Aktivitas sudah disetujui oleh atasan!")
                                                  : QStringLiteral("Aktivitas sudah diverifikasi oleh atasan!")) +
                                         QStringLiteral("\rproses verifikasi kedua dan seterusnya juga akan merubah "
                                                        "tanggal verifikasi di sistem.\rLanjut proses?")))
                return;
            goOn = true;
        }) ||
        !goOn)
        return;

    // Asked on every path, even after the repeat question.
    if (!ctx_.messages().confirm(approve ? QStringLiteral("Setujui aktivitas terpilih?")
                                         : QStringLiteral("Tolak aktivitas terpilih?")))
        return;
    if (!Envelope(ctx_).run([&](db::Query& q) {
            if (approve)
                api::approve(q, id, ctx_.session().nip());
            else
                api::reject(q, id, ctx_.session().nip());
        }))
        return;
    if (!approve) {
        // Why, for the owner to read; the rejection stands whatever the
        // answer.
        Tfalasan_tolak reason(ctx_, id);
        ctx_.dialogs().exec(reason);
    }
    // Same text for both outcomes apart from the verb.
    ctx_.messages().information(approve ? QStringLiteral("Data berhasil disetujui!")
                                        : QStringLiteral("Data berhasil ditolak!"));
    // Reloads so the row tints and statuses show the change.
    xBwAktivitasTampilDataClick();
}

void BwAktivitasPage::xBwAktivitasSetujuiClick()
{
    verifyCurrent(true);
}

void BwAktivitasPage::xBwAktivitasTolakClick()
{
    verifyCurrent(false);
}

void BwAktivitasPage::xBwAktivitasValidasiClick()
{
    if (!requireDataRows(*sg_aktivitas_bawahan, ctx_.messages()))
        return;
    // Validation checks its window against the verification date, not the input date.
    if (!windowAllows(api::WindowFor::Validate, reviewgrid::ColVerif, QStringLiteral("Gagal memvalidasi aktivitas terpilih"),
                      QStringLiteral("Selisih tgl diperbolehkan validasi "), QStringLiteral("verifikasi")))
        return;
    const QString id = cellOfCurrent(reviewgrid::ColId);
    bool goOn = false;
    if (!Envelope(ctx_).run([&](db::Query& q) {
            // Only a repeat validation asks first; system approval is not checked on this path.
            if (api::validated(q, id) &&
                !ctx_.messages().confirm(QStringLiteral("Aktivitas sudah divalidasi!\rproses validasi kedua dan "
                                                        "seterusnya juga akan merubah tanggal validasi di sistem.\r"
                                                        "Lanjut proses?")))
                return;
            goOn = true;
        }) ||
        !goOn)
        return;
    if (!ctx_.messages().confirm(QStringLiteral("Validasi aktivitas terpilih?")))
        return;
    if (!Envelope(ctx_).run([&](db::Query& q) { api::validate(q, id, ctx_.session().nip()); }))
        return;
    // The list reload follows the message.
    ctx_.messages().information(QStringLiteral("Data berhasil disetujui!"));
    xBwAktivitasTampilDataClick();
}

void BwAktivitasPage::actOnAll(bool validate)
{
    if (!requireDataRows(*sg_aktivitas_bawahan, ctx_.messages()))
        return;
    // One window check, on the current row, for the whole one-day list.
    if (validate ? !windowAllows(api::WindowFor::Validate, reviewgrid::ColVerif,
                                 QStringLiteral("Gagal memvalidasi aktivitas terpilih"),
                                 QStringLiteral("Selisih tgl diperbolehkan validasi "), QStringLiteral("verifikasi"))
                 : !windowAllows(api::WindowFor::ApproveAll, reviewgrid::ColInput,
                                 QStringLiteral("Gagal memverifikasi aktivitas terpilih"),
                                 QStringLiteral("Selisih tgl diperbolehkan "), QStringLiteral("input")))
        return;
    // Row 0 is the caption, so a grid of 6 rows holds 5 activities, and the ids are read from rows
    // 1 to 5.
    const int count = sg_aktivitas_bawahan->rowCount() - 1;
    if (!ctx_.messages().confirm(QStringLiteral("Ada ") + QString::number(count) +
                                 (validate ? QStringLiteral(" yang siap divalidasi, lanjutkan?")
                                           : QStringLiteral(" yang siap diverifikasi, lanjutkan?")) +
                                 kAllNote))
        return;
    QStringList ids;
    // The ids are collected in grid order.
    for (int r = 1; r <= count; ++r)
        ids << sg_aktivitas_bawahan->cell(r, reviewgrid::ColId);
    const reviewbatch::Kind kind = validate ? reviewbatch::Kind::Validate : reviewbatch::Kind::Approve;
    const reviewbatch::Outcome outcome = reviewbatch::run(ctx_, this, kind, ids);
    if (outcome.failed)
        return; // the envelope told why; the list still shows what it showed
    // The report text is built from the kind and the batch outcome.
    ctx_.messages().information(reviewbatch::report(kind, outcome));
    xBwAktivitasTampilDataClick();
}

void BwAktivitasPage::xBwAktivitasSetujuiAllClick()
{
    actOnAll(false);
}

void BwAktivitasPage::xBwAktivitasValidasiSemuaClick()
{
    actOnAll(true);
}
