#pragma once
// TQelMainForm: the program's main window. Its components come from the area structs it inherits
// (uMainUi.h); its handlers are implemented in the files of the area they belong to.
#include "app/uDataGrids.h"
#include "app/uMainChartsUi.h"
#include "app/uMainExportsUi.h"
#include "app/uMainNavigatorUi.h"
#include "app/uMainPrintingUi.h"
#include "app/uMainReportOutUi.h"
#include "app/uMainReportUi.h"
#include "app/uMainSelectedEventUi.h"
#include "app/uMainSelectionUi.h"
#include "app/uMainSensorsUi.h"
#include "app/uMainSettingsUi.h"
#include "app/uMainShockToolsUi.h"
#include "app/uMainTablesUi.h"
#include "app/uMainUi.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "datafile/uReadFileThread.h"
#include "platform/chart/TChartSeries.h"
#include "platform/print/TReportLink.h"
class QComboBox;
class QListWidgetItem;
class TColorCombo;
class TRibbonSpinEdit;
class TWindowMessage;
class QModelIndex;
class QTableView;
class TClientDataSet;
class TSpreadSheet;
class QTableView;
#include <functional>
class QTableView;
class TPrintPreviewWindow;

class TQelMainForm : public QMainWindow,
                     public TMainRibbonUi,
                     public TMainBackstageUi,
                     public TMainPanelsUi,
                     public TMainReportUi,
                     public TMainTablesUi,
                     public TMainChartsUi,
                     public TMainNavigatorUi,
                     public TMainSettingsUi,
                     public TMainSensorsUi,
                     public TMainSelectedEventUi,
                     public TMainSelectionUi,
                     public TMainShockToolsUi,
                     public TMainExportsUi,
                     public TMainReportOutUi,
                     public TMainPrintingUi
{
    Q_OBJECT
  public:
    explicit TQelMainForm(QWidget *parent = nullptr);
    ~TQelMainForm() override;

    // Life of the window: creation (run by the constructor), first show, close.
    void FormCreate();
    void FormShow();
    void FormClose();

    // Opening a file.
    void actFileOpenExecute();
    void barbtnlrgOpenDemoFileClick();
    void actFileCloseExecute();
    // The loading-screen preparation; the open action and the demo button also hide the two
    // time-filter items of the report pages.
    void PrepareLoadingScreen(bool HideReportFilterItems);
    // The preparation, one pass of the message loop, then StartFileLoad: what every way of opening a
    // file does once it has the file's name.
    void PrepareAndStartLoad(const QString &FileName, bool HideReportFilterItems);
    // Starts reading FileName (a full path). False, changing nothing, for an empty name or while
    // another load runs.
    bool StartFileLoad(const QString &FileName);

    // The reading thread's messages and what becomes of the file.
    void WMFileLoaded(const TWindowMessage &Message);
    void ShowFileCannotBeDisplayed();
    void ShowFileReadFailed(int Code);

    // The load steps after an accepted read.
    void LoadQelFileData();
    void PopulateChartSeries();
    void UpdateQelUI();
    void UpdateReportEventsChartImage();
    void FileLoadComplete();

    void HideRibbonContexts();

    // Report pages, mission details, views and dock panels, in-memory tables and their grids.
    void ResetViews();
    void actSetViewOverviewExecute();
    void actSetViewShockExecute();
    void actSetViewReportExecute();
    // The dock-panel toggles: each closes its panel while it is open and shows it otherwise.
    void actNavEnableExecute();
    void actNavShocksEnableExecute();
    void actNavSensorsEnableExecute();
    void actNavBatteryEnableExecute();
    void UpdateMissionDetails();
    void FillMissionDetails();
    // Steps 3 to 5 of UpdateQelUI: the columns of the top-ten view and the widths of the grid columns.
    void UpdateQelUIGrids();
    // Selects an event: records it as gSelectedEventIndex and moves the two shock tables to its row.
    void ShowShockEvent(int EventIndex);
    // The show/hide buttons of the Navigation group for the Overview, Sensors and Battery panels.
    TRibbonButton *dxBarNavigatorShowHide = nullptr;
    TRibbonButton *dxBarSensorsShowHide = nullptr;
    TRibbonButton *dxBarBatteryShowHide = nullptr;

    // Ribbon help buttons: the backstage opens on its "Help" or "User manuals" tab.
    void bbtnLHelpVideosClick();
    void bbtnLUserManualsClick();

    // The mirror of the dock panels in their toggle actions.
    void dxDockPanelNavigatorVisibleChanged(bool Shown);
    void dxDockPanelMissionDetailsVisibleChanged(bool Shown);
    void dxDockPanelSensorGridTempVisibleChanged(bool Shown);
    void dxDockPanelSensorGridBatteryVisibleChanged(bool Shown);

    // The parameters the program was started with (without the program itself); FormShow opens the
    // first. Set from the command line by main(); tests set them before the first show.
    QStringList CommandLineParams;

    // True from the start of a load until it completes, is refused or fails.
    bool IsLoading() const { return FLoadRunning; }
    TReadFileThread *ReadFileThread() const { return FReadFileThread; }
    // The window caption when no file is shown.
    static QString StartCaption();

    float AlarmLevel = 6.0f;

    // ---- Charts: series of a loaded mission, report snapshots, load completion ----
    // Pictures of the working charts for the report pages and cards, drawn off screen at a fixed
    // size; each puts back what it changed on the chart.
    QImage GetEventsChartBitmap(TChart *Chart);
    QImage GetEventsChartFilteredBitmap(TChart *Chart);
    QImage GetSensorChartBitmap(TChart *Chart);
    QImage GetSensorChartFilteredBitmap(TChart *Chart);
    QImage GetShockChartBitmap(TChart *Chart);
    // Draw hooks of the events chart's point absorption, attached at load completion.
    void Chart1BeforeDrawSeries();
    TPointerStyle Series1GetPointerStyle(TChartSeries *Sender, int ValueIndex);
    QString Series1GetMarkText(TChartSeries *Sender, int ValueIndex, const QString &MarkText);
    // The per-sensor summaries of the report over the whole mission.
    void FillReportSummaryRH();
    void FillReportSummaryTemp();
    void FillReportSummaryTempP();
    void FillReportSummaryTempRH();
    void FillReportSummaryPressure();
    void FillReportSummaryLight();
    void FillReportSummaryA1();
    void FillReportSummaryA2();
    void FillReportSummaryA3();
    void FillReportSummaryA4();
    // The whole mission as the navigator's time axis spans it at load completion.
    double FFileBeginTime = 0;
    double FFileEndTime = 0;
    // Whether the Overview view may be shown for the mission's sensors.
    static bool SensorsViewAllowed(const QStringList &SensorNames);
    // The two phases of FileLoadComplete: the views of the mission, then (in every case) the report.
    void FileLoadCompleteViews();
    void FileLoadCompleteReport();

    // ---- Navigator: band moves, band-driven filters and lists, the events chart's drawing ----
    // Band moves (interval actions, steps, jumps, dragging and resizing, whole/previous, Sync View).
    void actNavSetIntMinExecute();
    void actNavSetIntHourExecute();
    void actNavSetIntDayExecute();
    void actNavSetIntWeekExecute();
    void actNavSetIntMonthExecute();
    void actNavSetIntYearExecute();
    void actNavSetIntAllExecute();
    void btnToolsNavigatorIntervalClick();
    void actNavFwdExecute();
    void actNavRwdExecute();
    void btnToolsNavigatorFwdSensorsClick();
    void btnToolsNavigatorRwdSensorsClick();
    void NavigatorBandDragging(QObject *Sender);
    void NavigatorBandResizing(QObject *Sender);
    void NavigatorBandResized(QObject *Sender);
    void btnToolsNavigatorMaxReturnClick();
    void ActNavSyncViewExecute();
    void actNavSensorsExecute();
    void actNavShocksExecute();
    void ChartRepaintTimerTimer();
    void ActNavSyncGridExecute();
    void ChartNavigatorClickLegend();
    void ComboBoxNavIntervalSelect();
    // The band filters of the tables, the three event-ID lists and the selection in the band.
    void ChartNavigatorBeforeDrawChart();
    static bool IsValueInArray(const QList<int> &Values, int LastIndex, int Value);
    // The events chart: point colours and absorption, pointer and mark hooks, the overlay, clicks,
    // its own time window and the copy-chart menu.
    TPointerStyle SeriesOVShocksGetPointerStyle(TChartSeries *Sender, int ValueIndex);
    void Chart1AfterDraw();
    void Chart1ToolValueCursorChange();
    void Chart1MouseEnter();
    void Chart1MouseLeave();
    void Chart1Zoom();
    void Series1ClickPointer(int ValueIndex);
    void btnToolsNavigatorFwdEventsClick();
    void btnToolsNavigatorRwdEventsClick();
    void cxButtonEventsCopyChartClick();
    void Chart1BeforeDrawChart();
    // The navigator's time range over its series, and the band's span.
    double NavigatorSeriesMin() const;
    double NavigatorSeriesMax() const;
    // Common steps of the band moves: the shading outside the band, the working charts' zoom undone,
    // a band set from an interval (0 Minute ... 6 All), a step by the band's width.
    void ShadeNavigatorBand();
    void UndoWorkingZoom();
    void NavSetInterval(int Interval);
    void NavStep(bool Forward);
    // Binds the navigator's, the band's and the events chart's handlers (at creation).
    void ConnectNavigatorHandlers();

    // ---- Settings: "settings.ini", recent documents and folders, docking layouts, help, manuals ----
    // Change handlers of the date format (also run by the default file filter) and of the ToT and
    // IoT number formats.
    void cmbSettingsDateTimeFormatPropertiesChange(QObject *Sender);
    void SettingsDecimalsFormatChanged(QObject *Sender);
    // The bottom axes of the events, navigator and sensors charts in gDateFormat + " hh:nn:ss".
    void ApplyDateFormatToAxes();
    // The keys of the settings file with their controls and the values a missing key reads as.
    struct TAlarmSetting
    {
        QString Key;
        TRibbonSpinEdit *Spin;
        double Default;
    };
    struct TDecimalsSetting
    {
        QString Key;
        QComboBox *Combo;
        int Default;
    };
    struct TColorSetting
    {
        QString Key;
        QString Default;
        TChartSeries *Series; // a series colour, or
        QObject *Chooser;     // a colour chooser: a colour combo or a colour gallery
        QColor Get() const;
        void Set(const QColor &Color) const;
    };
    QList<TAlarmSetting> AlarmSettings() const;
    QList<TDecimalsSetting> DecimalsSettings() const;
    QList<TColorSetting> ColorSettings() const;
    // The backstage's Open page.
    void bvgcRecentDocumentsItemClick(QObject *Sender, QListWidgetItem *AItem);
    void bvgcCurrentFolderItemClick(QObject *Sender, QListWidgetItem *AItem);
    void btnBrowsePathClick();
    void bvgcLocationsItemClick(QObject *Sender, QListWidgetItem *AItem);
    // The ribbon group "Layout"; after a load the dock panels follow the view.
    void dxBarLoadDefaultLayoutClick();
    void dxBarSaveUserLayoutClick();
    void dxBarLoadUserLayoutClick();
    void SetDockPanelsByView();
    // Help links.
    void cxLabel2Click();
    void Image12Click();
    void cxLabel1Click();
    void cxRichEdit1PropertiesURLClick(const QString &URL);
    // Whether a key may pass into a number field.
    static bool EditKeyPressNumberOnly(QChar Key);
    static bool EditKeyPressNumberOnlyRH(QChar Key);
    static bool EditKeyPressNumberOnlyTemp(QChar Key);
    void ConnectSettingsHandlers();
    // ---- Sensors: alarm mode, the sensors chart's axes, colours, overlay, indicator, zoom and tools ----
    // Alarm mode: the action (its trigger has already switched the check state), the point colours
    // of every event, the limit spins' change handlers.
    void actAlarmSetExecute();
    void ColourEventPointsByAlarm();
    void RepaintAlarmGrids();
    void dxBarSpinAlarmAccEditValueChanged();
    void dxBarSpinAlarmTempChange();
    void dxBarSpinAlarmRHChange();
    void dxBarSpinAlarmPresChange();
    void dxBarSpinAlarmLiChange();
    void dxBarSpinAlarmBatChange();
    void dxBarSpinAlarmA1Change();
    void dxBarSpinAlarmA2Change();
    void dxBarSpinAlarmA3Change();
    void dxBarSpinAlarmA4Change();
    // Axis assignment: the holder combos' change event, the assignment, the axis fit, the 48 menu
    // buttons (one handler for the family: the axis and the sensor code of the button).
    void imgcmbSensorsAxisPropertiesChange(QObject *Sender);
    void ApplySensorAxisSelection(QObject *Sender);
    void FitSensorAxis(TLineSeries *Series, TColorLineTool *MinLine, TColorLineTool *MaxLine);
    void barbtnSensorsSetAxisToSensorClick(TSensorsAxis Axis, int Code);
    void SyncSensorsCursorToGrid();
    // The assignable axis of a holder combo, or nullptr for any other object.
    TChartAxis *SensorsAxisOfCombo(const QObject *Combo) const;
    // Colours: a sensor's colour setting changed; an axis gallery changed; the menu buttons.
    void SensorColorPropertiesChange(int Code);
    void clrgalSensorsAxisChange(TColorGallery *Gallery);
    void barbtnSensorsAxisColorClick(TColorGallery *Gallery);
    void btnToolsSensorsChartColorsClick();
    // The sensors chart's draw hooks, mouse, axis clicks, zoom and the strip chart above it.
    void ChartAllSensorsBeforeDrawSeries();
    void ChartAllSensorsAfterDraw();
    void ChartAllSensorsToolValueCursorChange();
    void ChartAllSensorsMouseMove(const QPoint &Pos);
    void ChartAllSensorsClickAxis(TChartAxis *Axis);
    void ChartAllSensorsZoom();
    void ChartAllSensorsUndoZoom();
    void Chart20AfterDraw();
    void Chart20Zoom();
    void Chart20UndoZoom();
    void PositionCharClickLines(double Xval);
    // Tool buttons and actions.
    void cxButtonResetZoomSensorsClick();
    void btnToolsSensorsChartToolsClick();
    void btnToolsSensorsChartAxisZoomClick();
    void btnToolsSensorsChartCopyClick();
    void btnToolsSensorsChartAxisClick(TSensorsAxis Axis);
    void btnToolsSensorsChartSyncWNavClick();
    void actSensorsToolsIndicatorExecute();
    void actSensorsToolsPointsExecute();
    void actSensorsToolsNearestExecute();
    void actSensorIndicatorMouseLockExecute();
    void actSensorsAZoomExecute(QAction *Action);
    // Binds the handlers above to their components (at creation).
    void ConnectSensorsHandlers();
    // Where the overlay last wrote its texts (value row), for the tests and the pictures.
    struct TSensorsOverlayText
    {
        QString Text;
        int X;
        QColor Color;
    };
    QList<TSensorsOverlayText> SensorsOverlayTexts;
    bool SensorsPlaceholderShown = false;
    // ---- Selected event: its curves, spectrum and value table, the overlays of both charts ----
    void SetupSelectedEventArea();
    // Binds the value table to the chart in front and sets its column widths (the Total column hidden
    // until the next paint of the selected-event chart).
    void BindShockValueTable();
    double GetEventSampleInterval(int Index);
    void OnSpecAnaSettingsChanged();
    void swtHPFilterClick();
    void swtSpecAnalysisClick();
    void UpdateShockChartCursorAndGrid();
    void Chart2BeforeDrawSeries();
    void Chart2AfterDraw();
    void chartSpecAnalysisBeforeDrawSeries();
    void chartSpecAnalysisAfterDraw();
    void Chart2MouseMove();
    void Chart2ToolValueCursorChange();
    void Chart2Zoom();
    void chartSpecAnalysisZoom();
    void ChartGrid2Click(int Col, int Row);
    void EventsPanelResize();
    void SelectedEventPanelResize();
    void WellcomePanelResize();
    // Binds the handlers of the selected-event and spectrum charts, their controls and panels.
    void ConnectSelectedEventHandlers();
    // ---- Selection: filter mode, the card filter, next/previous, recentring the band; the Shock
    // view's actions and tools ----
    void actFilterActiveExecute();
    void CardViewFilterChanged();
    void actNavEventCardsExecute();
    void btnToolsNavigatorTableNextEventIDClick();
    void btnToolsNavigatorTablePrevEventIDClick();
    void btnToolsNavigatorTableNextEventClick();
    void btnToolsNavigatorTablePrevEventClick();
    void btnToolsNavigatorFilteredNextEventClick();
    void btnToolsNavigatorFilteredPrevEventClick();
    void MoveViewToSelectedShockEvent(int SelectedShock);
    void dbgShowClickedShockEvent(QTableView *Grid, const QModelIndex &Index);
    void DataSource1DataChange();
    // The five markers of the selected event, switched together.
    void SetSelectionMarkersActive(bool Active);
    void actShockShowXExecute();
    void actShockShowYExecute();
    void actShockShowZExecute();
    void actShockShowTotalExecute();
    void actShockShowPointsExecute();
    void actShockShowNearestExecute();
    void actShockToolsIndicatorExecute();
    void actShockIndicatorMouseLockExecute();
    void actShockGAxisLockExecute();
    void actShockEventsGAxisLockExecute();
    void actShockEventsToolsIndicatorExecute();
    void actShockShowEventsExecute();
    void actShockShowTableExecute();
    void btnToolsShockZoomResetClick();
    void btnToolsShockZoomBackClick();
    void cxButtonEventsZoomResetClick();
    void cxButtonEventsZoomBackClick();
    void btnToolsShockToolsClick();
    void btnToolsShockSeriesVisibilityClick();
    void btnToolsShockColorsClick();
    void btnToolsShockIndicatorClick();
    void cxButtonSelectedShockCopyChartClick();
    void barbtnShockColorXClick();
    void barbtnShockColorYClick();
    void barbtnShockColorZClick();
    void barbtnShockColorTotalClick();
    void clrgalShockXChange();
    void clrgalShockYChange();
    void clrgalShockZChange();
    void clrgalShockTotalChange();
    void btnToolsShockSyncWNavClick();
    // The chart in front in the lower Shock panel: the spectrum chart while its switch is on, else
    // the selected-event chart.
    TChart *SelectedShockChartInFront() const;
    // Creates the components of the selection and the Shock view tools and binds their handlers.
    void SetupSelectionAndShockTools();
    // ---- Exports: CSV, XLSX and chart pictures ----
    // CSV: a table as its grid shows it, one sample file per shock event, the selected event's curves.
    void DataSetToCSV(TClientDataSet *Table, const QString &FileName);
    void barbtnTablesExportCSVClick();
    void barbtnTablesExportCSVSensorsClick();
    void barbtnTablesExportCSVBatteryClick();
    void barbtnEventsCSVAllShocksClick();
    void barbtnEventsCSVVisibleShocksClick();
    void barbtnEventsCSVCalibrationClick();
    void barbtnEventsCSVCalibrationVisibleClick();
    void actExportShockToCSVExecute();
    // XLSX: the workbook writers, their sheets and the menu handlers.
    void ExportAllEventsToXLSX(const QString &FileName);
    void ExportVisibleEventsToXLSX(const QString &FileName);
    void ExportEventToXLSX(const QString &FileName);
    void ExportDataSetToXLSX(TClientDataSet *Table, const QString &FileName);
    void ExportSensorsToXLSX(const QString &FileName);
    void WriteEventSheet(TSpreadSheet &Book, int EventIndex);
    void WriteDataSetSheet(TSpreadSheet &Book, TClientDataSet *Table, const QString &SheetName);
    void barbtnEventsXLSXAllShocksClick();
    void barbtnEventsXLSXVisibileShocksClick();
    void barbtnShockSaveChartAsXLSXClick();
    void barbtnSensorsExportToXLSXClick();
    void barbtnTablesExportXLSXClick();
    void barbtnTablesExportXLSXSensorsClick();
    void barbtnTablesExportXLSXBatteryClick();
    // Chart pictures.
    void barbtnEventsCopyChartToClipboardClick();
    void barbtnEventsSaveChartasJPGClick();
    void barbtnSensorsCopyChartToClipboardClick();
    void barbtnSensorsSaveAsJPGClick();
    void barbtnShockCopyChartToClipboardClick();
    void barbtnShockSaveChartAsImageClick();
    // The export state (form disabled, loading panel with text and progress) and its progress; the
    // way out ends in the Shock view. InitialMax < 0 keeps the progress maximum.
    void EnterExportState(const QString &Text, int InitialMax);
    void SetExportProgressMax(int Max);
    void SetExportProgress(int Position);
    void LeaveExportState();
    // The events in view: the card-filtered list while Filter Active is checked, else the band's.
    QList<int> VisibleEventIDs() const;
    void ConnectExportHandlers();
    // ---- Report output: data grids, per-sensor summaries, report time filtering ----
    // The report span: the pickers of the report-filtering dialog (the whole file while it does not
    // exist).
    double ReportBegin() const;
    double ReportEnd() const;
    void ReportApplyTimeFiltering();
    void brnLrgShowReportFilteringFormClick();
    // The per-sensor summaries of the report over the report span.
    void FillFilteredReportSummaryRH();
    void FillFilteredReportSummaryTemp();
    void FillFilteredReportSummaryTempP();
    void FillFilteredReportSummaryTempRH();
    void FillFilteredReportSummaryPressure();
    void FillFilteredReportSummaryLight();
    void FillFilteredReportSummaryA1();
    void FillFilteredReportSummaryA2();
    void FillFilteredReportSummaryA3();
    void FillFilteredReportSummaryA4();
    enum class TReportChannel { RH, Temp, TempP, TempRH, Pressure, Light, A1, A2, A3, A4 };
    // What one summary reads and writes.
    struct TReportSummaryChannel
    {
        bool Present;
        TLineSeries *Series;
        TRibbonSpinEdit *Min, *Max;
        QComboBox *Pattern;
        QString Unit;
        TReportSummarySection *Section;
        TImage *Icon, *CoverIcon;
        QString AxisWord;
        QLineEdit *NameEdit; // analog inputs: the name that heads the section
        bool StrictOutside;
    };
    TReportSummaryChannel ReportSummaryChannel(TReportChannel Channel);
    void FillReportSummaryOf(TReportChannel Channel, bool Filtered);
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
    void btnSensorTablePrevClick();
    void btnSensorTableNextClick();
    void btnBatteryTablePrevClick();
    void btnBatteryTableNextClick();
    // ---- Printing and PDF export: mission report, report page, chart reports, event cards ----
    void dxBarButtonPrintReportClick();
    void dxBarButtonExportReportClick();
    void barbtnlrgPrintClick();
    void dxBarButtonPrintSensorsChartClick();
    void dxBarButtonExportSensorsChartClick();
    void dxBarButtonPrintCardsClick();
    void dxBarButtonExportCardsClick();
    void dxComponentPrinter1BeforePreview(TPrintPreviewWindow &Window);
    void PreviewAdvancedOptionsClick();
    void PrepareReportPrintStyle();
    void PrepareSensorsChartPrint();
    void PrepareShockChartPrint();
    // Mode "Print" previews the cards, "Export" writes them as PDF; any other mode only prepares them.
    void PrintShockCards(const QString &Mode);
    void actReportDesignerExecute() {}
    void actReportExportPdfExecute() {}
    void dxComponentPrinter1Link1CustomDrawItem() {}
    void dxLayoutControl1Resize() {}
    // The mission report (preview, or PDF when Export); the dialog's presets when no dialog is installed.
    void PrintMissionReport(bool Export);
    TReportConfChoices ReportConfPresets() const;
    // The navigator band as the report's time span, applied with gBusy set.
    void ApplyBandAsReportFilter();
    void RestoreReportPageGroups();
    QString ChartHeaderTitle() const;
    // The card filter as table filter text and as its readable caption; both empty when none is set.
    struct TCardFilterForPrint
    {
        QString Text;
        QString Caption;
    };
    TCardFilterForPrint CardFilterForPrint() const;
    // The IDs of the first and last event point after Start and up to End (999999 when there is none).
    static std::pair<int, int> CardIdRange(const QVector<double> &Times, double Start, double End);
    QList<TReportCard> ShockCardsForPrint();
    void ConnectPrintingHandlers();
    void RunPrintingHandler(const std::function<void()> &Handler);
    // The logo editors: a double click loads a picture, a change copies it into the image collection.
    void cxImageCompanyLogoDblClick();
    void cxImage2DblClick();
    void cxImageCompanyLogoPropertiesChange();
    void cxImage2PropertiesChange();
    bool LoadLogoPicture(QLabel *Editor, const QString &Title);
    void ConnectLogoHandlers();
    QHash<QLabel *, TPicture> FLogoPictures;
    QPointer<TPrintPreviewWindow> FPreviewWindow;
    QPointer<QAction> FPreviewAdvancedButton;

  protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

  private:
    void SetupViewButtons();
    // Pieces of the steps above that other areas of the window fill in (see MainFormPending.cpp).
    void BuildUserManualIcons();
    void ApplyDesignDefaults();
    void ReadSettingsFile(const QString &FileName);
    void ColourNavigatorSeries();
    void SelectRecentFilesLocation();
    void WriteSettingsFile(const QString &FileName);
    void ReadRecentDocuments(const QString &FileName);
    void WriteRecentDocuments(const QString &FileName);
    void AddCurrentFolderEntry();
    void AddToRecentDocuments(const QString &FileName);
    void ClearMissionViews();
    void FreeAbsorbedLists();

    void ConnectHandlers();
    void LoadOrWriteLogos(const QString &Folder);
    void WriteLogos(const QString &Folder);
    void ReturnToStartScreen();
    void StopReading();
    void OpenFromDialog(const QString &InitialDir);
    void ShowLoadStep(const QString &Text, int Position);
    // Pieces of the exports.
    void ExportTableToCSV(TClientDataSet *Table, QTableView *Grid, const QString &Title,
                          const QString &DefaultName);
    void ExportTableToXLSX(TClientDataSet *Table, const QList<QTableView *> &Grids, const QString &Title,
                           const QString &DefaultName);
    void ExportEventsToCSV(bool VisibleOnly, bool Peaks, const QString &FolderPrefix);
    void RunWorkbookWriter(const QString &FileName, int InitialMax, int ProgressMax, bool FinishProgress,
                           const std::function<void(TSpreadSheet &)> &Fill);
    void StartExportSheet(TSpreadSheet &Book, const QString &Name, int Number, int Count);
    void WriteEventSheetHeader(TSpreadSheet &Book, int EventIndex, const QStringList &Titles);
    void SaveChartImage(TChart *Chart, const QString &DefaultName);
    TChart *SelectedEventOutputChart() const;

    QPointer<TReadFileThread> FReadFileThread;
    QString FLoadFileName;
    bool FLoadRunning = false;
    bool FShown = false;
    bool FClosed = false;
};

extern TQelMainForm *QelMainForm;
