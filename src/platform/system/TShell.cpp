/*
 * Hands a target to the installed handler, or without one to the desktop as a URL.
 */
#include "platform/system/TShell.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
std::function<void(const QString &)> &Handler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}
} // namespace

void ShellOpen(const QString &target)
{
    if (Handler()) {
        Handler()(target);
        return;
    }
    const QUrl url = target.contains(QLatin1String("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
    QDesktopServices::openUrl(url);
}

void SetShellOpenHandler(std::function<void(const QString &)> handler)
{
    Handler() = std::move(handler);
}
