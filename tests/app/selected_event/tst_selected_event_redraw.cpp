// What the user sees right after a selection change started from a control: the spectrum chart shows
// the new event's bars and the navigator its marker and time line at the new event, without waiting for
// the mouse to pass over them.
#include "app/ChartsMission.h"

#include "app/selected_event/SelectedEventState.h"
#include "platform/chart/TChart.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/chart/TChartTools.h"
#include "platform/dock/TDockPanel.h"
#include "platform/ribbon/TRibbon.h"

#include <QCheckBox>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

class TstSelectedEventRedraw : public QObject, public MainFormFixture
{
    Q_OBJECT

    // The event the spectrum chart's header names, as last drawn.
    static QString SpectrumHeaderEvent()
    {
        return gSpectrumHeaderTexts.isEmpty() ? QString() : gSpectrumHeaderTexts.first().Text.trimmed();
    }

    static double StartOf(int id)
    {
        return gEventList.GetItem(id)->GetStartTime() / 86400000.0 + gEventList.StartTime;
    }

  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }
    void selectionChangesRedrawTheSpectrumAndTheNavigator();
};

void TstSelectedEventRedraw::selectionChangesRedrawTheSpectrumAndTheNavigator()
{
    // Three events of different shapes, so their spectra differ, inside the band the load sets.
    ChartsMission m;
    m.Event(0.39, {{0, 8.0f}, {1, 1.0f}, {2, 8.0f}, {3, 1.0f}, {4, 8.0f}, {5, 1.0f}, {6, 8.0f}, {7, 1.0f}});
    m.Event(0.4, {{0, 7.0f}, {1, 7.0f}, {2, 7.0f}, {3, 7.0f}, {4, 0.5f}, {5, 0.5f}, {6, 0.5f}, {7, 0.5f}});
    m.Event(0.41, {{0, 9.0f}, {1, 3.0f}, {2, 0.2f}, {3, 0.1f}, {4, 0.1f}, {5, 0.1f}, {6, 0.1f}, {7, 0.1f}});
    TQelMainForm form;
    form.resize(1200, 900);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Dlg->AnswerOpenWith(m.Save(FilePath(QStringLiteral("shapes.kvibex")), true));
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));

    QVERIFY(Click(form.dxBarLargeShockView));
    QVERIFY(Click(form.swtSpecAnalysis));
    QTRY_VERIFY(form.chartSpecAnalysis->isVisible());
    QVERIFY(form.dxDockPanelNavigator->isVisible());
    form.dxDockPanelNavigator->raise();
    // The whole mission in the band, so that every event can be reached.
    QVERIFY(Click(form.btnToolsNavigatorMaxReturn));
    QCoreApplication::processEvents();
    QCOMPARE(form.ClientDataSet4->RecordCount(), 3);

    // A click on the first row of the shock grid selects its event.
    form.dxDockPanelMissionDetails->raise();
    QCoreApplication::processEvents();
    const QRect cell = form.DBGrid1->visualRect(form.DBGrid1->model()->index(0, 1));
    QTest::mouseClick(form.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCoreApplication::processEvents();
    const int first = form.DBGrid1->model()->index(0, 0).data().toInt();
    QCOMPARE(gSelectedEventIndex, first);
    QCOMPARE(SpectrumHeaderEvent(), QStringLiteral("Event ID: %1").arg(first));
    const QImage before = form.chartSpecAnalysis->grab().toImage();
    QCOMPARE(form.ChartLineNav->Value(), StartOf(first));
    QVERIFY(form.ChartLineNav->Active());
    form.dxDockPanelNavigator->raise();
    QTest::qWait(20); // the navigator's queued redraw
    const QImage navigatorBefore = form.ChartNavigator->grab().toImage();

    // "Next Event" beside the selected-event chart: the spectrum shows the next event at once, the
    // navigator its time line there.
    QVERIFY(Click(form.btnToolsShockNextEvent));
    QCOMPARE(gSelectedEventIndex, first + 1);
    QCOMPARE(SpectrumHeaderEvent(), QStringLiteral("Event ID: %1").arg(first + 1));
    QVERIFY(form.chartSpecAnalysis->grab().toImage() != before);
    QCOMPARE(form.ChartLineNav->Value(), StartOf(first + 1));
    QTest::qWait(20);
    QVERIFY(form.ChartNavigator->grab().toImage() != navigatorBefore);
}

QTEST_MAIN(TstSelectedEventRedraw)
#include "tst_selected_event_redraw.moc"
