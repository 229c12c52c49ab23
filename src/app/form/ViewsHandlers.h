// The views of a shown mission, the dock-panel toggles with their mirror, the ribbon's help
// buttons and contexts, and the selection of an event.
// A header part of TQelMainForm, included inside its class body by form/uMain.h.

  public:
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
