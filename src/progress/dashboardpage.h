#pragma once

#include "shell/page.h"

#include <array>

class DashboardChart;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
struct Session;

namespace api {
struct Figure;
}

// The dashboard: who the user is, the own progress of this and the previous
// month, and the second-level progress that takes in the subordinates'. It
// shows what the session's profile holds; the main window loads it.
class DashboardPage : public Page {
    Q_OBJECT
public:
    explicit DashboardPage(PageContext& ctx);

    // One progress figure: a bar (0..100) and its value label.
    struct Gauge {
        QProgressBar* bar;
        QLabel* label;
    };

    // Whether the profile makes the user a superior: structural, acting
    // (Plt/Plh) or on a side assignment.
    static bool leadsAnybody(const Session& session);

    // A new load of the profile starts: the trace starts over, and the line
    // of waiting work goes until open() finds that the user leads.
    void beginLoad();
    // One line of the trace of the load steps (a hidden record for support).
    void trace(const QString& what);
    // The identity box, from the session's profile.
    void showIdentity();

signals:
    // The superior's line of waiting work was clicked: the subordinate list.
    void subordinatesRequested();

public slots:
    // Shows the dashboard, with a superior's line of waiting work.
    void open();
    void ResetProgressGauges();
    void LoadProgress();
    // The figures, and a superior's line of waiting work with them.
    void SpeedButton23Click();
    void btDashRasioClick();

public:
    QLabel* lDsNIP;
    QLabel* lDsNama;
    QLabel* lDsJabatan;
    QLabel* lDsJJabaatan;
    QPushButton* SpeedButton23;
    QPushButton* btDashRasio;
    QLabel* lDsProgressTime;
    QPlainTextEdit* Memo3;
    // A superior's subordinates' work waiting for verification or
    // validation; hidden for everybody else.
    QPushButton* btDsBawahanMenunggu;

    Gauge gaiDiakui, gaiBulanan, gaiUtama, gaiTambahan, gaiLainnya;
    Gauge gaiDiakui2, gaiBulanan2, gaiUtama2, gaiTambahan2, gaiLainnya2;
    Gauge gaiAKI, gaiAKB, gaiAKB2, gaiAKTotal;
    // The own figures of the last twelve months.
    DashboardChart* chDsTahun;

private:
    // Fills btDsBawahanMenunggu for a superior; false when the load failed.
    bool loadWaitingWork();
    bool loadMonth(bool previous, const std::array<Gauge*, 5>& gauges);
};
