#pragma once
// The documents added to the recent-documents list during this run, the look-up of a backstage
// gallery entry by its full path, and the texts of document and folder entries.
#include <QList>
#include <QString>
#include <memory>

class QListWidgetItem;
class TBackstageGallery;

class TFile
{
  public:
    int ID = 0; // the number of entries the list held when it was added
    QString FullPath;
    QString Path;     // the folder, as the folder entry's hint
    QString FileName; // as the document entry's caption
    bool Pinned = false;

    void ChangePin(bool Pin) { Pinned = Pin; }
};

class TFileList
{
  public:
    void AddFile(const QString &filepath, bool Pin);
    TFile *GetItem(int Index) const { return FItems.at(Index).get(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }
    // The first entry of the gallery group whose hint equals AValue, letter case ignored; nullptr when
    // none. Searches the gallery's entries, not this list's items.
    static QListWidgetItem *GetItemByStr(const TBackstageGallery *AGroup, const QString &AValue);

  private:
    std::vector<std::unique_ptr<TFile>> FItems;
};

extern TFileList gFileList;

// The text after the last "\", "/" or ":" of a path.
QString PathLastComponent(const QString &path);
// A file path without its last component and without a trailing delimiter; a drive or file-system
// root keeps its delimiter ("C:\", "/").
QString PathFolder(const QString &filePath);
// The entry description: the path with every delimiter shown as " » ".
QString PathDescription(const QString &path);
