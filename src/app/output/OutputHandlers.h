// Exports (CSV, XLSX, chart pictures), printing and PDF export.
// A header part of TQelMainForm, included inside its class body by form/uMain.h.

  public:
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
    // The selected event's spectrum as the spectrum chart shows it (type and window chosen there).
    void ExportEventSpectrumToXLSX(const QString &FileName);
    void WriteEventSpectrumSheet(TSpreadSheet &Book, int EventIndex);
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
    // Print preview of the selected-event chart; the sensors chart's print entry shares the ribbon's.
    void barbtnShockPrintChartImageClick();
    // The export state (form disabled, loading panel with text and progress) and its progress; the
    // way out ends in the Shock view. InitialMax < 0 keeps the progress maximum.
    void EnterExportState(const QString &Text, int InitialMax);
    void SetExportProgressMax(int Max);
    void SetExportProgress(int Position);
    void LeaveExportState();
    // The events in view: the card-filtered list while Filter Active is checked, else the band's.
    QList<int> VisibleEventIDs() const;
    void ConnectExportHandlers();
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
    // The mission report (preview, or PDF when Export), after the report-configuration dialog.
    void PrintMissionReport(bool Export);
    // Shows the report-configuration dialog modally; on OK reads its boxes into Choices.
    bool ExecuteReportConf(TReportConfChoices &Choices);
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
    QHash<QLabel *, TPicture> FLogoPictures;
    QPointer<TPrintPreviewWindow> FPreviewWindow;
    QPointer<QAction> FPreviewAdvancedButton;

  private:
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
