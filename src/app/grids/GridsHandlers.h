// The data grids: the columns after a load, cell drawing, title-click sorting, keys, wheel, row
// clicks and the table buttons.
// A header part of TQelMainForm, included inside its class body by form/uMain.h.

  public:
    // Steps 3 to 5 of UpdateQelUI: the columns of the top-ten view and the widths of the grid columns.
    void UpdateQelUIGrids();
    // The data grids: cell drawing, title-click sorting, keys, wheel, row clicks, the table buttons.
    void ConnectDataGrids();
    TGridCellLook dbgCellLook(const QString &FieldName, const QVariant &Value) const;
    void dbgCustomDrawColumnCell(QTableView *Grid, QPainter *Canvas, const QStyleOptionViewItem &Option,
                                 const QModelIndex &Index);
    void dbgCustomMouseCursor(QTableView *Grid, bool OverTitles);
    void dbgShocksTitleCellsClick(QTableView *Grid, int Column);
    void dbgSensorsTitleCellsClick(int Column);
    void dbgBatteryTitleCellsClick(int Column);
    void dbgShowClickedSensorRow();
    void dbgShowClickedBatteryRow(const QModelIndex &Index);
    void DBGridKeyPressDown(QTableView *Grid, int Key);
    void DBGridKeyPressUp(QTableView *Grid, int Key);
    void DBGridMouseWheelDown(QTableView *Grid);
    void DBGridMouseWheelUp(QTableView *Grid);
    void BatteryCursorToGrid();
    void btnSensorTablePrevClick();
    void btnSensorTableNextClick();
    void btnBatteryTablePrevClick();
    void btnBatteryTableNextClick();
