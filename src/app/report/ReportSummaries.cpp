// The report's per-sensor summaries: one routine per channel and family (whole mission, report span),
// all running the same steps on the channel's components.
#include "app/form/uMain.h"
#include "app/load/ParallelLoad.h"
#include "app/report/ReportDialogs.h"
#include "app/report/ReportSummary.h"
#include "platform/dialogs/TDateTimeWheelPicker.h"

#include "datafile/uGlobalSharedVariables.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {
// Positions in ImageList1; the pictures at these places must stay in step with these numbers.
constexpr int kIconPresent = 0;
constexpr int kIconAlarm = 11;
} // namespace

// Gathers what one summary works on, so that FillReportSummaryOf needs no code of its own per
// channel. The lists are filled by position and must follow the field order of
// TReportSummaryChannel. The presence flag is copied at the call, while limits, pattern and name
// are pointers to controls that are read later.
TQelMainForm::TReportSummaryChannel TQelMainForm::ReportSummaryChannel(TReportChannel Channel)
{
    const QString tempUnit = QStringLiteral(" \u00B0C @ ");
    switch (Channel) {
    case TReportChannel::RH:
        return {gSensorPresentRH,     SeriesOVHumidity, dxBarSpinAlarmRHMin,
                dxBarSpinAlarmRHMax,  cmbSettingsRHDec, QStringLiteral(" %RH @ "),
                &ReportSummaryRH,     Image4,           imgReportCoverStatusRH,
                QStringLiteral("RH"), nullptr,          false};
    // The three temperature channels share the alarm limits and the number pattern, so a change to
    // either affects all three summaries. Series, section and icons are their own.
    case TReportChannel::Temp:
        return {gSensorPresentTemp,
                SeriesOVTemp,
                dxBarSpinAlarmTempMin,
                dxBarSpinAlarmTempMax,
                cmbSettingsTempDec,
                tempUnit,
                &ReportSummaryT,
                Image3,
                imgReportCoverStatusT,
                QStringLiteral("Temp"),
                nullptr,
                false};
    case TReportChannel::TempP:
        return {gSensorPresentTempP,
                SeriesOVTempP,
                dxBarSpinAlarmTempMin,
                dxBarSpinAlarmTempMax,
                cmbSettingsTempDec,
                tempUnit,
                &ReportSummaryTP,
                Image6,
                imgReportCoverStatusTP,
                QStringLiteral("TempP"),
                nullptr,
                false};
    case TReportChannel::TempRH:
        return {gSensorPresentTempRH,
                SeriesOVTempRH,
                dxBarSpinAlarmTempMin,
                dxBarSpinAlarmTempMax,
                cmbSettingsTempDec,
                tempUnit,
                &ReportSummaryTRH,
                Image7,
                imgReportCoverStatusTRH,
                QStringLiteral("TempRH"),
                nullptr,
                false};
    case TReportChannel::Pressure:
        return {gSensorPresentPressure,
                SeriesOVPres,
                dxBarSpinAlarmPresMin,
                dxBarSpinAlarmPresMax,
                cmbSettingsPresDec,
                QStringLiteral(" mbar @ "),
                &ReportSummaryP,
                Image8,
                imgReportCoverStatusP,
                QStringLiteral("Pressure"),
                nullptr,
                false};
    // Light is the one channel that sets StrictOutside, which FillReportSummaryOf hands on with
    // the limits.
    case TReportChannel::Light:
        return {gSensorPresentLight,     SeriesOVLight,    dxBarSpinAlarmLiMin,
                dxBarSpinAlarmLiMax,     cmbSettingsLiDec, QStringLiteral(" lux @ "),
                &ReportSummaryL,         Image5,           imgReportCoverStatusL,
                QStringLiteral("Light"), nullptr,          true};
    // The analog inputs have no fixed unit, so just the " @ " between value and time remains. All
    // four point to the same two icons, and their NameEdit supplies the section title.
    case TReportChannel::A1:
        return {gSensorPresentA1,     SeriesOVA1,       dxBarSpinAlarmA1Min,
                dxBarSpinAlarmA1Max,  cmbSettingsA1Dec, QStringLiteral(" @ "),
                &ReportSummaryA1,     Image13,          imgReportCoverStatusAn,
                QStringLiteral("A1"), tedA1Name,        false};
    case TReportChannel::A2:
        return {gSensorPresentA2,     SeriesOVA2,       dxBarSpinAlarmA2Min,
                dxBarSpinAlarmA2Max,  cmbSettingsA2Dec, QStringLiteral(" @ "),
                &ReportSummaryA2,     Image13,          imgReportCoverStatusAn,
                QStringLiteral("A2"), tedA2Name,        false};
    case TReportChannel::A3:
        return {gSensorPresentA3,     SeriesOVA3,       dxBarSpinAlarmA3Min,
                dxBarSpinAlarmA3Max,  cmbSettingsA3Dec, QStringLiteral(" @ "),
                &ReportSummaryA3,     Image13,          imgReportCoverStatusAn,
                QStringLiteral("A3"), tedA3Name,        false};
    // A4 leaves the switch and is served by the return below it, which also gives the function a
    // result on every path.
    case TReportChannel::A4:
        break;
    }
    return {gSensorPresentA4,     SeriesOVA4,       dxBarSpinAlarmA4Min,
            dxBarSpinAlarmA4Max,  cmbSettingsA4Dec, QStringLiteral(" @ "),
            &ReportSummaryA4,     Image13,          imgReportCoverStatusAn,
            QStringLiteral("A4"), tedA4Name,        false};
}

// Fills one section of the report: hides it if the sensor is absent, otherwise computes the
// figures on another thread, draws the picture on this one, waits, and then writes the texts and
// icons. Filtered selects the report span in place of the whole mission, for both the figures and
// the picture.
void TQelMainForm::FillReportSummaryOf(TReportChannel Channel, bool Filtered)
{
    const TReportSummaryChannel c = ReportSummaryChannel(Channel);
    TReportSummarySection &s = *c.Section;
    // 1. Presence.
    if (!c.Present) {
        // An absent channel just has its section hidden; its texts, picture and icons keep what
        // they held.
        s.Group->setVisible(false);
        return;
    }
    s.Group->setVisible(true);
    // NameEdit is null for channels with a fixed title. The name is read at each fill, so a
    // renamed input shows its new name the next time its summary is filled.
    if (c.NameEdit)
        s.Group->setTitle(c.NameEdit->text() + QStringLiteral(" Summary"));

    // The figures of steps 3 and 4 are worked out on another thread while the picture is drawn: they
    // read copies of the channel's points and the limits as they are now (drawing changes neither).
    const TSummaryLimits limits{c.Min->Value(), c.Max->Value(), c.StrictOutside};
    // Stays empty for the whole mission; with Filtered it holds begin and end. The pickers are
    // read here, before the work starts, because widgets may be used on the GUI thread only.
    std::optional<std::pair<double, double>> span;
    if (Filtered)
        span = std::make_pair(ReportBegin(), ReportEnd());
    const QVector<double> xs = c.Series->XValues(), ys = c.Series->YValues();
    TSummaryFigures f;
    // The work holds references to the locals above, so it is declared after them and destroyed
    // before them, also when drawing throws. Until Wait returns, f belongs to the work and must
    // not be read here.
    qel::load::TBackgroundWork figures([&] { f = ComputeSummaryFigures(xs, ys, limits, span); });

    // 2. The chart with this channel alone on its left axis; the left axis shows no sensor afterwards
    // also when drawing fails.
    QImage picture;
    try {
        // Choosing the axis changes the shared ChartAllSensors, so it has to come before the
        // picture is taken and be undone afterwards. The catch block does the same reset and
        // passes the exception on.
        AxisButton(TSensorsAxis::Left, c.AxisWord)->trigger();
        picture =
            Filtered ? GetSensorChartFilteredBitmap(ChartAllSensors) : GetSensorChartBitmap(ChartAllSensors);
    } catch (...) {
        AxisButton(TSensorsAxis::Left, QStringLiteral("None"))->trigger();
        throw;
    }
    AxisButton(TSensorsAxis::Left, QStringLiteral("None"))->trigger();
    s.Chart->SetImage(picture);

    // 3. and 4. The figures over the samples that take part.
    figures.Wait();

    // 5. Output.
    s.TotalMes->setText(QString::number(f.Total));
    s.AlarmCrossedTimes->setText(QString::number(f.Outside));
    // In a whole-mission fill the icons change only when samples lie outside the limits, so a
    // channel without any leaves them as they are. A span fill writes them in both cases, because
    // a narrower span may no longer contain the samples that raised an earlier alarm.
    if (f.Outside > 0 || Filtered) {
        const int icon = f.Outside > 0 ? kIconAlarm : kIconPresent;
        c.Icon->SetImageIndex(ImageList1, icon);
        c.CoverIcon->SetImageIndex(ImageList1, icon);
    }
    const QString pattern = c.Pattern->currentText();
    const QString timePattern = gDateFormat + QStringLiteral(" hh:nn:ss");
    if (f.HasSamples) {
        // The unit text carries the spaces and the "@" itself: a value shown as 21.5 with the
        // temperature unit gives "21.5 °C @ " followed by the time of that sample.
        s.LowVal->setText(FormatFloat(pattern, f.Low) + c.Unit + FormatDateTime(timePattern, f.LowTime));
        s.HiVal->setText(FormatFloat(pattern, f.High) + c.Unit + FormatDateTime(timePattern, f.HighTime));
    } else {
        // No sample of the channel in the span: there is no value and no time to show.
        s.LowVal->clear();
        // Clearing both texts also removes the values of an earlier fill, which would otherwise
        // look like results for this span.
        s.HiVal->clear();
    }
    s.AlarmTimeSpent->setText(FormatTimeSpent(f.OutsideMs));
}

// Reads the picker at each call and keeps no copy, so a summary and a picture made after a change
// of the picker use the new value. Before the dialog exists the file's own start is used.
double TQelMainForm::ReportBegin() const
{
    return frmReportFiltering ? frmReportFiltering->dtwpReportBeginDateTime->Value() : FFileBeginTime;
}

// Makes the same test as ReportBegin, so both ends come from the same source, either the pickers
// or the file.
double TQelMainForm::ReportEnd() const
{
    return frmReportFiltering ? frmReportFiltering->dtwpReportEndDateTime->Value() : FFileEndTime;
}

// This and the next nine methods bind one channel each to the shared routine with Filtered false;
// a change to how summaries are made belongs in FillReportSummaryOf.
void TQelMainForm::FillReportSummaryRH()
{
    FillReportSummaryOf(TReportChannel::RH, false);
}
void TQelMainForm::FillReportSummaryTemp()
{
    FillReportSummaryOf(TReportChannel::Temp, false);
}
void TQelMainForm::FillReportSummaryTempP()
{
    FillReportSummaryOf(TReportChannel::TempP, false);
}
void TQelMainForm::FillReportSummaryTempRH()
{
    FillReportSummaryOf(TReportChannel::TempRH, false);
}
void TQelMainForm::FillReportSummaryPressure()
{
    FillReportSummaryOf(TReportChannel::Pressure, false);
}
void TQelMainForm::FillReportSummaryLight()
{
    FillReportSummaryOf(TReportChannel::Light, false);
}
// A1 to A4 write the same icons. As a whole-mission fill touches them only for samples outside the
// limits, an alarm from one input is still shown after the others are filled, in whatever order
// they run.
void TQelMainForm::FillReportSummaryA1()
{
    FillReportSummaryOf(TReportChannel::A1, false);
}
void TQelMainForm::FillReportSummaryA2()
{
    FillReportSummaryOf(TReportChannel::A2, false);
}
void TQelMainForm::FillReportSummaryA3()
{
    FillReportSummaryOf(TReportChannel::A3, false);
}
void TQelMainForm::FillReportSummaryA4()
{
    FillReportSummaryOf(TReportChannel::A4, false);
}

// The span versions take their limits in time from the pickers when they run, so the pickers must
// be set first, and a fill has to be repeated after the span changes.
void TQelMainForm::FillFilteredReportSummaryRH()
{
    FillReportSummaryOf(TReportChannel::RH, true);
}
void TQelMainForm::FillFilteredReportSummaryTemp()
{
    FillReportSummaryOf(TReportChannel::Temp, true);
}
void TQelMainForm::FillFilteredReportSummaryTempP()
{
    FillReportSummaryOf(TReportChannel::TempP, true);
}
void TQelMainForm::FillFilteredReportSummaryTempRH()
{
    FillReportSummaryOf(TReportChannel::TempRH, true);
}
void TQelMainForm::FillFilteredReportSummaryPressure()
{
    FillReportSummaryOf(TReportChannel::Pressure, true);
}
void TQelMainForm::FillFilteredReportSummaryLight()
{
    FillReportSummaryOf(TReportChannel::Light, true);
}
void TQelMainForm::FillFilteredReportSummaryA1()
{
    FillReportSummaryOf(TReportChannel::A1, true);
}
void TQelMainForm::FillFilteredReportSummaryA2()
{
    FillReportSummaryOf(TReportChannel::A2, true);
}
void TQelMainForm::FillFilteredReportSummaryA3()
{
    FillReportSummaryOf(TReportChannel::A3, true);
}
// Like the others, this hides the section and stops if the input is absent, so it can be called
// without testing for the sensor first.
void TQelMainForm::FillFilteredReportSummaryA4()
{
    FillReportSummaryOf(TReportChannel::A4, true);
}
