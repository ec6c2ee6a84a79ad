#pragma once

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// A long run of steps (rows of an export, pages of a print, months of a
// recompute) with a window-modal progress dialog whose "Batal" stops it
// between two steps; the run itself says what was done. A run of no more
// than `showAbove` steps goes without the dialog. Named by objectName so a
// test finds it among the parent's children. The dialog closes when the run
// object goes.
class LongWork {
public:
    LongWork(QWidget* parent, const QString& objectName, const QString& title, int steps, int showAbove);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // Before step `step` (0-based) runs: its label; false when "Batal" was
    // pressed, and the run must stop here.
    bool next(int step, const QString& label);
    // After `done` steps: moves the bar (and lets "Batal" through).
    void done(int done);
    bool shown() const { return dialog_ != nullptr; }

private:
    std::unique_ptr<QProgressDialog> dialog_;
};
