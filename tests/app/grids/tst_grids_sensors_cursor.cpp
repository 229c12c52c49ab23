// The sensors and battery grids as a user drives them: their Prev/Next buttons, arrow keys, wheel and
// title clicks put the sensors chart's value cursor on the current row's time; and the grids follow the
// navigator band also while the navigator's panel is closed.
#include "app/ChartsMission.h"

#include "platform/chart/TChartAxis.h"
#include "platform/chart/TChartTools.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dock/TDockPanel.h"
#include "platform/ribbon/TRibbon.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest>

class TstGridsSensorsCursor : public QObject, public MainFormFixture
{
    Q_OBJECT

    void Load(TQelMainForm &form)
    {
        ChartsMission m({"T", "BAT"});
        m.Peak(5.0, 8.0f);
        for (int i = 0; i <= 40; ++i) {
            m.Sample(QStringLiteral("T"), 0.25 * i, 20.0f + 0.1f * i);
            m.Sample(QStringLiteral("BAT"), 0.25 * i + 0.001, 3.6f - 0.01f * i);
        }
        form.resize(1200, 900);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Dlg->AnswerOpenWith(m.Save(FilePath(QStringLiteral("sensors.kvibex")), true));
        form.actFileOpen->trigger();
        QVERIFY(WaitForLoad(form));
        QVERIFY(Click(form.dxBarOverview));
    }

    static double CurrentTime(TClientDataSet *table)
    {
        return table->FieldByName(QStringLiteral("Timestamp")).AsDateTime();
    }

    static void Wheel(QTableView *grid, bool down)
    {
        const QPoint at = grid->viewport()->rect().center();
        QWheelEvent e(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grid->viewport(), &e);
    }

  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }
    void gridControlsMoveTheValueCursor_data();
    void gridControlsMoveTheValueCursor();
    void gridsFollowTheBandWithTheNavigatorClosed();
};

void TstGridsSensorsCursor::gridControlsMoveTheValueCursor_data()
{
    QTest::addColumn<bool>("battery");
    QTest::addColumn<QString>("control");
    for (bool battery : {false, true})
        for (const char *c : {"next", "prev", "key down", "key up", "wheel down", "title"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(battery ? "battery" : "sensors", c)))
                << battery << QString::fromLatin1(c);
}

void TstGridsSensorsCursor::gridControlsMoveTheValueCursor()
{
    QFETCH(bool, battery);
    QFETCH(QString, control);
    TQelMainForm form;
    Load(form);
    TDockPanel *panel = battery ? form.dxDockPanelSensorGridBattery : form.dxDockPanelSensorGridTemp;
    QTableView *grid = battery ? form.DBGrid8 : form.DBGrid2;
    TClientDataSet *table = battery ? form.cldsSensorsGridBattery : form.cldsSensorsGridTemp;
    QPushButton *next = battery ? form.btnBatteryTableNext : form.btnSensorTableNext;
    QPushButton *prev = battery ? form.btnBatteryTablePrev : form.btnSensorTablePrev;
    panel->raise();
    QCoreApplication::processEvents();
    QVERIFY(table->RecordCount() > 3);
    // Start a few rows in, then move the cursor elsewhere so that the control must bring it back.
    for (int i = 0; i < 3; ++i)
        QVERIFY(Click(next));
    form.ChartAllSensorsToolValueCursor->SetXValue(0.0);

    if (control == QLatin1String("next")) {
        QVERIFY(Click(next));
    } else if (control == QLatin1String("prev")) {
        QVERIFY(Click(prev));
    } else if (control.startsWith(QLatin1String("key"))) {
        grid->setFocus();
        QTest::keyClick(grid, control.endsWith(QLatin1String("down")) ? Qt::Key_Down : Qt::Key_Up);
    } else if (control == QLatin1String("wheel down")) {
        Wheel(grid, true);
    } else {
        const int column = 0; // "ID": sorts by time, newest first, and goes to the first row
        QHeaderView *header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        QCOMPARE(table->RecNo(), 1);
    }
    QVERIFY(form.ChartAllSensorsToolValueCursor->XValue() != 0.0);
    QCOMPARE(form.ChartAllSensorsToolValueCursor->XValue(), CurrentTime(table));
}

void TstGridsSensorsCursor::gridsFollowTheBandWithTheNavigatorClosed()
{
    TQelMainForm form;
    Load(form);
    // A band of one day, as a drag on the navigator leaves it.
    const double t0 = ChartsMission::StartDateTime();
    form.NavigatorBand->SetStartValue(t0 + 2.0);
    form.NavigatorBand->SetEndValue(t0 + 3.0);
    form.NavigatorBand->DoDragging(form.NavigatorBand);
    // The user closes the Overview panel (Ctrl+O), then steps the band from the ribbon.
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(!form.dxDockPanelNavigator->isVisible());
    QVERIFY(!form.actNavEnable->isChecked());
    const double oldStart = form.NavigatorBand->StartValue();
    QVERIFY(Click(form.dxBarNavFwd));
    const double start = form.NavigatorBand->StartValue(), end = form.NavigatorBand->EndValue();
    QVERIFY(start > oldStart);
    for (TClientDataSet *table : {form.cldsSensorsGridTemp, form.cldsSensorsGridBattery}) {
        QVERIFY(table->RecordCount() > 0);
        QVERIFY2(table->RecordCount() < 41, qPrintable(table->objectName()));
        for (table->First(); !table->Eof(); table->Next()) {
            QVERIFY(CurrentTime(table) >= start - 0.3);
            QVERIFY(CurrentTime(table) <= end + 0.3);
        }
    }
}

QTEST_MAIN(TstGridsSensorsCursor)
#include "tst_grids_sensors_cursor.moc"
