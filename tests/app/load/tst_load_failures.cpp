// Loads that could not go on as they started: a card filter of the previous mission that the new one
// cannot evaluate, dates beyond the calendar. Each mission is shown and the next file opens.
#include "app/ChartsMission.h"
#include "app/MainFormFixture.h"

#include "datafile/uEvents.h"
#include "platform/cardview/TCardLayoutView.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <sys/stat.h>

class TstLoadFailures : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void cardFilterThatNoLongerFitsIsDropped();
    void datesBeyondTheCalendarLoad_data();
    void datesBeyondTheCalendarLoad();
    void closingDuringAReadThatNeverReturns();

};

void TstLoadFailures::cardFilterThatNoLongerFitsIsDropped()
{
    ChartsMission withHumidity({"T", "RH"});
    withHumidity.Sample("T", 0.1, 20.0f)
        .Sample("RH", 0.1, 40.0f)
        .Sample("T", 0.5, 21.0f)
        .Sample("RH", 0.5, 60.0f);
    withHumidity.Peak(0.2, 7.0f).Peak(0.3, 8.0f);
    ChartsMission withoutHumidity({"T"});
    withoutHumidity.Sample("T", 0.1, 20.0f).Sample("T", 0.5, 21.0f).Peak(0.2, 7.0f).Peak(0.3, 9.0f);

    TQelMainForm form;
    form.show();
    QVERIFY(OpenByButton(form, withHumidity.Save(FilePath("rh.kvibex"))));
    QVERIFY(MissionShown(form));
    // A card filter on the humidity, built in the filter builder, with filter mode on.
    form.actSetViewShock->trigger();
    TFilterNode root = TFilterNode::Group();
    root.Children.push_back(TFilterNode::Condition(QStringLiteral("cxGrid2DBLayoutView1Humidity"),
                                                   TFilterOperator::GreaterEqual, {50.0}, {"50"}));
    Dlg->FilterAnswers.enqueue({true, root});
    form.actNavEventCards->trigger();
    QVERIFY(form.cxGrid2DBLayoutView1->FilterText().contains("Humidity"));
    QVERIFY(form.actFilterActive->isChecked()); // a new card filter puts filter mode on
    QVERIFY(Dlg->Messages.isEmpty());

    // The next mission has no humidity: it loads, and a note says the filter was removed.
    QVERIFY(OpenByButton(form, withoutHumidity.Save(FilePath("t.kvibex"))));
    QVERIFY(MissionShown(form));
    QCOMPARE(gEventList.Count(), 2);
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Information);
    QVERIFY2(Dlg->Messages[0].Text.contains("Humidity >= 50"), qPrintable(Dlg->Messages[0].Text));
    QVERIFY(!form.cxGrid2DBLayoutView1->FilterText().contains("Humidity"));
    QVERIFY(!form.CLDS->FindField("Humidity"));
    // The cards of the new mission follow the filter that load completion sets.
    QVERIFY(form.cxGrid2DBLayoutView1->FilterText().contains("Acceleration max"));

    // And the mission with humidity opens again.
    Dlg->Messages.clear();
    QVERIFY(OpenByButton(form, FilePath("rh.kvibex")));
    QVERIFY(MissionShown(form));
    QVERIFY(Dlg->Messages.isEmpty());
    QVERIFY(form.CLDS->FindField("Humidity"));
}

void TstLoadFailures::datesBeyondTheCalendarLoad_data()
{
    QTest::addColumn<double>("start");
    QTest::newRow("1e300 days") << 1e300;
    QTest::newRow("-1e300 days") << -1e300;
    QTest::newRow("1e15 days") << 1e15;
}

void TstLoadFailures::datesBeyondTheCalendarLoad()
{
    QFETCH(double, start);
    MissionFileBuilder b;
    b.Creator().RecordingStart(start).Channels({"ACC x", "ACC y", "ACC z", "T"});
    const quint32 sep = MissionFileBuilder::kSeparator, missing = MissionFileBuilder::kMissing;
    b.Records(
        {MissionFileBuilder::RawRecord(0.1, {missing, missing, missing, MissionFileBuilder::Value(20.0f)}),
         MissionFileBuilder::Record(0.2, {1.0f, 2.0f, 2.0f, 21.0f}),
         MissionFileBuilder::RawRecord(0.2001, {sep, sep, sep, missing})});
    TQelMainForm form;
    form.show();
    QVERIFY(OpenByButton(form, b.Save(FilePath("far.kvibex"))));
    // The mission loads: its dates are shown as far as the calendar goes.
    QVERIFY(Dlg->Messages.isEmpty());
    QVERIFY(MissionShown(form));
    QCOMPARE(gEventList.Count(), 1);
    Dlg->Messages.clear();
    QVERIFY(OpenByButton(form, WriteMission("good.kvibex", 2, 5)));
    QVERIFY(Dlg->Messages.isEmpty());
    QVERIFY(MissionShown(form));
    QCOMPARE(gEventList.Count(), 2);
}

void TstLoadFailures::closingDuringAReadThatNeverReturns()
{
    // A named pipe that no one writes: opening it for reading waits for a writer for good.
    const QString pipe = FilePath("pipe.kvibex");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    {
        TQelMainForm form;
        form.show();
        Dlg->AnswerOpenWith(pipe);
        QTest::mouseClick(form.dxBarOpenNewFile, Qt::LeftButton);
        QVERIFY(form.IsLoading());
        QVERIFY(form.ReadFileThread() != nullptr);
        // The window goes on answering while the read waits.
        QTest::mouseClick(form.dxBarOpenNewFile, Qt::LeftButton); // disabled: nothing happens
        QCOMPARE(Dlg->OpenRequests.size(), 1);
        // The close returns and leaves no read behind.
        QVERIFY(form.close());
        QVERIFY(form.ReadFileThread() == nullptr);
    }
    // The next window loads as usual.
    TQelMainForm again;
    again.show();
    QVERIFY(OpenByButton(again, WriteMission("good.kvibex", 2, 5)));
    QVERIFY(Dlg->Messages.isEmpty());
    QVERIFY(MissionShown(again));
}

QTEST_MAIN(TstLoadFailures)
#include "tst_load_failures.moc"
