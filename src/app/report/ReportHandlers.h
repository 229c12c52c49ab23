// The report: snapshots of the working charts, per-sensor summaries and report time filtering.
// A header part of TQelMainForm, included inside its class body by form/uMain.h.

  public:
    // Pictures of the working charts for the report pages and cards, drawn off screen at a fixed
    // size; each puts back what it changed on the chart.
    QImage GetEventsChartBitmap(TChart *Chart);
    QImage GetEventsChartFilteredBitmap(TChart *Chart);
    QImage GetSensorChartBitmap(TChart *Chart);
    QImage GetSensorChartFilteredBitmap(TChart *Chart);
    QImage GetShockChartBitmap(TChart *Chart);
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
    // Places the report box in the Report view's panel: centred across, the panel's height up to 1200
    // pixels, centred vertically in a taller panel.
    void ReportPanelResize();
    void ConnectReportPanel();
