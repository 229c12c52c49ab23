// Docking layouts (the ribbon group "Layout"), the help links of the backstage, the user-manual tiles
// and the handlers that do nothing.
#include "app/settings/uFrmUserManualIcon.h"
#include "app/form/uMain.h"
#include "app/settings/SettingsFolder.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/backstage/TBackstageGallery.h"
#include "platform/cardview/TCardLayoutView.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/dock/TDockPanel.h"
#include "platform/dock/TDockingManager.h"
#include "platform/ribbon/TRibbon.h"
#include "platform/system/TShell.h"
#include "platform/system/uWinTools1V4.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBrowser>

namespace {
// Base names only: TDockingManager::LayoutFileName turns them into the file name that the
// existence checks look for.
const QString kDefaultLayoutName = QStringLiteral("default-layout");
const QString kUserLayoutName = QStringLiteral("user-layout");
// The maker's addresses behind the help links.
const QString kVideosPlaylist = QStringLiteral("https://www.youtube.com/@braxolite/playlists");
const QString kVideosDownload =
    QStringLiteral("https://www.braxolite.example/quiverdeck/first-steps-videos.zip");

// Calls handler on a left click of a label.
class TClickFilter : public QObject
{
  public:
    TClickFilter(QObject *parent, std::function<void()> handler)
        : QObject(parent), FHandler(std::move(handler))
    {
    }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is tested before the cast, since only a mouse event may be read as a
        // QMouseEvent. Acting on the release and returning true ends the event here, so the label
        // itself does not get it.
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            FHandler();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> FHandler;
};

void OnClick(QWidget *w, std::function<void()> handler)
{
    // The filter is a child of the widget, so it is deleted with it and needs no other owner.
    w->installEventFilter(new TClickFilter(w, std::move(handler)));
}
} // namespace

// Wires the backstage's settings, file galleries, layout buttons and help links to their handlers.
// The widgets and the default actions of the three layout buttons must exist by now. Run it once:
// a second call would connect everything again, and each handler would then run twice per signal.
void TQelMainForm::ConnectSettingsHandlers()
{
    // The combo is captured by value, so the shared handler is told which of the two changed.
    for (QComboBox *c : {cmbSettingsDateTimeFormat, cmbSettingsDefFileFilter})
        connect(c, &QComboBox::currentIndexChanged, this,
                [this, c] { cmbSettingsDateTimeFormatPropertiesChange(c); });
    for (QComboBox *c : {cmbSettingsDBCDec, cmbSettingsIntDec})
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { SettingsDecimalsFormatChanged(c); });
    connect(cxComboSettingsCardsDisplayMode, &QComboBox::currentIndexChanged, this,
            &TQelMainForm::cxComboSettingsCardsDisplayModePropertiesChange);

    QLineEdit *const names[] = {tedA1Name, tedA2Name, tedA3Name, tedA4Name};
    // editingFinished comes on Enter or when the field loses focus, so a half-typed name is not
    // handled. The index is the zero-based channel: 0 for tedA1Name, 3 for tedA4Name.
    for (int i = 0; i < 4; ++i)
        connect(names[i], &QLineEdit::editingFinished, this, [this, i] { AnalogNameEdited(i); });

    connect(bvgcRecentDocuments, &TBackstageGallery::entryClicked, this,
            [this](QListWidgetItem *i) { bvgcRecentDocumentsItemClick(bvgcRecentDocuments, i); });
    // Both galleries share one handler, which removes a vanished folder from the gallery it is
    // given, so the clicked gallery has to be passed along.
    for (TBackstageGallery *g : {bvgcCurrentFolder, bvgcRecentPaths})
        connect(g, &TBackstageGallery::entryClicked, this,
                [this, g](QListWidgetItem *i) { bvgcCurrentFolderItemClick(g, i); });
    connect(btnBrowsePath, &QPushButton::clicked, this, &TQelMainForm::btnBrowsePathClick);
    connect(bvgcLocations, &TBackstageGallery::entryClicked, this,
            [this](QListWidgetItem *i) { bvgcLocationsItemClick(bvgcLocations, i); });

    connect(dxBarLoadDefaultLayout->defaultAction(), &QAction::triggered, this,
            &TQelMainForm::dxBarLoadDefaultLayoutClick);
    connect(dxBarSaveUserLayout->defaultAction(), &QAction::triggered, this,
            &TQelMainForm::dxBarSaveUserLayoutClick);
    connect(dxBarLoadUserLayout->defaultAction(), &QAction::triggered, this,
            &TQelMainForm::dxBarLoadUserLayoutClick);

    OnClick(cxLabel2, [this] { cxLabel2Click(); });
    OnClick(Image12, [this] { Image12Click(); });
    OnClick(cxLabel1, [this] { cxLabel1Click(); });
    connect(cxRichEdit1, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &url) { cxRichEdit1PropertiesURLClick(url.toString()); });
}

void TQelMainForm::cxComboSettingsCardsDisplayModePropertiesChange()
{
    // Index 0 gives the carousel; any other value gives the single row, including -1 when nothing
    // is selected.
    cxGrid2DBLayoutView1->SetViewMode(cxComboSettingsCardsDisplayMode->currentIndex() == 0
                                          ? TCardLayoutView::TViewMode::Carousel
                                          : TCardLayoutView::TViewMode::SingleRow);
}

// ---- Docking layouts.

void TQelMainForm::SetDockPanelsByView()
{
    // The shock view wins if both actions are checked, and with neither checked all four panels
    // are hidden. With the overview and gNoShockData set, the navigator and both sensor grids show
    // but the mission details do not; the shock view shows the details whatever that flag says.
    const bool shock = actSetViewShock->isChecked();
    const bool overview = !shock && actSetViewOverview->isChecked();
    dxDockPanelNavigator->setVisible(shock || overview);
    dxDockPanelMissionDetails->setVisible(shock || (overview && !gNoShockData));
    dxDockPanelSensorGridTemp->setVisible(overview);
    dxDockPanelSensorGridBattery->setVisible(overview);
}

void TQelMainForm::dxBarSaveUserLayoutClick()
{
    // An empty folder string means there is nowhere to save, and the click ends silently. The
    // layout name is appended without a separator, so the folder string must end with its own.
    const QString folder = GetSettingsFolder();
    if (folder.isEmpty())
        return;
    dxDockingManager1->SaveLayoutToIniFile(folder + kUserLayoutName);
}

void TQelMainForm::dxBarLoadUserLayoutClick()
{
    const QString folder = GetSettingsFolder();
    if (folder.isEmpty())
        return;
    // The user asked for a layout of their own, so its absence is reported; the default layout's
    // handler returns without a message in the same case.
    if (!QFileInfo::exists(TDockingManager::LayoutFileName(folder + kUserLayoutName))) {
        Dialogs().MessageBox(this, QStringLiteral("Sorry but no user layout has been saved yet!"),
                             QCoreApplication::applicationName(), TMsgIcon::None, mbOK);
        return;
    }
    dxDockingManager1->LoadLayoutFromIniFile(folder + kUserLayoutName);
    // Has to follow the load, so that the current view and not the loaded layout has the last word
    // on which of the four panels show.
    SetDockPanelsByView();
}

void TQelMainForm::dxBarLoadDefaultLayoutClick()
{
    const QString folder = GetSettingsFolder();
    if (folder.isEmpty() || !QFileInfo::exists(TDockingManager::LayoutFileName(folder + kDefaultLayoutName)))
        return;
    dxDockingManager1->LoadLayoutFromIniFile(folder + kDefaultLayoutName);
    SetDockPanelsByView();
}

// ---- Help links.

void TQelMainForm::cxLabel2Click()
{
    ShellOpen(kVideosPlaylist);
}

void TQelMainForm::Image12Click()
{
    ShellOpen(kVideosPlaylist);
}

void TQelMainForm::cxLabel1Click()
{
    ShellOpen(kVideosDownload);
}

void TQelMainForm::cxRichEdit1PropertiesURLClick(const QString &URL)
{
    ShellOpen(URL);
}

// ---- User manuals: one tile per plain file of "doc_shock" beside the executable.

void TQelMainForm::BuildUserManualIcons()
{
    // If the folder does not exist, the listing is empty and no tile is made.
    const QString folder = GetExecutableFolder() + QStringLiteral("doc_shock");
    // Every plain file, with or without an extension ("*.*" of the system's listing matches both).
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    // Counts the tiles made, not the files seen, so the object names run on without gaps from
    // frmUserManualIcon_0 even when an entry is skipped.
    int i = 0;
    for (const QFileInfo &file : files) {
        if (file.isHidden() || !file.isFile())
            continue;
        // The panel is the parent and owns the tile; UserManualIcons only keeps a further pointer
        // to it. Nothing here removes earlier tiles, so another call would add a second set.
        auto *tile = new TfrmUserManualIcon(flwPnlHelpPdfs);
        tile->setObjectName(QStringLiteral("frmUserManualIcon_%1").arg(i++));
        tile->imgUserManual->setToolTip(folder + QLatin1Char('/') + file.fileName());
        // Only the caption is altered: "quick-start.pdf" reads "quick start.pdf", while the
        // tooltip keeps the exact path.
        tile->lblFileName->setText(QString(file.fileName()).replace(QLatin1Char('-'), QLatin1Char(' ')));
        flwPnlHelpPdfs->layout()->addWidget(tile);
        UserManualIcons.append(tile);
    }
}

// ---- Key filters of number fields: backspace, "." and the digits pass, every other key is swallowed.

bool TQelMainForm::EditKeyPressNumberOnly(QChar Key)
{
    // Character 8 is backspace. The answer depends on this one key and not on the text already in
    // the field: "7" and "." give true, "," and "e" give false.
    return Key == QChar(8) || Key == QLatin1Char('.') || (Key >= QLatin1Char('0') && Key <= QLatin1Char('9'));
}

bool TQelMainForm::EditKeyPressNumberOnlyRH(QChar Key)
{
    return EditKeyPressNumberOnly(Key);
}

bool TQelMainForm::EditKeyPressNumberOnlyTemp(QChar Key)
{
    return EditKeyPressNumberOnly(Key);
}
