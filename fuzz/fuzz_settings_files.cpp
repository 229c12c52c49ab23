// libFuzzer target over the files the program reads at start from its settings folder: ini files in
// general (settings.ini), the recent-documents lists (recentdocuments.ini, read into the backstage's
// galleries) and the docking layouts (user-layout.ini, read by the docking manager into a main window
// with the program's four dock panels).
//
// Input: a first byte 'L' means the rest is a saved window arrangement, stored as a layout file with
// its right checksum, so that mutations reach the arrangement check and the window itself; any other
// input is the text of an ini file, read as settings, as recent documents and as a layout.
#include "platform/backstage/TBackstageGallery.h"
#include "platform/dock/LayoutState.h"
#include "platform/dock/TDockPanel.h"
#include "platform/dock/TDockingManager.h"
#include "platform/ini/TIniFile.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QRegularExpression>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Harness
{
    QMainWindow window;
    TDockingManager *docking = new TDockingManager(&window);
    TBackstageGallery documents{QStringLiteral("bvgcRecentDocuments")}, folders{QStringLiteral("bvgcRecentPaths")};
    QString file;

    Harness()
    {
        window.setCentralWidget(new QLabel(QStringLiteral("main")));
        const char *const panels[][2] = {{"dxDockPanelNavigator", "Overview"},
                                         {"dxDockPanelMissionDetails", "Shocks"},
                                         {"dxDockPanelSensorGridTemp", "Sensors"},
                                         {"dxDockPanelSensorGridBattery", "Battery"}};
        TDockPanel *previous = nullptr;
        for (const auto &p : panels) {
            auto *panel = new TDockPanel(QLatin1String(p[0]), QLatin1String(p[1]), &window);
            panel->setWidget(new QLabel(panel->Caption()));
            window.addDockWidget(Qt::BottomDockWidgetArea, panel);
            if (previous)
                window.tabifyDockWidget(previous, panel);
            previous = panel;
        }
        window.resize(1000, 700);
        window.show();
        const QString dir = qEnvironmentVariable("QEL_FUZZ_TMP", QDir::tempPath());
        file = QStringLiteral("%1/qel-fuzz-settings-%2.ini").arg(dir).arg(QCoreApplication::applicationPid());
    }
};

Harness *gHarness = nullptr;

void Write(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}

// Reads a layout: taken, or refused with a reason. What the window saves afterwards is read back too
// (a window that took extreme sizes may save sums beyond the check's bounds: then that is refused).
void LoadLayout(Harness &h)
{
    if (h.docking->LoadLayoutFromIniFile(h.file)) {
        QCoreApplication::processEvents();
        const QByteArray saved = h.window.saveState(1);
        if (CheckLayoutState(saved, 1).isEmpty() && !h.window.restoreState(saved, 1)) {
            std::fprintf(stderr, "the window refused an arrangement it saved itself\n");
            std::abort();
        }
    } else if (h.docking->LastError().isEmpty()) {
        std::fprintf(stderr, "a layout was refused without a reason\n");
        std::abort();
    }
    QCoreApplication::processEvents();
}

void ReadAsSettings(const TIniFile &ini)
{
    for (const QString &section : ini.ReadSections())
        for (const QString &key : ini.ReadSection(section)) {
            ini.ReadString(section, key, QString());
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
            ini.ReadFloat(section, key, 0.0);
        }
}

// As the backstage fills its lists from recentdocuments.ini.
void ReadAsRecentDocuments(Harness &h, const TIniFile &ini)
{
    const struct
    {
        const char *paths, *pins;
        TBackstageGallery *gallery;
    } lists[] = {{"FullPath", "Pinned", &h.documents}, {"FolderFullPath", "PinnedFolder", &h.folders}};
    for (const auto &l : lists) {
        for (const QString &key : ini.ReadSection(QLatin1String(l.paths))) {
            const QString path = ini.ReadString(QLatin1String(l.paths), key, QString());
            const QString caption = path.section(QRegularExpression(QStringLiteral("[\\\\/:]")), -1);
            l.gallery->AddItem(path, caption, path, 4, ini.ReadBool(QLatin1String(l.pins), key, false));
        }
        l.gallery->clear();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the process ends without tearing down Qt under the fuzzer.
    new QApplication(*argc, *argv);
    gHarness = new Harness;
    std::atexit([] { QFile::remove(gHarness->file); });
    QCoreApplication::processEvents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Harness &h = *gHarness;
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (size > 0 && data[0] == 'L') {
        const QByteArray state = input.mid(1);
        const QByteArray checksum = QCryptographicHash::hash(state, QCryptographicHash::Sha256).toHex();
        Write(h.file, "[Docking]\r\nVersion=1\r\nState=" + state.toBase64() + "\r\nChecksum=" + checksum + "\r\n");
        LoadLayout(h);
        return 0;
    }
    Write(h.file, input);
    {
        TIniFile ini(h.file);
        ReadAsSettings(ini);
        ReadAsRecentDocuments(h, ini);
    }
    LoadLayout(h);
    return 0;
}
