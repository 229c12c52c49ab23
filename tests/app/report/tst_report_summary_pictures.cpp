// The pictures the Report view shows after a load: each sensor's summary picture is the same whatever
// other sensors the mission has (they wait on the sensors chart's hidden axis while it is drawn), every
// sensor can be put on an axis of the sensors chart afterwards, and the pictures of a file are the same
// whichever view was in front when it was opened.
#include "app/ChartsMission.h"

#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "app/report/ReportUi.h"

#include <QAction>
#include <QGroupBox>
#include <cmath>

namespace {
// A channel of the test missions: its name in the file, the report section that shows it and a value
// for each sample.
struct Channel
{
    const char *Name;
    TReportSummarySection TMainReportSummariesUi::*Section;
    float (*Value)(int);
};

const Channel kChannels[] = {
    {"T", &TMainReportSummariesUi::ReportSummaryT, [](int i) { return float(20 + 6 * std::sin(i * 0.05)); }},
    {"RH", &TMainReportSummariesUi::ReportSummaryRH, [](int i) { return float(55 - 12 * std::sin(i * 0.03)); }},
    {"p", &TMainReportSummariesUi::ReportSummaryP, [](int i) { return float(1005 + 8 * std::cos(i * 0.02)); }},
    {"A1", &TMainReportSummariesUi::ReportSummaryA1, [](int i) { return float(1.2 + 0.4 * std::sin(i * 0.2)); }},
    // No summary: the battery only waits on the hidden axis while the others are drawn.
    {"BAT", nullptr, [](int i) { return float(3.6 - 0.001 * i); }},
};

const Channel &ChannelNamed(const QString &Name)
{
    for (const Channel &c : kChannels)
        if (Name == QLatin1String(c.Name))
            return c;
    qFatal("no such channel");
}

constexpr int kSamples = 400;
} // namespace

class TstReportSummaryPictures : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void pictureOfASensorIsTheSameWithOtherSensors_data();
    void pictureOfASensorIsTheSameWithOtherSensors();
    void picturesAreTheSameFromEveryView();

  private:
    // Loads a mission of the given channels, all sampled at the same times, into `form` through the
    // open dialog.
    bool Load(TQelMainForm &form, const QStringList &Names, const QString &FileName,
              float (*OtherValue)(int) = nullptr)
    {
        return LoadThroughDialog(form, Dlg, Save(Names, FileName, OtherValue));
    }
    // Writes that mission; returns its path.
    QString Save(const QStringList &Names, const QString &FileName, float (*OtherValue)(int) = nullptr)
    {
        ChartsMission m(Names);
        for (int i = 0; i < kSamples; ++i)
            for (const QString &name : Names) {
                const Channel &c = ChannelNamed(name);
                // The last channel may take other values, as a case asks.
                const bool other = OtherValue && name == Names.last();
                m.Sample(name, i / 100.0, other ? OtherValue(i) : c.Value(i));
            }
        m.Peak(0.5, 3).Peak(1.5, 7).Peak(2.5, 11).Peak(3.5, 5);
        return m.Save(FilePath(FileName));
    }
};

void TstReportSummaryPictures::pictureOfASensorIsTheSameWithOtherSensors_data()
{
    QTest::addColumn<QStringList>("channels");
    // The last channel's values lie on both sides of the hidden axis' range: while it waits there its
    // line would cross the whole chart, but a sensor waiting there is not drawn, so every other
    // sensor's picture still shows that sensor alone.
    QTest::addColumn<bool>("acrossHiddenAxis");
    QTest::newRow("temperature and humidity") << QStringList{"T", "RH"} << false;
    QTest::newRow("four sensors and the battery") << QStringList{"T", "RH", "p", "A1", "BAT"} << false;
    QTest::newRow("humidity and the battery") << QStringList{"RH", "BAT"} << false;
    QTest::newRow("an input across the hidden axis' range") << QStringList{"T", "p", "A1"} << true;
}

void TstReportSummaryPictures::pictureOfASensorIsTheSameWithOtherSensors()
{
    QFETCH(QStringList, channels);
    QFETCH(bool, acrossHiddenAxis);
    // As the file keeps them: one unit above the hidden axis' range and six below it, in turn.
    float (*acrossValue)(int) = [](int i) { return i % 2 ? 1e8f : 99999992.0f; };

    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, channels, QStringLiteral("mission.kvibex"), acrossHiddenAxis ? acrossValue : nullptr));
    QVERIFY(form.actSetViewReport->isChecked());

    for (const QString &name : channels) {
        const Channel &c = ChannelNamed(name);
        if (!c.Section || (acrossHiddenAxis && name == channels.last()))
            continue;
        const TReportSummarySection &section = form.*c.Section;
        QVERIFY(section.Group->isVisible());
        const QImage shown = section.Chart->Picture().Image;
        QCOMPARE(shown.size(), QSize(670, 324));

        // The same sensor alone in a mission of the same times.
        TQelMainForm alone;
        alone.show();
        QVERIFY(Load(alone, {name}, name + QStringLiteral("-alone.kvibex")));
        const QImage expected = (alone.*c.Section).Chart->Picture().Image;
        QCOMPARE(expected.size(), QSize(670, 324));
        QVERIFY2(shown == expected, qPrintable(name));
    }

    // Every sensor's series takes part in the sensors chart again: put on the left axis in the
    // Overview view, it is drawn.
    form.actSetViewOverview->trigger();
    QVERIFY(form.actSetViewOverview->isChecked());
    for (const TSensorParts &s : form.Sensors)
        QVERIFY2(s.Series->Active(), s.ItemText);
}

void TstReportSummaryPictures::picturesAreTheSameFromEveryView()
{
    const QStringList channels{"T", "RH", "p", "BAT"};
    // The report's pictures after a load: the events chart, then the summaries.
    auto pictures = [](TQelMainForm &form) {
        QList<QImage> list{form.Image10->Picture().Image};
        for (const TReportSummarySection *s : {&form.ReportSummaryT, &form.ReportSummaryRH, &form.ReportSummaryP})
            list << s->Chart->Picture().Image;
        return list;
    };

    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, channels, QStringLiteral("first.kvibex")));
    const QList<QImage> expected = pictures(form);
    for (const QImage &picture : expected)
        QVERIFY(!picture.isNull());

    // The same file again from the Shock view (the events chart on screen while the load completes),
    // from the Overview view (the sensors chart on screen, every sensor waiting on the hidden axis) and
    // from the Report view.
    const struct
    {
        TRibbonButton *button;
        QAction *view;
    } views[] = {{form.dxBarLargeShockView, form.actSetViewShock},
                 {form.dxBarOverview, form.actSetViewOverview},
                 {form.dxBarReport, form.actSetViewReport}};
    for (const auto &[button, view] : views) {
        QVERIFY(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(view->isChecked());
        // Opened as a user opens it: the ribbon's open button, the file picked in the open dialog.
        Dlg->AnswerOpenWith(Save(channels, QStringLiteral("again.kvibex")));
        QTest::mouseClick(form.dxBarOpenNewFile, Qt::LeftButton);
        QVERIFY(WaitForLoad(form) && Dlg->Messages.isEmpty());
        QVERIFY(form.actSetViewReport->isChecked());
        const QList<QImage> shown = pictures(form);
        for (int i = 0; i < shown.size(); ++i)
            QVERIFY2(shown[i] == expected[i], qPrintable(view->text() + QString::number(i)));
    }
}

QTEST_MAIN(TstReportSummaryPictures)
#include "tst_report_summary_pictures.moc"
