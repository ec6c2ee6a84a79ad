/*
 * Builds the monthly unit recap page: the month, year and scope filter, a bar chart of the bands,
 * a sortable grid, and buttons for printing, PDF and recomputing. open() fills the scope list from
 * the server. The show-data button loads a recap into loaded_, which stays in server order. Every
 * sort copies loaded_ into recap_, reorders it there, and then fillGrid and fillBands redraw from
 * recap_. Preview, print and PDF build their HTML from recap_. That HTML carries the scope name
 * and month captured at load time.
 */
#include "rekapunitpage.h"

#include "printdoc.h"

#include "api/progress.h"
#include "shell/exporthost.h"
#include "shell/pagecontext.h"
#include "shell/pageheader.h"
#include "ui/controls.h"
#include "ui/longwork.h"
#include "ui/stringgrid.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QToolTip>
#include <QValueAxis>

namespace {

// Index 0 is Januari; both the month combo and monthText index this table.
const char* const kMonths[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                               "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

QPushButton* button(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setMinimumWidth(90);
    return b;
}

// Design widths: names, positions and units give way; figures and NIPs stay.
int designWidth(const StringGrid& g, int column)
{
    // Columns here are RekapUnit columns, one less than the grid column. The NIP column is
    // measured against an 18-digit sample and the graded column against its caption. Every other
    // figure column is measured against its own caption through StringGrid::fitted.
    switch (column) {
    case api::RecapNip: return g.fitted(135, QStringLiteral("000000000000000000"));
    case api::RecapName: return 200;
    case api::RecapPosition: return 200;
    case api::RecapUnit: return 180;
    case api::RecapGraded: return g.fitted(90, QStringLiteral("Dinilai Atasan"));
    default: return g.fitted(60, RekapUnit::captions().value(column));
    }
}

} // namespace

RekapUnitPage::RekapUnitPage(PageContext& ctx) : Page(ctx, QStringLiteral("xRekapUnit"), QStringLiteral("xRekapUnitJudul"))
{
    auto* filter = new QGroupBox(QStringLiteral("[ Filter Data ]"), this);
    auto* fl = new QGridLayout(filter);
    cbRekapBulan = new QComboBox(filter);
    cbRekapBulan->setObjectName(QStringLiteral("cbRekapBulan"));
    for (const char* m : kMonths)
        cbRekapBulan->addItem(QString::fromUtf8(m));
    seRekapTahun = new QSpinBox(filter);
    seRekapTahun->setObjectName(QStringLiteral("seRekapTahun"));
    // periode() pads the year to four digits, which this range always fills.
    seRekapTahun->setRange(2000, 2100);
    seRekapTahun->setGroupSeparatorShown(false);
    cbRekapLingkup = new QComboBox(filter);
    cbRekapLingkup->setObjectName(QStringLiteral("cbRekapLingkup"));
    cbRekapLingkup->setMinimumWidth(150);
    cbRekapLingkup->setMaximumWidth(420);
    // Long agency names shrink the combo to its minimum content length within the 150–420 pixel
    // bounds rather than widening the filter.
    cbRekapLingkup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* month = new QHBoxLayout;
    month->addWidget(cbRekapBulan);
    month->addWidget(seRekapTahun);
    month->addSpacing(16);
    month->addWidget(new QLabel(QStringLiteral("Lingkup"), filter));
    month->addWidget(cbRekapLingkup, 1);
    fl->addWidget(new QLabel(QStringLiteral("Bulan"), filter), 0, 0);
    fl->addLayout(month, 0, 1);
    // showDataRow sets btRekapTampil and lbRekapJumlah, which the label text and the connects
    // below use.
    fl->addLayout(showDataRow(btRekapTampil, lbRekapJumlah, "btRekapTampil", "lbRekapJumlah", filter), 1, 1);
    lbRekapJumlah->setText(QStringLiteral("Jumlah PNS : 0"));
    lbRekapTotal = hintLabel(QString(), filter);
    lbRekapTotal->setObjectName(QStringLiteral("lbRekapTotal"));
    lbRekapTotal->setWordWrap(true);
    lbRekapTotal->setStyleSheet(QString());
    fl->addWidget(lbRekapTotal, 2, 0, 1, 2);
    fl->setColumnStretch(1, 1);
    fl->setColumnStretch(2, 1);

    // The bands as a small bar chart beside the filter.
    auto* chart = new QChart;
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setBackgroundRoundness(0);
    chart->legend()->hide();
    chart->setTitle(QStringLiteral("Sebaran progress diakui (PNS)"));
    chart->setTitleFont(font());
    // One bar set gives one bar per band; fillBands replaces its values on every redraw.
    bsRekapPita = new QBarSet(QStringLiteral("Jumlah PNS"));
    bsRekapPita->setColor(QColor(0x99, 0x32, 0xCC));
    auto* series = new QBarSeries(chart);
    series->append(bsRekapPita);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis(chart);
    QFont small = font();
    small.setPixelSize(8);
    x->setLabelsFont(small);
    auto* y = new QValueAxis(chart);
    // Counts of servants are whole numbers, so the axis labels use integer format.
    y->setLabelFormat(QStringLiteral("%d"));
    y->setLabelsFont(small);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    // The index comes from the bar hovered and is looked up in the recap's bands. The tooltip
    // shows the full band label that the axis abbreviates. QVector::value gives an empty pair for
    // an index out of range, which reads ": 0 PNS".
    connect(bsRekapPita, &QBarSet::hovered, this, [this](bool on, int index) {
        if (on)
            QToolTip::showText(QCursor::pos(), recap_.recap().bands.value(index).first + QStringLiteral(": ") +
                                                   QString::number(recap_.recap().bands.value(index).second) +
                                                   QStringLiteral(" PNS"));
        else
            QToolTip::hideText();
    });
    chRekapPita = new QChartView(chart, filter);
    chRekapPita->setObjectName(QStringLiteral("chRekapPita"));
    chRekapPita->setRenderHint(QPainter::Antialiasing);
    // Narrower at 1024 pixels, never taller than the filter.
    chRekapPita->setMinimumSize(300, 150);
    chRekapPita->setMaximumSize(440, 160);
    fl->addWidget(chRekapPita, 0, 2, 3, 1);
    body()->addWidget(filter);

    auto* data = new QGroupBox(QStringLiteral("[ Data List ]"), this);
    auto* dl = new QVBoxLayout(data);
    sg_rekap = new StringGrid(data);
    sg_rekap->setObjectName(QStringLiteral("sg_rekap"));
    // The list scrolls sideways anyway: names keep enough to be read.
    sg_rekap->setElasticColumns({1 + api::RecapName, 1 + api::RecapPosition, 1 + api::RecapUnit}, 150);
    sg_rekap->setElasticFloor(1 + api::RecapName, 150);
    sg_rekap->setElasticFloor(1 + api::RecapPosition, 120);
    sg_rekap->setElasticFloor(1 + api::RecapUnit, 110);
    sg_rekap->horizontalHeader()->setSectionsClickable(true);
    sg_rekap->horizontalHeader()->setToolTip(QStringLiteral("Klik judul kolom untuk mengurutkan"));
    // The header passes the grid section index, so 0 means "No." and n means RekapUnit column n-1.
    connect(sg_rekap->horizontalHeader(), &QHeaderView::sectionClicked, this, &RekapUnitPage::sortByColumn);
    dl->addWidget(sg_rekap, 1);
    auto* bar = new QHBoxLayout;
    bar->addWidget(exportButton(sg_rekap, data));
    btRekapPratinjau = button("btRekapPratinjau", "Pratinjau", data);
    btRekapCetak = button("btRekapCetak", "Cetak", data);
    btRekapSimpanPdf = button("btRekapSimpanPdf", "Simpan PDF", data);
    for (QPushButton* b : {btRekapPratinjau, btRekapCetak, btRekapSimpanPdf})
        bar->addWidget(b);
    bar->addStretch(1);
    btRekapHitungUlang = button("btRekapHitungUlang", "Hitung Ulang Progress...", data);
    btRekapHitungUlang->setToolTip(
        QStringLiteral("Menghitung ulang progress semua PNS dari bulan terpilih sampai bulan ini"));
    // The button stays hidden until open() checks the user's level.
    btRekapHitungUlang->setVisible(false);
    bar->addWidget(btRekapHitungUlang);
    dl->addLayout(bar);
    body()->addWidget(data, 1);
    new ContextExportHost(ctx, this);

    connect(btRekapTampil, &QPushButton::clicked, this, &RekapUnitPage::btRekapTampilClick);
    connect(btRekapPratinjau, &QPushButton::clicked, this, &RekapUnitPage::btRekapPratinjauClick);
    connect(btRekapCetak, &QPushButton::clicked, this, &RekapUnitPage::btRekapCetakClick);
    connect(btRekapSimpanPdf, &QPushButton::clicked, this, &RekapUnitPage::btRekapSimpanPdfClick);
    connect(btRekapHitungUlang, &QPushButton::clicked, this, &RekapUnitPage::btRekapHitungUlangClick);
    // With nothing loaded yet this draws just the caption row, "Jumlah PNS : 0" and an empty
    // chart.
    fillGrid();
}

// The year is zero-padded to four digits and the month to two, so the fourth combo entry gives a
// string ending in "04". Fixed width lets callers compare periods as plain strings.
QString RekapUnitPage::periode() const
{
    return QStringLiteral("%1%2")
        .arg(seRekapTahun->value(), 4, 10, QLatin1Char('0'))
        .arg(cbRekapBulan->currentIndex() + 1, 2, 10, QLatin1Char('0'));
}

QString RekapUnitPage::scope() const
{
    // The subordinates entry carries an empty string, and each agency entry carries its id.
    return cbRekapLingkup->currentData().toString();
}

QString RekapUnitPage::monthText(int month, int year) const
{
    // (month + 11) % 12 maps 1–12 onto 0–11, so month 1 gives Januari and month 12 gives Desember.
    return QString::fromUtf8(kMonths[(month + 11) % 12]) + QLatin1Char(' ') + QString::number(year);
}

// The header style, the admin button and the scope list are refreshed on every open. The month and
// year default to today only on the first open, so a later open keeps what the user picked.
void RekapUnitPage::open(bool leads)
{
    ctx_.styleHeader(header(), QStringLiteral("Rekap Bulanan Unit"));
    if (!opened_) {
        opened_ = true;
        const QDate today = ctx_.clock().today();
        cbRekapBulan->setCurrentIndex(today.month() - 1);
        seRekapTahun->setValue(today.year());
    }
    btRekapHitungUlang->setVisible(ctx_.session().levelUser == QLatin1String("Admin System"));
    ctx_.showPage(this);
    // The scopes the server lets this user see: the agencies, and the own
    // subordinates for a head. A scope chosen before stays chosen.
    const QString chosen = scope();
    QVector<std::pair<QString, QString>> agencies;
    // If the server call fails, agencies stays empty and the combo holds at most the subordinates
    // entry. The show-data button then warns when the combo is empty.
    Envelope(ctx_).run([&](db::Query& q) { agencies = api::recapAgencies(q); });
    cbRekapLingkup->clear();
    if (leads)
        cbRekapLingkup->addItem(QStringLiteral("Semua bawahan saya"), QString());
    for (const auto& [id, name] : agencies)
        cbRekapLingkup->addItem(name, id);
    // After clear() and the first addItem the combo already points at index 0, so a previous scope
    // that is no longer offered falls back to the first entry.
    const int at = cbRekapLingkup->findData(chosen);
    if (at >= 0)
        cbRekapLingkup->setCurrentIndex(at);
}

void RekapUnitPage::btRekapTampilClick()
{
    if (cbRekapLingkup->count() == 0) {
        ctx_.messages().warning(QStringLiteral("Tidak ada lingkup rekap untuk pengguna ini!"));
        return;
    }
    // Both sides are fixed-width "yyyyMM" strings, so string order equals month order.
    if (periode() > ctx_.clock().today().toString(QStringLiteral("yyyyMM"))) {
        ctx_.messages().warning(QStringLiteral("Bulan rekap belum berjalan!"));
        return;
    }
    api::UnitRecap loaded;
    // When the call fails the method returns before touching loaded_, and the previously shown
    // recap stays.
    if (!Envelope(ctx_).run([&](db::Query& q) { loaded = api::unitRecap(q, periode(), scope()); }))
        return;
    loaded_ = std::move(loaded);
    // The scope name and month are captured here, so changing the filter afterwards does not
    // change the heading of the document until the data is shown again.
    scope_ = cbRekapLingkup->currentText();
    month_ = monthText(cbRekapBulan->currentIndex() + 1, seRekapTahun->value());
    // A new load keeps the sort column and direction already chosen.
    applySort();
}

void RekapUnitPage::sortByColumn(int gridColumn)
{
    // The grid has RecapColumnCount + 1 columns, so RecapColumnCount itself is still a valid
    // section.
    if (gridColumn < 0 || gridColumn > api::RecapColumnCount)
        return;
    // A different column always starts ascending; clicking the same column again toggles the
    // direction.
    ascending_ = gridColumn == sortColumn_ ? !ascending_ : true;
    sortColumn_ = gridColumn;
    applySort();
}

void RekapUnitPage::applySort()
{
    // Column 0 is the server's order (by name), or its reverse.
    api::UnitRecap rows = loaded_;
    if (sortColumn_ == 0 && !ascending_)
        std::reverse(rows.rows.begin(), rows.rows.end());
    recap_.set(std::move(rows), scope_, month_);
    if (sortColumn_ > 0)
        recap_.sortBy(sortColumn_ - 1, ascending_);
    fillGrid();
}

void RekapUnitPage::fillGrid()
{
    const QStringList captions = RekapUnit::captions();
    const QVector<QStringList>& rows = recap_.rows();
    StringGrid::Batch batch(*sg_rekap);
    sg_rekap->setColCount(int(captions.size()) + 1);
    sg_rekap->setRowCount(int(rows.size()) + 1);
    // With no rows the caption row is not fixed; once rows exist it stays fixed while the grid
    // scrolls.
    sg_rekap->setFixedRows(rows.isEmpty() ? 0 : 1);
    sg_rekap->setFixedCols(1);
    sg_rekap->setCell(0, 0, QStringLiteral("No."));
    // The "No." column is sized to hold four digits.
    sg_rekap->setColWidth(0, sg_rekap->fitted(30, QStringLiteral("0000")));
    for (int c = 0; c < captions.size(); ++c) {
        sg_rekap->setCell(0, c + 1, captions[c]);
        sg_rekap->setColWidth(c + 1, designWidth(*sg_rekap, c));
    }
    for (int r = 0; r < rows.size(); ++r) {
        sg_rekap->setCell(r + 1, 0, QString::number(r + 1));
        for (int c = 0; c < rows[r].size(); ++c)
            sg_rekap->setCell(r + 1, c + 1, rows[r][c]);
    }
    sg_rekap->horizontalHeader()->setSortIndicatorShown(!rows.isEmpty());
    // The indicator uses the grid column itself, which matches the header section that was
    // clicked.
    sg_rekap->horizontalHeader()->setSortIndicator(sortColumn_, ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    lbRekapJumlah->setText(QStringLiteral("Jumlah PNS : ") + QString::number(rows.size()));
    // When neither rows nor totals are loaded the totals line is blank.
    lbRekapTotal->setText(recap_.isEmpty() ? QString() : recap_.totalsLine());
    fillBands();
}

void RekapUnitPage::fillBands()
{
    auto* chart = chRekapPita->chart();
    QStringList labels;
    QList<qreal> counts;
    int top = 0;
    for (const auto& [label, count] : recap_.recap().bands) {
        labels << label;
        counts << count;
        top = std::max(top, count);
    }
    // All old values are removed before the new counts are appended, so the bar count always
    // equals the band count.
    bsRekapPita->remove(0, bsRekapPita->count());
    bsRekapPita->append(counts);
    if (auto* x = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0))) {
        // Short captions under the narrow bars; the whole one on hover.
        QStringList shortLabels;
        for (const QString& l : labels) {
            // (Chart captions are rich text: no "<" of their own.)
            if (l.startsWith(QLatin1String("< ")))
                shortLabels << QStringLiteral("0-") + l.section(QLatin1Char(' '), 1, 1);
            else if (l.startsWith(QLatin1String(">= ")))
                shortLabels << QStringLiteral("\u2265") + l.section(QLatin1Char(' '), 1, 1);
            else if (l.contains(QLatin1String(" - < ")))
                shortLabels << l.section(QLatin1Char(' '), 0, 0) + QLatin1Char('-') + l.section(QLatin1Char(' '), 3, 3);
            else
                shortLabels << QStringLiteral("Blm");
        }
        x->setCategories(shortLabels);
    }
    if (auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0))) {
        // Headroom is top/5 rounded up: top 12 gives 12 + 3 = 15. With no counts top is 0, and the
        // floor of 1 keeps the axis from spanning nothing.
        y->setRange(0, std::max(1, top + (top + 4) / 5));
        // With two ticks only 0 and the maximum are labelled.
        y->setTickCount(2);
    }
}

bool RekapUnitPage::requireRecap()
{
    // The check passes if either rows or totals were loaded, so a scope without servants still
    // prints its totals.
    if (!recap_.isEmpty())
        return true;
    ctx_.messages().warning(QStringLiteral("Tampilkan data rekap terlebih dahulu!"));
    return false;
}

void RekapUnitPage::btRekapPratinjauClick()
{
    if (requireRecap())
        printdoc::preview(ctx_, this, QStringLiteral("Rekap Bulanan Unit"),
                          [&] { return recap_.html(ctx_.clock().today().toString(QStringLiteral("dd-MM-yyyy"))); });
}

void RekapUnitPage::btRekapCetakClick()
{
    if (requireRecap())
        printdoc::print(ctx_, this, QStringLiteral("Rekap Bulanan Unit"),
                        [&] { return recap_.html(ctx_.clock().today().toString(QStringLiteral("dd-MM-yyyy"))); });
}

void RekapUnitPage::btRekapSimpanPdfClick()
{
    if (!requireRecap())
        return;
    // simplified() collapses runs of whitespace in the scope's name before it goes into the file
    // name and the title.
    printdoc::savePdf(ctx_, this, QStringLiteral("Rekap Bulanan Unit"),
                      QStringLiteral("Rekap Bulanan Unit %1 %2.pdf").arg(cbRekapLingkup->currentText().simplified(),
                                                                         periode()),
                      QStringLiteral("Rekap Bulanan Unit %1 %2").arg(cbRekapLingkup->currentText().simplified(),
                                                                     periode()),
                      [&] { return recap_.html(ctx_.clock().today().toString(QStringLiteral("dd-MM-yyyy"))); });
}

void RekapUnitPage::btRekapHitungUlangClick()
{
    const QDate today = ctx_.clock().today();
    // Starts on day 1 of the picked month, so addMonths below stays on day 1. The loop then
    // includes the current month because its first day is not after today.
    const QDate first(seRekapTahun->value(), cbRekapBulan->currentIndex() + 1, 1);
    if (first > today) {
        ctx_.messages().warning(QStringLiteral("Bulan belum berjalan!"));
        return;
    }
    QStringList periods;
    // For example, a month picked two months back gives three periods: that month, the next, and
    // the current one.
    for (QDate m = first; m <= today; m = m.addMonths(1))
        periods << m.toString(QStringLiteral("yyyyMM"));
    if (!ctx_.messages().confirm(QStringLiteral("Hitung ulang progress semua PNS untuk ") +
                                 QString::number(periods.size()) + QStringLiteral(" bulan (") +
                                 monthText(first.month(), first.year()) + QStringLiteral(" s.d. ") +
                                 monthText(today.month(), today.year()) +
                                 QStringLiteral(")?\rSetiap bulan dapat memakan waktu beberapa menit.")))
        return;
    // One call per month, oldest first: "Batal" stops between two months,
    // and each month is either recomputed whole or left as it was.
    LongWork work(this, QStringLiteral("pdRekapHitungUlang"), QStringLiteral("Hitung Ulang Progress"),
                  int(periods.size()), 0);
    int done = 0;
    QString last;
    for (const QString& p : periods) {
        // Each period is "yyyyMM": the last two characters are the month and the first four the
        // year.
        const QString month = monthText(p.right(2).toInt(), p.left(4).toInt());
        // When the user cancels, next() returns false and the loop stops before starting the next
        // month.
        if (!work.next(done, QStringLiteral("Menghitung ulang ") + month + QStringLiteral(" (%1 dari %2) ...")
                                                                         .arg(done + 1)
                                                                         .arg(periods.size())))
            break;
        api::Recompute r;
        // A failed call ends the method without the summary message.
        if (!Envelope(ctx_).run([&](db::Query& q) { r = api::recomputePeriod(q, p); }))
            return; // the months before stay recomputed
        // Only the latest finished month's servant count and compute time are kept for the
        // summary.
        last = month + QStringLiteral(": ") + r.servants + QStringLiteral(" PNS, ") + r.computedAt;
        work.done(++done);
    }
    QString text = QStringLiteral("Hitung ulang progress selesai!\r") + QString::number(done) +
                   QStringLiteral(" bulan dihitung ulang");
    // Months skipped after a cancel are reported as not processed.
    if (done < periods.size())
        text += QStringLiteral(", ") + QString::number(periods.size() - done) +
                QStringLiteral(" bulan tidak diproses karena dibatalkan");
    text += QLatin1Char('.');
    if (!last.isEmpty())
        text += QStringLiteral("\rTerakhir ") + last + QLatin1Char('.');
    ctx_.messages().information(text);
}
