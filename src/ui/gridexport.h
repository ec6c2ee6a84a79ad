#pragma once

// Saving a grid's rows as a spreadsheet file.

#include "messages.h"

#include <QDate>
#include <QObject>
#include <QString>

class QPushButton;
class QWidget;
class StringGrid;

// What saving a grid's rows to a file needs from the page or dialog that
// shows it: its caption and today's date for the proposed file name, the
// file chosen through the dialog seam, and the message seam. A page or
// dialog provides one as its direct child; a grid finds the nearest among
// its ancestors.
class GridExportHost : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QString exportTitle() const = 0;
    virtual QDate exportToday() const = 0;
    // The file to write, the proposed name preselected; empty when the user
    // cancels.
    virtual QString chooseCsvFile(const QString& proposedName) = 0;
    virtual Messages& exportMessages() = 0;
};

// A button of a list's button bar that does what the grid's export entry
// does.
QPushButton* exportButton(StringGrid* grid, QWidget* parent);
