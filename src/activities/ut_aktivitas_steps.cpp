// The wizard's three steps as widgets: the kind of activity, the task
// detail from the dictionary, the description, date and volume.
#include "ut_aktivitas.h"

#include "shell/pagecontext.h"
#include "shell/wizardframe.h"
#include "ui/keyfilters.h"
#include "ui/stringgrid.h"

#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char* const kKinds[] = {"Manajerial", "Fungsional/Pelaksana", "Tugas Tambahan", "Aktivitas lainnya"};

// Indexed by kind through kindHint, so each entry must stay in the same position as its caption in
// kKinds.
const char* const kHints[] = {
    "Aktivitas manajerial adalah aktivitas yang bisa digunakan oleh pejabat struktural, Plt Struktural, Plh "
    "Struktural, Kepala Sekolah, Kepala Puskesmas.",
    "Aktivitas fungsional/pelaksana adalah aktivitas yang bisa digunakan oleh pejabat pelaksana, pejabat fungsional "
    "(sesuai jenjang), dan pejabat struktural yang diberi tugas tambahan sebagai pelaksana.",
    "Aktivitas tamabahan adalah aktivitas jabatan pelaksana yang bisa digunakan oleh semua PNS yang diberikan tugas "
    "tambahan dalam aktivitas jabatan pelaksana.",
    "Aktivitas lainnya adalah aktivitas yang bisa digunakan oleh semua PNS - aktivitas ini bersifat umum dan tidak "
    "terkait dengan suatu jabatan tertentu.",
};

// Builds the wrapped grey note labels on the details step; the italic form is used for the
// description rule, and the parent owns the label.
QLabel* grey(const QString& text, QWidget* parent, bool italic = false)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("color: #808080;") + (italic ? QStringLiteral(" font-style: italic;") : QString()));
    return l;
}

} // namespace

// Any value outside 0..3, such as the -1 that a button group gives when nothing is checked, yields
// an empty hint instead of indexing past the table.
QString Tft_aktivitas::kindHint(int kind)
{
    return kind >= 0 && kind < 4 ? QString::fromUtf8(kHints[kind]) : QString();
}

// Builds page 1: four radio buttons with ids 0 to 3, one checked before the user sees the page,
// and the hint for that kind below them.
void Tft_aktivitas::buildKindStep()
{
    auto* p1 = new QWidget(this);
    p1->setObjectName(QStringLiteral("JvWizardInteriorPage1"));
    auto* l1 = new QVBoxLayout(p1);
    l1->setContentsMargins(16, 12, 16, 12);
    l1->addWidget(new QLabel(QStringLiteral("Pilih jenis aktivitas yang akan ditambahkan :"), p1));
    rgJenisAktivitas = new QGroupBox(QStringLiteral("[ Jenis Aktivitas ]"), p1);
    rgJenisAktivitas->setObjectName(QStringLiteral("rgJenisAktivitas"));
    auto* rl = new QVBoxLayout(rgJenisAktivitas);
    // The group is parented to the dialog, not the page; because the ids are the Kind values, the
    // checked id can be read directly as a kind.
    jenisGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kKinds[i]), rgJenisAktivitas);
        jenisGroup->addButton(r, i);
        rl->addWidget(r);
    }
    // The kind of the last saved activity, else the first the profile
    // allows, so that nobody starts on a kind that will be refused.
    int kind = ctx_.session().lastActivityKind;
    // A remembered kind outside the enum is replaced by the first kind with an empty refusal. The
    // loop stops at Lainnya without checking it, so Lainnya is the fallback even when refused. For
    // example, if Manajerial is refused and FungsionalPelaksana is allowed, kind becomes 1.
    if (kind < Manajerial || kind > Lainnya) {
        const Session& s = ctx_.session();
        kind = Manajerial;
        while (kind < Lainnya && !eligibilityRefusal(kind, s.profileValue(3), s.profileValue(8), s.profileValue(9),
                                                     s.profileValue(11))
                                     .isEmpty())
            ++kind;
    }
    // kind is always in 0..3 here, so button(kind) finds one of the four buttons created above.
    jenisGroup->button(kind)->setChecked(true);
    l1->addWidget(rgJenisAktivitas);
    l1->addWidget(new QLabel(QStringLiteral("Keterangan :"), p1));
    // The hint starts as the text for the preselected kind, so the page never opens with a checked
    // kind and an empty explanation.
    lbHintAktivitas = new QLabel(kindHint(kind), p1);
    lbHintAktivitas->setObjectName(QStringLiteral("lbHintAktivitas"));
    lbHintAktivitas->setWordWrap(true);
    l1->addWidget(lbHintAktivitas);
    l1->addStretch(1);
    // The moves on to pages 1 and 2 use fixed indices, so this page must be added before the task
    // and details steps.
    JvWizard1->addPage(p1, QStringLiteral("Pilih Jenis Aktivitas"), WizardFrame::Next | WizardFrame::Cancel);
}

// Builds page 2: a search field with its button and result count above the task grid that
// btAktivitasTampilData fills.
void Tft_aktivitas::buildTaskStep()
{
    auto* p2 = new QWidget(this);
    p2->setObjectName(QStringLiteral("JvWizardInteriorPage2"));
    auto* l2 = new QVBoxLayout(p2);
    auto* filter = new QGroupBox(QStringLiteral("[ Filter Data ]"), p2);
    auto* fl = new QHBoxLayout(filter);
    fl->addWidget(new QLabel(QStringLiteral("Aktivitas"), filter));
    edAktivitas = new QLineEdit(filter);
    edAktivitas->setObjectName(QStringLiteral("edAktivitas"));
    fl->addWidget(edAktivitas, 1);
    btAktivitasTampilData = new QPushButton(QStringLiteral("Tampilkan Data"), filter);
    btAktivitasTampilData->setObjectName(QStringLiteral("btAktivitasTampilData"));
    // With autoDefault off, Enter in the dialog does not fall through to this button after it has
    // had focus; the dialog's own key handling decides what Enter does.
    btAktivitasTampilData->setAutoDefault(false);
    fl->addWidget(btAktivitasTampilData);
    lbJumlahData = new QLabel(QStringLiteral("Jumlah data : 0"), filter);
    lbJumlahData->setObjectName(QStringLiteral("lbJumlahData"));
    fl->addWidget(lbJumlahData);
    l2->addWidget(filter);
    sg_rincian_cari = new StringGrid(p2);
    sg_rincian_cari->setObjectName(QStringLiteral("sg_rincian_cari"));
    // The indices match searchColumns, where column 2 holds rincian_tugas and column 5 holds
    // nama_jabatan; if those columns move, these indices must move with them.
    sg_rincian_cari->setElasticColumns({2, 5}, 200); // the task and the position name
    l2->addWidget(sg_rincian_cari, 1);
    JvWizard1->addPage(p2, QStringLiteral("Pilih Aktivitas"),
                       WizardFrame::Back | WizardFrame::Next | WizardFrame::Cancel);
}

// Builds page 3 on a three-column grid: field rows 0 to 5, a rule at row 6, then three closing
// lines, with the stretch row last.
void Tft_aktivitas::buildDetailsStep()
{
    auto* p3 = new QWidget(this);
    p3->setObjectName(QStringLiteral("JvWizardInteriorPage3"));
    auto* l3 = new QGridLayout(p3);
    l3->setContentsMargins(16, 12, 16, 12);
    l3->setColumnStretch(1, 1);
    l3->addWidget(new QLabel(QStringLiteral("Nama Aktivitas"), p3), 0, 0, Qt::AlignTop);
    edProsesNama = new QLabel(p3);
    edProsesNama->setObjectName(QStringLiteral("edProsesNama"));
    edProsesNama->setWordWrap(true);
    QFont bold = edProsesNama->font();
    bold.setBold(true);
    edProsesNama->setFont(bold);
    l3->addWidget(edProsesNama, 0, 1, 1, 2);
    l3->addWidget(new QLabel(QStringLiteral("Deskripsi"), p3), 1, 0, Qt::AlignTop);
    edProsesDeskripsi = new QPlainTextEdit(p3);
    edProsesDeskripsi->setObjectName(QStringLiteral("edProsesDeskripsi"));
    // Tab moves to the next field instead of typing a tab character into the description, which
    // the server counts in characters.
    edProsesDeskripsi->setTabChangesFocus(true);
    edProsesDeskripsi->setToolTip(QStringLiteral("Enter: ke isian berikutnya, Shift+Enter: baris baru"));
    edProsesDeskripsi->setFixedHeight(90);
    l3->addWidget(edProsesDeskripsi, 1, 1, 1, 2);
    // Restates the minimum that Finish enforces through activityrules::descriptionLength.
    l3->addWidget(grey(QStringLiteral("* teks  deskripsi minimal 20 karakter. "), p3, true), 2, 1, 1, 2);
    l3->addWidget(new QLabel(QStringLiteral("Tanggal Aktivitas"), p3), 3, 0);
    edProsesTanggal = new QDateTimeEdit(p3);
    edProsesTanggal->setObjectName(QStringLiteral("edProsesTanggal"));
    edProsesTanggal->setCalendarPopup(true);
    // Only the date is shown, but the value keeps the time set when page 3 opened, and the save
    // writes it with HH:mm:ss.
    edProsesTanggal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // A typed date that is invalid or outside the range from preparePickerRange reverts to the
    // last valid date instead of being clamped to the nearest limit.
    edProsesTanggal->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    typeableDate(edProsesTanggal);
    auto* day = new QHBoxLayout;
    day->addWidget(edProsesTanggal);
    day->addSpacing(16);
    // Filled by refreshDayMinutes, which reloads only when the chosen day differs from
    // minutesDay_.
    lbMenitTercatat = new QLabel(p3);
    lbMenitTercatat->setObjectName(QStringLiteral("lbMenitTercatat"));
    day->addWidget(lbMenitTercatat);
    day->addStretch(1);
    l3->addLayout(day, 3, 1, 1, 2);
    l3->addWidget(new QLabel(QStringLiteral("Volume"), p3), 4, 0);
    auto* vol = new QHBoxLayout;
    edProsesVolume = new QLineEdit(p3);
    edProsesVolume->setObjectName(QStringLiteral("edProsesVolume"));
    edProsesVolume->setMaximumWidth(80);
    digitsOnly(edProsesVolume);
    lbProsesSatuan = new QLabel(p3);
    lbProsesSatuan->setObjectName(QStringLiteral("lbProsesSatuan"));
    vol->addWidget(edProsesVolume);
    vol->addWidget(lbProsesSatuan);
    vol->addStretch(1);
    l3->addLayout(vol, 4, 1, 1, 2);
    // This is only text. Nothing on this step caps the SKR or the volume; the only limit checked
    // on Finish is activityrules::exceedsWorkingDay.
    l3->addWidget(grey(QStringLiteral("Catatan :  Aktivitas dengan SKR diatas 300 hanya diakui sebanyak 300 menit saja. "
                                      "dan volume diakui 1."),
                       p3),
                  5, 1, 1, 2);
    auto* line = new QFrame(p3);
    line->setFrameShape(QFrame::HLine);
    l3->addWidget(line, 6, 0, 1, 3);
    auto* c1 = new QLabel(QStringLiteral("pastikan data sudah sesuai, silahkan cek sekali lagi!"), p3);
    auto* c2 = new QLabel(QStringLiteral("Klik tombol simpan di pojok kanan untuk menyimpan."), p3);
    auto* c3 = new QLabel(QStringLiteral("Simpan Aktivitas Ke Sistem Tarvesa?"), p3);
    c3->setFont(bold);
    // The closing lines take rows 7, 8 and 9 across all three columns.
    int row = 7;
    for (QLabel* c : {c1, c2, c3}) {
        c->setAlignment(Qt::AlignCenter);
        l3->addWidget(c, row++, 0, 1, 3);
    }
    // row is 10 here; stretching the empty row keeps the form and the closing lines together at
    // the top.
    l3->setRowStretch(row, 1);
    JvWizard1->addPage(p3, QStringLiteral("Lengkapi Data"),
                       WizardFrame::Back | WizardFrame::Finish | WizardFrame::Cancel);
}
