/*
 * Dialog in which a superior grades a subordinate on two sliders, ketepatan and kecepatan, each 0
 * to 100, with a caption and coloured panel for the grade beside each. Every slider move updates
 * its number label and panel through showGrade; the labels, not the sliders, are what gets checked
 * and saved. The previous month's progress in lbProgress gates saving through progressAllows.
 * status_nilai picks between inserting for the session period and updating record idkualmutu, and
 * on success saved is emitted and the dialog accepted.
 */
#include "uu_kualmutu.h"

#include "api/supervision.h"
#include "shell/pagecontext.h"
#include "shell/pageheader.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <optional>

namespace {

// One failure text serves both a failed save and a dialog opened with no mode.
const char* const kGagalMenyimpanNilai = "Gagal menyimpan nilai!";

QLabel* bigLabel(const char* name, QWidget* parent)
{
    // Starts at "0", matching a slider's initial value, in bold at twice the inherited point size.
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setObjectName(QString::fromUtf8(name));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 2);
    l->setFont(f);
    // Wide enough for "100" so the row does not shift while sliding.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("100.00")));
    return l;
}

QLabel* gradePanel(const char* name, QWidget* parent)
{
    auto* p = new QLabel(QStringLiteral("Kurang"), parent);
    p->setObjectName(QString::fromUtf8(name));
    p->setAlignment(Qt::AlignCenter);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    // autoFillBackground is what makes the Window colour set by paint actually show behind a
    // QLabel.
    p->setAutoFillBackground(true);
    QFont f = p->font();
    f.setBold(true);
    p->setFont(f);
    // The minimum width is the longest caption gradeOf can return, "SANGAT BAIK", in the bold font
    // plus 24 pixels, so the panel keeps one size across grades.
    p->setMinimumWidth(p->fontMetrics().horizontalAdvance(QStringLiteral("SANGAT BAIK")) + 24);
    p->setMinimumHeight(28);
    return p;
}

void paint(QLabel* panel, const QColor& colour)
{
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, colour);
    // Text is forced to black on every grade colour, whatever the style's own text colour.
    pal.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(pal);
}

QSlider* bar(const char* name, QWidget* parent)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QString::fromUtf8(name));
    // Whole numbers 0 to 100; arrow keys move by 1, Page Up and Page Down by 10, with a tick every
    // 10.
    s->setRange(0, 100);
    s->setSingleStep(1);
    s->setPageStep(10);
    s->setTickPosition(QSlider::TicksBelow);
    s->setTickInterval(10);
    s->setValue(0);
    return s;
}

// The server sends the progress with a decimal point; a text in the user's
// own number format is read too. Nothing when it is no number at all.
std::optional<double> readNumber(const QString& text)
{
    bool ok = false;
    // The C locale is tried first, so "72.5" reads as 72.5 even where the user's locale uses a
    // decimal comma. The user's locale then covers a text like "72,5". Empty or non-numeric text
    // fails both and yields nullopt.
    double v = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        v = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

Tfu_kualmutu::Grade Tfu_kualmutu::gradeOf(int value)
{
    // Upper bounds are inclusive: 60 is KURANG, 61 to 70 CUKUP, 71 to 80 CUKUP BAIK, 81 to 90
    // BAIK, and anything above 90 SANGAT BAIK. Values below 0 fall into KURANG.
    if (value <= 60)
        return {QStringLiteral("KURANG"), QColor(0xFF, 0x00, 0x00)};
    if (value <= 70)
        return {QStringLiteral("CUKUP"), QColor(0xFF, 0xFF, 0x00)};
    if (value <= 80)
        return {QStringLiteral("CUKUP BAIK"), QColor(0xFF, 0xA5, 0x00)};
    if (value <= 90)
        return {QStringLiteral("BAIK"), QColor(0x90, 0xEE, 0x90)};
    return {QStringLiteral("SANGAT BAIK"), QColor(0xAD, 0xD8, 0xE6)};
}

bool Tfu_kualmutu::progressAllows(double progress, double average)
{
    // Refused only when both conditions hold. Progress 30 with an average of 85 is refused,
    // progress 30.5 allows any average, and progress 20 allows an average of exactly 80.
    return !(progress <= 30 && average > 80);
}

Tfu_kualmutu::Tfu_kualmutu(PageContext& ctx, const QString& nip, const QString& nama)
    : QDialog(ctx.dialogParent()), ctx_(ctx), nip_(nip), nama_(nama)
{
    setObjectName(QStringLiteral("fu_kualmutu"));
    setWindowTitle(QString());
    setFixedSize(651, 416);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 14);
    fu_kualmutu_judul = new PageHeader(this, QStringLiteral("fu_kualmutu_judul"));
    fu_kualmutu_judul->setColors(ctx.headerLook().from, ctx.headerLook().to);
    fu_kualmutu_judul->setCaption(QStringLiteral("Input Nilai Kualitas Mutu PNS a.n. "));
    v->addWidget(fu_kualmutu_judul);

    auto* g = new QGridLayout;
    g->setContentsMargins(16, 10, 16, 0);
    g->setHorizontalSpacing(12);
    g->setVerticalSpacing(18);
    g->setColumnStretch(1, 1);
    g->addWidget(new QLabel(QStringLiteral("Progres kinerja bulan sebelumnya"), this), 0, 0, 1, 2);
    lbProgress = bigLabel("lbProgress", this);
    g->addWidget(lbProgress, 0, 2, 1, 2, Qt::AlignLeft);

    g->addWidget(new QLabel(QStringLiteral("Ketepatan Pekerjaan"), this), 1, 0);
    tbKetepatan = bar("tbKetepatan", this);
    lbKetepatan = bigLabel("lbKetepatan", this);
    pStatusKetepatan = gradePanel("pStatusKetepatan", this);
    g->addWidget(tbKetepatan, 1, 1);
    g->addWidget(lbKetepatan, 1, 2);
    g->addWidget(pStatusKetepatan, 1, 3);

    g->addWidget(new QLabel(QStringLiteral("Kecepatan Pekerjaan"), this), 2, 0);
    tbKecepatan = bar("tbKecepatan", this);
    lbKecepatan = bigLabel("lbKecepatan", this);
    pStatusKecepatan = gradePanel("pStatusKecepatan", this);
    g->addWidget(tbKecepatan, 2, 1);
    g->addWidget(lbKecepatan, 2, 2);
    g->addWidget(pStatusKecepatan, 2, 3);

    BitBtn10 = new QPushButton(QStringLiteral("Simpan"), this);
    BitBtn10->setObjectName(QStringLiteral("BitBtn10"));
    BitBtn10->setMinimumWidth(100);
    BitBtn10->setAutoDefault(false);
    g->addWidget(BitBtn10, 3, 3, Qt::AlignRight);
    v->addLayout(g);
    v->addStretch(1);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* notes = new QVBoxLayout;
    notes->setContentsMargins(16, 4, 16, 0);
    notes->addWidget(rule);
    notes->addSpacing(4);
    for (const char* line :
         {"Catatan :", "- Pastikan sudah memberikan nilai di KETEPATAN dan KECEPATAN.",
          "- Penilaian diberikan dengan menggeser slider dan setelah nilainya sesuai, klik simpan",
          "- Apabila progress dibawah 30 maka tidak bisa diberikan nilai BAIK/SANGAT BAIK"}) {
        auto* l = new QLabel(QString::fromUtf8(line), this);
        l->setWordWrap(true);
        notes->addWidget(l);
    }
    v->addLayout(notes);

    connect(tbKetepatan, &QSlider::valueChanged, this, &Tfu_kualmutu::tbKetepatanChange);
    connect(tbKecepatan, &QSlider::valueChanged, this, &Tfu_kualmutu::tbKecepatanChange);
    connect(BitBtn10, &QPushButton::clicked, this, &Tfu_kualmutu::BitBtn10Click);
    // The sliders start at 0 without emitting valueChanged, so FormCreate colours the panels for
    // grade 0 itself.
    FormCreate();
}

void Tfu_kualmutu::FormCreate()
{
    paint(pStatusKetepatan, gradeOf(0).colour);
    paint(pStatusKecepatan, gradeOf(0).colour);
}

void Tfu_kualmutu::showEvent(QShowEvent* event)
{
    // Header height and font size are applied on every show from headerLook; the colours are set
    // once, at construction.
    fu_kualmutu_judul->setHeaderHeight(ctx_.headerLook().height);
    fu_kualmutu_judul->setFontSize(ctx_.headerLook().fontSize);
    QDialog::showEvent(event);
}

void Tfu_kualmutu::showGrade(QSlider* bar, QLabel* label, QLabel* panel)
{
    label->setText(QString::number(bar->value()));
    // The grade is taken from the label's text, so label and panel always agree.
    const Grade g = gradeOf(label->text().toInt());
    panel->setText(g.text);
    paint(panel, g.colour);
}

void Tfu_kualmutu::tbKetepatanChange()
{
    showGrade(tbKetepatan, lbKetepatan, pStatusKetepatan);
}

void Tfu_kualmutu::tbKecepatanChange()
{
    showGrade(tbKecepatan, lbKecepatan, pStatusKecepatan);
}

bool Tfu_kualmutu::BitBtn10Click()
{
    const std::optional<double> progress = readNumber(lbProgress->text());
    if (!progress) {
        // Without a readable progress the rule cannot be applied: save nothing.
        ctx_.messages().warning(
            QStringLiteral("Progress bawahan tidak terbaca, nilai tidak dapat disimpan!"));
        return false;
    }
    // The value labels hold slider integers. For example, 90 and 75 average 82.5, which a progress
    // of 25 refuses.
    const double ketepatan = lbKetepatan->text().toDouble();
    const double kecepatan = lbKecepatan->text().toDouble();
    if (!progressAllows(*progress, (ketepatan + kecepatan) / 2)) {
        ctx_.messages().warning(QStringLiteral("Nilai tidak sesuai progress yang dicapai bawahan!"));
        return false;
    }
    // A slider left at 0 is more often forgotten than meant.
    if ((ketepatan == 0 || kecepatan == 0) &&
        !ctx_.messages().confirm(QStringLiteral("Nilai ketepatan atau kecepatan masih 0.\r"
                                                "Simpan nilai 0 untuk bawahan ini?")))
        return false;

    const QString periode = ctx_.session().periodex;
    QString success;
    Envelope save(ctx_);
    save.onFailure(QString::fromUtf8(kGagalMenyimpanNilai));
    bool ok = false;
    // Mode names are compared exactly, case included; any other value falls to the warning below.
    if (status_nilai == QLatin1String("Insert")) {
        success = QStringLiteral("Sukses melakukan penilaian!");
        ok = save.run([&](db::Query& q) {
            // periodex is split into its first four characters and the two after them, which are
            // sent as separate arguments along with the session's nipLogin.
            api::insertAssessment(q, nip_, ctx_.session().nipLogin, periode.left(4), periode.mid(4, 2),
                                  lbKetepatan->text(), lbKecepatan->text());
        });
    } else if (status_nilai == QLatin1String("Update")) {
        success = QStringLiteral("Sukses melakukan update penilaian!");
        ok = save.run([&](db::Query& q) {
            // An update names the record by idkualmutu and sends neither nip_ nor the period.
            api::updateAssessment(q, ctx_.session().nipLogin, lbKetepatan->text(), lbKecepatan->text(), idkualmutu);
        });
    } else {
        // Opened without a mode: there is nothing it could save.
        ctx_.messages().warning(QString::fromUtf8(kGagalMenyimpanNilai));
    }
    // ok stays false in the no-mode branch, so that path returns here without a success message.
    if (!ok)
        return false;
    ctx_.messages().information(success);
    // saved is emitted before accept; each refusal above returns false with the sliders left as
    // they were.
    emit saved();
    accept();
    return true;
}
