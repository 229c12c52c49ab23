// The mission details of the report pages: the mission's identity, its begin and end, the number of
// events and the data-logger configuration, on the main page and on the cover.
#include "app/form/uMain.h"
#include "app/load/MissionDetailsTexts.h"

#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"

#include <QLabel>
#include <optional>

namespace {
// Turns the mission record and the loaded events and samples into label texts, each written to the
// report page and to the cover. FillMissionDetails does the writing; the free text functions each
// build one configuration row from a record and touch no widget. With a valid record the begin and
// end come from it. Otherwise, or when its end is not after its start, MissionEdge takes them from
// gEventList and gSensorList, so both lists have to be loaded before the labels are filled.
const double kMsPerDay = 86400000.0;

// Recording-start and -stop modes and the bits of the record's words.
enum : quint16 {
    // Each prefix belongs to one word of the record: kStdMask to rec_std_mask, kOption to options,
    // kRecCtrl to rec_ctrl. Values repeat between the groups (kStdMaskPressure and kOptionMarker
    // are both 0x0001), so a bit tested against the wrong word compiles and gives a wrong text.
    kStdMaskPressure = 0x0001,
    kStdMaskRH = 0x0020,
    kStdMaskTemperature = 0x0080,
    kStdMaskLight = 0x0100,
    kStdMaskAnalog = 0x0200,
    kOptionMarker = 0x0001,
    kOptionConfirmation = 0x0002,
    kOptionStatus = 0x0004,
    kRecCtrlNoRingBuffer = 0x0080,
};

// The first item goes in bare and later ones get the separator, so callers need not track their
// position: "p" followed by "T" gives "p, T".
void AppendCommaSeparated(QString &Text, const QString &Item)
{
    if (Text.isEmpty())
        Text = Item;
    else
        Text += QStringLiteral(", ") + Item;
}

// Reads item 0 without a check; the caller makes sure the event has values.
double EventTime(const TEvent &Event)
{
    // Item times are milliseconds from the mission's start, while StartTime counts days: 43200000
    // ms adds 0.5 day.
    return Event.GetItem(0)->time / kMsPerDay + gEventList.StartTime;
}

double SampleTime(const TSensor &Sensor, int Index)
{
    return Sensor.GetItem(Index)->time / kMsPerDay + gEventList.StartTime;
}

// The earliest (first event, first samples) or latest (last event, last samples) time of the mission;
// none when there is neither an event with values nor a sample.
std::optional<double> MissionEdge(bool Latest)
{
    std::optional<double> edge;
    auto take = [&](double t) {
        // The first candidate is taken unconditionally; later ones replace it only when strictly
        // later or strictly earlier, so equal times change nothing.
        if (!edge || (Latest ? t > *edge : t < *edge))
            edge = t;
    };
    if (gEventList.Count() > 0) {
        // Only the event at one end of the list is looked at, which relies on the list being in
        // time order. If that event has no values, no neighbour is tried and the sensors alone
        // decide.
        const TEvent *e = gEventList.Items(Latest ? gEventList.Count() - 1 : 0);
        if (e->Count() > 0)
            take(EventTime(*e));
    }
    // Sensors may start and stop at different times, so the end sample of each one competes for
    // the edge.
    for (int s = 0; s < gSensorList.Count(); ++s) {
        const TSensor *sensor = gSensorList.Items(s);
        if (sensor->Count() > 0)
            take(SampleTime(*sensor, Latest ? sensor->Count() - 1 : 0));
    }
    return edge;
}
} // namespace

QString DateTimeText(double DateTime)
{
    return DateTimeToStr(DateTime);
}

QString SecondsText(double Seconds)
{
    return FormatFloat(QStringLiteral("0"), Seconds) + QStringLiteral(" s");
}

QString RateHzText(double Period)
{
    // A zero period would otherwise be a division by zero. A period of 0.01 gives "~100 Hz".
    if (Period == 0)
        return QStringLiteral("?");
    return QStringLiteral("~") + FormatFloat(QStringLiteral("0"), 1.0 / Period) + QStringLiteral(" Hz");
}

QString ShockControlText(const TMissionData &Data)
{
    return QStringLiteral("Limit= ") + FloatToStrGeneral(double(Data.adxl_level_on), 15) +
           QStringLiteral(" g") + QStringLiteral(", Measurement rate= ") + RateHzText(Data.rec_fast_rate);
}

QString RecordingControlText(const TMissionData &Data)
{
    // In mode 4 this bit selects the input level. Start and stop use opposite levels: with the bit
    // set the text reads "Start by control input H, Stop by control input L", without it L and H
    // change places.
    const bool confirmation = Data.options & kOptionConfirmation;
    QString text;
    switch (Data.rec_startmode) {
    case 1:
        text = QStringLiteral("Start immediately");
        break;
    case 2:
        text = QStringLiteral("Start at ") + DateTimeText(Data.rtc_starttime);
        break;
    case 3:
        text = QStringLiteral("Start by_push-button");
        break;
    case 4:
        text = confirmation ? QStringLiteral("Start by control input H")
                            : QStringLiteral("Start by control input L");
        break;
    default:
        // The raw mode number stays in the text, so a record with an unexpected value can still be
        // told apart.
        text = QStringLiteral("Start undefined (%1)").arg(Data.rec_startmode);
        break;
    }
    switch (Data.rec_stopmode) {
    // These two modes add nothing: the text ends after the start part.
    case 0:
    case 1:
        break;
    case 2:
        text += QStringLiteral(", Stop at ") + DateTimeText(Data.rtc_stoptime);
        break;
    case 3:
        // The push-button stop is named only while the status option is on; without it mode 3
        // leaves the start part alone.
        if (Data.options & kOptionStatus)
            text += QStringLiteral(", Stop by push-button");
        break;
    case 4:
        text += confirmation ? QStringLiteral(", Stop by control input L")
                             : QStringLiteral(", Stop by control input H");
        break;
    default:
        text += QStringLiteral(", Stop undefined (%1)").arg(Data.rec_stopmode);
        break;
    }
    return text;
}

QString EnvironmentDataText(const TMissionData &Data)
{
    QString text;
    // The order of this table is the order of the names in the text. A mask of 0x0081 has the bits
    // 0x0001 and 0x0080 and gives "p, T", followed by the rate.
    const std::pair<quint16, const char *> channels[] = {{kStdMaskPressure, "p"},
                                                         {kStdMaskRH, "RH"},
                                                         {kStdMaskTemperature, "T"},
                                                         {kStdMaskLight, "Light"},
                                                         {kStdMaskAnalog, "analog"}};
    for (const auto &[bit, name] : channels)
        if (Data.rec_std_mask & bit)
            AppendCommaSeparated(text, QLatin1String(name));
    // Has to come before the rate is appended, since the text is never empty after that.
    if (text.isEmpty())
        return QStringLiteral("-");
    AppendCommaSeparated(text, QStringLiteral("Measurement rate= ") + SecondsText(Data.tb_meas_rate));
    return text;
}

QString ConfigOptionsText(const TMissionData &Data)
{
    QString text;
    if (Data.options & kOptionMarker)
        AppendCommaSeparated(text, QStringLiteral("Marker function"));
    if (Data.options & kOptionConfirmation)
        AppendCommaSeparated(text, QStringLiteral("Confirmation function"));
    if (Data.options & kOptionStatus)
        AppendCommaSeparated(text, QStringLiteral("Status indication"));
    // This bit works the other way round from the options: ring buffer mode is listed when it is
    // clear, so a record with both words zero still gives "Ring buffer mode".
    if (!(Data.rec_ctrl & kRecCtrlNoRingBuffer))
        AppendCommaSeparated(text, QStringLiteral("Ring buffer mode"));
    return text;
}

void TQelMainForm::UpdateMissionDetails()
{
    FillMissionDetails();
}

void TQelMainForm::FillMissionDetails()
{
    const TMissionData &m = gMissionData;
    LblMissionID->setText(m.sID);
    lblMissionTitle->setText(m.sTitle);
    lblMissionOperator->setText(m.sOperator);
    lblReportCoverMissionID->setText(m.sID);
    lblReportCoverMissionTitle->setText(m.sTitle);
    lblReportCoverMissionOperator->setText(m.sOperator);

    // The two total intensity labels are written here only for a mission without shock data; the
    // other branch leaves them as they are.
    if (gNoShockData) {
        for (QLabel *l :
             {LblEventsNo, lblReportCoverMissionShocks, lblTotalIntensity, lblReportCoverTotalIntensity})
            l->setText(QStringLiteral("0"));
    } else {
        LblEventsNo->setText(QString::number(gEventList.Count()));
        lblReportCoverMissionShocks->setText(LblEventsNo->text());
    }

    const QString timeFormat = gDateFormat + QStringLiteral(" hh:nn:ss");
    // A mission without any time to show (no event values, no samples) shows "-".
    auto timeText = [&](std::optional<double> t) {
        return t ? FormatDateTime(timeFormat, *t) : QStringLiteral("-");
    };
    // This list and coverConfig must keep the same order, because the rows are filled by index: 0
    // firmware, 1 shock control, 2 recording control, 3 environment, 4 options.
    QList<QLabel *> pageConfig = {RepLblConfigLoggerFirmware, RepLblConfigShockCtrl, RepLblConfigRecCtrl,
                                  RepLblConfigEnvData, RepLblConfigOptions};
    QList<QLabel *> coverConfig = {lblReportCoverConfFirmware, lblReportCoverConfShockCtrl,
                                   lblReportCoverConfRecordCtrl, lblReportCoverConfEnv,
                                   lblReportCoverConfOptions};
    if (m.bValid) {
        LblBeginTime->setText(timeText(m.rec_starttime));
        lblReportCoverMissionBegin->setText(LblBeginTime->text());
        // An end that is not after the start counts as not recorded, and the latest time in the
        // data stands in for it; if there is none either, the label shows "-".
        LblEndTime->setText(timeText(
            m.rec_starttime >= m.rec_endtime ? MissionEdge(true) : std::optional<double>(m.rec_endtime)));
        lblReportCoverMissionEnd->setText(LblEndTime->text());
        for (const QList<QLabel *> &labels : {pageConfig, coverConfig}) {
            labels[0]->setText(m.sQelType + QStringLiteral(" v") + m.sQelVersion);
            labels[1]->setText(ShockControlText(m));
            labels[2]->setText(RecordingControlText(m));
            labels[3]->setText(EnvironmentDataText(m));
            labels[4]->setText(ConfigOptionsText(m));
        }
    } else {
        LblBeginTime->setText(timeText(MissionEdge(false)));
        LblEndTime->setText(timeText(MissionEdge(true)));
        lblReportCoverMissionBegin->setText(LblBeginTime->text());
        lblReportCoverMissionEnd->setText(LblEndTime->text());
        // No record: the configuration rows are hidden; a previous mission's texts must not stay in them.
        for (QLabel *l : pageConfig + coverConfig)
            l->clear();
    }
}
