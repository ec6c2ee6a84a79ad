/*
 * Builds the administrator's settings tab and loads and saves its fields through SettingStore
 * under the kind "app_kinerja". The maintenance switch, four start/end windows in masked date-time
 * edits and six numeric limits are each described by a Window or Number entry that pairs a
 * caption, the setting's name and its edits. The layout, open() and BitBtn25Click all walk these
 * same lists in the same order. open() loads every field, remembers each window's stored end and
 * records in loadedCleanly_ whether every load succeeded. BitBtn25Click refuses to save after an
 * incomplete load and orders window writes so a start never lands after its stored end. It
 * collects every failed caption into one warning and emits saved() only when all writes succeed.
 */
#include "admaplikasipage.h"

#include "shell/settingstore.h"

#include "shell/pagecontext.h"
#include "ui/keyfilters.h"
#include "ui/toggleswitch.h"

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The setting kind shared by every load and save on this page.
const QString kJenis = QStringLiteral("app_kinerja");
// Stored as "1" or "0"; open() turns the switch on for any other loaded text, including the empty
// one of a failed load.
const QString kMaintenance = QStringLiteral("is_maintenance");
const QColor kMaroon(0x80, 0x00, 0x00);

// "9000-00-00 90:00:00" of the form: the first year digit and the first
// hour digit may stay blank, every other place takes a digit. Qt marks an
// optional digit with 0 and a required one with 9.
const QString kDateTimeMask = QStringLiteral("0999-99-99 09:99:99;_");
// Matches the 19 characters of the mask, so character index 11 is the first hour digit.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

const char* const kTersimpan = "Setting telah tersimpan!";
const char* const kBelumTermuat =
    "Setting belum termuat lengkap dari server, sehingga tidak disimpan agar setting yang gagal dimuat "
    "tidak tertimpa isian kosong.\rBuka kembali menu Setting - Aplikasi hingga semua setting termuat, "
    "lalu klik Simpan.";

// The width follows the font: at least a full moment's width plus 20 pixels, and at most 40 pixels
// more than that.
QLineEdit* maskedDateTime(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setInputMask(kDateTimeMask);
    // The whole moment stays readable whatever the font.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 20);
    e->setMaximumWidth(e->minimumWidth() + 40);
    return e;
}

// The design text is only a first value that open() replaces. Width example: if six zeros measure
// 30 pixels the field is 44 wide, and if they measure 20 it stays 41.
QLineEdit* numberField(const char* name, const char* design, QWidget* parent)
{
    auto* e = new QLineEdit(QString::fromUtf8(design), parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setAlignment(Qt::AlignRight);
    // 41 pixels at the design font, wider where five digits would not fit.
    e->setFixedWidth(std::max(41, e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 14));
    digitsOnly(e);
    return e;
}

QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel* label(const QString& text, QWidget* parent, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

void colour(QLabel* l, const QColor& c)
{
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
}

// The moment of a window text; an invalid one when a place is empty.
QDateTime momentOf(QString text)
{
    // Only a blank at index 11 of a 19-character text is patched, so HH can parse an hour typed
    // with one digit. Any other text goes to fromString as it stands.
    if (text.size() == 19 && text.at(11) == QLatin1Char(' '))
        text[11] = QLatin1Char('0');
    return QDateTime::fromString(text, kDateTimeFormat);
}

} // namespace

// Builds a single tab whose every field is a child of TabSheet1. The fields are placed from the
// windows_ and numbers_ lists.
AdmAplikasiPage::AdmAplikasiPage(PageContext& ctx)
    : Page(ctx, QStringLiteral("xAdmAplikasi"), QStringLiteral("xAdmAplikasiJudul"))
{
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 130px; }"));
    TabSheet1 = new QWidget(PageControl2);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl2->addTab(TabSheet1, QStringLiteral("Parameter Aplikasi"));

    auto* tab = new QVBoxLayout(TabSheet1);
    tab->setContentsMargins(16, 14, 16, 14);
    tab->setSpacing(10);

    // Maintenance switch with its note.
    tsIsMaintenance = new ToggleSwitch(TabSheet1);
    tsIsMaintenance->setObjectName(QStringLiteral("tsIsMaintenance"));
    auto* maintenance = new QGridLayout;
    maintenance->setHorizontalSpacing(12);
    maintenance->addWidget(tsIsMaintenance, 0, 0);
    maintenance->addWidget(label(QStringLiteral("Maintenance"), TabSheet1, true), 0, 1);
    auto* note = label(QStringLiteral("Note : Jika state maintenance aktif, semua proses input data, edit data, hapus "
                                      "data di aplikasi akan ditolak."),
                       TabSheet1);
    note->setWordWrap(true);
    colour(note, QColor(0x80, 0x80, 0x80));
    maintenance->addWidget(note, 1, 1);
    maintenance->setColumnStretch(1, 1);
    tab->addLayout(maintenance);
    tab->addWidget(separator(TabSheet1));

    // Time windows.
    meAktivitasAwal = maskedDateTime("meAktivitasAwal", TabSheet1);
    meAktivitasAkhir = maskedDateTime("meAktivitasAkhir", TabSheet1);
    meKualMutuAwal = maskedDateTime("meKualMutuAwal", TabSheet1);
    meKualMutuAkhir = maskedDateTime("meKualMutuAkhir", TabSheet1);
    meSasaranAwal = maskedDateTime("meSasaranAwal", TabSheet1);
    meSasaranAkhir = maskedDateTime("meSasaranAkhir", TabSheet1);
    meKamusAwal = maskedDateTime("meKamusAwal", TabSheet1);
    meKamusAkhir = maskedDateTime("meKamusAkhir", TabSheet1);
    // This order sets the grid rows and the order of every load and save; storedEnd stays empty
    // until open() fills it.
    windows_ = {
        {QStringLiteral("Aktivitas Harian"), QStringLiteral("aktivitas_harian"), meAktivitasAwal, meAktivitasAkhir, {}},
        {QStringLiteral("Kualitas Mutu"), QStringLiteral("kualitas_mutu"), meKualMutuAwal, meKualMutuAkhir, {}},
        {QStringLiteral("Sasaran Kerja"), QStringLiteral("sasaran_kerja"), meSasaranAwal, meSasaranAkhir, {}},
        {QStringLiteral("Kamus Jabatan"), QStringLiteral("kamus_update"), meKamusAwal, meKamusAkhir, {}},
    };
    auto* win = new QGridLayout;
    win->setHorizontalSpacing(10);
    win->setVerticalSpacing(8);
    // Row i holds caption, start, "s/d" and end in grid columns 0 to 3; the stretch on the empty
    // column 4 keeps them at the left.
    for (int i = 0; i < int(windows_.size()); ++i) {
        const Window& w = windows_[size_t(i)];
        win->addWidget(label(w.caption, TabSheet1), i, 0);
        win->addWidget(w.awal, i, 1);
        win->addWidget(label(QStringLiteral("s/d"), TabSheet1), i, 2, Qt::AlignCenter);
        win->addWidget(w.akhir, i, 3);
    }
    win->setColumnMinimumWidth(0, 150);
    win->setColumnStretch(4, 1);
    tab->addLayout(win);
    tab->addWidget(separator(TabSheet1));

    // Limits in two columns, each field followed by its unit.
    edBatasInputAktivitas = numberField("edBatasInputAktivitas", "5", TabSheet1);
    edBatasWaktuVerifikasi = numberField("edBatasWaktuVerifikasi", "5", TabSheet1);
    edBatasWaktuValidasi = numberField("edBatasWaktuValidasi", "5", TabSheet1);
    edTargetSKR = numberField("edTargetSKR", "6751", TabSheet1);
    edAktivitasAutoApprove = numberField("edAktivitasAutoApprove", "5", TabSheet1);
    edSKROperasionalMax = numberField("edSKROperasionalMax", "300", TabSheet1);
    const QString hari = QStringLiteral("Hari");
    const QString menit = QStringLiteral("Menit");
    // Only the last entry has column 1 and sits alone under the second heading; the other five
    // stack under the first.
    numbers_ = {
        {QStringLiteral("Batas input aktivitas ke sistem"), QStringLiteral("aktivitas_input_day_max"),
         edBatasInputAktivitas, hari, 0},
        {QStringLiteral("Batas waktu verifikasi"), QStringLiteral("aktivitas_verifikasi_day_max"),
         edBatasWaktuVerifikasi, hari, 0},
        {QStringLiteral("Batas waktu validasi"), QStringLiteral("aktivitas_validasi_day_max"), edBatasWaktuValidasi,
         hari, 0},
        {QStringLiteral("Target capaian waktu bulanan"), QStringLiteral("target_skr_bulanan"), edTargetSKR, menit, 0},
        {QStringLiteral("Auto Approve by System"), QStringLiteral("aktivitas_auto_approve"), edAktivitasAutoApprove,
         hari, 0},
        {QStringLiteral("Max SKR Operasional"), QStringLiteral("max_skr_operasional"), edSKROperasionalMax, menit, 1},
    };
    auto* limits = new QGridLayout;
    limits->setHorizontalSpacing(8);
    limits->setVerticalSpacing(8);
    limits->addWidget(label(QStringLiteral("Aktivitas Harian"), TabSheet1, true), 0, 0, 1, 3);
    limits->addWidget(label(QStringLiteral("Kamus Jabatan"), TabSheet1, true), 0, 4, 1, 3);
    // Next free row for each column, starting below the headings in row 0. Trace: the five
    // column-0 entries fill rows 1 to 5 at grid columns 0 to 2. The column-1 entry takes row 1 at
    // grid columns 4 to 6, with column 3 kept as a 48-pixel gap.
    int next[2] = {1, 1};
    for (const Number& n : numbers_) {
        const int col = n.column * 4;
        const int row = next[n.column]++;
        limits->addWidget(label(n.caption, TabSheet1), row, col);
        limits->addWidget(n.edit, row, col + 1);
        limits->addWidget(label(n.unit, TabSheet1), row, col + 2);
    }
    limits->setColumnMinimumWidth(3, 48);
    limits->setColumnStretch(7, 1);
    tab->addLayout(limits);
    tab->addSpacing(8);

    BitBtn25 = new QPushButton(QStringLiteral("Simpan"), TabSheet1);
    BitBtn25->setObjectName(QStringLiteral("BitBtn25"));
    // At least 100 pixels, or the text's width plus 16 when that is wider.
    BitBtn25->setMinimumWidth(std::max(100, BitBtn25->sizeHint().width() + 16));
    BitBtn25->setAutoDefault(false);
    tab->addWidget(BitBtn25, 0, Qt::AlignLeft);
    auto* catatan = label(QStringLiteral("Catatan :"), TabSheet1);
    auto* ingat = label(QStringLiteral("Jangan lupa klik SIMPAN setelah melakukan perubahan parameter!"), TabSheet1);
    colour(catatan, kMaroon);
    colour(ingat, kMaroon);
    tab->addWidget(catatan);
    tab->addWidget(ingat);
    tab->addStretch(1);

    body()->addWidget(PageControl2, 1);

    connect(BitBtn25, &QPushButton::clicked, this, &AdmAplikasiPage::BitBtn25Click);
}

// Example: an end typed with its seconds left empty is sent with two blanks in their place, still
// 19 characters long.
QString AdmAplikasiPage::maskedText(const QLineEdit* edit)
{
    // text() drops the empty places; the server gets them as blanks.
    return edit->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

// False whenever either moment is invalid. That happens with an empty storedEnd before a load or
// with a start that has blank places, and such a window keeps the start-first order.
bool AdmAplikasiPage::movesPastStoredEnd(const Window& w)
{
    const QDateTime start = momentOf(maskedText(w.awal));
    const QDateTime end = momentOf(w.storedEnd);
    return start.isValid() && end.isValid() && start > end;
}

void AdmAplikasiPage::open()
{
    // When the probe fails, the page is neither refreshed nor shown.
    if (!probeConnection(ctx_))
        return;
    ctx_.styleHeader(header(), QStringLiteral("Halaman Admin - Setting Aplikasi"));

    SettingStore store = ctx_.settingStore();
    bool clean = true;
    bool reachable = true;
    // Each load into an empty text; after a lost connection the rest would
    // only fail the same way, one warning after another, so they stay empty.
    auto load = [&](auto method, const QString& nama) {
        // method is a SettingStore member that fills out and returns an Envelope::Outcome. clean
        // stays true only while every call returns Done, and reachable turns false at the first
        // NoConnection. Other failures mark the load as unclean but let later loads run. Example:
        // a NoConnection on the third call leaves that field and every later one empty.
        QString out;
        if (reachable) {
            const Envelope::Outcome o = (store.*method)(kJenis, nama, out);
            clean = clean && o == Envelope::Outcome::Done;
            reachable = o != Envelope::Outcome::NoConnection;
        } else {
            clean = false;
        }
        return out;
    };

    // Calls run in this order: maintenance, the four starts, the four ends, then the six limits.
    tsIsMaintenance->setChecked(load(&SettingStore::LoadSettingValue, kMaintenance) != QLatin1String("0"));
    for (Window& w : windows_)
        w.awal->setText(load(&SettingStore::LoadSettingStartDate, w.nama));
    for (Window& w : windows_) {
        // Kept so BitBtn25Click can tell whether a typed start lies after the end the server
        // holds.
        w.storedEnd = load(&SettingStore::LoadSettingEndDate, w.nama);
        w.akhir->setText(w.storedEnd);
    }
    for (Number& n : numbers_)
        n.edit->setText(load(&SettingStore::LoadSettingValue, n.nama));
    // The page is shown even after a failed load, with empty fields where loads failed, but Save
    // is refused until a clean reopening.
    loadedCleanly_ = clean;
    ctx_.showPage(this);
}

void AdmAplikasiPage::BitBtn25Click()
{
    if (!loadedCleanly_) {
        // Saving now would overwrite what failed to load with empty texts.
        ctx_.messages().warning(QString::fromUtf8(kBelumTermuat));
        return;
    }

    SettingStore store = ctx_.settingStore();
    QStringList failed;
    bool reachable = true;
    // Returns true only on Done. Any other outcome, or a call skipped after a lost connection,
    // adds the caption to failed; unlike load, other failures do not stop later saves.
    auto save = [&](auto method, const QString& value, const QString& nama, const QString& caption) {
        if (reachable) {
            const Envelope::Outcome o = (store.*method)(value, kJenis, nama);
            if (o == Envelope::Outcome::Done)
                return true;
            reachable = o != Envelope::Outcome::NoConnection;
        }
        failed << caption;
        return false;
    };
    // storedEnd follows the server only after a successful save, so a later Save still orders
    // against what the server holds.
    auto saveEnd = [&](Window& w) {
        const QString end = maskedText(w.akhir);
        if (save(&SettingStore::SaveSettingEndDate, end, w.nama, w.caption + QStringLiteral(" (akhir)")))
            w.storedEnd = end;
    };

    // The maintenance flag is written first, as "1" or "0".
    save(&SettingStore::SaveSettingValue, tsIsMaintenance->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
         kMaintenance, QStringLiteral("Maintenance"));
    // The server keeps every stored window from ending before it starts. A
    // window moved past its old end would be refused its new start, so its
    // new end goes first.
    std::vector<bool> endDone(windows_.size(), false);
    // Trace: if a window's stored end is E and the typed start lies after E, its new end is
    // written here and its start in the next loop, and the last loop skips it. Every other window
    // writes its start and then its end.
    for (size_t i = 0; i < windows_.size(); ++i) {
        if (movesPastStoredEnd(windows_[i])) {
            saveEnd(windows_[i]);
            endDone[i] = true;
        }
    }
    for (Window& w : windows_)
        save(&SettingStore::SaveSettingStartDate, maskedText(w.awal), w.nama, w.caption + QStringLiteral(" (awal)"));
    for (size_t i = 0; i < windows_.size(); ++i) {
        if (!endDone[i])
            saveEnd(windows_[i]);
    }
    // The limits are sent as typed, with no range check on this side.
    for (const Number& n : numbers_)
        save(&SettingStore::SaveSettingValue, n.edit->text(), n.nama, n.caption);

    // A failed window field is named by its caption plus " (awal)" or " (akhir)", so the warning
    // says which half failed.
    if (!failed.isEmpty()) {
        // The page stays as the user left it, to be corrected and saved again.
        ctx_.messages().warning(QStringLiteral("Setting belum tersimpan semua. Yang gagal disimpan:\r- ") +
                                failed.join(QStringLiteral("\r- ")) +
                                QStringLiteral("\r\rPeriksa isian tersebut lalu klik Simpan lagi."));
        return;
    }
    // loadedCleanly_ stays true, so a later Save needs no reopening.
    ctx_.messages().information(QString::fromUtf8(kTersimpan));
    emit saved();
}
