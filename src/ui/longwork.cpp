#include "longwork.h"

#include <QProgressDialog>

LongWork::LongWork(QWidget* parent, const QString& objectName, const QString& title, int steps, int showAbove)
{
    if (steps <= showAbove)
        return;
    dialog_ = std::make_unique<QProgressDialog>(parent);
    dialog_->setObjectName(objectName);
    dialog_->setWindowTitle(title);
    dialog_->setCancelButtonText(QStringLiteral("Batal"));
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setRange(0, steps);
    // Shown at once, closed by the run: a cancelled dialog must not come
    // back, a finished one must not vanish before the last step is counted.
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumWidth(dialog_->fontMetrics().horizontalAdvance(QStringLiteral("M")) * 28);
    dialog_->show();
    dialog_->setValue(0); // paints it, and lets "Batal" through from now on
}

LongWork::~LongWork() = default;

bool LongWork::next(int, const QString& label)
{
    if (!dialog_)
        return true;
    if (dialog_->wasCanceled())
        return false;
    dialog_->setLabelText(label);
    return true;
}

void LongWork::done(int done)
{
    if (dialog_)
        dialog_->setValue(done); // the events between steps: "Batal" counts here
}
