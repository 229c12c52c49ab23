/*
 * Answers where folders are, which version the program has and what a settings key holds. Two
 * static strings hold the folder overrides; the getters read them on each call, so a new override
 * takes effect at once. Version numbers come from a build macro and are given only for the running
 * executable, recognised by comparing resolved paths.
 */
#include "platform/system/uWinTools1V4.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#ifndef QEL_VERSION_TEXT
#define QEL_VERSION_TEXT "0.0.0"
#endif

namespace {
// A local static is built on first use, so a caller during static initialisation finds it ready.
QString &DocumentsOverride()
{
    static QString folder;
    return folder;
}
QString &ExecutableFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

bool ForceFolder(const QString &Path)
{
    const QString p = Path.trimmed();
    if (p.isEmpty())
        return false;
    return QDir().mkpath(p);
}

void GetFileVersionNumbers(const QString &FileName, quint16 &Major, quint16 &Minor, quint16 &Release)
{
    Major = Minor = Release = 0;
    const QString exe = GetExecutableFullPath();
    // canonicalFilePath resolves symbolic links, so a link to the executable counts as the
    // executable; a missing file gives an empty path and keeps 0, 0, 0.
    if (exe.isEmpty() || QFileInfo(FileName).canonicalFilePath() != QFileInfo(exe).canonicalFilePath())
        return;
    const QStringList parts = QStringLiteral(QEL_VERSION_TEXT).split(QLatin1Char('.'));
    quint16 *out[3] = {&Major, &Minor, &Release};
    // Missing parts stay 0, and a part that is no number in the quint16 range becomes 0: "1.2"
    // gives 1, 2, 0.
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        *out[i] = parts[i].toUShort();
}

QString FormatVersionText(quint16 Major, quint16 Minor, quint16 Release)
{
    auto twoDigits = [](quint16 v) {
        const QString s = QString::number(v);
        return s.size() == 1 ? QStringLiteral("0") + s : s;
    };
    return QString::number(Major) + QLatin1Char('.') + twoDigits(Minor) + QLatin1Char('.') +
           twoDigits(Release);
}

QString GetFileVersionText(const QString &FileName)
{
    quint16 major, minor, release;
    GetFileVersionNumbers(FileName, major, minor, release);
    return FormatVersionText(major, minor, release);
}

QString GetExecutableFullPath()
{
    return QCoreApplication::applicationFilePath();
}

void SetExecutableFolderOverride(const QString &Folder)
{
    ExecutableFolderOverride() = Folder;
}

QString GetExecutableFolder()
{
    QString dir = ExecutableFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath()
                                                       : ExecutableFolderOverride();
    // Callers can append a file name directly, whether or not the override ended in "/".
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString GetDocumentsFolder()
{
    if (!DocumentsOverride().isEmpty())
        return DocumentsOverride();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void SetDocumentsFolderOverride(const QString &Folder)
{
    DocumentsOverride() = Folder;
}

QString ReadRegistryString(const QString &Key, const QString &ValueName)
{
#ifdef Q_OS_WIN
    QSettings reg(QStringLiteral("HKEY_CURRENT_USER\\") + Key, QSettings::NativeFormat);
    return reg.value(ValueName).toString();
#else
    // "Software\Maker\Product" maps to the native settings file of organisation Maker, application
    // Product, as QSettings places it for the same names on Windows.
    QStringList parts = Key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // The prefix is dropped in any letter case: "Software\Maker\Product\View" leaves organisation
    // Maker and application "Product/View".
    if (!parts.isEmpty() && parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    // An empty key or "Software" alone leaves nothing, and takeFirst needs a non-empty list.
    if (parts.isEmpty())
        return QString();
    const QString organization = parts.takeFirst();
    const QString application = parts.join(QLatin1Char('/'));
    QSettings reg(QSettings::NativeFormat, QSettings::UserScope, organization, application);
    return reg.value(ValueName).toString();
#endif
}
