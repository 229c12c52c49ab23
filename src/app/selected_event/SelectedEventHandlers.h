// The selected event: its curves, spectrum and value table, the overlays of both charts.
// A header part of TQelMainForm, included inside its class body by form/uMain.h.

  public:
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
