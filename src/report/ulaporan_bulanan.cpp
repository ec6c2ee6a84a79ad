/*
 * Provides a dialog for printing one servant's monthly report: the servant's NIP, a month and year
 * picker, and buttons for preview, print, PDF and close. Each output button loads a fresh
 * LaporanBulanan for the chosen period through load(), which checks the NIP and the period first.
 * It then passes the report's HTML to printdoc. open() and openMonthlyReport build the dialog on
 * the stack and run it through the context's dialog runner.
 */
#include "ulaporan_bulanan.h"
#include "monthlyreport.h"

#include "laporanbulanan.h"
#include "printdoc.h"

#include "shell/indonesian.h"
#include "shell/pagecontext.h"
#include "shell/pageheader.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QPushButton* button(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    // These buttons are 100 pixels wide at minimum, wider than the ones on the recap page.
    b->setMinimumWidth(100);
    return b;
}

const char* const kMonths[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                               "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

} // namespace

// The NIP is kept for load(). The name is used only in the header caption.
Tf_laporanBulanan::Tf_laporanBulanan(PageContext& ctx, const QString& nip, const QString& nama, const QDate& month)
    : QDialog(ctx.dialogParent()), ctx_(ctx), nip_(nip)
{
    setObjectName(QStringLiteral("f_laporanBulanan"));
    setWindowTitle(QStringLiteral("Cetak Laporan Bulanan"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 10);
    f_laporanJudul = new PageHeader(this, QStringLiteral("f_laporanJudul"));
    f_laporanJudul->setCaption(QStringLiteral("Laporan Bulanan a.n. ") + nama);
    f_laporanJudul->setColors(ctx.headerLook().from, ctx.headerLook().to);
    f_laporanJudul->setHeaderHeight(ctx.headerLook().height);
    f_laporanJudul->setFontSize(ctx.headerLook().fontSize);
    v->addWidget(f_laporanJudul);

    auto* g = new QGridLayout;
    g->setContentsMargins(14, 10, 14, 4);
    g->addWidget(new QLabel(QStringLiteral("NIP"), this), 0, 0);
    auto* lbNip = new QLabel(nip, this);
    lbNip->setObjectName(QStringLiteral("lbLaporanNip"));
    g->addWidget(lbNip, 0, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Bulan"), this), 1, 0);
    cbLaporanBulan = new QComboBox(this);
    cbLaporanBulan->setObjectName(QStringLiteral("cbLaporanBulan"));
    for (const char* m : kMonths)
        cbLaporanBulan->addItem(QString::fromUtf8(m));
    seLaporanTahun = new QSpinBox(this);
    seLaporanTahun->setObjectName(QStringLiteral("seLaporanTahun"));
    seLaporanTahun->setRange(2000, 2100);
    seLaporanTahun->setGroupSeparatorShown(false);
    // An invalid month falls back to today's month and year.
    const QDate m = month.isValid() ? month : ctx.clock().today();
    cbLaporanBulan->setCurrentIndex(m.month() - 1);
    seLaporanTahun->setValue(m.year());
    g->addWidget(cbLaporanBulan, 1, 1);
    g->addWidget(seLaporanTahun, 1, 2);
    g->setColumnStretch(3, 1);
    v->addLayout(g);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(14, 6, 14, 0);
    btPratinjau = button("btPratinjau", "Pratinjau", this);
    btCetak = button("btCetak", "Cetak", this);
    btSimpanPdf = button("btSimpanPdf", "Simpan PDF", this);
    btTutup = button("btTutup", "Tutup", this);
    bar->addWidget(btPratinjau);
    bar->addWidget(btCetak);
    bar->addWidget(btSimpanPdf);
    bar->addStretch(1);
    bar->addWidget(btTutup);
    v->addLayout(bar);
    setMinimumWidth(520);

    connect(btPratinjau, &QPushButton::clicked, this, &Tf_laporanBulanan::btPratinjauClick);
    connect(btCetak, &QPushButton::clicked, this, &Tf_laporanBulanan::btCetakClick);
    connect(btSimpanPdf, &QPushButton::clicked, this, &Tf_laporanBulanan::btSimpanPdfClick);
    // Tutup rejects the dialog, which ends the exec in open().
    connect(btTutup, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_laporanBulanan::open(PageContext& ctx, const QString& nip, const QString& nama, const QDate& month)
{
    // The dialog lives on this stack frame and is destroyed when exec returns.
    Tf_laporanBulanan dialog(ctx, nip, nama, month);
    ctx.dialogs().exec(dialog);
}

QString Tf_laporanBulanan::periode() const
{
    // The year is zero-padded to four digits and the month to two, so the value compares as a
    // string with today's "yyyyMM".
    return QStringLiteral("%1%2").arg(seLaporanTahun->value(), 4, 10, QLatin1Char('0'))
        .arg(cbLaporanBulan->currentIndex() + 1, 2, 10, QLatin1Char('0'));
}

bool Tf_laporanBulanan::load(LaporanBulanan& report)
{
    // An empty NIP stops the load before any period check or server call.
    if (nip_.isEmpty()) {
        ctx_.messages().warning(QStringLiteral("NIP belum tersedia, silahkan buka Dashboard terlebih dahulu!"));
        return false;
    }
    const QDate today = ctx_.clock().today();
    if (periode() > today.toString(QStringLiteral("yyyyMM"))) {
        ctx_.messages().warning(QStringLiteral("Bulan laporan belum berjalan!"));
        return false;
    }
    // The result is whatever LaporanBulanan::load reports for this NIP and period.
    return report.load(ctx_, nip_, periode());
}

void Tf_laporanBulanan::btPratinjauClick()
{
    // Each button loads the report again, so every output reflects the server's data at the moment
    // of the click. The lambda captures this local report by reference.
    LaporanBulanan report;
    if (load(report))
        printdoc::preview(ctx_, this, QStringLiteral("Laporan Bulanan"), [&] { return report.html(); });
}

void Tf_laporanBulanan::btCetakClick()
{
    LaporanBulanan report;
    if (load(report))
        printdoc::print(ctx_, this, QStringLiteral("Laporan Bulanan"), [&] { return report.html(); });
}

void Tf_laporanBulanan::btSimpanPdfClick()
{
    LaporanBulanan report;
    if (!load(report))
        return;
    // The file name uses the report's own nip field and the picked period. The PDF title uses the
    // servant's full name and the report's periode_x field.
    printdoc::savePdf(ctx_, this, QStringLiteral("Laporan Bulanan"),
                      QStringLiteral("Laporan Bulanan %1 %2.pdf").arg(report.field(QStringLiteral("nip")), periode()),
                      QStringLiteral("Laporan Bulanan %1 %2").arg(report.field(QStringLiteral("nama_lengkap")),
                                                                  report.field(QStringLiteral("periode_x"))),
                      [&] { return report.html(); });
}

// A free entry point that simply runs the dialog.
void openMonthlyReport(PageContext& ctx, const QString& nip, const QString& nama, const QDate& month)
{
    Tf_laporanBulanan::open(ctx, nip, nama, month);
}
