#pragma once

#include "gridmodel.h"

#include <QDate>
#include <QPointer>
#include <QTableView>

#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QDateEdit;
class GridExportHost;

// A string grid: the list widget of every page. Rows and columns are counted
// as the grid shows them, the fixed caption row (when there is one) being
// row 0. With no fixed row the captions sit in row 0 as an ordinary row.
class StringGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int DataRowHeight = 20;
    static constexpr int DefaultRowHeight = 24;

    explicit StringGrid(QWidget* parent = nullptr);

    int colCount() const { return model_.gridColCount(); }
    int rowCount() const { return model_.gridRowCount(); }
    int fixedRows() const { return model_.fixedRows(); }
    int fixedCols() const { return model_.fixedCols(); }
    void setColCount(int n);
    void setRowCount(int n);
    void setFixedRows(int n);
    void setFixedCols(int n);

    // Widths are design widths: pixels at the design font (designfont.h).
    // A column shows its design width scaled to the grid's font and never
    // narrower than its caption; colWidth() answers the design width.
    int colWidth(int col) const;
    void setColWidth(int col, int width); // 0 hides the column
    void setHeaderRowHeight(int height);
    // Free-text columns that give way when the grid is narrower than its
    // columns, the widest first, so that the others, dates, statuses and
    // numbers among them, stay in view: first down to minWidth, then, when
    // the others still do not fit, down to their floor (kElasticFloor, or
    // what setElasticFloor gave). A cut text shows whole as the tooltip.
    void setElasticColumns(std::vector<int> cols, int minWidth = 150);
    static constexpr int kElasticFloor = 60;
    // The least design width an elastic column keeps even then: enough for
    // the part of its text that must read (a column that begins with a
    // figure).
    void setElasticFloor(int col, int width);
    // A design width widened so that the sample text (a NIP, a date, a
    // status) fits in the grid's font once scaled.
    int fitted(int designWidth, const QString& sample) const;
    // The width the column shows now, in pixels.
    int shownWidth(int col) const;
    // How much wider than the design font the grid's font sets text.
    double widthScale() const { return scale_; }

    // A width the user drags a column to stays through every refill while
    // the column keeps its caption, until forgetUserWidths() (at logout).
    bool hasUserWidth(int col) const;
    void forgetUserWidths();

    QString cell(int row, int col) const { return model_.cell(row, col); }
    void setCell(int row, int col, const QString& text) { model_.setCell(row, col, text); }

    // The grid row the user has selected; the first row below the fixed row
    // when nothing is selected.
    int currentRow() const;
    void setCurrentRow(int row);

    GridModel& cells() { return model_; }

    // "Ekspor ke CSV...": in the grid's own context menu, and for pages
    // that show a menu of their own to append to it. Ctrl+E while the grid
    // has the focus.
    QAction* exportAction() const { return exportAction_; }
    // The entry below a separator, for a page's own menu of this grid.
    void addExportEntry(QMenu* menu) const;
    // The date range the list shows, for the proposed file name.
    void setExportDates(const QDateEdit* from, const QDateEdit* to);
    // The grid as shown, as a spreadsheet file: the captions and every row,
    // visible columns only; UTF-8 with a byte-order mark, fields separated
    // by ";" (the list separator of Indonesian spreadsheets), quoted where
    // they hold a separator, a quote or a line break, lines ending in CR LF.
    // A text field that a spreadsheet would run as a formula (=, +, -, @)
    // gets a leading apostrophe; numbers stay numbers.
    QByteArray toCsv() const;
    // The export writes a list in chunks of rows; a list of more chunks
    // than this shows its progress with "Batal", which stops between two
    // chunks and saves nothing.
    static constexpr int ExportChunkRows = 1000;
    static constexpr int ExportDialogAboveChunks = 5;
    // The file name proposed for the export: the title, the date range (or
    // the given day) and ".csv", without characters that no file name may
    // hold.
    QString exportFileName(const QString& title, const QDate& today) const;
    // The whole export: the file asked through the host, written at once
    // (an existing file is replaced only when the new one is complete), a
    // message on success or failure.
    void exportCsv();

    // Shows the text of another (usually hidden) column as the tooltip of a
    // column's cells, headed by that column's caption; cells whose note is
    // empty keep the usual tooltip.
    void setNoteColumn(int col, int noteCol) { model_.setNoteColumn(col, noteCol); }

signals:
    // A row below the captions was double-clicked (its grid row); it is
    // the current row by then. Pages open its details.
    void rowDoubleClicked(int row);

public:
    // Coalesces many changes into one update of the view.
    class Batch {
    public:
        explicit Batch(StringGrid& g) : g_(g) { g_.model_.beginBatch(); }
        ~Batch() { g_.finishBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        StringGrid& g_;
    };

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Marks the grid's own section resizes, so that only the user's are
    // taken as the user's widths.
    class Quiet {
    public:
        explicit Quiet(StringGrid& g) : g_(g) { ++g_.quiet_; }
        ~Quiet() { --g_.quiet_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        StringGrid& g_;
    };
    struct UserWidth {
        QString caption;
        int width = 0;
    };

    // The CSV lines of grid rows [from, to).
    QByteArray csvRows(int from, int to) const;
    void applyLayout();
    void fitElastic();
    GridExportHost* exportHost() const;
    void finishBatch();
    void userResized(int col, int width);
    QString caption(int col) const;
    int baseWidth(int col) const;
    int captionWidth(int col) const;
    bool isElastic(int col) const;
    int scaled(int designWidth) const;

    GridModel model_;
    std::vector<int> widths_;
    std::vector<UserWidth> user_;
    double scale_ = 1.0;
    int quiet_ = 0;
    int headerRowHeight_ = DefaultRowHeight;
    int keepRow_ = -1;
    std::vector<int> elastic_;
    int elasticMin_ = 0;
    std::vector<std::pair<int, int>> floors_; // column, design width
    QAction* exportAction_ = nullptr;
    QPointer<const QDateEdit> exportFrom_;
    QPointer<const QDateEdit> exportTo_;
};

// Every list fills its grid from a result and offers the export.
#include "gridexport.h"
#include "gridfill.h"
