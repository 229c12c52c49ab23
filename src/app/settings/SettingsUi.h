#pragma once
// Components of the settings, the backstage's Open page, the help tabs and the user manuals: the option
// controls of "settings.ini" on the backstage's "Options" tab, the recent-documents and folder
// galleries with their locations, the help links and the tiles of the user manuals. It also holds the
// controls of other areas that the settings file reads and writes (the check actions of the shock
// charts' tools); those areas give them their behaviour.
#include <QList>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidgetItem;
class QMainWindow;
class QPushButton;
class QTextBrowser;
class QWidget;
class TBackstageGallery;
class THyperLinkEdit;
class TRibbon;
class TRibbonButton;
class TRibbonGroup;
class TfrmUserManualIcon;

// The 12 date formats of the date-format combo, index 0 to 11.
extern const QStringList kSettingsDateFormats;
// The maker's web address shown at the right of the ribbon.
extern const QString kMakerWebAddress;

struct TMainSettingsUi
{
    // ---- Backstage "Options".
    QComboBox *cmbSettingsDateTimeFormat = nullptr;
    QLineEdit *cxTextEditCompanyName = nullptr;
    QCheckBox *chboxStatisticsCollection = nullptr;
    QComboBox *cxComboSettingsCardsDisplayMode = nullptr; // "Report Cards Display Mode"

    // ---- Backstage "Files": the locations, the recent documents, the current folder and recent folders.
    TBackstageGallery *bvgcLocations = nullptr;
    QListWidgetItem *bvgcLocationsRecentFiles = nullptr;
    QListWidgetItem *bvgcLocationsComputer = nullptr;
    QGroupBox *gbRecentDocumentsPane = nullptr;
    TBackstageGallery *bvgcRecentDocuments = nullptr;
    QGroupBox *gbRecentPathsPane = nullptr;
    TBackstageGallery *bvgcCurrentFolder = nullptr;
    QPushButton *btnBrowsePath = nullptr;
    TBackstageGallery *bvgcRecentPaths = nullptr;

    // ---- Backstage "Help", "About Quiverdeck" and "User manuals".
    QLabel *cxLabel2 = nullptr; // "Watch on YouTube!"
    QLabel *Image12 = nullptr;
    QLabel *cxLabel1 = nullptr; // the download of the videos
    QTextBrowser *cxRichEdit1 = nullptr;
    QWidget *flwPnlHelpPdfs = nullptr;
    // The maker's web address at the right end of the ribbon's tab row.
    THyperLinkEdit *cxHyperLinkEdit1 = nullptr;
    QList<TfrmUserManualIcon *> UserManualIcons;
    // Actions that no control carries; their handlers do nothing.
    QAction *actSummaryAboveAlarm = nullptr;
    QAction *actSummaryEnableDisable = nullptr;

    struct Places
    {
        QWidget *filesPage;
        QWidget *optionsPage; // a vertical layout that ends in a stretch
        QWidget *aboutPage;
        QWidget *helpPage;
        QWidget *manualsPage;
        TRibbonGroup *shockGroup;
        TRibbonGroup *alarmGroup;
        TRibbon *ribbon;
    };
    void SetupSettings(QMainWindow *form, const Places &places);
};
