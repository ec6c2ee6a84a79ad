#pragma once

#include "api/report.h"

#include <QString>
#include <QStringList>
#include <QVector>

// "Rekap Bulanan Unit" as loaded: the servants' rows in the order the user
// sorted them, the totals and the bands, and the printable document. The
// server computes every figure; sorting only reorders rows.
class RekapUnit {
public:
    // The captions of the list and the document, one per api::RecapColumn.
    static QStringList captions();
    // Whether a column holds figures (sorted as numbers, aligned right).
    static bool isNumeric(int column);

    void set(api::UnitRecap recap, QString scope, QString month);
    bool isEmpty() const { return recap_.rows.isEmpty() && recap_.totals.isEmpty(); }
    const QVector<QStringList>& rows() const { return recap_.rows; }
    const api::UnitRecap& recap() const { return recap_; }
    QString total(const char* name) const { return recap_.totals.value(QString::fromUtf8(name)); }

    // Sorts the rows by a column, ascending or not; figures as numbers with
    // the empty ones (nothing kept) first, texts by the locale's order,
    // ties by name then NIP so that a sort is always the same.
    void sortBy(int column, bool ascending);

    // One line of totals for under the list.
    QString totalsLine() const;
    // The document to print: scope, month, the rows as sorted, the totals
    // and the bands (every server text escaped).
    QString html(const QString& printedOn) const;

private:
    api::UnitRecap recap_;
    QString scope_;
    QString month_;
};
