#include "platform/system/TTaskbarProgress.h"
#include "platform/system/uWinTools1V4.h"

#include <QCoreApplication>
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
