#pragma once

#include "ui/gridfill.h"

#include <QColor>

#include <vector>

class StringGrid;

namespace api {
struct ReviewMark;
}

// The review list's grid: its columns, how they give way on a small
// screen, the tints of its rows.
namespace reviewgrid {

constexpr int ColId = 0;
constexpr int ColInput = 9;
constexpr int ColVerif = 10;

// Elastic columns, their floors and the status's note column.
void setUp(StringGrid& g);
// The empty layout, shown only when the first load fails.
void showEmpty(StringGrid& g);
// The design widths, widened where the grid's font would cut a date or a
// caption; "Wajib Validasi?" shows in the two-level mode only.
std::vector<GridColumn> columns(const StringGrid& g, bool direct);
// Due within a day first, else worth a second look, else no tint.
QColor tintOf(const api::ReviewMark& mark);

} // namespace reviewgrid
