#include "gridfill.h"

#include "stringgrid.h"

#include "db/resultset.h"

#include <QHash>

#include <memory>

namespace {

// Lays the grid out and writes every cell; field cells are copied, or only
// referenced when the result is kept alive by the grid.
void fill(StringGrid& grid, const db::ResultSet& rs, const std::vector<GridColumn>& columns, int fixedCols,
          std::shared_ptr<const db::ResultSet> keep)
{
    // Resolve the named columns first: a missing one fails before the grid
    // is touched.
    std::vector<GridModel::ColumnSource> sources(columns.size());
    for (size_t c = 0; c < columns.size(); ++c) {
        switch (columns[c].source) {
        case GridColumn::Source::Field:
            sources[c] = {GridModel::ColumnSource::Field, rs.requireColumn(columns[c].value), {}};
            break;
        case GridColumn::Source::RecNo:
            sources[c] = {GridModel::ColumnSource::RecNo, -1, {}};
            break;
        case GridColumn::Source::Text:
            sources[c] = {GridModel::ColumnSource::Text, -1, columns[c].value.toUtf8()};
            break;
        }
    }

    const int records = rs.recordCount();
    const int cols = int(columns.size());
    StringGrid::Batch batch(grid);
    GridModel& cells = grid.cells();
    grid.setColCount(cols);
    grid.setRowCount(records + 1);
    // Every cell is written below, so nothing of the old text stays needed.
    cells.clearText();
    if (keep)
        cells.keepAlive(keep);
    grid.setFixedCols(fixedCols);
    grid.setFixedRows(records != 0 ? 1 : 0);
    for (int c = 0; c < cols; ++c) {
        const GridColumn& col = columns[size_t(c)];
        // A running number is never cut: the column holds the last one.
        const bool counted = col.source == GridColumn::Source::RecNo && col.width > 0;
        grid.setColWidth(c, counted ? grid.fitted(col.width, QString::number(records)) : col.width);
        grid.setCell(0, c, columns[size_t(c)].header);
    }
    cells.fillRows(rs, sources, keep != nullptr);
}

} // namespace

void fillGrid(StringGrid& grid, const db::ResultSet& rs, const std::vector<GridColumn>& columns, int fixedCols)
{
    fill(grid, rs, columns, fixedCols, nullptr);
}

void fillGrid(StringGrid& grid, db::ResultSet&& rs, const std::vector<GridColumn>& columns, int fixedCols)
{
    auto kept = std::make_shared<const db::ResultSet>(std::move(rs));
    fill(grid, *kept, columns, fixedCols, kept);
}

bool requireDataRows(const StringGrid& grid, Messages& messages)
{
    if (grid.rowCount() > 1)
        return true;
    messages.warning(QString::fromUtf8(stdmsg::TidakAdaDipilih));
    return false;
}

void forEachKeyedRow(const StringGrid& grid, int keyCol, const db::ResultSet& rs, const QString& keyField,
                     const std::function<void(int gridRow, int record)>& each)
{
    const int key = rs.requireColumn(keyField);
    QHash<QString, int> rows;
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r)
        rows.insert(grid.cell(r, keyCol), r);
    for (int i = 0; i < rs.recordCount(); ++i) {
        const auto row = rows.constFind(rs.text(i, key));
        if (row != rows.constEnd())
            each(*row, i);
    }
}
