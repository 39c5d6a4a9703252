#pragma once
// The matrix calculator's grid as a table model for the window: 50 rows "1" ... "50" and
// 26 columns "A" ... "Z" over the cells of a TMatrixGitter.

#include <QAbstractTableModel>

class TMatrixGitter;

class TMatrixTabelle : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TMatrixTabelle(TMatrixGitter& gitter, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& wert, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int role) const override;

private:
    TMatrixGitter& gitter_;
};
