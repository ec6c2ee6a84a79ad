// What the wizard asks of the server on its way, and the save.
#include "ut_aktivitas.h"

#include "activityrules.h"
#include "dayminutes.h"

#include "api/activities.h"
#include "shell/pagecontext.h"
#include "shell/wizardframe.h"
#include "ui/stringgrid.h"

#include <QDateTimeEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const std::vector<GridColumn>& searchColumns()
{
    static const std::vector<GridColumn> cols{
        GridColumn::field(QStringLiteral("kode"), 0, QStringLiteral("kode")),
        GridColumn::recNo(),
        GridColumn::field(QStringLiteral("Nama Aktivitas / Rincian Tugas"), 500, QStringLiteral("rincian_tugas")),
        GridColumn::field(QStringLiteral("Satuan"), 100, QStringLiteral("satuan")),
        GridColumn::field(QStringLiteral("SKR (Menit)"), 80, QStringLiteral("bobot_skr_display")),
        GridColumn::field(QStringLiteral("Nama Jabatan"), 200, QStringLiteral("nama_jabatan")),
        GridColumn::field(QString(), 80, QStringLiteral("bobot_skr")),
    };
    return cols;
}

} // namespace

bool Tft_aktivitas::JvWizardInteriorPage1NextButtonClick()
{
    const int kind = selectedKind();
    const QString refusal = eligibilityRefusal(kind, ctx_.session().profileValue(3), ctx_.session().profileValue(8),
                                               ctx_.session().profileValue(9), ctx_.session().profileValue(11));
    if (!refusal.isEmpty()) {
        ctx_.messages().information(refusal);
        return false;
    }
    bool search = true;
    switch (kind) {
    case Manajerial:
        var_jenis_aktivitas = QStringLiteral("Utama");
        var_kode_jabatan = QStringLiteral("200000");
        JvWizard1->setSubtitle(1, QStringLiteral("Pilih aktivitas manajerial"));
        break;
    case FungsionalPelaksana:
        var_jenis_aktivitas = QStringLiteral("Utama");
        JvWizard1->setSubtitle(1, QStringLiteral("Pilih aktivitas ") + ctx_.session().profileValue(3));
        // Without the position code the wizard still moves on, unsearched.
        search = Envelope(ctx_).run([&](db::Query& q) {
            var_kode_jabatan = api::dictionaryPosition(q, ctx_.session().kode_jabatan);
        });
        break;
    case TugasTambahan:
        var_jenis_aktivitas = QStringLiteral("Tambahan");
        var_kode_jabatan.clear();
        JvWizard1->setSubtitle(1, QStringLiteral("Pilih aktivitas tambahan"));
        break;
    default:
        var_jenis_aktivitas = QStringLiteral("Lainnya");
        var_kode_jabatan = QStringLiteral("300000");
        JvWizard1->setSubtitle(1, QStringLiteral("Pilih aktivitas lainnya"));
        break;
    }
    kind_ = kind;
    if (search)
        btAktivitasTampilDataClick();
    JvWizard1->setCurrentPage(1);
    focusPage(1);
    return true;
}

void Tft_aktivitas::btAktivitasTampilDataClick()
{
    const bool additional = var_jenis_aktivitas == QLatin1String("Tambahan");
    Envelope(ctx_).run([&](db::Query& q) {
        const db::ResultSet rs = additional
                                     ? api::additionalTasks(q, ctx_.session().nipLogin, edAktivitas->text())
                                     : api::tasksOfPosition(q, var_kode_jabatan, edAktivitas->text());
        lbJumlahData->setText(QStringLiteral("Jumlah Data : ") + QString::number(rs.recordCount()));
        fillGrid(*sg_rincian_cari, rs, searchColumns());
        searchedText_ = edAktivitas->text();
        // Nothing is picked for the user, except the task of the last saved
        // activity of this kind: Next pressed too early must not record
        // whatever came first.
        sg_rincian_cari->selectionModel()->clear();
        const Session& s = ctx_.session();
        if (kind_ != s.lastActivityKind || s.lastActivityTask.isEmpty() || sg_rincian_cari->fixedRows() == 0)
            return;
        for (int r = sg_rincian_cari->fixedRows(); r < sg_rincian_cari->rowCount(); ++r) {
            if (sg_rincian_cari->cell(r, 0) == s.lastActivityTask) {
                sg_rincian_cari->setCurrentRow(r);
                sg_rincian_cari->scrollTo(sg_rincian_cari->currentIndex());
                break;
            }
        }
    });
}

bool Tft_aktivitas::JvWizardInteriorPage2NextButtonClick()
{
    const int r = pickedRow();
    if (sg_rincian_cari->rowCount() <= 1 || r < sg_rincian_cari->fixedRows()) {
        ctx_.messages().warning(QStringLiteral("Pilih dulu nama aktivitasnya!"));
        return false;
    }
    edProsesNama->setText(sg_rincian_cari->cell(r, 2));
    lbProsesSatuan->setText(sg_rincian_cari->cell(r, 3));
    kode_aktivitas_terpilih = sg_rincian_cari->cell(r, 0);
    skr_aktivitas_terpilih = sg_rincian_cari->cell(r, 6);
    edProsesDeskripsi->clear();
    preparePickerRange();
    edProsesTanggal->setDateTime(ctx_.clock().now());
    edProsesVolume->setText(QStringLiteral("1"));
    JvWizard1->setCurrentPage(2);
    minutesDay_ = QDate();
    refreshDayMinutes();
    focusPage(2);
    return true;
}

void Tft_aktivitas::preparePickerRange()
{
    // The picker offers only the days the server's input window allows:
    // no future day, and no day further back than its setting.
    const QDate today = ctx_.clock().today();
    if (inputWindowDays_ < 0) {
        Envelope(ctx_).run([&](db::Query& q) {
            bool ok = false;
            const int days =
                api::inputWindow(q, today.toString(QStringLiteral("yyyy-MM-dd"))).allowedDays.toInt(&ok);
            if (ok && days >= 0)
                inputWindowDays_ = days;
        });
    }
    // Without the window the server's check decides; the field still keeps
    // to the system's years.
    edProsesTanggal->setDateRange(inputWindowDays_ >= 0 ? today.addDays(-inputWindowDays_) : QDate(2000, 1, 1),
                                  today);
}

void Tft_aktivitas::refreshDayMinutes()
{
    const QDate day = edProsesTanggal->date();
    if (day == minutesDay_)
        return;
    minutesDay_ = day;
    showDayMinutes(lbMenitTercatat, QStringLiteral("Menit tercatat pada tanggal ini: "),
                   DayMinutes::fetch(ctx_, ctx_.session().nip(), day));
}

bool Tft_aktivitas::JvWizardInteriorPage3FinishButtonClick()
{
    // 1. The server's input window for the chosen day.
    bool inWindow = false;
    Envelope window(ctx_);
    window.run([&](db::Query& q) {
        const api::TimeWindow answer =
            api::inputWindow(q, edProsesTanggal->date().toString(QStringLiteral("yyyy-MM-dd")));
        if (answer.refused()) {
            ctx_.messages().warning(activityrules::windowRefusal(QStringLiteral("Gagal melakukan input aktivitas"),
                                                                  answer, QStringLiteral("Selisih tgl diperbolehkan untuk input ")));
            return;
        }
        inWindow = true;
    });
    if (window.outcome() == Envelope::Outcome::NoConnection) {
        closeUnsaved();
        return false;
    }
    if (!inWindow)
        return false;

    // 2. The description, counted in characters as the server counts them:
    // blanks at either end do not count.
    const QString deskripsi = edProsesDeskripsi->toPlainText();
    if (activityrules::descriptionLength(deskripsi) < 20) {
        ctx_.messages().information(
            QStringLiteral("Isikan deskripsi aktivitas dengan singkat dan jelas!\r\r* Minimal 20 Karakter/huruf."));
        edProsesDeskripsi->setFocus();
        return false;
    }

    // 3. The superiors. Without a profile there is nobody to find them for:
    // the save is refused before anything is sent.
    const QString noSuperior = QStringLiteral("Data atasan tidak ditemukan, simpan data dibatalkan!\r\r"
                                              "Silahkan hubungi admin Tarvesa untuk konfirmasi data!");
    const QString nip = ctx_.session().nip();
    if (nip.isEmpty()) {
        ctx_.messages().error(noSuperior);
        closeUnsaved();
        return false;
    }
    QString atasan1;
    QString atasan2;
    bool found = false;
    if (!Envelope(ctx_).run([&](db::Query& q) {
            const api::Superiors up = api::superiors(q, nip);
            if (!up.found) {
                ctx_.messages().error(noSuperior);
                return;
            }
            atasan1 = up.first;
            atasan2 = up.second;
            found = true;
        }) ||
        !found) {
        closeUnsaved();
        return false;
    }

    // 4. Minutes of this activity against the working day.
    bool volumeOk = false;
    bool skrOk = false;
    const double volume = edProsesVolume->text().toDouble(&volumeOk);
    const double skr = skr_aktivitas_terpilih.trimmed().toDouble(&skrOk);
    if (!volumeOk) {
        ctx_.messages().error(QStringLiteral("Volume harus diisi dengan angka!"));
        edProsesVolume->setFocus();
        return false;
    }
    if (volume < 1) {
        ctx_.messages().error(activityrules::volumeRefusal());
        edProsesVolume->setFocus();
        return false;
    }
    if (!skrOk) {
        ctx_.messages().warning(QString::fromUtf8(stdmsg::GagalMenampilkan));
        return false;
    }
    if (activityrules::exceedsWorkingDay(skr, volume)) {
        ctx_.messages().error(activityrules::workingDayRefusal());
        edProsesDeskripsi->setFocus();
        return false;
    }

    // 5. The user's word.
    if (!ctx_.messages().confirm(QStringLiteral("Simpan Aktivitas?")))
        return false;

    // 6. The insert; a conflict with a write for the same person elsewhere
    // undid it whole, so it runs again and then counts that write too.
    const bool saved = Envelope(ctx_).retryOnConflict().run([&](db::Query& q) {
        api::insertActivity(q, {ctx_.session().profileValue(2), kode_aktivitas_terpilih, deskripsi,
                                edProsesVolume->text(),
                                edProsesTanggal->dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                var_kode_jabatan, var_jenis_aktivitas, skr_aktivitas_terpilih, lbProsesSatuan->text(),
                                atasan1, atasan2});
    });
    if (saved) {
        ctx_.session().lastActivityKind = kind_;
        ctx_.session().lastActivityTask = kode_aktivitas_terpilih;
        ctx_.messages().information(QString::fromUtf8(stdmsg::BerhasilDisimpan));
        accept();
    }
    // A refused or lost insert has told the user why; the wizard stays with
    // the typed work so it can be corrected or saved again.
    return saved;
}
