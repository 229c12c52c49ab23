// Pictures of the working charts for the report pages and the event cards. Each renderer hides what
// belongs to the interactive view, narrows the margins, sets the time range, draws the chart off
// screen at a fixed size and puts back what it changed.
#include "app/form/uMain.h"

#include "platform/chart/TChart.h"
#include "platform/chart/TChartAxis.h"
#include "platform/chart/TChartTools.h"

#include <QAction>

#include <optional>
#include <vector>

namespace {
constexpr double kOneMinute = 60.0 / 86400.0; // in days

constexpr int kPictureMargin = 8;
// Bottom margin of the sensors chart's left-axis title in its pictures, in percent of the title's height.
constexpr int kPictureLeftTitleMargin = 100;

const QSize kEventsPicture(670, 225);
const QSize kSensorsPicture(670, 324);
const QSize kCardPicture(674, 200);

void UndoAllZoom(TChart *chart)
{
    while (chart->IsZoomed())
        chart->UndoZoom();
}

// Runs `draw`, then `restore` whatever happened in `draw`.
template <class Draw, class Restore> QImage WithRestore(Draw &&draw, Restore &&restore)
{
    QImage image;
    try {
        image = draw();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return image;
}
// Draws the chart over [from, to] with the given margins into a picture of `size`, then puts the
// margins back and shows the band's span on the chart.
QImage DrawSpan(TQelMainForm *form, TChart *chart, double from, double to, const QMargins &pictureMargins,
                const QSize &size)
{
    const QMargins margins = chart->Margins();
    chart->SetMargins(pictureMargins);
    chart->BottomAxis()->SetMinMax(from, to);
    QImage image = chart->RenderToImage(size.width(), size.height());
    chart->SetMargins(margins);
    chart->BottomAxis()->SetMinMax(form->NavigatorBand->StartValue(), form->NavigatorBand->EndValue());
    return image;
}

// The sensor series waiting on the hidden parking axis draw nothing a picture shows: a picture hides
// their lines and marks (ShowSensorSeriesAsAssigned). They are switched off while the picture is drawn
// (their points are otherwise still gone through, mark by mark), and switched on again afterwards.
class TParkedSeriesOff
{
  public:
    explicit TParkedSeriesOff(TQelMainForm *form)
    {
        const TChartAxis *parking = form->ParkingAxis();
        for (const TSensorParts &s : form->Sensors) {
            TLineSeries *series = s.Series;
            if (series->Active() && series->VertAxis() == parking) {
                series->SetActive(false);
                mOff.push_back(series);
            }
        }
    }
    ~TParkedSeriesOff()
    {
        for (TLineSeries *series : mOff)
            series->SetActive(true);
    }
    TParkedSeriesOff(const TParkedSeriesOff &) = delete;
    TParkedSeriesOff &operator=(const TParkedSeriesOff &) = delete;

  private:
    std::vector<TLineSeries *> mOff;
};
} // namespace

static QImage EventsChartPicture(TQelMainForm *form, TChart *chart, double from, double to)
{
    form->ChartLineShock->SetActive(false);
    chart->SetTitleVisible(false);
    const bool indicator = form->actShockEventsToolsIndicator->isChecked();
    form->actShockEventsToolsIndicator->setChecked(false);
    form->Chart1ToolValueCursor->SetActive(false);
    form->Chart1SelectedEventCursor->SetActive(false);
    return WithRestore(
        [&] {
            chart->Refresh();
            // As on the sensors chart: a chart nobody sees (another view in front of it, as while a
            // load completes) is not drawn for nothing; its refresh above draws it before it shows.
            if (chart->isVisible())
                chart->Repaint();
            chart->LeftAxis()->SetTitleAtStart(false);
            const QMargins m = chart->Margins();
            const QMargins narrow(kPictureMargin, m.top(), m.right(), m.bottom());
            UndoAllZoom(chart);
            return DrawSpan(form, chart, from, to, narrow, kEventsPicture);
        },
        [&] {
            form->actShockEventsToolsIndicator->setChecked(indicator);
            form->ChartLineShock->SetActive(true);
            form->Chart1ToolValueCursor->SetActive(indicator);
            form->Chart1SelectedEventCursor->SetActive(true);
            chart->SetTitleVisible(true);
        });
}

static QImage SensorsChartPicture(TQelMainForm *form, TChart *chart, double from, double to,
                                  bool hideTimeLine)
{
    chart->SetTitleVisible(false);
    const bool timeLine = form->ChartLineOV->Active();
    // The value cursor and its time label belong to the indicator: a picture shows them only while the
    // indicator is on (the chart switches the cursor only while the Overview view draws it).
    TCursorTool *cursor = form->ChartAllSensorsToolValueCursor;
    const bool cursorActive = cursor->Active();
    cursor->SetActive(form->actSensorsToolsIndicator->isChecked());
    // Likewise the series: the Overview view sets their lines and marks only when it draws, and its
    // last draw may have hidden a sensor that waited on the hidden axis then and is on an axis now.
    form->ShowSensorSeriesAsAssigned();
    return WithRestore(
        [&] {
            chart->Refresh();
            // The chart on screen shows the sensor the summary has just put on it; a chart nobody
            // sees (the Report view in front of it) is not drawn for nothing: the picture below is
            // drawn on its own.
            if (chart->isVisible()) {
                // The time axis keeps its range without the parked series only while it is not fitted
                // to the series.
                std::optional<TParkedSeriesOff> parked;
                if (!chart->BottomAxis()->Automatic())
                    parked.emplace(form);
                chart->Repaint();
            }
            const QMargins m = chart->Margins();
            const QMargins narrow(kPictureMargin, m.top(), kPictureMargin, m.bottom());
            // More room between the left axis' title and its labels in the picture.
            TChartAxis *left = chart->LeftAxis();
            const int titleMargin = left->TitleBottomMargin();
            left->SetTitleBottomMargin(kPictureLeftTitleMargin);
            if (hideTimeLine)
                form->ChartLineOV->SetActive(false);
            const TParkedSeriesOff parked(form);
            QImage image = DrawSpan(form, chart, from, to, narrow, kSensorsPicture);
            left->SetTitleBottomMargin(titleMargin);
            return image;
        },
        [&] {
            chart->SetTitleVisible(true);
            cursor->SetActive(cursorActive);
            if (hideTimeLine)
                form->ChartLineOV->SetActive(timeLine);
        });
}

QImage TQelMainForm::GetEventsChartBitmap(TChart *Chart)
{
    return EventsChartPicture(this, Chart, NavigatorBandLeft->StartValue() - kOneMinute,
                              NavigatorBandRight->EndValue());
}

QImage TQelMainForm::GetEventsChartFilteredBitmap(TChart *Chart)
{
    return EventsChartPicture(this, Chart, ReportBegin() - kOneMinute, ReportEnd());
}

QImage TQelMainForm::GetSensorChartBitmap(TChart *Chart)
{
    return SensorsChartPicture(this, Chart, NavigatorBandLeft->StartValue(), NavigatorBandRight->EndValue(),
                               false);
}

QImage TQelMainForm::GetSensorChartFilteredBitmap(TChart *Chart)
{
    return SensorsChartPicture(this, Chart, ReportBegin(), ReportEnd(), true);
}

QImage TQelMainForm::GetShockChartBitmap(TChart *Chart)
{
    const bool indicator = actShockToolsIndicator->isChecked();
    return WithRestore(
        [&] {
            actShockToolsIndicator->setChecked(false);
            const QMargins margins = Chart->Margins();
            Chart->SetMargins(QMargins(0, kPictureMargin, margins.right(), margins.bottom()));
            QImage image = Chart->RenderToImage(kCardPicture.width(), kCardPicture.height());
            Chart->SetMargins(margins);
            return image;
        },
        [&] { actShockToolsIndicator->setChecked(indicator); });
}
