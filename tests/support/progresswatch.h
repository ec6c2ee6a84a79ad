#pragma once

#include <QObject>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

// What a long run showed of its progress dialog (found by object name among
// the children of `owner` as soon as it is open), and "Batal" clicked once
// `cancelAfter` steps are done (never when negative).
struct ProgressWatch {
    ProgressWatch(QWidget& owner, const QString& name, int cancelAfter)
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this, &owner, name, cancelAfter] {
            auto* d = owner.findChild<QProgressDialog*>(name);
            if (!d || shown)
                return;
            shown = d->isVisible();
            modality = d->windowModality();
            title = d->windowTitle();
            auto* cancel = d->findChild<QPushButton*>();
            cancelText = cancel ? cancel->text() : QString();
            auto* bar = d->findChild<QProgressBar*>();
            maximum = bar->maximum();
            QObject::connect(bar, &QProgressBar::valueChanged, d, [this, d, cancel, cancelAfter](int value) {
                done = value;
                label = d->labelText();
                if (value == cancelAfter)
                    cancel->click();
            });
        });
        timer.start();
    }

    QTimer timer;
    bool shown = false;
    Qt::WindowModality modality = Qt::NonModal;
    QString title;
    QString cancelText;
    QString label;
    int maximum = 0;
    int done = 0;
};
