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

    // The file of the mission shown or being loaded (its full path), empty before the first load.
    QString OpenMissionFile() const { return FLoadFileName; }

    // The reading thread's messages and what becomes of the file.
    void WMFileLoaded(const TWindowMessage &Message);
    void ShowFileCannotBeDisplayed();
    void ShowFileReadFailed(int Code);
    // A load step after an accepted read failed: the start screen and an error naming the file and
    // Reason.
    void ShowFileLoadFailed(const QString &Reason);
    // What the load changed on its own (a dropped card filter, a replaced channel name), shown once
    // the load is complete.
    QStringList FLoadNotes;
    void ShowLoadNotes();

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
    // The sensor series' points and the navigator's reductions of them, worked out on other threads
    // while the tables fill; PopulateChartSeries takes them (or works them out itself without them).
    void StartSensorSeriesWork();
    std::shared_ptr<struct TSensorSeriesWork> FSensorSeriesWork;
    // The whole mission as the navigator's time axis spans it at load completion.
    double FFileBeginTime = 0;
    double FFileEndTime = 0;
    // Whether the Overview view may be shown for the mission's sensors.
    static bool SensorsViewAllowed(const QStringList &SensorNames);
    // The two phases of FileLoadComplete: the views of the mission, then (in every case) the report.
    void FileLoadCompleteViews();
    void FileLoadCompleteReport();

  private:
    // The five load steps of an accepted read, from the tables to load completion.
    void RunLoadSteps();
    // A card filter that the new shock-event table cannot evaluate is removed, with a note.
    void DropCardFilterThatDoesNotFit();
    void ClearMissionViews();
    // A read that waits in opening FileName, a named pipe, for a writer: a writer comes and goes so
    // that the open returns. Nothing for any other kind of file.
    static void ReleaseBlockedOpen(const QString &FileName);
    void ReturnToStartScreen();
    void OpenFromDialog(const QString &InitialDir);
