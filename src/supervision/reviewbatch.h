#pragma once

#include <QString>
#include <QStringList>

class PageContext;
class QWidget;

// "Setujui Semua" and "Validasi Semua": one call per listed row, each in
// its own envelope on the session's one connection. Nothing is retried: a
// failure stops the run (after the envelope's message) and the rows sent
// before it stay done. A list of more than DialogAbove rows shows a
// window-modal progress dialog, whose "Batal" stops the run between two
// rows; a shorter one runs without it.
namespace reviewbatch {

constexpr int DialogAbove = 50;

enum class Kind { Approve, Validate };

struct Outcome {
    int done = 0;    // approved or validated
    int skipped = 0; // verified meanwhile: the server left them as they are
    int left = 0;    // not sent because the run was cancelled
    bool failed = false;
};

// The rows' ids in list order; the progress dialog's parent.
Outcome run(PageContext& ctx, QWidget* parent, Kind kind, const QStringList& ids);

// The message after a run that did not fail: what was done, skipped and
// left.
QString report(Kind kind, const Outcome& outcome);

} // namespace reviewbatch
