/*
 * Turns the window's state bytes into Base64 text in an ini file and back. Saving writes version,
 * state and checksum, then a summary of the panels that loading does not read. Loading goes from
 * the cheapest check to the most thorough and calls restoreState last, so a file refused earlier
 * has not touched the window. Both clear FLastError first, and their failures go through Refuse,
 * which fills it.
 */
#include "platform/dock/TDockingManager.h"

#include "platform/dock/LayoutState.h"
#include "platform/dock/TDockPanel.h"
#include "platform/ini/TIniFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMainWindow>

namespace {
const QString kSection = QStringLiteral("Docking");
// Goes into the ini's Version entry and into saveState and restoreState alike. Raising it makes
// the loader refuse files saved under the old number.
const int kLayoutVersion = 1;
const QString kChecksumKey = QStringLiteral("Checksum");

QString ChecksumOf(const QByteArray &state)
{
    return QString::fromLatin1(QCryptographicHash::hash(state, QCryptographicHash::Sha256).toHex());
}
} // namespace

TDockingManager::TDockingManager(QMainWindow *window) : QObject(window), FWindow(window) {}

QString TDockingManager::LayoutFileName(const QString &name)
{
    // "plan" becomes "plan.ini", while "plan.v2" stays as it is because "v2" counts as a suffix.
    return QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".ini") : name;
}

// Returns false in each case, so a caller can fail in one return statement. The reason must read
// on after the file name, as in "is damaged".
bool TDockingManager::Refuse(const QString &fileName, const QString &reason)
{
    FLastError = QStringLiteral("The layout file \"%1\" %2.").arg(QDir::toNativeSeparators(fileName), reason);
    return false;
}

bool TDockingManager::SaveLayoutToIniFile(const QString &name)
{
    const QString fileName = LayoutFileName(name);
    FLastError.clear();
    TIniFile ini(fileName);
    const QStringList sections = ini.ReadSections();
    // Clearing the old sections keeps panels that no longer exist from lingering in a file that is
    // saved over.
    for (const QString &s : sections)
        ini.EraseSection(s);
    ini.WriteInteger(kSection, QStringLiteral("Version"), kLayoutVersion);
    const QByteArray state = FWindow->saveState(kLayoutVersion);
    ini.WriteString(kSection, QStringLiteral("State"), QString::fromLatin1(state.toBase64()));
    // The checksum covers the raw bytes, not their Base64 text, so the loader must decode before
    // it can compare.
    ini.WriteString(kSection, kChecksumKey, ChecksumOf(state));
    // A readable summary beside the state, one section per panel.
    const auto panels = FWindow->findChildren<TDockPanel *>();
    for (TDockPanel *p : panels) {
        const QString section = QStringLiteral("Panel ") + p->objectName();
        ini.WriteString(section, QStringLiteral("Caption"), p->Caption());
        ini.WriteBool(section, QStringLiteral("Visible"), p->Shown());
        ini.WriteBool(section, QStringLiteral("Floating"), p->isFloating());
        ini.WriteInteger(section, QStringLiteral("Area"), static_cast<int>(FWindow->dockWidgetArea(p)));
    }
    if (!ini.UpdateFile())
        return Refuse(fileName, QStringLiteral("cannot be written: ") + ini.LastError());
    return true;
}

bool TDockingManager::LoadLayoutFromIniFile(const QString &name)
{
    const QString fileName = LayoutFileName(name);
    FLastError.clear();
    if (!QFileInfo::exists(fileName))
        return Refuse(fileName, QStringLiteral("does not exist"));
    TIniFile ini(fileName);
    if (ini.ReadInteger(kSection, QStringLiteral("Version"), 0) != kLayoutVersion)
        return Refuse(fileName, QStringLiteral("holds no layout of this program's version"));
    const auto decoded =
        QByteArray::fromBase64Encoding(ini.ReadString(kSection, QStringLiteral("State"), QString()).toLatin1(),
                                       QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray state = decoded.decoded;
    // A stray character makes decoded false. A missing State entry decodes without error to zero
    // bytes, so emptiness needs its own test.
    if (!decoded || state.isEmpty())
        return Refuse(fileName, QStringLiteral("holds no layout"));
    const QString checksum = ini.ReadString(kSection, kChecksumKey, QString()).trimmed();
    if (!checksum.isEmpty() && checksum.compare(ChecksumOf(state), Qt::CaseInsensitive) != 0)
        return Refuse(fileName, QStringLiteral("is damaged (its checksum does not match)"));
    const QString problem = CheckLayoutState(state, kLayoutVersion);
    if (!problem.isEmpty())
        return Refuse(fileName, QStringLiteral("is damaged (%1)").arg(problem));
    // Restoring hides and shows panels on its way; report only the change from before to after.
    const auto panels = FWindow->findChildren<TDockPanel *>();
    QHash<TDockPanel *, bool> before;
    for (TDockPanel *p : panels) {
        before.insert(p, p->Shown());
        // Holds back every signal of the panel, not just visibleChanged. Signals blocked this way
        // are dropped rather than queued, which is why the states are noted beforehand.
        p->blockSignals(true);
    }
    const bool ok = FWindow->restoreState(state, kLayoutVersion);
    for (TDockPanel *p : panels)
        p->blockSignals(false);
    // A second loop, so that all panels are unblocked and in their final state before the first
    // listener runs.
    for (TDockPanel *p : panels)
        if (p->Shown() != before.value(p))
            emit p->visibleChanged(p->Shown());
    if (!ok)
        return Refuse(fileName, QStringLiteral("holds an arrangement this window cannot take"));
    return true;
}
