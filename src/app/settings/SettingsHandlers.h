// Settings: "settings.ini", recent documents and folders, docking layouts, help links, user
// manuals and the logo editors.
// A header part of TQelMainForm, included inside its class body by form/uMain.h.

  public:
    // Change handlers of the date format (also run by the default file filter) and of the ToT and
    // IoT number formats.
    void cmbSettingsDateTimeFormatPropertiesChange(QObject *Sender);
    void SettingsDecimalsFormatChanged(QObject *Sender);
    // "Report Cards Display Mode": item 0 shows the event cards as a carousel, any other as one row.
    void cxComboSettingsCardsDisplayModePropertiesChange();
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
    // The logo editors: a double click loads a picture, a change copies it into the image collection.
    void cxImageCompanyLogoDblClick();
    void cxImage2DblClick();
    void cxImageCompanyLogoPropertiesChange();
    void cxImage2PropertiesChange();
    bool LoadLogoPicture(QLabel *Editor, const QString &Title);
    void ConnectLogoHandlers();
    // The analog channel names of the options page: an edited name that cannot name a table field is
    // refused with a message and the field goes back to its last usable name.
    QStringList AnalogNames() const;
    void SetAnalogNames(const QStringList &Names);
    void AnalogNameEdited(int Channel);
    QStringList FAcceptedAnalogNames = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                                        QStringLiteral("A4")};
    // What start-up changed on its own (a stored value that could not be used, a file that could not be
    // read), shown once the window is shown.
    QStringList FStartNotes;
    void ShowStartNotes();
    // Runs one start-up step that reads File; an error is noted (naming File) and start-up goes on.
    // False when the step failed.
    bool RunStartStep(const QString &File, const std::function<void()> &Step);
    // Whether "recentdocuments.ini" was read, or did not exist: a file that could not be read is not
    // replaced by the lists of this run alone.
    bool FRecentDocumentsReadable = true;
    // The close: both logos, "settings.ini" and "recentdocuments.ini"; what cannot be written is
    // reported in one message.
    void SaveSettingsFiles(const QString &Folder);

  private:
    void BuildUserManualIcons();
    void ReadSettingsFile(const QString &FileName);
    void ColourNavigatorSeries();
    void SelectRecentFilesLocation();
    bool WriteSettingsFile(const QString &FileName);
    void ReadRecentDocuments(const QString &FileName);
    bool WriteRecentDocuments(const QString &FileName);
    void AddCurrentFolderEntry();
    void AddToRecentDocuments(const QString &FileName);
