/*
 * Gives the three grids their accessible names and headings and builds the tooltip of a data cell.
 * The sector names are read from the heading grids at the time of each call, so the headings have
 * to be set again after a name changes.
 */
#include "data_table_readers.h"

#include "string_grid.h"

namespace balance::ui {

void NameForScreenReaders(const DataTableGrids& grids) {
    grids.data->setAccessibleName(QStringLiteral("Коэффициенты прямых затрат и конечный продукт"));
    grids.rowHeadings->setAccessibleName(QStringLiteral("Производство"));
    grids.columnHeadings->setAccessibleName(QStringLiteral("Потребление"));
}

void HeadForScreenReaders(const DataTableGrids& grids) {
    const int n = grids.rowHeadings->rowCount();
    // Sectors count from 0 here and from 1 in the texts. The data grid has one column more than
    // there are sectors, column n, which is headed after the loop.
    for (int sector = 0; sector < n; ++sector) {
        const QString number = QStringLiteral("Отрасль %1").arg(sector + 1);
        grids.data->setRowHeading(sector, grids.rowHeadings->cell(0, sector));
        grids.data->setColumnHeading(sector, grids.columnHeadings->cell(sector, 0));
        grids.rowHeadings->setRowHeading(sector, number);
        grids.columnHeadings->setColumnHeading(sector, number);
    }
    grids.data->setColumnHeading(n, QStringLiteral("Конечный продукт"));
    grids.rowHeadings->setColumnHeading(0, QStringLiteral("Производство"));
    grids.columnHeadings->setRowHeading(0, QStringLiteral("Потребление"));
}

// The last column is tested first because it has no consuming sector to name. Otherwise row 0,
// column 1 gives "a_12": producer first, consumer second.
QString DataCellHint(const DataTableGrids& grids, int col, int row) {
    const QString producer = grids.rowHeadings->cell(0, row);
    if (col == grids.data->colCount() - 1)
        return QStringLiteral("y_%1: конечный продукт отрасли «%2»")
            .arg(QString::number(row + 1), producer);
    return QStringLiteral(
               "a_%1%2: затраты продукции отрасли «%3» на единицу продукции отрасли «%4»")
        .arg(QString::number(row + 1), QString::number(col + 1), producer,
             grids.columnHeadings->cell(col, 0));
}

} // namespace balance::ui
