// make_fuzz_seeds KIND DIR: writes the starting corpus of a fuzz target into DIR.
//   mission   the hostile missions of the GUI test (tests/hostile), each as decompressed content, and
//             the plain and damaged ones also as stored bytes (first byte 'Z')
//   settings  settings, recent-documents and layout files as the program writes them, and the saved
//             arrangements of a window with the program's four dock panels (first byte 'L')
#include "hostile/HostileMissions.h"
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
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

// Set once by main before a seed is written; Seed resolves its file names against it.
QDir gOut;
// Counts the seeds of a run. It numbers the files and is the total that main prints at the end.
int gCount = 0;

// Characters outside the listed set become underscores, and the counter in front keeps seeds of
// the same name apart: the first seed, named "a b/c", is written as "001-a_b_c".
void Seed(const QString &name, const QByteArray &bytes)
{
    const QString file = gOut.filePath(QStringLiteral("%1-%2")
                                           .arg(++gCount, 3, 10, QLatin1Char('0'))
                                           .arg(QString(name).replace(QRegularExpression("[^A-Za-z0-9.=-]"), "_")));
    MissionFileBuilder::WriteFile(file, bytes);
}

void MissionSeeds()
{
    // Inflate runs before Seed is entered, so a stream that cannot be decompressed leaves no file
    // and takes no number; the mission is then kept in its stored form alone.
    for (const hostile::Mission &m : hostile::Missions()) {
        bool whole = true;
        try {
            Seed(m.Name, MissionFileBuilder::Inflate(m.FileBytes));
        } catch (const std::exception &) {
            whole = false; // a damaged stream: only as stored
        }
        // "plain" is written both ways so that the corpus also holds an intact compressed stream.
        if (!whole || m.Name == QLatin1String("plain"))
            Seed(m.Name + ".stored", "Z" + m.FileBytes);
    }
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray ReadAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SettingsSeeds()
{
    // The directory and its files go when this function returns, so each file is copied out
    // through Seed before that.
    QTemporaryDir tmp;
    // Plain settings and recent-documents files.
    {
        TIniFile ini(tmp.filePath("settings.ini"));
        ini.WriteString("Settings", "DefaultFileFilter", "1");
        ini.WriteFloat("Alarm", "Acc. Min", -6.125);
        ini.WriteFloat("Alarm", "Acc. Max", 1234.5678);
        ini.WriteBool("Alarm", "Active", true);
        ini.WriteString("Colors", "Temperature", "clRed");
        ini.WriteString("Names", "A1", "Analog 1");
        // ini is still alive when the file is read back, so the seed depends on this call and not
        // on the destructor.
        ini.UpdateFile();
        Seed("settings.ini", ReadAll(tmp.filePath("settings.ini")));
    }
    {
        TIniFile ini(tmp.filePath("recentdocuments.ini"));
        const QStringList docs = {"C:\\Missions\\m1.kvibex", "/home/user/missions/m2.kvibex", "m3.qel"};
        for (int i = 0; i < docs.size(); ++i) {
            ini.WriteString("FullPath", QString::number(i), docs[i]);
            ini.WriteBool("Pinned", QString::number(i), i == 1);
            // Sections 0 to -2 drop the last part of the path: "C:\Missions\m1.kvibex" gives
            // "C:\Missions", while "m3.qel" has no folder part and gives an empty string.
            ini.WriteString("FolderFullPath", QString::number(i), docs[i].section(QRegularExpression("[\\\\/]"), 0, -2));
            ini.WriteBool("PinnedFolder", QString::number(i), i == 0);
        }
        ini.UpdateFile();
        Seed("recentdocuments.ini", ReadAll(tmp.filePath("recentdocuments.ini")));
    }
    // Layouts of four arrangements, as files and as bare arrangements.
    for (int arrangement = 0; arrangement < 4; ++arrangement) {
        QMainWindow w;
        w.setCentralWidget(new QLabel("main"));
        TDockingManager docking(&w);
        TDockPanel *p[4] = {new TDockPanel("dxDockPanelNavigator", "Overview", &w),
                            new TDockPanel("dxDockPanelMissionDetails", "Shocks", &w),
                            new TDockPanel("dxDockPanelSensorGridTemp", "Sensors", &w),
                            new TDockPanel("dxDockPanelSensorGridBattery", "Battery", &w)};
        // Arrangement 0 leaves all four panels in the top area, 1 tabs three at the bottom and
        // closes the fourth, 2 splits three on the left and floats the fourth, and 3 puts one
        // panel on each side of the window.
        for (TDockPanel *panel : p)
            w.addDockWidget(arrangement == 1 ? Qt::BottomDockWidgetArea : Qt::TopDockWidgetArea, panel);
        if (arrangement == 1) {
            w.tabifyDockWidget(p[0], p[1]);
            w.tabifyDockWidget(p[1], p[2]);
            p[3]->Close();
        } else if (arrangement == 2) {
            w.addDockWidget(Qt::LeftDockWidgetArea, p[0]);
            w.splitDockWidget(p[0], p[1], Qt::Horizontal);
            w.splitDockWidget(p[1], p[2], Qt::Vertical);
            p[3]->setFloating(true);
        } else if (arrangement == 3) {
            w.addDockWidget(Qt::LeftDockWidgetArea, p[0]);
            w.addDockWidget(Qt::RightDockWidgetArea, p[1]);
            w.addDockWidget(Qt::BottomDockWidgetArea, p[2]);
        }
        w.resize(1000, 700);
        w.show();
        // Lets the pending show and resize events take effect, so that the saved state describes a
        // laid-out window.
        QCoreApplication::processEvents();
        const QString file = tmp.filePath(QStringLiteral("layout-%1.ini").arg(arrangement));
        if (!docking.SaveLayoutToIniFile(file))
            throw std::runtime_error("cannot save a layout");
        Seed(QStringLiteral("layout-%1.ini").arg(arrangement), ReadAll(file));
        // The number 1 is the state version. Qt's restoreState refuses a state saved under another
        // version, so it has to match the one used on reading.
        Seed(QStringLiteral("arrangement-%1").arg(arrangement), "L" + w.saveState(1));
    }
}

} // namespace

int main(int argc, char **argv)
{
    // QApplication picks its platform while it is constructed, so the variable is set first; a
    // value from the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Checked after QApplication is made, because that takes Qt's own options, such as -platform,
    // out of argc and argv.
    if (argc != 3 || (qstrcmp(argv[1], "mission") != 0 && qstrcmp(argv[1], "settings") != 0)) {
        std::fprintf(stderr, "usage: make_fuzz_seeds mission|settings DIR\n");
        return 2;
    }
    gOut = QDir(QString::fromLocal8Bit(argv[2]));
    // Creates the folder with its missing parents, and succeeds too when it already exists.
    if (!gOut.mkpath(QStringLiteral(".")))
        return 1;
    if (qstrcmp(argv[1], "mission") == 0)
        MissionSeeds();
    else
        SettingsSeeds();
    std::printf("%d seeds written to %s\n", gCount, argv[2]);
    return 0;
}
