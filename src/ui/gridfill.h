#pragma once

// Filling a grid from a result, by the columns' names.

#include "messages.h"

#include <QString>

#include <functional>
#include <vector>

class StringGrid;

namespace db {
class ResultSet;
}

// One column of a list: its caption, its width and what fills its cells.
struct GridColumn {
    enum class Source { Field, RecNo, Text };

    QString header;
    int width = 0;
    Source source = Source::Field;
    QString value; // the field name, or the fixed text

    static GridColumn field(QString header, int width, QString name)
    {
        return {std::move(header), width, Source::Field, std::move(name)};
    }
    static GridColumn recNo(QString header = QStringLiteral("No."), int width = 30)
    {
        return {std::move(header), width, Source::RecNo, {}};
    }
    static GridColumn text(QString header, int width, QString fixed)
    {
        return {std::move(header), width, Source::Text, std::move(fixed)};
    }
};

// True when the list holds rows to act on (below its caption row); when it
// does not, tells the user "Tidak ada data yang dipilih!" and answers false.
bool requireDataRows(const StringGrid& grid, Messages& messages);

// Rebuilds a grid from a result by the list convention: one row per record
// below the captions, a fixed caption row only when there are records, one
// fixed column, the given widths, data rows 20 pixels high. Rows beyond the
// new count disappear. A named column missing from the result is a
// db::DbError, raised before the grid is touched.
void fillGrid(StringGrid& grid, const db::ResultSet& rs, const std::vector<GridColumn>& columns,
              int fixedCols = 1);
// The same, keeping the result: the grid shows its text without copying it.
void fillGrid(StringGrid& grid, db::ResultSet&& rs, const std::vector<GridColumn>& columns, int fixedCols = 1);

// For figures a second call answers beside a list: calls each(gridRow,
// record) for every record of the side result whose keyField equals the
// key column of a data row of the grid. Rows without a record are left as
// they are; a missing keyField is a db::DbError.
void forEachKeyedRow(const StringGrid& grid, int keyCol, const db::ResultSet& rs, const QString& keyField,
                     const std::function<void(int gridRow, int record)>& each);
