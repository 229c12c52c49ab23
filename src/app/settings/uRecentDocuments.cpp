/*
 * Splits paths into folder and name as text, without touching the disk, and keeps the documents
 * added in this run. AddFile stores both parts ready for use as entry texts, while GetItemByStr
 * searches the gallery and not the list. Both slash kinds are accepted.
 */
#include "app/settings/uRecentDocuments.h"

#include "platform/backstage/TBackstageGallery.h"

TFileList gFileList;

namespace {
bool IsDelimiter(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

// Gives -1 when there is no delimiter; PathLastComponent then starts at 0 and returns the whole
// text.
int LastDelimiter(const QString &path, bool withDrive)
{
    for (int i = int(path.size()) - 1; i >= 0; --i)
        if (IsDelimiter(path.at(i)) || (withDrive && path.at(i) == QLatin1Char(':')))
            return i;
    return -1;
}
} // namespace

QString PathLastComponent(const QString &path)
{
    return path.mid(LastDelimiter(path, true) + 1);
}

QString PathFolder(const QString &filePath)
{
    const int last = LastDelimiter(filePath, true);
    if (last < 0)
        return QString();
    if (filePath.at(last) == QLatin1Char(':')) // "C:name": the drive's current folder
        return filePath.left(last + 1);
    // For "C:\a\b.txt" this is "C:\a\", which the loop shortens to "C:\a"; "C:\b.txt" stays at
    // "C:\".
    QString folder = filePath.left(last + 1); // with the delimiter
    // Trailing delimiters go, except the one of a root ("C:\", "/", "\\").
    while (folder.size() > 1 && IsDelimiter(folder.back()) && !folder.endsWith(QLatin1String(":\\")) &&
           !folder.endsWith(QLatin1String(":/")))
        folder.chop(1);
    return folder;
}

QString PathDescription(const QString &path)
{
    QString d = path;
    d.replace(QLatin1Char('\\'), QStringLiteral(" » "));
    d.replace(QLatin1Char('/'), QStringLiteral(" » "));
    return d;
}

void TFileList::AddFile(const QString &filepath, bool Pin)
{
    auto f = std::make_unique<TFile>();
    // Taken before the item is appended, so the first file gets 0.
    f->ID = Count();
    f->FullPath = filepath;
    f->Path = PathFolder(filepath);
    f->FileName = PathLastComponent(filepath);
    f->Pinned = Pin;
    FItems.push_back(std::move(f));
}

QListWidgetItem *TFileList::GetItemByStr(const TBackstageGallery *AGroup, const QString &AValue)
{
    return AGroup ? AGroup->FindByHint(AValue) : nullptr;
}
