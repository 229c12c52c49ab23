// Missions for the navigator tests: a temperature channel sampled at given days (which spans the
// navigator's range) and shock events of given peaks, loaded into the main window and shown in a view.
#pragma once

#include "app/ChartsMission.h"

#include "app/navigator/NavigatorState.h"
#include "platform/chart/TChart.h"

#include <QAction>
#include <QTest>

#include <cmath>
#include <vector>

// Days after the recording start as a chart date-time.
inline double Day(double d)
{
    return ChartsMission::StartDateTime() + d;
}

inline double Seconds(double s)
{
    return s / 86400.0;
}

// Date-times equal to a tenth of a millisecond.
inline bool SameTime(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

struct NavigatorMission
{
    std::vector<double> SampleDays;
    std::vector<std::pair<double, float>> Peaks; // day, g

    QString Save(const QString &file) const
    {
        ChartsMission m({"T"});
        for (double d : SampleDays)
            m.Sample("T", d, 20.0f);
        for (const auto &[d, g] : Peaks)
            m.Peak(d, g);
        return m.Save(file);
    }
};

// Clean navigator state for a test (the globals outlive the windows of earlier tests).
inline void ResetNavigatorState()
{
    gNavigatorWholeRange = false;
    gBandMovedBySelection = false;
    gBandFilterStart = gBandFilterEnd = -1.0;
    gNoEventInView = false;
}

// Puts the band on [start, end] from the form's own code and lets the band's dragged event run.
inline void MoveBand(TQelMainForm &form, double start, double end)
{
    form.NavigatorBand->SetStartValue(start);
    form.NavigatorBand->SetEndValue(end);
    form.NavigatorBand->DoDragging(&form);
}

// The band as the user leaves it after dragging: the tool raises the event with itself as sender.
inline void UserDragsBand(TQelMainForm &form, double start, double end)
{
    form.NavigatorBand->SetStartValue(start);
    form.NavigatorBand->SetEndValue(end);
    form.NavigatorBand->DoDragging(form.NavigatorBand);
}
