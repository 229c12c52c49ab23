#pragma once
// Pieces of the data grids: the title row that shows one title in bold, the cell delegate that lets the
// main window draw over the platform's drawing of a cell, and what a cell shows.
#include <QHeaderView>
#include <QStyledItemDelegate>

#include <functional>

// The title row of a grid; the remembered sort column's title is bold.
class TGridTitleHeader : public QHeaderView
{
    Q_OBJECT
  public:
    explicit TGridTitleHeader(QWidget *parent = nullptr);
    int BoldSection() const { return FBold; }
    // False when the column does not exist (the title stays as it is).
    bool SetSectionBold(int Section, bool Bold);

  protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

  private:
    int FBold = -1;
};

// Draws a cell the platform's way, then hands it to the window's drawing handler.
class TGridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
  public:
    using DrawHandler = std::function<void(QPainter *, const QStyleOptionViewItem &, const QModelIndex &)>;
    TGridCellDelegate(DrawHandler Handler, QObject *parent);
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

  private:
    DrawHandler FHandler;
};

// How a cell of a grid is drawn by the window: the picture at its top-left (an index of ImageList1, -1
// none), the text right-aligned, and the width the column needs. Custom false: the platform's drawing
// stands (Width still set for "ID" and "Timestamp", 0 otherwise).
struct TGridCellLook
{
    bool Custom = false;
    int Icon = -1;
    QString Text;
    int Base = 6; // space besides the text: 22 after a picture
};

// The columns whose titles are bold, one per kind of table (-1: none yet): both shock grids, the sensors
// grid, the battery grid.
extern int gShocksSortColumn;
extern int gSensorsSortColumn;
extern int gBatterySortColumn;
