#pragma once
// The list of a folder's blocks as a Qt table: the rows shown by gb::PlantList, cell by cell,
// asked for only where the view draws.

#include <QAbstractTableModel>
#include <string>

#include "plant/PlantList.h"

namespace gbui {

class PlantTable : public QAbstractTableModel {
    Q_OBJECT

  public:
    explicit PlantTable(QObject* parent = nullptr);

    gb::PlantList& list() { return list_; }
    // After the list changed: the view asks again for what it shows.
    void refresh();
    // The file of a row shown, or "" past the rows.
    std::string pathOf(int row) const;
    int rowOf(const std::string& path) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order) override;

  private:
    gb::PlantList list_;
};

}  // namespace gbui
