#pragma once

#include "rekapunit.h"

#include "shell/page.h"

class QBarSet;
class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class StringGrid;

// "Rekap Bulanan Unit": for a month, every servant of an agency (for its
// administrators, any agency for an Admin System) or everybody below the
// user (for a head), with the progress figures, the quality grades, the
// activities by status, the unverified work and whether the superior has
// graded the month; totals, the bands of the recognised share as a small
// bar chart, sorting by every column, CSV, print and PDF. An Admin System
// also recomputes the figures from the picked month to this one.
class RekapUnitPage : public Page {
    Q_OBJECT
public:
    explicit RekapUnitPage(PageContext& ctx);

    // The month picked, "yyyymm"; the scope picked (an agency's id, or
    // empty for everybody below the user).
    QString periode() const;
    QString scope() const;
    const RekapUnit& recap() const { return recap_; }

public slots:
    // Shows the page; `leads` offers the user's own subordinates as a scope.
    void open(bool leads);
    void btRekapTampilClick();
    void btRekapPratinjauClick();
    void btRekapCetakClick();
    void btRekapSimpanPdfClick();
    void btRekapHitungUlangClick();
    // Sorts the list by a grid column (0, "No.", is the server's order);
    // the same column again turns the order round.
    void sortByColumn(int gridColumn);

public:
    QComboBox* cbRekapBulan;
    QSpinBox* seRekapTahun;
    QComboBox* cbRekapLingkup;
    QPushButton* btRekapTampil;
    QLabel* lbRekapJumlah;
    QLabel* lbRekapTotal;
    QChartView* chRekapPita;
    QBarSet* bsRekapPita;
    StringGrid* sg_rekap;
    QPushButton* btRekapPratinjau;
    QPushButton* btRekapCetak;
    QPushButton* btRekapSimpanPdf;
    QPushButton* btRekapHitungUlang;

private:
    // The loaded rows in the chosen order, into the grid.
    void applySort();
    void fillGrid();
    void fillBands();
    bool requireRecap();
    QString monthText(int month, int year) const;

    RekapUnit recap_;
    api::UnitRecap loaded_; // in the server's order, for column 0
    QString scope_;         // as loaded: the scope's name and the month
    QString month_;
    int sortColumn_ = 0;
    bool ascending_ = true;
    bool opened_ = false;
};
