#include "platform/system/TTaskbarProgress.h"
#include "platform/system/uWinTools1V4.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(UiSystem, VersionTextPadsMinorAndReleaseToTwoDigits)
{
    struct Case
    {
        quint16 major, minor, release;
        const char *text;
    } const cases[] = {{1, 2, 28, "1.02.28"},
                       {2, 10, 5, "2.10.05"},
                       {3, 100, 7, "3.100.07"},
                       {0, 0, 0, "0.00.00"},
                       {12, 0, 100, "12.00.100"}};
    for (const Case &c : cases)
        EXPECT_EQ(FormatVersionText(c.major, c.minor, c.release), c.text);
}

TEST(UiSystem, OnlyTheRunningExecutableCarriesAVersion)
{
    quint16 major = 9, minor = 9, release = 9;
    GetFileVersionNumbers(QCoreApplication::applicationFilePath(), major, minor, release);
    EXPECT_GT(major + minor + release, 0);
    EXPECT_EQ(GetFileVersionText(QCoreApplication::applicationFilePath()),
              FormatVersionText(major, minor, release));

    QTemporaryDir dir;
    const QString other = dir.filePath("other.exe");
    QFile(other).open(QIODevice::WriteOnly);
    EXPECT_EQ(GetFileVersionText(other), "0.00.00");
    EXPECT_EQ(GetFileVersionText(""), "0.00.00");
}

TEST(UiSystem, ForceFolderMakesParentsAndRefusesBlankOrImpossiblePaths)
{
    QTemporaryDir dir;
    EXPECT_FALSE(ForceFolder(""));
    EXPECT_FALSE(ForceFolder("   "));
    const QString deep = dir.filePath("a/b/c");
    EXPECT_TRUE(ForceFolder(deep));
    EXPECT_TRUE(QDir(deep).exists());
    EXPECT_TRUE(ForceFolder(deep)); // already there
    const QString file = dir.filePath("plain");
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(ForceFolder(file + "/sub"));
}

TEST(UiSystem, DocumentsFolderCanBePointedElsewhere)
{
    const QString system = GetDocumentsFolder();
    SetDocumentsFolderOverride("/tmp/somewhere");
    EXPECT_EQ(GetDocumentsFolder(), "/tmp/somewhere");
    SetDocumentsFolderOverride(QString());
    EXPECT_EQ(GetDocumentsFolder(), system);
}

TEST(UiSystem, ExecutablePathsNameTheRunningProgram)
{
    EXPECT_EQ(GetExecutableFullPath(), QCoreApplication::applicationFilePath());
    EXPECT_TRUE(GetExecutableFolder().endsWith('/'));
    EXPECT_TRUE(GetExecutableFullPath().startsWith(GetExecutableFolder()));
}

TEST(UiSystem, RegistryStringIsReadFromTheUsersKeyAndMissingReadsEmpty)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    EXPECT_EQ(ReadRegistryString("Software\\Braxolite\\Qel", "FileDir"), "");
    {
        QSettings reg(QSettings::NativeFormat, QSettings::UserScope, "Braxolite", "Qel");
        reg.setValue("FileDir", "/data/missions");
    }
    EXPECT_EQ(ReadRegistryString("Software\\Braxolite\\Qel\\", "FileDir"), "/data/missions");
    EXPECT_EQ(ReadRegistryString("Software\\Braxolite\\Qel", "Other"), "");
    EXPECT_EQ(ReadRegistryString("Software\\Braxolite\\Nothing", "FileDir"), "");
}

TEST(UiSystem, TaskbarProgressKeepsItsStateInRange)
{
    TTaskbarProgress p;
    int changes = 0;
    QObject::connect(&p, &TTaskbarProgress::changed, [&] { ++changes; });
    EXPECT_FALSE(p.Active());
    p.SetMax(9);
    p.SetPosition(12);
    EXPECT_EQ(p.Position(), 9);
    p.SetPosition(-1);
    EXPECT_EQ(p.Position(), 0);
    p.SetActive(true);
    p.SetActive(true);
    EXPECT_TRUE(p.Active());
    EXPECT_EQ(changes, 4); // max, position 9, position 0, active; the repeated SetActive changes nothing
}

// Records the launcher entry signals it is connected to.
class TLauncherEntryListener : public QObject
{
    Q_OBJECT
  public:
    QList<std::pair<QString, QVariantMap>> Received;
  public slots:
    void Update(const QString &uri, const QVariantMap &properties) { Received.append({uri, properties}); }
};

// The docks read the progress from the Unity launcher entry signal on the session bus. Runs where a
// session bus is given (ctest's platform_taskbar_progress_on_session_bus starts a private one).
TEST(UiSystem, TaskbarProgressIsPublishedOnTheSessionBus)
{
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no session bus";
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    TLauncherEntryListener listener;
    ASSERT_TRUE(bus.connect(QString(), QString(), QLatin1String(TTaskbarProgress::kLauncherEntryInterface),
                            QStringLiteral("Update"), &listener,
                            SLOT(Update(QString, QVariantMap))));
    // A call answered by the bus daemon: the daemon has taken the listener's match rule before it.
    ASSERT_TRUE(bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")));
    TTaskbarProgress p;
    p.SetMax(4);
    p.SetActive(true);
    p.SetPosition(3);
    p.SetActive(false);
    // The signals come back through the bus daemon.
    QDeadlineTimer patience(10000);
    while (listener.Received.size() < 4 && !patience.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A second round trip lets anything further arrive.
    bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus"));
    QCoreApplication::processEvents();
    QStringList seen;
    for (const auto &[uri, props] : listener.Received)
        seen << QStringLiteral("%1/%2").arg(props.value("progress").toDouble()).arg(props.value("progress-visible").toBool());
    ASSERT_EQ(listener.Received.size(), 4) << seen.join(' ').toStdString();
    for (const auto &[uri, props] : listener.Received)
        EXPECT_EQ(uri, TTaskbarProgress::LauncherEntryUri());
    EXPECT_EQ(TTaskbarProgress::LauncherEntryUri(), QStringLiteral("application://quiverdeck.desktop"));
    // Max 4 at position 0 (hidden), shown at 0, 3 of 4, hidden again at 3 of 4. The bus may hand a
    // listener the first signal of a new sender late, so the states are compared as a set.
    QStringList wanted{"0/0", "0/1", "0.75/1", "0.75/0"};
    QStringList got = seen;
    wanted.sort();
    got.sort();
    EXPECT_EQ(got, wanted) << seen.join(' ').toStdString();
}

#include "test_ui_system.moc"
