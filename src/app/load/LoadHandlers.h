// Opening a file, the reading thread's answer, the load steps after an accepted read, load
// completion and the mission details.
// A header part of TQelMainForm, included inside its class body by form/uMain.h.

  public:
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
    void UpdateMissionDetails();
    void FillMissionDetails();
    // The ToT and IoT of each event as the table fill computed them, for the chart series that follow
    // in the same load (then cleared).
    std::vector<TEventShockTimes> FEventShockTimes;
    // The whole mission as the navigator's time axis spans it at load completion.
    double FFileBeginTime = 0;
    double FFileEndTime = 0;
    // Whether the Overview view may be shown for the mission's sensors.
    static bool SensorsViewAllowed(const QStringList &SensorNames);
    // The two phases of FileLoadComplete: the views of the mission, then (in every case) the report.
    void FileLoadCompleteViews();
    void FileLoadCompleteReport();

  private:
    void ClearMissionViews();
    void ReturnToStartScreen();
    void OpenFromDialog(const QString &InitialDir);
