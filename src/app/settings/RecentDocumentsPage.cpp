// The backstage's Open page: the recent documents and folders, the current folder, "Browse", the
// locations, and "recentdocuments.ini" that keeps the two lists between runs.
#include "app/form/uMain.h"
#include "app/settings/uRecentDocuments.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/backstage/TBackstageGallery.h"
#include "platform/backstage/TBackstageView.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/dialogs/TOpenDialog.h"
#include "platform/ini/TIniFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>

namespace {
const QString kFullPath = QStringLiteral("FullPath");
const QString kPinned = QStringLiteral("Pinned");
const QString kFolderFullPath = QStringLiteral("FolderFullPath");
const QString kPinnedFolder = QStringLiteral("PinnedFolder");
constexpr int kRecentLimit = 51;
constexpr int kDocumentImage = 4;
constexpr int kFolderImage = 5;

void AddDocumentEntry(TBackstageGallery *gallery, const QString &path, bool pinned)
{
    gallery->AddItem(path, PathLastComponent(path), PathDescription(path), kDocumentImage, pinned);
}

void AddFolderEntry(TBackstageGallery *gallery, const QString &folder, bool pinned)
{
    gallery->AddItem(folder, PathLastComponent(folder), PathDescription(folder), kFolderImage, pinned);
}

// Moves the entry to the front and trims the list to its limit.
void ToFront(TBackstageGallery *gallery, QListWidgetItem *entry)
{
    gallery->MoveItem(entry, 0);
    while (gallery->ItemCount() > kRecentLimit)
        gallery->RemoveItem(gallery->Item(gallery->ItemCount() - 1));
}

// The open dialog in folder; a chosen file is loaded with the backstage closed.
void OpenFromFolder(TQelMainForm *form, const QString &folder)
{
    // One read at a time: an entry clicked while a file loads does nothing.
    if (form->IsLoading())
        return;
    form->OpenDialog1->InitialDir = folder;
    form->OpenDialog1->FilterIndex = form->cmbSettingsDefFileFilter->currentIndex() + 1;
    if (!form->OpenDialog1->Execute(form))
        return;
    form->dxRibbonBackstageView1->HideView();
    form->PrepareAndStartLoad(form->OpenDialog1->FileName, false);
}

void ShowError(QWidget *parent, const QString &text)
{
    Dialogs().MessageBox(parent, text, QStringLiteral("Error"), TMsgIcon::Error, mbOK);
}
} // namespace

void TQelMainForm::AddToRecentDocuments(const QString &FileName)
{
    QListWidgetItem *document = TFileList::GetItemByStr(bvgcRecentDocuments, FileName);
    if (!document) {
        gFileList.AddFile(FileName, false);
        AddDocumentEntry(bvgcRecentDocuments, FileName, false);
        document = bvgcRecentDocuments->Item(bvgcRecentDocuments->ItemCount() - 1);
    }
    ToFront(bvgcRecentDocuments, document);

    const QString folder = PathFolder(FileName);
    QListWidgetItem *folderEntry = TFileList::GetItemByStr(bvgcRecentPaths, folder);
    if (!folderEntry) {
        AddFolderEntry(bvgcRecentPaths, folder, false);
        folderEntry = bvgcRecentPaths->Item(bvgcRecentPaths->ItemCount() - 1);
    }
    ToFront(bvgcRecentPaths, folderEntry);

    bvgcCurrentFolder->clear();
    AddFolderEntry(bvgcCurrentFolder, folder, false);
}

void TQelMainForm::ReadRecentDocuments(const QString &FileName)
{
    // The stored lists as they stand: not checked, not deduplicated, not trimmed.
    const TIniFile ini(FileName);
    for (const QString &key : ini.ReadSection(kFullPath))
        AddDocumentEntry(bvgcRecentDocuments, ini.ReadString(kFullPath, key, QString()),
                         ini.ReadBool(kPinned, key, false));
    for (const QString &key : ini.ReadSection(kFolderFullPath))
        AddFolderEntry(bvgcRecentPaths, ini.ReadString(kFolderFullPath, key, QString()),
                       ini.ReadBool(kPinnedFolder, key, false));
}

QString TQelMainForm::WriteRecentDocuments(const QString &FileName)
{
    // An empty list leaves the file of an earlier run as it is; so does a file that could not be read
    // at start, which the lists of this run alone would cut short.
    if (bvgcRecentDocuments->ItemCount() == 0 || !FRecentDocumentsReadable)
        return QString();
    // The file is made anew; the old one stays until the new one is complete.
    TIniFile ini(FileName);
    for (const QString &section : ini.ReadSections())
        ini.EraseSection(section);
    for (int i = 0; i < bvgcRecentDocuments->ItemCount(); ++i) {
        const QListWidgetItem *entry = bvgcRecentDocuments->Item(i);
        ini.WriteString(kFullPath, QString::number(i), TBackstageGallery::Hint(entry));
        ini.WriteBool(kPinned, QString::number(i), TBackstageGallery::Pinned(entry));
    }
    for (int i = 0; i < bvgcRecentPaths->ItemCount(); ++i) {
        const QListWidgetItem *entry = bvgcRecentPaths->Item(i);
        ini.WriteString(kFolderFullPath, QString::number(i), TBackstageGallery::Hint(entry));
        ini.WriteBool(kPinnedFolder, QString::number(i), TBackstageGallery::Pinned(entry));
    }
    return ini.UpdateFile() ? QString() : ini.LastError();
}

void TQelMainForm::AddCurrentFolderEntry()
{
    // The data folder taken as a file path: its last component is the caption, the rest the folder.
    bvgcCurrentFolder->clear();
    const QString folder = PathFolder(gLastFolder);
    bvgcCurrentFolder->AddItem(folder, PathLastComponent(gLastFolder), PathDescription(folder), kFolderImage,
                               false);
}

void TQelMainForm::SelectRecentFilesLocation()
{
    bvgcLocations->setCurrentItem(bvgcLocationsRecentFiles);
    bvgcLocationsItemClick(bvgcLocations, bvgcLocationsRecentFiles);
}

void TQelMainForm::bvgcLocationsItemClick(QObject *Sender, QListWidgetItem *AItem)
{
    Q_UNUSED(Sender);
    Q_UNUSED(AItem);
    gbRecentDocumentsPane->setVisible(bvgcLocationsRecentFiles->isSelected());
    gbRecentPathsPane->setVisible(bvgcLocationsComputer->isSelected());
}

void TQelMainForm::bvgcRecentDocumentsItemClick(QObject *Sender, QListWidgetItem *AItem)
{
    Q_UNUSED(Sender);
    if (!AItem)
        return;
    const QString path = TBackstageGallery::Hint(AItem);
    if (!QFileInfo(path).isFile()) {
        ShowError(this, QStringLiteral("File no longer exists at that location!"));
        bvgcRecentDocuments->RemoveItem(AItem);
        return;
    }
    // One read at a time: an entry clicked while a file loads does nothing.
    if (IsLoading())
        return;
    dxRibbonBackstageView1->HideView();
    PrepareAndStartLoad(path, false);
}

void TQelMainForm::bvgcCurrentFolderItemClick(QObject *Sender, QListWidgetItem *AItem)
{
    auto *gallery = qobject_cast<TBackstageGallery *>(Sender);
    if (!AItem || !gallery)
        return;
    const QString folder = TBackstageGallery::Hint(AItem);
    if (!QFileInfo(folder).isDir()) {
        ShowError(this, QStringLiteral("Folder no longer exists at that location!"));
        gallery->RemoveItem(AItem);
        return;
    }
    OpenFromFolder(this, folder);
}

void TQelMainForm::btnBrowsePathClick()
{
    if (bvgcCurrentFolder->ItemCount() > 0) {
        bvgcCurrentFolderItemClick(bvgcCurrentFolder, bvgcCurrentFolder->Item(0));
        return;
    }
    // No current folder yet (no settings folder at start, or its folder vanished): the data folder's
    // own folder, as the current-folder entry would have given.
    OpenFromFolder(this, PathFolder(gLastFolder));
}
