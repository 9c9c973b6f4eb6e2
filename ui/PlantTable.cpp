/*
 * Presents gb::PlantList as a Qt table model. Every count, cell and path lookup reads
 * list_.shown(). After any change to the list, refresh resets the whole model rather than
 * reporting the change row by row, and a sort chosen from a header goes to the list and resets the
 * model in the same way.
 */
#include "ui/PlantTable.h"

namespace gbui {

PlantTable::PlantTable(QObject* parent) : QAbstractTableModel(parent) {}

void PlantTable::refresh() {
    beginResetModel();
    // The shown rows are asked for inside the reset, before the view reads them again.
    list_.shown();
    endResetModel();
}

std::string PlantTable::pathOf(int row) const {
    const auto& rows = list_.shown();
    return row >= 0 && row < int(rows.size()) ? rows[std::size_t(row)]->entry.path : std::string();
}

int PlantTable::rowOf(const std::string& path) const {
    const auto& rows = list_.shown();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i]->entry.path == path) return int(i);
    return -1;
}

int PlantTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(list_.shown().size());
}

int PlantTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : gb::PlantColumns;
}

QVariant PlantTable::data(const QModelIndex& index, int role) const {
    const auto& rows = list_.shown();
    // A row past the shown rows gives an empty value.
    if (!index.isValid() || index.row() >= int(rows.size())) return {};
    const auto column = static_cast<gb::PlantColumn>(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (gb::PlantColumnRight(column) ? Qt::AlignRight : Qt::AlignLeft));
    // The tooltip carries the same text as the cell, so a cut-off cell can be read whole.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const gb::PlantRow& row = *rows[std::size_t(index.row())];
    // Each cell asked for builds the row's whole list of cells and takes one column from it.
    return QString::fromStdString(gb::PlantCells(row)[std::size_t(index.column())]);
}

QVariant PlantTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= gb::PlantColumns)
        return {};
    return QString::fromStdString(gb::PlantHeader()[std::size_t(section)]);
}

void PlantTable::sort(int column, Qt::SortOrder order) {
    // Out-of-range columns, including -1, leave the list's order unchanged.
    if (column < 0 || column >= gb::PlantColumns) return;
    list_.sortBy(static_cast<gb::PlantColumn>(column), order == Qt::DescendingOrder);
    refresh();
}

}  // namespace gbui
