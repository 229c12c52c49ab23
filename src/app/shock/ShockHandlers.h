// The Shock view: the events chart's drawing, clicks and menu; selecting events, filter mode
// and the card filter; the actions and tools of the view.
// A header part of TQelMainForm, included inside its class body by form/uMain.h.

  public:
    // Draw hooks of the events chart's point absorption, attached at load completion.
    void Chart1BeforeDrawSeries();
    TPointerStyle Series1GetPointerStyle(TChartSeries *Sender, int ValueIndex);
    QString Series1GetMarkText(TChartSeries *Sender, int ValueIndex, const QString &MarkText);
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

  private:
    void FreeAbsorbedLists();
