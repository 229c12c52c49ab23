/*
 * Turns changes of the progress state into a Qt signal and a D-Bus message. A setter that finds
 * its value unchanged returns; otherwise it stores the value and calls Publish, which sends the
 * whole state. Positions are clamped to the current maximum, so a larger maximum must be set
 * first.
 */
#include "platform/system/TTaskbarProgress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QVariantMap>
#include <algorithm>

QString TTaskbarProgress::LauncherEntryUri()
{
    QString name = QGuiApplication::desktopFileName();
    if (name.isEmpty())
        name = QStringLiteral("quiverdeck");
    if (!name.endsWith(QLatin1String(".desktop")))
        name += QLatin1String(".desktop");
    return QStringLiteral("application://") + name;
}

void TTaskbarProgress::Publish()
{
    // Sent before the bus checks, so listeners hear of changes without a bus too.
    emit changed();
    // Only a session bus that is there already: asking for one would start a bus daemon of its own
    // where the desktop has none (a test run, a bare X server).
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/quiverdeck"),
                                                     QLatin1String(kLauncherEntryInterface),
                                                     QStringLiteral("Update"));
    // A maximum of 0 would divide by zero; 25 of 100 gives 0.25.
    const double progress = FMax > 0 ? double(FPosition) / FMax : 0.0;
    signal << LauncherEntryUri()
           << QVariantMap{{QStringLiteral("progress"), progress}, {QStringLiteral("progress-visible"), FActive}};
    bus.send(signal);
}

void TTaskbarProgress::SetActive(bool on)
{
    if (FActive == on)
        return;
    FActive = on;
    Publish();
}

void TTaskbarProgress::SetPosition(int value)
{
    value = std::clamp(value, 0, FMax);
    if (FPosition == value)
        return;
    FPosition = value;
    Publish();
}

// FMax stays at least 0, as std::clamp in SetPosition needs; cutting it from 100 to 40 pulls
// position 70 down to 40.
void TTaskbarProgress::SetMax(int value)
{
    value = std::max(value, 0);
    if (FMax == value)
        return;
    FMax = value;
    FPosition = std::min(FPosition, FMax);
    Publish();
}
