/*
 * Lists one subordinate's quality grades per period, shows a banner saying whether the current
 * period is graded, and opens the grading dialog. openFor stores the NIP, name and kind, loads the
 * list and banner, then shows the page. SpeedButton4Click runs its steps in order: a subordinate
 * chosen, not "B2", window open, period, recognised progress and any existing grade. Each read
 * runs in its own Envelope, and any failure stops the flow. The dialog's saved signal reloads the
 * list and banner.
 */
#include "bwkualmutupage.h"

#include "uu_kualmutu.h"

#include "api/supervision.h"
#include "shell/pagecontext.h"
#include "shell/pageheader.h"
#include "ui/stringgrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

// The design widths, widened where the font in use would cut a NIP or a
// caption.
std::vector<GridColumn> listColumns(const StringGrid& g)
{
    // One width serves both NIP columns, fitted to an 18-character sample.
    const int nip = g.fitted(120, QStringLiteral("000000000000000000"));
    return {
        GridColumn::recNo(),
        GridColumn::field(QStringLiteral("Periode"), g.fitted(60, QStringLiteral("Periode")), QStringLiteral("periode")),
        GridColumn::field(QStringLiteral("NIP"), nip, QStringLiteral("nip")),
        GridColumn::field(QStringLiteral("Nama Lengkap"), 300, QStringLiteral("nama_lengkap")),
        GridColumn::field(QStringLiteral("Ketepatan"), g.fitted(60, QStringLiteral("Ketepatan")), QStringLiteral("ketepatanx")),
        GridColumn::field(QStringLiteral("Kecepatan"), g.fitted(60, QStringLiteral("Kecepatan")), QStringLiteral("kecepatanx")),
        GridColumn::field(QStringLiteral("NIP Penilai"), nip, QStringLiteral("nip_penilai")),
    };
}

QPushButton* button(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromUtf8(name));
    // A size hint of 70 gives 90, and one of 110 gives 126.
    b->setMinimumWidth(std::max(90, b->sizeHint().width() + 16));
    return b;
}

// Banner colours: green when the current period has a grade, red when it has none.
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);

} // namespace

// Builds the filter row and the grid with its grading button and status banner; openFor does the
// first load.
BwKualMutuPage::BwKualMutuPage(PageContext& ctx)
    : Page(ctx, QStringLiteral("xBwKualMutu"), QStringLiteral("xBwKualMutuJudul"))
{
    auto* filter = new QGroupBox(QStringLiteral("[ Filter Data ]"), this);
    filter->setMinimumHeight(100);
    auto* fl = new QHBoxLayout(filter);
    SpeedButton6 = button("SpeedButton6", "Back", filter);
    btKualMutuTampilData = button("btKualMutuTampilData", "Tampilkan Data", filter);
    Label29 = new QLabel(QStringLiteral("Jumlah data : 0"), filter);
    Label29->setObjectName(QStringLiteral("Label29"));
    // Kept from the form, hidden: nothing reads them.
    Label85 = new QLabel(QStringLiteral("Jenis Data"), filter);
    Label85->setObjectName(QStringLiteral("Label85"));
    CheckBox9 = new QCheckBox(QStringLiteral("Dinilai Saya"), filter);
    CheckBox9->setObjectName(QStringLiteral("CheckBox9"));
    CheckBox10 = new QCheckBox(QStringLiteral("Dinilai Pejabat Lain"), filter);
    CheckBox10->setObjectName(QStringLiteral("CheckBox10"));
    for (QWidget* w : std::initializer_list<QWidget*>{Label85, CheckBox9, CheckBox10})
        w->setVisible(false);
    fl->addWidget(SpeedButton6);
    fl->addSpacing(24);
    fl->addWidget(btKualMutuTampilData);
    fl->addSpacing(12);
    fl->addWidget(Label29);
    fl->addWidget(Label85);
    fl->addWidget(CheckBox9);
    fl->addWidget(CheckBox10);
    fl->addStretch(1);
    body()->addWidget(filter);

    auto* data = new QGroupBox(QStringLiteral("[ Data Kualitas Mutu ]"), this);
    auto* dl = new QVBoxLayout(data);
    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(0);
    SpeedButton4 = button("SpeedButton4", "Nilai Kualitas Mutu", data);
    SpeedButton4->setMinimumSize(137, 27);
    lbKualMutuStatus = new QLabel(data);
    lbKualMutuStatus->setObjectName(QStringLiteral("lbKualMutuStatus"));
    lbKualMutuStatus->setFixedHeight(32);
    lbKualMutuStatus->setAlignment(Qt::AlignCenter);
    // Without background filling, the Window colour that showStatus sets would not be painted.
    lbKualMutuStatus->setAutoFillBackground(true);
    QFont bold = lbKualMutuStatus->font();
    bold.setBold(true);
    lbKualMutuStatus->setFont(bold);
    statusRow->addWidget(SpeedButton4);
    statusRow->addSpacing(6);
    statusRow->addWidget(lbKualMutuStatus, 1);
    dl->addLayout(statusRow);
    sg_kualMutu = new StringGrid(data);
    sg_kualMutu->setObjectName(QStringLiteral("sg_kualMutu"));
    // Column 3 is Nama Lengkap; 0 is the record number, 1 Periode and 2 the first NIP.
    sg_kualMutu->setElasticColumns({3}, 150); // the name gives way, never a grade or a NIP
    dl->addWidget(sg_kualMutu, 1);
    body()->addWidget(data, 1);

    connect(btKualMutuTampilData, &QPushButton::clicked, this, &BwKualMutuPage::btKualMutuTampilDataClick);
    connect(SpeedButton4, &QPushButton::clicked, this, &BwKualMutuPage::SpeedButton4Click);
}

void BwKualMutuPage::openFor(const QString& nip, const QString& nama, const QString& kind)
{
    nip_ = nip;
    nama_ = nama;
    kind_ = kind;
    // This page's header runs the other way round; height and font stay.
    const HeaderLook look = ctx_.headerLook();
    // look.to and look.from are passed in swapped order.
    header()->setColors(look.to, look.from);
    header()->setCaption(QStringLiteral("Kualitas Mutu a.n. ") + nama);
    // Loads before the page is shown, unlike the activity page.
    btKualMutuTampilDataClick();
    ctx_.showPage(this);
}

void BwKualMutuPage::showStatus(const QString& caption, const QColor& colour)
{
    lbKualMutuStatus->setText(caption);
    QPalette pal = lbKualMutuStatus->palette();
    pal.setColor(QPalette::Window, colour);
    // White text serves both banner colours.
    pal.setColor(QPalette::WindowText, Qt::white);
    lbKualMutuStatus->setPalette(pal);
}

void BwKualMutuPage::btKualMutuTampilDataClick()
{
    // Label29 is set inside the envelope, before the rows are moved into the grid.
    const bool listed = Envelope(ctx_).run([&](db::Query& q) {
        db::ResultSet rs = api::qualityAssessments(q, ctx_.session().nip(), nip_);
        // A bare number here, unlike the other lists.
        Label29->setText(QString::number(rs.recordCount()));
        fillGrid(*sg_kualMutu, std::move(rs), listColumns(*sg_kualMutu));
    });
    // A failed list leaves the previous banner as it was.
    if (!listed)
        return;

    std::optional<api::Assessment> current;
    if (!Envelope(ctx_).run([&](db::Query& q) { current = api::currentAssessment(q, nip_); }))
        return;
    // An empty optional means the current period has no grade, which gives the red banner.
    if (current)
        showStatus(QStringLiteral("Kualitas Mutu periode ") + current->period +
                       QStringLiteral(" sudah dilakukan penilaian!"),
                   kGreen);
    else
        showStatus(QStringLiteral("BELUM DILAKUKAN PENILAIAN KUALITAS MUTU UNTUK PERIODE INI!"), kRed);
}

void BwKualMutuPage::SpeedButton4Click()
{
    // nip_ stays empty until openFor has given one.
    if (nip_.isEmpty()) {
        ctx_.messages().warning(QString::fromUtf8(stdmsg::TidakAdaDipilih));
        return;
    }
    // Only "B2" is turned away here.
    if (kind_ == QLatin1String("B2")) {
        ctx_.messages().information(QStringLiteral(
            "Kualitas mutu hanya bisa diberikan kepada bawahan langsung (Bawahan definitif maupun bawahan Plt) !"));
        return;
    }

    bool open = false;
    if (!Envelope(ctx_).run([&](db::Query& q) { open = api::qualityWindowOpen(q); }))
        return;
    if (!open) {
        ctx_.messages().warning(QStringLiteral("Saat ini bukan periode penilaian kualitas mutu bawahan!"));
        return;
    }

    // The period's key goes with the session to the dialog's save; its
    // name only into this page's texts.
    Session& s = ctx_.session();
    QString periodef;
    if (!Envelope(ctx_).run([&](db::Query& q) {
            const api::QualityPeriod period = api::qualityPeriod(q);
            s.periodex = period.key;
            periodef = period.text;
        }))
        return;

    QString progress;
    if (!Envelope(ctx_).run([&](db::Query& q) {
            // No figure yet for the month: nothing recognised, as the server
            // counts it when it checks the grades.
            progress = api::recognisedProgress(q, s.periodex, nip_).value_or(QStringLiteral("0"));
        }))
        return;

    // The existing assessment is read first and the connection closed; the
    // dialog then runs without a connection held open.
    std::optional<api::Assessment> existing;
    if (!Envelope(ctx_).run([&](db::Query& q) { existing = api::currentAssessment(q, nip_); }))
        return;

    // An existing grade is overwritten only after confirmation.
    if (existing && !ctx_.messages().confirm(QStringLiteral("Penilaian kualitas mutu periode ") + periodef +
                                             QStringLiteral(" sudah diberikan.\rLakukan update nilai?")))
        return;

    Tfu_kualmutu dialog(ctx_, nip_, nama_);
    dialog.lbProgress->setText(progress);
    if (!existing) {
        dialog.fu_kualmutu_judul->setCaption(QStringLiteral("Input nilai kualitas mutu periode ") + periodef +
                                             QStringLiteral(" a.n. ") + nama_ + QStringLiteral("."));
        // status_nilai tells the dialog whether to insert or update; an update also carries the
        // existing id and current values.
        dialog.status_nilai = QStringLiteral("Insert");
    } else {
        dialog.fu_kualmutu_judul->setCaption(QStringLiteral("Update nilai kualitas mutu periode ") + periodef +
                                             QStringLiteral(" a.n. ") + nama_ + QStringLiteral("."));
        dialog.status_nilai = QStringLiteral("Update");
        dialog.idkualmutu = existing->id;
        dialog.lbKetepatan->setText(existing->ketepatan);
        dialog.lbKecepatan->setText(existing->kecepatan);
        // Stored values are clamped to the slider range: 130 sets 100 and -5 sets 0.
        dialog.tbKetepatan->setValue(int(std::clamp(existing->ketepatanValue, 0LL, 100LL)));
        dialog.tbKecepatan->setValue(int(std::clamp(existing->kecepatanValue, 0LL, 100LL)));
    }
    // The reload after saving shows the new grade in the list and the banner; the connection lasts
    // only as long as this local dialog.
    connect(&dialog, &Tfu_kualmutu::saved, this, &BwKualMutuPage::btKualMutuTampilDataClick);
    ctx_.dialogs().exec(dialog);
}
