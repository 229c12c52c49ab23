#include "platform/dock/TDockPanel.h"
#include "platform/dock/TDockingManager.h"

#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Window
{
    QMainWindow w;
    TDockPanel *a = new TDockPanel("dockA", "Overview", &w);
    TDockPanel *b = new TDockPanel("dockB", "Shocks", &w);
    TDockingManager *m = new TDockingManager(&w);
    Window()
    {
        w.setCentralWidget(new QLabel("main"));
        w.addDockWidget(Qt::LeftDockWidgetArea, a);
        w.addDockWidget(Qt::LeftDockWidgetArea, b);
        w.tabifyDockWidget(a, b);
        w.resize(800, 600);
        w.show();
    }
};
} // namespace

TEST(UiDock, PanelReportsEachChangeBetweenShownAndClosed)
{
    Window win;
    QVector<bool> seen;
    QObject::connect(win.a, &TDockPanel::visibleChanged, [&](bool v) { seen << v; });
    EXPECT_EQ(win.a->Caption(), "Overview");
    EXPECT_TRUE(win.a->Shown());
    win.a->Close();
    win.a->Close();
    EXPECT_FALSE(win.a->Shown());
    win.a->Show();
    win.a->close(); // the close button's way
    EXPECT_EQ(seen, QVector<bool>({false, true, false}));
}

TEST(UiDock, LayoutFileRestoresWhichPanelsAreShown)
{
    QTemporaryDir dir;
    Window win;
    win.a->Close();
    ASSERT_TRUE(win.m->SaveLayoutToIniFile(dir.filePath("user-layout")));
    EXPECT_TRUE(QFile::exists(dir.filePath("user-layout.ini")));
    win.a->Show();
    win.b->Close();

    int aChanges = 0;
    QObject::connect(win.a, &TDockPanel::visibleChanged, [&] { ++aChanges; });
    ASSERT_TRUE(win.m->LoadLayoutFromIniFile(dir.filePath("user-layout")));
    EXPECT_FALSE(win.a->Shown());
    EXPECT_TRUE(win.b->Shown());
    EXPECT_EQ(aChanges, 1); // the panel's mirror hears about a change made by a layout load
}

TEST(UiDock, LoadingAMissingOrForeignFileChangesNothing)
{
    QTemporaryDir dir;
    Window win;
    EXPECT_FALSE(win.m->LoadLayoutFromIniFile(dir.filePath("none")));
    QFile f(dir.filePath("bad.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Docking]\nVersion=1\nState=bm9uc2Vuc2U=\n");
    f.close();
    EXPECT_FALSE(win.m->LoadLayoutFromIniFile(dir.filePath("bad.ini")));
    EXPECT_TRUE(win.a->Shown());
    EXPECT_TRUE(win.b->Shown());
    EXPECT_EQ(TDockingManager::LayoutFileName("x/default-layout"), "x/default-layout.ini");
    EXPECT_EQ(TDockingManager::LayoutFileName("x/a.lay"), "x/a.lay");
}
