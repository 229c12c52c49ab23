#include "app/settings/SettingsFolder.h"

#include "platform/system/uWinTools1V4.h"

QString GetSettingsFolder()
{
    QString path = GetDocumentsFolder();
    if (path.isEmpty())
        return QString();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += QStringLiteral("Qel/settings");
    if (!ForceFolder(path))
        return QString();
    return path + QLatin1Char('/');
}
