#include "platform/dock/TDockingManager.h"

#include "platform/dock/TDockPanel.h"
#include "platform/ini/TIniFile.h"

#include <QFileInfo>
#include <QHash>
#include <QMainWindow>

namespace {
const QString kSection = QStringLiteral("Docking");
const int kLayoutVersion = 1;
} // namespace

TDockingManager::TDockingManager(QMainWindow *window) : QObject(window), FWindow(window) {}

QString TDockingManager::LayoutFileName(const QString &name)
{
    return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".ini") : name;
}

bool TDockingManager::SaveLayoutToIniFile(const QString &name) const
{
    TIniFile ini(LayoutFileName(name));
    const QStringList sections = ini.ReadSections();
    for (const QString &s : sections)
        ini.EraseSection(s);
    ini.WriteInteger(kSection, QStringLiteral("Version"), kLayoutVersion);
    ini.WriteString(kSection, QStringLiteral("State"),
                    QString::fromLatin1(FWindow->saveState(kLayoutVersion).toBase64()));
    // A readable summary beside the state, one section per panel.
    const auto panels = FWindow->findChildren<TDockPanel *>();
    for (TDockPanel *p : panels) {
        const QString section = QStringLiteral("Panel ") + p->objectName();
        ini.WriteString(section, QStringLiteral("Caption"), p->Caption());
        ini.WriteBool(section, QStringLiteral("Visible"), p->Shown());
        ini.WriteBool(section, QStringLiteral("Floating"), p->isFloating());
        ini.WriteInteger(section, QStringLiteral("Area"), static_cast<int>(FWindow->dockWidgetArea(p)));
    }
    return ini.UpdateFile();
}

bool TDockingManager::LoadLayoutFromIniFile(const QString &name)
{
    const QString fileName = LayoutFileName(name);
    if (!QFileInfo::exists(fileName))
        return false;
    TIniFile ini(fileName);
    if (ini.ReadInteger(kSection, QStringLiteral("Version"), 0) != kLayoutVersion)
        return false;
    const QByteArray state =
        QByteArray::fromBase64(ini.ReadString(kSection, QStringLiteral("State"), QString()).toLatin1());
    if (state.isEmpty())
        return false;
    // Restoring hides and shows panels on its way; report only the change from before to after.
    const auto panels = FWindow->findChildren<TDockPanel *>();
    QHash<TDockPanel *, bool> before;
    for (TDockPanel *p : panels) {
        before.insert(p, p->Shown());
        p->blockSignals(true);
    }
    const bool ok = FWindow->restoreState(state, kLayoutVersion);
    for (TDockPanel *p : panels)
        p->blockSignals(false);
    for (TDockPanel *p : panels)
        if (p->Shown() != before.value(p))
            emit p->visibleChanged(p->Shown());
    return ok;
}
