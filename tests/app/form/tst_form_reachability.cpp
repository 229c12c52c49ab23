// What a user can reach after a load: every view and every dock panel in front, and in each the named
// controls that are placed there, shown and (where they start a command) enabled.
#include "app/ChartsMission.h"
#include "app/MainFormFixture.h"

#include "platform/dock/TDockPanel.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QTableView>

class TstReachability : public QObject, public MainFormFixture
{
    Q_OBJECT
    struct Place
    {
        const char *Name;
        bool Enabled; // a command the user starts: enabled as well as shown
    };

    // Every place must be a shown widget of the window; commands also enabled.
    static void ExpectReachable(TQelMainForm &form, const QString &where, const QList<Place> &places)
    {
        for (const Place &p : places) {
            auto *w = form.findChild<QWidget *>(QLatin1String(p.Name));
            QVERIFY2(w, qPrintable(where + QStringLiteral(": no ") + QLatin1String(p.Name)));
            QVERIFY2(w->isVisible(), qPrintable(where + QStringLiteral(": not shown: ") + QLatin1String(p.Name)));
            if (p.Enabled)
                QVERIFY2(w->isEnabled(), qPrintable(where + QStringLiteral(": disabled: ") + QLatin1String(p.Name)));
        }
    }

    // Brings a (possibly tabbed) dock panel to the front as a click on its tab does.
    static void Front(TDockPanel *panel)
    {
        QVERIFY(panel->isVisible());
        panel->raise();
        QCoreApplication::processEvents();
    }

    QString WriteFullMission()
    {
        ChartsMission m({"T", "BAT"});
        for (int i = 0; i < 4; ++i)
            m.Peak(0.1 + 0.2 * i, 8.0f);
        for (int i = 0; i <= 10; ++i) {
            m.Sample(QStringLiteral("T"), 0.1 * i, 20.0f + i);
            m.Sample(QStringLiteral("BAT"), 0.1 * i, 3.6f);
        }
        return m.Save(FilePath(QStringLiteral("full.kvibex")), true);
    }

  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }
    void everyViewAndPanelShowsItsControls();
};

void TstReachability::everyViewAndPanelShowsItsControls()
{
    TQelMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Dlg->AnswerOpenWith(WriteFullMission());
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    QVERIFY(Dlg->Messages.isEmpty());

    // The load ends in the Report view: its report buttons print and export the mission report.
    QVERIFY(form.actSetViewReport->isChecked());
    ExpectReachable(form, QStringLiteral("Report view"),
                    {{"barbtnlrgPrintOnly", true},
                     {"barbtnlrgExportOnly", true},
                     {"brnLrgShowReportFilteringForm", true},
                     {"dxBarOverview", true},
                     {"dxBarLargeShockView", true},
                     {"dxBarReport", true},
                     {"dxLayoutControl1", false}});

    // Overview view: the sensors chart and all four panels.
    QVERIFY(Click(form.dxBarOverview));
    ExpectReachable(form, QStringLiteral("Overview view"),
                    {{"ChartAllSensors", false}, {"barbtnlrgPrint", true}, {"barbtnlrgExport", true}});
    Front(form.dxDockPanelNavigator);
    ExpectReachable(form, QStringLiteral("Overview panel"),
                    {{"ChartNavigator", false},
                     {"btnToolsNavigatorInterval", true},
                     {"btnToolsNavigatorRwd", true},
                     {"btnToolsNavigatorFwd", true}});
    Front(form.dxDockPanelMissionDetails);
    ExpectReachable(form, QStringLiteral("Shocks panel"),
                    {{"DBGrid1", true},
                     {"btnToolsNavigatorTablePrevEvent", true},
                     {"btnToolsNavigatorTableNextEvent", true},
                     {"cxButton1", true}});
    Front(form.dxDockPanelSensorGridTemp);
    ExpectReachable(form, QStringLiteral("Sensors panel"),
                    {{"DBGrid2", true}, {"cxButton7", true}, {"btnSensorTablePrev", true}, {"btnSensorTableNext", true}});
    Front(form.dxDockPanelSensorGridBattery);
    ExpectReachable(form, QStringLiteral("Battery panel"),
                    {{"DBGrid8", true},
                     {"cxButton8", true},
                     {"btnBatteryTablePrev", true},
                     {"btnBatteryTableNext", true}});

    // Shock view: both charts with their tools, the shocks panel, the filtered grid with Filter Active.
    QVERIFY(Click(form.dxBarLargeShockView));
    ExpectReachable(form, QStringLiteral("Shock view"),
                    {{"Chart1", false},
                     {"Chart2", false},
                     {"btnToolsShockPrevEvent", true},
                     {"btnToolsShockNextEvent", true},
                     {"btnToolsShockZoomBack", true},
                     {"cxButtonEventsCopyChart", true},
                     {"bbtnLFilterActive", true},
                     {"barbtnlrgPrint", true},
                     {"barbtnlrgExport", true}});
    Front(form.dxDockPanelMissionDetails);
    QVERIFY(Click(form.findChild<QWidget *>(QStringLiteral("bbtnLFilterActive"))));
    ExpectReachable(form, QStringLiteral("Shocks panel, filter active"),
                    {{"dbgFilteredShocks", true}, {"cxButton13", true}, {"cxButton14", true}, {"cxButton2", true}});
    QVERIFY(!form.DBGrid1->isVisible());
}

QTEST_MAIN(TstReachability)
#include "tst_form_reachability.moc"
