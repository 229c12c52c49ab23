// What the navigator shows of a loaded mission: the shocks in a strip along the top of the plot, the
// environmental channels in the rest of it, drawn see-through so that crossing channels stay readable.
#include "app/navigator/NavigatorMission.h"

#include "platform/chart/TChartTools.h"

#include <algorithm>
#include <vector>

namespace {
// The navigator's shock points: their colour (no alarm limits are set) is a light blue, also where the
// grey strip behind them or the shade outside the band darkens it.
bool ShockBlue(QColor c)
{
    return c.red() > 80 && c.blue() > 170 && c.blue() - c.red() > 70 && c.blue() - c.green() > 40;
}

// Temperature (drawn pure red) holds 20 °C from day 0.2 to day 1.8 between a colder start and a warmer
// end, so its line runs level across the middle of the navigator; shocks of 2 to 40 g through the days.
QString WriteLevelMission(const QString &file)
{
    ChartsMission m({"T"});
    m.Sample("T", 0.0, 10.0f);
    for (int i = 0; i <= 16; ++i)
        m.Sample("T", 0.2 + i * 0.1, 20.0f);
    m.Sample("T", 2.0, 30.0f);
    for (int i = 0; i < 12; ++i)
        m.Peak(0.05 + i * 0.16, 2.0f + float(i % 4) * 12.5f);
    return m.Save(file, true);
}
} // namespace

class TstNavigatorLook : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init()
    {
        SetUp();
        ResetNavigatorState();
    }
    void cleanup() { TearDown(); }

    void channelsAreSeeThroughAndShocksKeepTheTopStrip();
};

void TstNavigatorLook::channelsAreSeeThroughAndShocksKeepTheTopStrip()
{
    TQelMainForm form;
    form.setWindowState(Qt::WindowNoState);
    form.resize(1366, 768);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(LoadThroughDialog(form, Dlg, WriteLevelMission(FilePath(QStringLiteral("level.kvibex")))));
    QVERIFY(Click(form.dxBarLargeShockView));
    QVERIFY(form.actNavShocks->isChecked() && form.actNavSensors->isChecked());
    TChart *nav = form.ChartNavigator;
    QTRY_VERIFY(nav->isVisible());
    nav->Repaint();
    const QImage img = nav->RenderToImage().convertToFormat(QImage::Format_RGB32);
    const QRect plot = nav->ChartRect();
    QVERIFY(plot.height() > 60);
    const int stripBottom = plot.top() + plot.height() * 15 / 100;
    const int channelsTop = plot.top() + plot.height() * 20 / 100;

    // Shock points lie in the top strip, and only there; the temperature line lies below it. The band's
    // blue edges and the red marker of the selected event (a line and a cross) run through the whole
    // height: their columns are left out.
    const int bandEdges[] = {qRound(nav->BottomAxis()->CalcPosValue(form.NavigatorBand->StartValue())),
                             qRound(nav->BottomAxis()->CalcPosValue(form.NavigatorBand->EndValue()))};
    const int selected = qRound(nav->BottomAxis()->CalcPosValue(form.ChartCursorShockNav->XValue()));
    int shocksInStrip = 0, shocksElsewhere = 0, redAboveChannels = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const bool onEdge = std::abs(x - bandEdges[0]) <= 3 || std::abs(x - bandEdges[1]) <= 3;
            if (ShockBlue(c) && !onEdge)
                ++(y <= stripBottom + 2 ? shocksInStrip : shocksElsewhere);
            if (c.red() > 200 && c.green() < 120 && c.blue() < 120 && y < channelsTop - 1 &&
                std::abs(x - selected) > 20)
                ++redAboveChannels;
        }
    QVERIFY2(shocksInStrip >= 12, qPrintable(QString::number(shocksInStrip)));
    QCOMPARE(shocksElsewhere, 0);
    QCOMPARE(redAboveChannels, 0);

    // The level part of the temperature line: in each column, the share of the background the line takes
    // away from its green (pure red has none) is the line's opacity, whatever the antialiasing spreads
    // it over. A line drawn 40 % see-through takes 60 %; an opaque one would take all of it.
    TLineSeries *temp = form.SeriesNavTemp;
    QVERIFY(temp->Active() && temp->Count() > 10);
    const int lineY = qRound(temp->CalcYPosValue(20.0));
    QVERIFY(lineY > channelsTop + 8 && lineY < plot.bottom() - 8);
    const int from = qRound(temp->CalcXPosValue(Day(0.3)));
    const int to = qRound(temp->CalcXPosValue(Day(1.7)));
    QVERIFY(to - from > 100);
    std::vector<double> opacities;
    for (int x = from; x <= to; ++x) {
        // The background just above and below the line, where nothing else is drawn in this column.
        const int above = img.pixelColor(x, lineY - 6).green();
        const int below = img.pixelColor(x, lineY + 6).green();
        if (above != below || above < 100)
            continue;
        double taken = 0;
        for (int y = lineY - 3; y <= lineY + 3; ++y)
            taken += double(above - img.pixelColor(x, y).green()) / above;
        opacities.push_back(taken);
    }
    QVERIFY2(opacities.size() > 50, qPrintable(QString::number(opacities.size())));
    std::nth_element(opacities.begin(), opacities.begin() + opacities.size() / 2, opacities.end());
    const double opacity = opacities[opacities.size() / 2];
    QVERIFY2(opacity > 0.5 && opacity < 0.7, qPrintable(QStringLiteral("opacity %1").arg(opacity)));
    // Still red where it is drawn: the line's own colour, lightened by what shows through.
    const QColor onLine = img.pixelColor((from + to) / 2, lineY);
    QVERIFY2(onLine.red() > 200, qPrintable(onLine.name()));
}

QTEST_MAIN(TstNavigatorLook)
#include "tst_navigator_look.moc"
