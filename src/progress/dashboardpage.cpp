/*
 * Builds the dashboard page. It has an identity box filled from session profile values, a flat
 * button that a load can reveal, and a progress box. The progress box holds the second-level
 * gauges beside the yearly DashboardChart, notes, a fetch-time label, and two columns of five
 * first-level gauges for the current and previous month. Each gauge is a bar and a label stored as
 * members, so loading code can set both. beginLoad resets the hidden Memo3 trace and hides the
 * button; trace appends time-stamped lines to it. open styles the header, traces, shows the page,
 * then calls loadWaitingWork.
 */
#include "dashboardpage.h"

#include "dashboardchart.h"

#include "shell/pagecontext.h"
#include "shell/pageheader.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A pixelSize of 0 keeps the inherited font size, and a null color leaves the style sheet
// untouched.
QLabel* text(const QString& t, QWidget* parent, bool bold = false, int pixelSize = 0, const char* color = nullptr)
{
    auto* l = new QLabel(t, parent);
    QFont f = l->font();
    f.setBold(bold);
    if (pixelSize > 0)
        f.setPixelSize(pixelSize);
    l->setFont(f);
    if (color)
        l->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(color)));
    return l;
}

// Notes are grey 12-pixel text that wraps.
QLabel* note(const QString& t, QWidget* parent)
{
    QLabel* l = text(t, parent, false, 12, "#808080");
    l->setWordWrap(true);
    return l;
}

// The bar shows no text of its own. Its value is meant for the separate label, which starts at "0
// %", and both are returned so callers can lay them out apart.
DashboardPage::Gauge gauge(const QString& name, const QString& labelName, QWidget* parent)
{
    auto* bar = new QProgressBar(parent);
    bar->setObjectName(name);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedHeight(16);
    bar->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #B8A5C8; border-radius: 4px; background: #F3EEF7; }"
        "QProgressBar::chunk { border-radius: 3px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
        " stop:0 #9932CC, stop:1 #C77DEB); }"));
    QLabel* label = text(QStringLiteral("0 %"), parent, true);
    label->setObjectName(labelName);
    label->setMinimumWidth(70);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return {bar, label};
}

// Each gauge row has three columns: caption, bar and value label.
void addGaugeRow(QGridLayout* grid, int row, const QString& caption, const DashboardPage::Gauge& g, QWidget* parent)
{
    grid->addWidget(text(caption, parent), row, 0);
    grid->addWidget(g.bar, row, 1);
    grid->addWidget(g.label, row, 2);
}

} // namespace

DashboardPage::DashboardPage(PageContext& ctx)
    : Page(ctx, QStringLiteral("xDashboard"), QStringLiteral("xDashboardJudul"))
{
    header()->setCaption(QStringLiteral("Dashboard"));
    auto* content = new QWidget(this);
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(10);
    body()->addWidget(content);

    // Identity box.
    auto* identity = new QGroupBox(QStringLiteral("[ Identitas PNS ]"), content);
    auto* idGrid = new QGridLayout(identity);
    lDsNIP = text(QStringLiteral("-"), identity);
    lDsNama = text(QStringLiteral("-"), identity, true);
    lDsJabatan = text(QStringLiteral("-"), identity);
    lDsJJabaatan = text(QStringLiteral("-"), identity);
    lDsNIP->setObjectName(QStringLiteral("lDsNIP"));
    lDsNama->setObjectName(QStringLiteral("lDsNama"));
    lDsJabatan->setObjectName(QStringLiteral("lDsJabatan"));
    lDsJJabaatan->setObjectName(QStringLiteral("lDsJJabaatan"));
    // Each row is caption, colon and value label. The loop counter r gives the grid row, and
    // column 2 takes the spare width.
    const std::pair<const char*, QLabel*> idRows[] = {
        {"NIP", lDsNIP}, {"Nama Lengkap", lDsNama}, {"Jabatan", lDsJabatan}, {"Jenis Jabatan", lDsJJabaatan}};
    int r = 0;
    for (const auto& [caption, label] : idRows) {
        idGrid->addWidget(text(QString::fromUtf8(caption), identity), r, 0);
        idGrid->addWidget(text(QStringLiteral(":"), identity), r, 1, Qt::AlignLeft);
        idGrid->addWidget(label, r++, 2);
    }
    idGrid->setColumnStretch(2, 1);
    v->addWidget(identity);

    btDsBawahanMenunggu = new QPushButton(content);
    btDsBawahanMenunggu->setObjectName(QStringLiteral("btDsBawahanMenunggu"));
    btDsBawahanMenunggu->setFlat(true);
    btDsBawahanMenunggu->setCursor(Qt::PointingHandCursor);
    btDsBawahanMenunggu->setToolTip(QStringLiteral("Buka Data Bawahan"));
    // Hidden at construction; beginLoad hides it again before each load.
    btDsBawahanMenunggu->setVisible(false);
    // A long line is cut at the page's edge rather than widen the page past
    // a narrow screen; the whole line shows on hover.
    btDsBawahanMenunggu->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    v->addWidget(btDsBawahanMenunggu);

    // Progress box.
    auto* progress = new QGroupBox(QStringLiteral("[ Progress Aktivitas Harian ]"), content);
    auto* pv = new QVBoxLayout(progress);
    auto* buttons = new QHBoxLayout;
    SpeedButton23 = new QPushButton(QStringLiteral("Refresh progress"), progress);
    SpeedButton23->setObjectName(QStringLiteral("SpeedButton23"));
    SpeedButton23->setToolTip(QStringLiteral("Refresh Data Progress Aktivitas"));
    btDashRasio = new QPushButton(QStringLiteral("Rasio Sumber AH 2"), progress);
    btDashRasio->setObjectName(QStringLiteral("btDashRasio"));
    btDashRasio->setToolTip(QStringLiteral("Rasio Sumber Aktivitas Kinerja"));
    buttons->addWidget(SpeedButton23);
    buttons->addWidget(btDashRasio);
    buttons->addStretch(1);
    pv->addLayout(buttons);

    // Second-level progress, the chart of the year beside it.
    auto* top = new QHBoxLayout;
    auto* ah2Box = new QWidget(progress);
    auto* ah2 = new QVBoxLayout(ah2Box);
    ah2->setContentsMargins(0, 0, 0, 0);
    top->addWidget(ah2Box, 1);
    // The chart and the second-level column share the width equally, each with stretch 1.
    chDsTahun = new DashboardChart(progress);
    top->addWidget(chDsTahun, 1);
    pv->addLayout(top);
    // From here until the cast below, rows go into the left column of the top row, not straight
    // into the box.
    pv = ah2; // the section's rows go into its column
    pv->addWidget(text(QStringLiteral("Progress Aktivitas Harian 2"), progress, true, 15));
    auto* total = new QHBoxLayout;
    gaiAKTotal = gauge(QStringLiteral("gaiAKTotal"), QStringLiteral("gaiAKTotalLabel"), progress);
    // The total label holds just the number, shown large. The separate percent label beside it
    // carries the "%".
    gaiAKTotal.label->setText(QStringLiteral("0"));
    QFont big = gaiAKTotal.label->font();
    big.setPixelSize(44);
    gaiAKTotal.label->setFont(big);
    gaiAKTotal.label->setStyleSheet(QStringLiteral("color: #9932CC;"));
    gaiAKTotal.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QLabel* percent = text(QStringLiteral("%"), progress, true, 30, "#9932CC");
    total->addWidget(gaiAKTotal.label);
    total->addWidget(percent);
    total->addStretch(1);
    pv->addLayout(total);
    // The total's bar is taller, 22 pixels, and sits below the number row.
    gaiAKTotal.bar->setFixedHeight(22);
    pv->addWidget(gaiAKTotal.bar);
    pv->addWidget(text(QStringLiteral("Rincian sumber Aktivitas Harian 2"), progress, true));
    auto* sources = new QGridLayout;
    sources->setColumnStretch(1, 1);
    gaiAKI = gauge(QStringLiteral("gaiAKI"), QStringLiteral("gaiAKILabel"), progress);
    gaiAKB = gauge(QStringLiteral("gaiAKB"), QStringLiteral("gaiAKBLabel"), progress);
    gaiAKB2 = gauge(QStringLiteral("gaiAKB2"), QStringLiteral("gaiAKB2Label"), progress);
    addGaugeRow(sources, 0, QStringLiteral("Capaian aktivitas harian individu "), gaiAKI, progress);
    addGaugeRow(sources, 1, QStringLiteral("Rerata aktivitas harian bawahan langsung "), gaiAKB, progress);
    addGaugeRow(sources, 2, QStringLiteral("Rerata aktivitas harian bawahan 2 tingkat "), gaiAKB2, progress);
    pv->addLayout(sources);
    pv->addStretch(1);
    // The notes under both, across the whole box.
    pv = static_cast<QVBoxLayout*>(progress->layout());
    pv->addWidget(note(QStringLiteral("* Aktifitas harian 2 adalah capaian progress aktivitas harian masing-masing PNS "
                                      "yang sudah dipengaruhi oleh capaian progress aktivitas harian bawahan langsung "
                                      "dan bawahan dua tingkat"),
                       progress));
    pv->addWidget(note(QStringLiteral("* progress aktivitas akan di-rekap di server setiap satu jam  pada menit pertama"),
                       progress));
    // The placeholder time stays until a load replaces it.
    lDsProgressTime = text(QStringLiteral("Waktu ambil data progress terakhir : 0000-00-00 00:00:00 WIB"), progress, true,
                           0, "#808080");
    lDsProgressTime->setObjectName(QStringLiteral("lDsProgressTime"));
    pv->addWidget(lDsProgressTime);

    auto* line = new QFrame(progress);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #D3D3D3;"));
    pv->addWidget(line);

    // Own progress, this month and the previous one.
    pv->addWidget(text(QStringLiteral("Progress Aktivitas Harian 1"), progress, true, 15));
    auto* months = new QHBoxLayout;
    // Builds one month's grid and writes each gauge into the member that g points to. Object names
    // are base plus suffix, and labels add labelSuffix. For example, "gaiUtama" with suffix "2"
    // and labelSuffix "label" gives "gaiUtama2" and "gaiUtama2label".
    auto column = [&](const QString& title, const QString& suffix, const QString& labelSuffix,
                      std::array<Gauge*, 5> g) {
        auto* box = new QWidget(progress);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setColumnStretch(1, 1);
        grid->addWidget(text(title, box, true), 0, 0, 1, 3);
        const char* names[] = {"gaiDiakui", "gaiBulanan", "gaiUtama", "gaiTambahan", "gaiLainnya"};
        const char* captions[] = {"Diakui", "Aktivitas Keseluruhan ", "Utama.", "Tambahan.", "Lainnya."};
        for (int i = 0; i < 5; ++i) {
            const QString n = QString::fromUtf8(names[i]) + suffix;
            *g[size_t(i)] = gauge(n, n + labelSuffix, box);
            addGaugeRow(grid, i + 1, QString::fromUtf8(captions[i]), *g[size_t(i)], box);
        }
        // The first gauge, Diakui, gets a 22-pixel bar like the total.
        g[0]->bar->setFixedHeight(22);
        return box;
    };
    // The current and previous month columns get equal stretch, with a vertical divider between
    // them.
    months->addWidget(column(QStringLiteral("Progress bulan berjalan"), QString(), QStringLiteral("Label"),
                             {&gaiDiakui, &gaiBulanan, &gaiUtama, &gaiTambahan, &gaiLainnya}),
                      1);
    auto* divider = new QFrame(progress);
    divider->setFrameShape(QFrame::VLine);
    divider->setStyleSheet(QStringLiteral("color: #D3D3D3;"));
    months->addWidget(divider);
    months->addWidget(column(QStringLiteral("Progress bulan Sebelumnya"), QStringLiteral("2"), QStringLiteral("label"),
                             {&gaiDiakui2, &gaiBulanan2, &gaiUtama2, &gaiTambahan2, &gaiLainnya2}),
                      1);
    pv->addLayout(months);
    pv->addWidget(note(QStringLiteral("* Aktifitas harian 1 adalah capaian progress aktivitas harian murni masing-masing "
                                      "PNS tanpa dipengaruhi oleh capaian progress aktivitas harian bawahan langsung "
                                      "dan bawahan dua tingkat"),
                       progress));
    v->addWidget(progress);
    v->addStretch(1);

    // Hidden, it collects the trace lines.
    Memo3 = new QPlainTextEdit(content);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setVisible(false);

    connect(SpeedButton23, &QPushButton::clicked, this, &DashboardPage::SpeedButton23Click);
    connect(btDashRasio, &QPushButton::clicked, this, &DashboardPage::btDashRasioClick);
    // A click on the button is passed on as subordinatesRequested.
    connect(btDsBawahanMenunggu, &QPushButton::clicked, this, &DashboardPage::subordinatesRequested);
}

// Reads only the session's profile: entry 3 equal to "struktural", or entry 9 or 11 equal to "Ya",
// is enough.
bool DashboardPage::leadsAnybody(const Session& session)
{
    return session.profileValue(3) == QLatin1String("struktural") || session.profileValue(9) == QLatin1String("Ya") ||
           session.profileValue(11) == QLatin1String("Ya");
}

void DashboardPage::beginLoad()
{
    // Clearing the trace first means Memo3 holds only the current load's lines.
    Memo3->clear();
    btDsBawahanMenunggu->setVisible(false);
}

void DashboardPage::trace(const QString& what)
{
    // The time in the locale's short format is directly followed by the text, so callers start it
    // with a space.
    Memo3->appendPlainText(QLocale().toString(ctx_.clock().now(), QLocale::ShortFormat) + what);
}

void DashboardPage::showIdentity()
{
    const Session& s = ctx_.session();
    lDsNIP->setText(s.profileValue(2));
    lDsNama->setText(s.profileValue(1));
    lDsJabatan->setText(s.profileValue(4));
    // Profile entry 3 fills the position-type label. leadsAnybody tests the same entry for
    // "struktural".
    lDsJJabaatan->setText(s.profileValue(3));
}

void DashboardPage::open()
{
    ctx_.styleHeader(header(), QStringLiteral("Dashboard"));
    // The start is traced before the page is shown, and the loading call runs after it.
    trace(QStringLiteral(" hitung pr start"));
    ctx_.showPage(this);
    loadWaitingWork();
}
