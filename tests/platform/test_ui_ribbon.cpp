#include "platform/backstage/TBackstageView.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QVBoxLayout>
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

namespace {
// Runs the queued fits and the layout passes they start.
void Settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
}

// The small buttons of `group` that are shown and narrower than their caption and icon need.
QStringList CutButtons(const TRibbonGroup *group)
{
    QStringList cut;
    for (const TRibbonButton *b : group->findChildren<TRibbonButton *>())
        if (b->isVisible() && b->Size() == TRibbonButton::Small && b->width() < b->sizeHint().width())
            cut << b->text();
    return cut;
}
} // namespace

// A view switch shows and hides items and groups, and the window may change its width at the same time:
// the fit weighs each group in the form it has after the switch, not the one it had before.
TEST(UiRibbon, FitWeighsGroupsAsTheyAreAfterAViewSwitch)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *ribbon = new TRibbon("dxRibbon1", &window);
    column->addWidget(ribbon);
    column->addStretch(1);
    TRibbonTab *home = ribbon->AddTab("tabHome", "Home");
    TRibbonGroup *nav = home->AddGroup("btngrpNavigator", "Navigation");
    TRibbonGroup *tools = home->AddGroup("btngrpTools", "Tools");
    QPixmap picture(16, 16);
    picture.fill(Qt::darkBlue);
    QList<QAction *> actions;
    QList<TRibbonButton *> navButtons;
    for (const char *caption :
         {"Show the whole overview chart", "Show the shock event cards", "Show the sensor readings table",
          "Show the battery readings", "Show the temperature readings"}) {
        actions << new QAction(QIcon(picture), QLatin1String(caption), &window);
        navButtons << nav->AddSmallButton(QStringLiteral("btn%1").arg(navButtons.size()), actions.last());
    }
    actions << new QAction(QIcon(picture), QStringLiteral("Open a large tool"), &window);
    tools->AddLargeButton("btnTool", actions.last());
    // The Overview-like state: five buttons in Navigation, no tools; the Shock-like state: three buttons
    // and the tools.
    auto overview = [&] {
        tools->setVisible(false);
        navButtons[3]->setVisible(true);
        navButtons[4]->setVisible(true);
    };
    auto shock = [&] {
        tools->setVisible(true);
        navButtons[3]->setVisible(false);
        navButtons[4]->setVisible(false);
    };
    // A column of buttons with their captions; the tools group.
    const int captions = navButtons[0]->sizeHint().width();
    const int toolWidth = tools->sizeHint().width();

    // Wide: five buttons whole in two columns.
    overview();
    window.setFixedSize(8 * captions, 160);
    window.show();
    Settle();
    EXPECT_FALSE(nav->Compact());
    EXPECT_TRUE(CutButtons(nav).isEmpty()) << CutButtons(nav).join(", ").toStdString();

    // Narrower, and the Shock-like state: three buttons in one column and the tools fit in their full
    // form, although five buttons in two columns and the tools would not.
    window.setFixedSize(captions * 5 / 3 + toolWidth, 160);
    shock();
    Settle();
    EXPECT_FALSE(nav->Compact()) << "Navigation made compact with room for its full form";
    EXPECT_FALSE(nav->Collapsed());
    EXPECT_TRUE(CutButtons(nav).isEmpty()) << CutButtons(nav).join(", ").toStdString();

    // Narrower still: Navigation compact beside the tools.
    window.setFixedSize(captions + toolWidth / 2, 160);
    Settle();
    ASSERT_TRUE(nav->Compact());
    // Back to the Overview-like state: five buttons in their full form need more than the window has,
    // so Navigation stays compact and no caption is cut.
    overview();
    Settle();
    EXPECT_TRUE(nav->Compact() || nav->Collapsed());
    EXPECT_TRUE(CutButtons(nav).isEmpty()) << CutButtons(nav).join(", ").toStdString();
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
