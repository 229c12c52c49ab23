/*
 * Joins the settings path as text, then makes the folder on request; both results end in a slash,
 * so a file name can follow.
 */
#include "app/settings/SettingsFolder.h"

#include "platform/system/uWinTools1V4.h"

QString SettingsFolderPath()
{
    QString path = GetDocumentsFolder();
    if (path.isEmpty())
        return QString();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + QStringLiteral("Qel/settings/");
}

QString GetSettingsFolder()
{
    const QString path = SettingsFolderPath();
    // The folder is made from the name without its closing slash.
    if (path.isEmpty() || !ForceFolder(path.chopped(1)))
        return QString();
    return path;
}
