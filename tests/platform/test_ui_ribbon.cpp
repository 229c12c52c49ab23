#include "platform/backstage/TBackstageView.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <gtest/gtest.h>

TEST(UiRibbon, GroupsHoldCaptionedButtonsThatFollowTheirActions)
{
    TRibbon ribbon("dxRibbon1");
    TRibbonTab *home = ribbon.AddTab("tabHome", "Home");
    TRibbonGroup *view = home->AddGroup("btngrpView", "View");
    QAction act("Report", &ribbon);
    act.setCheckable(true);
    TRibbonButton *b = view->AddLargeButton("dxBarReport", &act);
    TRibbonButton *menu = view->AddSubMenu("barbtnlrgPrint", "Print", TRibbonButton::Large);
    TRibbonSpinEdit *spin = view->AddSpinEdit("dxBarSpinAlarmAccMax", "Max");

    EXPECT_EQ(ribbon.findChild<TRibbonGroup *>("btngrpView"), view);
    EXPECT_EQ(view->Caption(), "View");
    EXPECT_EQ(ribbon.Tabs(), QList<TRibbonTab *>({home}));
    EXPECT_EQ(ribbon.ActiveTab(), home);
    EXPECT_EQ(b->text(), "Report");
    act.setChecked(true);
    EXPECT_TRUE(b->isChecked());
    act.setText("Report view");
    EXPECT_EQ(b->text(), "Report view");
    b->SetCaption("Sensors"); // a caption of its own survives changes of the action
    act.setChecked(false);
    EXPECT_EQ(b->text(), "Sensors");
    EXPECT_FALSE(b->isChecked());
    b->setEnabled(false); // a button can be disabled on its own
    EXPECT_TRUE(act.isEnabled());
    ASSERT_NE(menu->menu(), nullptr);
    EXPECT_EQ(menu->text(), "Print");
    spin->SetValue(6);
    EXPECT_DOUBLE_EQ(spin->Value(), 6.0);
    spin->SetValue(-6);
    EXPECT_DOUBLE_EQ(spin->Value(), -6.0);
}

TEST(UiRibbon, ContextsStartHiddenAndAreAddressedByIndex)
{
    TRibbon ribbon("dxRibbon1");
    ribbon.AddContext("Overview Tools", Qt::darkGreen);
    ribbon.AddContext("Shock Tools", Qt::darkRed);
    ASSERT_EQ(ribbon.ContextCount(), 2);
    EXPECT_EQ(ribbon.Context(1)->Caption(), "Shock Tools");
    EXPECT_FALSE(ribbon.Context(0)->Visible());
    ribbon.Context(1)->SetVisible(true);
    EXPECT_TRUE(ribbon.Context(1)->Visible());
    EXPECT_EQ(ribbon.Context(2), nullptr);
}

TEST(UiRibbon, BulkUpdatesNestAndEndOnException)
{
    QWidget w;
    TBarManager m;
    m.AddWidget(&w);
    m.BeginUpdate();
    m.BeginUpdate();
    EXPECT_FALSE(w.updatesEnabled());
    m.EndUpdate();
    EXPECT_FALSE(w.updatesEnabled());
    m.EndUpdate();
    EXPECT_TRUE(w.updatesEnabled());
    m.EndUpdate(); // unbalanced end is ignored
    EXPECT_FALSE(m.IsUpdating());
    try {
        TBarUpdateGuard guard(&m);
        EXPECT_TRUE(m.IsUpdating());
        throw 1;
    } catch (int) {
    }
    EXPECT_FALSE(m.IsUpdating());
    EXPECT_TRUE(w.updatesEnabled());
}

TEST(UiBackstage, TabsSwitchAndTheViewCoversItsWindowUntilHidden)
{
    QMainWindow win;
    win.resize(640, 480);
    TBackstageView view("dxRibbonBackstageView1", &win);
    TBackstageTab *files = view.AddTab("dxRibbonBackstageViewTabSheet1", "Files");
    TBackstageTab *help = view.AddTab("dxRibbonBackstageViewTabSheet3", "Help");
    win.show();
    EXPECT_EQ(view.ActiveTab(), files);
    EXPECT_EQ(files->Caption(), "Files");
    EXPECT_FALSE(view.IsShown());

    QVector<bool> seen;
    QObject::connect(&view, &TBackstageView::shownChanged, [&](bool shown) { seen << shown; });
    view.SetActiveTab(help);
    view.ShowView();
    EXPECT_TRUE(view.IsShown());
    EXPECT_EQ(view.ActiveTab(), help);
    EXPECT_EQ(view.geometry(), win.rect());
    win.resize(700, 500);
    EXPECT_EQ(view.size(), QSize(700, 500));

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&view, &esc);
    EXPECT_FALSE(view.IsShown());
    EXPECT_EQ(seen, QVector<bool>({true, false}));
}
