#pragma once
// What the table window's three grids tell beyond their texts: the names and
// headings screen readers give with the cells, and the tooltip that says what
// a cell of the data table means.

#include <QString>

namespace balance::ui {

class StringGrid;

// The data table with its row headings (the producing sectors' names) and
// column headings (the consuming sectors' names).
struct DataTableGrids {
    StringGrid* data;
    StringGrid* rowHeadings;
    StringGrid* columnHeadings;
};

// The grids' names for screen readers.
void NameForScreenReaders(const DataTableGrids& grids);
// The sector names as the headings screen readers give with the cells.
void HeadForScreenReaders(const DataTableGrids& grids);
// The meaning of cell (col, row) of the data table, with the names of its sectors.
QString DataCellHint(const DataTableGrids& grids, int col, int row);

} // namespace balance::ui
