// Alarm mode and the sensors chart: axes, colours, overlay, indicator, zoom and tools.
// A header part of TQelMainForm, included inside its class body by form/uMain.h.

  public:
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
    // Each sensor series shows its line (and its marks while points are on) exactly when it is on an
    // axis; one waiting on the hidden axis shows neither.
    void ShowSensorSeriesAsAssigned();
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
