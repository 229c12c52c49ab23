// The four data grids of the mission's tables: how their cells are drawn, sorting by a title click,
// the rows followed by keys, wheel, clicks and the table buttons.
#include "app/grids/GridCells.h"
#include "app/grids/GridColumnsModel.h"
#include "app/form/uMain.h"

#include "datafile/uGlobalSharedVariables.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartTools.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/clienttable/ClientDataSetModel.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/format/FormatNumber.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QWheelEvent>

// The title last clicked in each kind of table, -1 before the first click; both shock grids share
// gShocksSortColumn. The click handlers need the old value to take the bold off again. It is also
// set for a column that sorts nothing, so it tells which title is bold, not which order the rows
// have.
int gShocksSortColumn = -1;
int gSensorsSortColumn = -1;
int gBatterySortColumn = -1;

namespace {
const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);
// Positions in ImageList1->Items; dbgCustomDrawColumnCell draws no picture for a position outside
// that list.
constexpr int kIconAlarmMark = 2;
constexpr int kIconAboveLimit = 3;
constexpr int kIconBelowLimit = 4;
constexpr int kIconInsideLimits = 5;

// Null when the grid has no model or one of another class, so callers test the result before using
// it.
TClientDataSet *TableOf(QTableView *Grid)
{
    auto *model = qobject_cast<TClientDataSetModel *>(Grid->model());
    return model ? model->DataSet() : nullptr;
}

// The descending and ascending index of a clicked title; empty when the column sorts nothing.
struct TSortIndexes
{
    QString Desc, Asc;
};

enum class TGridKind { Shocks, Sensors, Battery };

// Builds both index names from one prefix, spelled "Desc" and "ASC" exactly as the table's indexes
// must be. In a shock grid "ToT max" gives "DBCSMDesc" and "DBCSMASC"; in the battery grid the
// same field gives an empty pair.
TSortIndexes SortIndexesFor(const QString &Field, TGridKind Kind)
{
    const bool shocks = Kind == TGridKind::Shocks, sensors = Kind == TGridKind::Sensors;
    auto pair = [](const QString &prefix) { return TSortIndexes{prefix + "Desc", prefix + "ASC"}; };
    if (shocks) {
        static const char *const shockOnly[][2] = {{"Acceleration max", "MaxAcc"},
                                                   {"ToT total", "DBC"},
                                                   {"ToT max", "DBCSM"},
                                                   {"IoT total", "Int"},
                                                   {"IoT max", "IntSM"}};
        for (const auto &r : shockOnly)
            if (Field == QLatin1String(r[0]))
                return pair(QLatin1String(r[1]));
    }
    // Both columns share one index pair in every grid, so a click on "ID" right after one on
    // "Timestamp" turns the order round instead of starting a new descending sort.
    if (Field == QLatin1String("ID") || Field == QLatin1String("Timestamp"))
        return pair(QStringLiteral("Timestamp"));
    if (shocks || sensors) {
        static const char *const environment[][2] = {{"Temp.", "Temp."},       {"Temp. P", "Temp. P"},
                                                     {"Temp. RH", "Temp. RH"}, {"Light", "Light"},
                                                     {"Pressure", "Pressure"}, {"Humidity", "Humidity"}};
        for (const auto &r : environment)
            if (Field == QLatin1String(r[0]))
                return pair(QLatin1String(r[1]));
        // The shock table tests the dew point before the analog names, the sensors table after them;
        // the order matters only when an analog input is named "Dew Point".
        if (shocks && Field == QLatin1String("Dew Point"))
            return pair(QStringLiteral("DewPoint"));
        // Analog columns are found by their current names, but their indexes are named by
        // position: a field equal to gA3Name gives "A3Desc" and "A3ASC". When two inputs have the
        // same name, the lower number wins.
        const QString names[] = {gA1Name, gA2Name, gA3Name, gA4Name};
        for (int a = 0; a < 4; ++a)
            if (Field == names[a])
                return pair(QStringLiteral("A") + QString::number(a + 1));
        if (Field == QLatin1String("Dew Point"))
            return pair(QStringLiteral("DewPoint"));
    }
    if ((shocks || Kind == TGridKind::Battery) && Field == QLatin1String("Battery"))
        return pair(QStringLiteral("Battery"));
    // The empty pair is the sign for "no sorting"; the title handlers test Desc for it before they
    // touch a table.
    return {};
}

QString FieldNameAt(QTableView *Grid, int Column)
{
    TClientDataSet *t = TableOf(Grid);
    return t && Column >= 0 && Column < t->FieldCount() ? t->Fields(Column).FieldName() : QString();
}

// Toggles a table between the descending and the ascending index of a column and goes to its first row.
void ToggleSort(TClientDataSet *Table, const TSortIndexes &Indexes)
{
    // Any index other than the column's descending one leads to descending. Clicks on "Battery"
    // thus give BatteryDesc, BatteryASC, BatteryDesc and so on, and a change to another column
    // starts descending again.
    Table->SetIndexName(Table->IndexName() != Indexes.Desc ? Indexes.Desc : Indexes.Asc);
    Table->First();
}

// The old title is cleared before the new one is set. On a second click of the same column Old
// equals New, and the reverse order would leave no title bold.
void MoveBold(QTableView *Grid, int Old, int New)
{
    auto *header = qobject_cast<TGridTitleHeader *>(Grid->horizontalHeader());
    if (!header)
        return;
    header->SetSectionBold(Old, false); // a column the grid does not have is ignored
    header->SetSectionBold(New, true);
}

void SelectFirstColumn(QTableView *Grid)
{
    // Without a current index row() is -1, which becomes row 0; otherwise the grid stays on its
    // row and only the column changes.
    const int row = qMax(0, Grid->currentIndex().row());
    if (Grid->model()->rowCount() > 0)
        Grid->setCurrentIndex(Grid->model()->index(row, 0));
}

// Reads the table's current row, so callers first make sure that the table is not empty.
int CurrentID(TClientDataSet *Table)
{
    return Table->FieldByName(QStringLiteral("ID")).AsInteger();
}

// A grid handler runs inside the grid's input handling: an error is shown, never let through.
template <class F> void ReportErrors(QWidget *Parent, F &&Handler)
{
    // An exception ends the handler at the point where it was thrown: steps already done, such as
    // a moved table row, are not undone.
    try {
        Handler();
    } catch (const std::exception &e) {
        Dialogs().MessageBox(Parent, QString::fromLocal8Bit(e.what()), QStringLiteral("Error"),
                             TMsgIcon::Error, mbOK);
    }
}

// Routes a grid's keys, wheel and mouse moves to the window's handlers.
class TGridInput : public QObject
{
  public:
    // The grid is the parent, so the filter is deleted with it and needs no other owner.
    TGridInput(TQelMainForm *Form, QTableView *Grid) : QObject(Grid), FForm(Form), FGrid(Grid)
    {
        // Keys arrive at the grid itself, but wheel and mouse events at its viewport, and the
        // titles have a viewport of their own. That is why three objects are watched.
        Grid->installEventFilter(this);
        Grid->viewport()->installEventFilter(this);
        // Without tracking, Qt sends mouse moves only while a button is held, and the cursor shape
        // would not follow the mouse.
        Grid->viewport()->setMouseTracking(true);
        Grid->horizontalHeader()->viewport()->installEventFilter(this);
        Grid->horizontalHeader()->viewport()->setMouseTracking(true);
    }

  protected:
    // Returning true ends the event here, so the grid never sees it. What falls through to the
    // base class goes on to the widget as usual.
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        switch (Event->type()) {
        case QEvent::KeyPress:
            if (Watched == FGrid) {
                // The press is only swallowed; the step to another row is made in KeyRelease
                // below.
                FForm->DBGridKeyPressDown(FGrid, static_cast<QKeyEvent *>(Event)->key());
                return true; // the grid's own key handling never runs
            }
            break;
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(Event);
            if (Watched == FGrid) {
                if (!key->isAutoRepeat()) // a held key moves one row, when it is released
                    ReportErrors(FForm, [&] { FForm->DBGridKeyPressUp(FGrid, key->key()); });
                return true;
            }
            break;
        }
        case QEvent::Wheel:
            if (Watched == FGrid->viewport()) {
                const int delta = static_cast<QWheelEvent *>(Event)->angleDelta().y();
                // Qt counts 120 per notch: a delta of -240 gives two steps down. A smaller delta
                // such as 40 divides to 0 and is raised to one step.
                const int notches = qMax(1, qAbs(delta) / 120);
                // A delta of 0, as from a purely sideways wheel, makes no step but is still
                // swallowed. Each step has its own error report, so a failed one does not stop the
                // next.
                for (int i = 0; delta != 0 && i < notches; ++i)
                    ReportErrors(FForm, [&] {
                        if (delta < 0)
                            FForm->DBGridMouseWheelDown(FGrid);
                        else
                            FForm->DBGridMouseWheelUp(FGrid);
                    });
                return true;
            }
            break;
        case QEvent::MouseMove:
        case QEvent::Enter:
            // The event is not consumed, because the grid and its header still need mouse moves
            // for their own work.
            FForm->dbgCustomMouseCursor(FGrid, Watched == FGrid->horizontalHeader()->viewport());
            break;
        default:
            break;
        }
        return QObject::eventFilter(Watched, Event);
    }

  private:
    TQelMainForm *FForm;
    QTableView *FGrid;
};
} // namespace

// Run this once, when the grids and buttons exist. A second run would connect the buttons again,
// and one click would then step two rows.
void TQelMainForm::ConnectDataGrids()
{
    for (QTableView *grid : {DBGrid1, dbgFilteredShocks, DBGrid2, DBGrid8}) {
        // The header is replaced first: TGridInput and the sectionClicked connections below take
        // whatever horizontalHeader() returns at that time, and would otherwise hang on the old
        // header.
        auto *header = new TGridTitleHeader(grid);
        grid->setHorizontalHeader(header);
        // A view does not take ownership of its delegate, so the grid is passed as the parent. The
        // captured grid tells the shared drawing method which table to read.
        grid->setItemDelegate(new TGridCellDelegate(
            [this, grid](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) {
                dbgCustomDrawColumnCell(grid, p, o, i);
            },
            grid));
        new TGridInput(this, grid);
    }
    for (QTableView *grid : {DBGrid1, dbgFilteredShocks}) {
        // The clicked grid is passed on because the two shock grids share one handler, which reads
        // the field name from the grid that was clicked.
        connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, grid](int column) {
            ReportErrors(this, [&] { dbgShocksTitleCellsClick(grid, column); });
        });
    }
    connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { ReportErrors(this, [&] { dbgSensorsTitleCellsClick(column); }); });
    connect(DBGrid8->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { ReportErrors(this, [&] { dbgBatteryTitleCellsClick(column); }); });
    // clicked comes only from the mouse, so the setCurrentIndex call in SelectFirstColumn does not
    // lead back into this handler.
    connect(DBGrid2, &QTableView::clicked, this,
            [this] { ReportErrors(this, [&] { dbgShowClickedSensorRow(); }); });
    connect(DBGrid8, &QTableView::clicked, this,
            [this](const QModelIndex &i) { ReportErrors(this, [&] { dbgShowClickedBatteryRow(i); }); });
    connect(btnSensorTablePrev, &QPushButton::clicked, this, [this] { btnSensorTablePrevClick(); });
    connect(btnSensorTableNext, &QPushButton::clicked, this, [this] { btnSensorTableNextClick(); });
    connect(btnBatteryTablePrev, &QPushButton::clicked, this, [this] { btnBatteryTablePrevClick(); });
    connect(btnBatteryTableNext, &QPushButton::clicked, this, [this] { btnBatteryTableNextClick(); });

    // The top-ten table shows no selection colour and draws its titles white with a black frame.
    QPalette pal = cxGrid1DBTableView1->palette();
    pal.setColor(QPalette::Highlight, Qt::white);
    pal.setColor(QPalette::HighlightedText, pal.color(QPalette::Text));
    cxGrid1DBTableView1->setPalette(pal);
    cxGrid1DBTableView1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: white; border: 1px solid black; "
                       "text-align: left; padding-left: 2px; }"));
    cxGrid1DBTableView1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // New rows (a report time filter) keep the table whole.
    connect(TopTenColumns, &QAbstractItemModel::modelReset, this, [this] {
        WidenColumnsToContents(cxGrid1DBTableView1);
        FitViewToRows(cxGrid1DBTableView1, cxGrid1);
    });
}

// Chooses text, picture and extra width by field name, without drawing. A look returned with
// Custom unset leaves the cell to the platform's drawing. The first matching name wins, so an
// analog input named "Light" is shown as light, with its unit and limits.
TGridCellLook TQelMainForm::dbgCellLook(const QString &FieldName, const QVariant &Value) const
{
    TGridCellLook look;
    // Limits and text both work on the rounded value: 0.1 becomes about 0.100000001 here.
    const double v = double(Value.toFloat()); // the field's value in single precision
    const bool alarm = actAlarmSet->isChecked();
    auto number = [&](QComboBox *pattern, const QString &unit) {
        return FormatFloat(pattern->currentText(), v) + unit;
    };
    // The limits themselves count as inside: with 20 and 80, a value of 80 gets no mark and 80.5
    // does. The mark appears only while actAlarmSet is checked; the text is the same either way.
    auto alarmed = [&](QComboBox *pattern, const QString &unit, TRibbonSpinEdit *min, TRibbonSpinEdit *max) {
        look.Custom = true;
        look.Text = number(pattern, unit);
        if (alarm && (v < min->Value() || v > max->Value())) {
            look.Icon = kIconAlarmMark;
            look.Base = 22;
        }
    };
    auto plain = [&](QComboBox *pattern, const QString &unit) {
        look.Custom = true;
        look.Text = number(pattern, unit);
    };
    if (FieldName == QLatin1String("Humidity"))
        alarmed(cmbSettingsRHDec, QStringLiteral(" %RH"), dxBarSpinAlarmRHMin, dxBarSpinAlarmRHMax);
    else if (FieldName == QLatin1String("Acceleration max"))
        alarmed(cmbSettingsAccDec, QString(), dxBarSpinAlarmAccMin, dxBarSpinAlarmAccMax);
    else if (FieldName == QLatin1String("ToT total") || FieldName == QLatin1String("ToT max"))
        plain(cmbSettingsDBCDec, QStringLiteral(" msec"));
    else if (FieldName == QLatin1String("IoT total") || FieldName == QLatin1String("IoT max"))
        plain(cmbSettingsIntDec, QString());
    else if (FieldName == QLatin1String("Timestamp") || FieldName == QLatin1String("ID"))
        return look;
    else if (FieldName == QLatin1String("Pressure"))
        alarmed(cmbSettingsPresDec, QStringLiteral(" mbar"), dxBarSpinAlarmPresMin, dxBarSpinAlarmPresMax);
    else if (FieldName == QLatin1String("Light"))
        alarmed(cmbSettingsLiDec, QStringLiteral(" lux"), dxBarSpinAlarmLiMin, dxBarSpinAlarmLiMax);
    else if (FieldName == QLatin1String("Battery"))
        alarmed(cmbSettingsBatDec, QStringLiteral(" V"), dxBarSpinAlarmBatMin, dxBarSpinAlarmBatMax);
    else if (FieldName == gA1Name)
        alarmed(cmbSettingsA1Dec, QString(), dxBarSpinAlarmA1Min, dxBarSpinAlarmA1Max);
    else if (FieldName == gA2Name)
        alarmed(cmbSettingsA2Dec, QString(), dxBarSpinAlarmA2Min, dxBarSpinAlarmA2Max);
    else if (FieldName == gA3Name)
        alarmed(cmbSettingsA3Dec, QString(), dxBarSpinAlarmA3Min, dxBarSpinAlarmA3Max);
    else if (FieldName == gA4Name)
        alarmed(cmbSettingsA4Dec, QString(), dxBarSpinAlarmA4Min, dxBarSpinAlarmA4Max);
    else if (FieldName == QLatin1String("Temp.") || FieldName == QLatin1String("Temp. RH") ||
             FieldName == QLatin1String("Temp. P") || FieldName == QLatin1String("Dew Point") ||
             FieldName == QLatin1String("Temperature")) {
        // Temperatures always carry their picture, also outside alarm mode.
        plain(cmbSettingsTempDec, QString());
        // With limits 0 and 30, a value of -1 takes the below picture, 35 the above picture, and
        // 0, 30 and all between them the inside picture.
        look.Icon = v < dxBarSpinAlarmTempMin->Value()   ? kIconBelowLimit
                    : v > dxBarSpinAlarmTempMax->Value() ? kIconAboveLimit
                                                         : kIconInsideLimits;
        look.Base = 22;
    }
    return look;
}

// Runs from TGridCellDelegate::paint, after the standard drawing of the cell. The early returns
// therefore leave a normally drawn cell, and they come before save() so that save and restore stay
// paired.
void TQelMainForm::dbgCustomDrawColumnCell(QTableView *Grid, QPainter *Canvas,
                                           const QStyleOptionViewItem &Option, const QModelIndex &Index)
{
    TClientDataSet *table = TableOf(Grid);
    if (!table || Index.column() >= table->FieldCount())
        return;
    const QVariant value = table->ValueAt(Index.row(), Index.column());
    if (!value.isValid())
        return;
    TField &field = table->Fields(Index.column());
    const QString name = field.FieldName();
    Canvas->save();
    Canvas->setFont(QFont(QStringLiteral("Tahoma"), 8));
    const QFontMetrics metrics(Canvas->font());
    const QRect rect = Option.rect;
    const TGridCellLook look = dbgCellLook(name, value);
    int needed = 0;
    if (look.Custom) {
        const bool selected = Option.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        // The fill must cover the whole cell, since the standard drawing has already put the
        // unformatted value there. It also comes before the picture and the text, which it would
        // otherwise hide.
        Canvas->fillRect(rect, selected ? kMoneyGreen : Option.palette.color(QPalette::Base));
        if (look.Icon >= 0 && look.Icon < ImageList1->Items.size())
            Canvas->drawImage(rect.topLeft(), ImageList1->Items[look.Icon].Image);
        const int width = metrics.horizontalAdvance(look.Text);
        Canvas->setPen(Option.palette.color(QPalette::Text));
        // Aligns the text to the right with a small gap. For a cell from 100 with width 80,
        // rect.right() is 179, so a text 50 wide starts at 126.
        const int x = rect.right() - width - 3;
        const int y = rect.top() + rect.height() / 2 - metrics.height() / 2;
        Canvas->drawText(QRect(x, y, width + 3, metrics.height()), Qt::AlignLeft | Qt::AlignTop, look.Text);
        // A text 40 wide with a Base of 22 needs 62. Once the column is that wide the test below
        // fails, so the resize made during painting does not repeat. Only painted cells are
        // measured, so a column can still grow while the user scrolls.
        needed = look.Base + width;
    } else {
        // The platform's drawing of the cell, whole with the style's cell margins.
        needed = CellWidthNeeded(Grid, Option, Index);
    }
    Canvas->restore();
    // Columns only grow, to fit what they show.
    if (needed > Grid->columnWidth(Index.column()))
        Grid->setColumnWidth(Index.column(), needed);
}

void TQelMainForm::dbgCustomMouseCursor(QTableView *Grid, bool OverTitles)
{
    if (OverTitles)
        Grid->horizontalHeader()->viewport()->setCursor(Qt::PointingHandCursor);
    else
        Grid->viewport()->unsetCursor();
}

// A click in either shock grid marks the title in both and sorts both tables, so that the two
// lists keep the same order. A column without an index only gets the bold title; rows and selected
// event stay as they are.
void TQelMainForm::dbgShocksTitleCellsClick(QTableView *Grid, int Column)
{
    TClientDataSet *table = TableOf(Grid);
    if (!table || table->IsEmpty())
        return;
    // This must run before gShocksSortColumn is changed, because it still holds the title to
    // clear.
    for (QTableView *g : {DBGrid1, dbgFilteredShocks})
        MoveBold(g, gShocksSortColumn, Column);
    gShocksSortColumn = Column;
    const TSortIndexes indexes = SortIndexesFor(FieldNameAt(Grid, Column), TGridKind::Shocks);
    if (indexes.Desc.isEmpty())
        return;
    // Each table toggles from its own current index, so the two stay in step only while both have
    // the same one. Code that changes the index of one must change the other too.
    for (TClientDataSet *t : {CLDS, ClientDataSet4})
        ToggleSort(t, indexes);
    SelectFirstColumn(DBGrid1);
    // The event comes from ClientDataSet4, whichever grid was clicked; ToggleSort has just put
    // that table on its first row.
    if (!ClientDataSet4->IsEmpty())
        ShowShockEvent(CurrentID(ClientDataSet4));
}

// An empty table ignores the click completely, bold title included. After a sort the chart's value
// cursor is brought to the table's new current row.
void TQelMainForm::dbgSensorsTitleCellsClick(int Column)
{
    if (cldsSensorsGridTemp->IsEmpty())
        return;
    MoveBold(DBGrid2, gSensorsSortColumn, Column);
    gSensorsSortColumn = Column;
    const TSortIndexes indexes = SortIndexesFor(FieldNameAt(DBGrid2, Column), TGridKind::Sensors);
    if (indexes.Desc.isEmpty())
        return;
    ToggleSort(cldsSensorsGridTemp, indexes);
    cldsSensorsGridTemp->First();
    SelectFirstColumn(DBGrid2);
    SyncSensorsCursorToGrid();
}

// Unlike in the sensors grid, the title turns bold even when the table is closed or empty; only
// the sorting needs an open table.
void TQelMainForm::dbgBatteryTitleCellsClick(int Column)
{
    MoveBold(DBGrid8, gBatterySortColumn, Column);
    gBatterySortColumn = Column;
    const TSortIndexes indexes = SortIndexesFor(FieldNameAt(DBGrid8, Column), TGridKind::Battery);
    if (indexes.Desc.isEmpty() || !cldsSensorsGridBattery->Active())
        return;
    ToggleSort(cldsSensorsGridBattery, indexes);
    cldsSensorsGridBattery->First();
    SelectFirstColumn(DBGrid8);
    // The table is on its first row after the sort, so the chart cursor goes to that row's time.
    // An empty table has no time to read and is left out.
    if (!gBusy && actSetViewOverview->isChecked() && !cldsSensorsGridBattery->IsEmpty()) {
        ChartAllSensorsToolValueCursor->SetXValue(
            cldsSensorsGridBattery->FieldByName(QStringLiteral("Timestamp")).AsDateTime());
        ChartAllSensors->Repaint();
    }
}

// The sensors chart's value cursor follows the clicked sensor row (nothing while the table is empty).
void TQelMainForm::dbgShowClickedSensorRow()
{
    SyncSensorsCursorToGrid();
}

// A battery row click puts the sensors chart's value cursor on the row's time (Overview view only).
void TQelMainForm::dbgShowClickedBatteryRow(const QModelIndex &Index)
{
    // Active() is tested before IsEmpty(), so a closed table is not asked for its rows. Index only
    // serves to reject clicks on blank cells: the time below is read from the table's current row,
    // which must already be the clicked one.
    if (gBusy || !actSetViewOverview->isChecked() || !Index.isValid() || Index.data().isNull() ||
        !cldsSensorsGridBattery->Active() || cldsSensorsGridBattery->IsEmpty())
        return;
    ChartAllSensorsToolValueCursor->SetXValue(
        cldsSensorsGridBattery->FieldByName(QStringLiteral("Timestamp")).AsDateTime());
    ChartAllSensors->Repaint();
}

// Does nothing with the key; DBGridKeyPressUp makes the step when the key is released.
void TQelMainForm::DBGridKeyPressDown(QTableView *Grid, int Key)
{
    Q_UNUSED(Grid);
    Q_UNUSED(Key);
}

// Left works like Up and Right like Down, so the arrows move by rows and never by columns. Other
// keys do nothing here.
void TQelMainForm::DBGridKeyPressUp(QTableView *Grid, int Key)
{
    if (Key != Qt::Key_Left && Key != Qt::Key_Up && Key != Qt::Key_Right && Key != Qt::Key_Down)
        return;
    TClientDataSet *table = TableOf(Grid);
    if (!table || !table->Active())
        return;
    if (Key == Qt::Key_Down || Key == Qt::Key_Right)
        table->Next();
    else
        table->Prior();
    // Locate runs after ShowShockEvent and so uses the gSelectedEventIndex that this call leaves
    // behind. Only the table of the grid in use is placed; WheelStep places both.
    if (Grid == DBGrid1 || Grid == dbgFilteredShocks) {
        if (!table->IsEmpty())
            ShowShockEvent(CurrentID(table));
        (Grid == DBGrid1 ? CLDS : ClientDataSet4)->Locate(QStringLiteral("ID"), gSelectedEventIndex);
    } else if (Grid == DBGrid2) {
        SyncSensorsCursorToGrid();
    } else if (Grid == DBGrid8) {
        BatteryCursorToGrid();
    }
}

// The sensors chart's value cursor on the battery table's current row, when the mission has battery
// data; the chart redraws when it is on screen.
void TQelMainForm::BatteryCursorToGrid()
{
    // Neither gBusy nor the Overview view is tested here, unlike in the handler for a row click.
    if (!gSensorPresentBattery || cldsSensorsGridBattery->IsEmpty())
        return;
    // The position is set for a hidden chart too; only the redraw depends on visibility.
    ChartAllSensorsToolValueCursor->SetXValue(
        cldsSensorsGridBattery->FieldByName(QStringLiteral("Timestamp")).AsDateTime());
    if (ChartAllSensors->isVisible())
        ChartAllSensors->Refresh();
}

// One wheel notch: the grid's table one row on; a shock grid selects the row's event and keeps both
// shock tables on it.
static void WheelStep(TQelMainForm *Form, QTableView *Grid, bool Forward)
{
    // Moves the table, not the grid's own index, and everything after it reads the table's new
    // current row. Without an open table the notch has no effect.
    TClientDataSet *table = TableOf(Grid);
    if (!table || !table->Active())
        return;
    if (Forward)
        table->Next();
    else
        table->Prior();
    if (Grid == Form->DBGrid1 || Grid == Form->dbgFilteredShocks) {
        if (!table->IsEmpty())
            Form->ShowShockEvent(CurrentID(table));
        // Must follow ShowShockEvent, since it looks for the ID held in gSelectedEventIndex after
        // that call. The result of Locate is not looked at.
        for (TClientDataSet *t : {Form->ClientDataSet4, Form->CLDS})
            t->Locate(QStringLiteral("ID"), gSelectedEventIndex);
    } else if (Grid == Form->DBGrid2) {
        Form->SyncSensorsCursorToGrid();
    } else if (Grid == Form->DBGrid8) {
        Form->BatteryCursorToGrid();
    }
}

// Turning the wheel down gives a negative delta in TGridInput and means the next row.
void TQelMainForm::DBGridMouseWheelDown(QTableView *Grid)
{
    WheelStep(this, Grid, true);
}

void TQelMainForm::DBGridMouseWheelUp(QTableView *Grid)
{
    WheelStep(this, Grid, false);
}

// The row is moved first and the chart cursor second, because the cursor takes its place from the
// current row. The other three table buttons keep the same order.
void TQelMainForm::btnSensorTablePrevClick()
{
    if (!cldsSensorsGridTemp->Active())
        return;
    cldsSensorsGridTemp->Prior();
    SyncSensorsCursorToGrid();
}

void TQelMainForm::btnSensorTableNextClick()
{
    if (!cldsSensorsGridTemp->Active())
        return;
    cldsSensorsGridTemp->Next();
    SyncSensorsCursorToGrid();
}

// The table may be open but empty here; BatteryCursorToGrid tests for that before it reads a time.
void TQelMainForm::btnBatteryTablePrevClick()
{
    if (!cldsSensorsGridBattery->Active())
        return;
    cldsSensorsGridBattery->Prior();
    BatteryCursorToGrid();
}

void TQelMainForm::btnBatteryTableNextClick()
{
    if (!cldsSensorsGridBattery->Active())
        return;
    cldsSensorsGridBattery->Next();
    BatteryCursorToGrid();
}
