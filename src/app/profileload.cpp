/*
 * Loads the logged-in user's profile in three steps, each run in an Envelope that reports a failed
 * connection or fetch as an information message and returns false. A step starts only when the
 * step before it succeeded. The first step fetches the profile, sends name, NIP and position to
 * the side bar, writes the session's rows and sets the "Bawahan" item and the maintenance notice.
 * The next two steps fill in the direct and the two-level subordinate counts.
 */
#include "profileload.h"

#include "api/progress.h"
#include "progress/dashboardpage.h"
#include "shell/pagecontext.h"

namespace {

// One step of the load: a failure is told, as information.
bool step(PageContext& ctx, const std::function<void(db::Query&)>& body)
{
    // The bool is what Envelope::run returns; loadProfile treats false as a failed step and stops
    // there.
    return Envelope(ctx)
        .onConnectFailure(Messages::Kind::Information, QString::fromUtf8(stdmsg::GagalTerhubung))
        .onFailure(Messages::Kind::Information, QString::fromUtf8(stdmsg::GagalMengambil))
        .run(body);
}

QStringList row(const char* caption, const QString& value = QString())
{
    return {QString::fromUtf8(caption), value};
}

// The rows of the session's profile; 13 and 14 wait for the subordinate
// counts.
QVector<QStringList> profileRows(const api::Profile& p)
{
    // Index 0 is a row with an empty caption, which puts the NIP at index 2; indexes 13 and 14 get
    // only their captions here and are filled by the count steps.
    return {
        row(""),
        row("Nama Lengkap", p.name),
        row("NIP", p.nip),
        row("Jenis Jabatan", p.positionType),
        row("Nama Jabatan", p.position),
        row("Nama SKPD", p.agency),
        row("Nama Unit", p.unit),
        row("Nama Atasan", p.superiorName),
        row("Jml. Tugas Tambahan", p.additionalTasks),
        row("Status PLT/PLH", p.acting),
        row("Nama Jabatan PLT/PLH", p.actingPosition),
        row("Status Tugas Sampiran", p.sideAssignment),
        row("Nama Tugas Sampiran", p.sideAssignmentPosition),
        row("Jml. Bawahan Langsung"),
        row("Jml. Bawahan 2 Tingkat"),
        row("Klasifikasi Jabatan", p.classification),
        row("Kode Klasifikasi Jabatan", p.classificationCode),
    };
}

} // namespace

ProfileLoad loadProfile(PageContext& ctx, const std::function<void(const QString&)>& trace)
{
    ProfileLoad done;
    Session& session = ctx.session();
    const QString nip = session.nipLogin;
    session.clearProfile();
    // A reference into session.profile, so each step's lambda writes straight into the session;
    // rows[13] and rows[14] exist only after the first step has assigned profileRows, which is why
    // the count steps run only after it succeeded.
    QVector<QStringList>& rows = session.profile;

    trace(QStringLiteral(" load profil"));
    done.profile = step(ctx, [&](db::Query& q) {
        const api::Profile p = api::profile(q, nip);
        ctx.showIdentity(p.name, p.nip, p.position);
        rows = profileRows(p);
        ctx.setSubordinatesEnabled(DashboardPage::leadsAnybody(session));
        ctx.showMaintenance(p.maintenance);
    });
    if (!done.profile)
        return done;
    trace(QStringLiteral(" load bw1"));
    if (!step(ctx, [&](db::Query& q) { rows[13][1] = api::directSubordinateCount(q, nip); }))
        return done;
    trace(QStringLiteral(" load bw2"));
    if (!step(ctx, [&](db::Query& q) { rows[14][1] = api::twoLevelSubordinateCount(q, nip); }))
        return done;
    done.complete = true;
    return done;
}
