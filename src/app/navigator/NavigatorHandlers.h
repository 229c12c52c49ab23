// The navigator: band moves, the band-driven filters and lists.
// A header part of TQelMainForm, included inside its class body by form/uMain.h.

  public:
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
    // The band filters, the event lists and the sensor and battery filters of the current band.
    void ApplyBandFilters();
    void ApplyBandFiltersWithoutNavigator();
    static bool IsValueInArray(const QList<int> &Values, int LastIndex, int Value);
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
