/*
 * Builds the widgets for the report page, the alarm limits in the ribbon, the decimal format
 * choices on the options page and the paging buttons under two data grids. Tables and local
 * lambdas drive the repetitive parts, and the resulting pointers are kept in members. The report
 * sections start hidden and their figures empty. The two setup methods share no members; each
 * should run once, as a repeat would build a second set of widgets.
 */
#include "app/uMainReportOutUi.h"

#include "app/uMainReportUi.h"
#include "platform/dock/TDockPanel.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The unnamed namespace keeps this template local to the source file, so a helper of the same name
// elsewhere does not clash.
template <class T> T *Named(T *o, const QString &name)
{
    o->setObjectName(name);
    return o;
}

// Order matters, because the combo boxes below pick their defaults by index. Indexes 0 to 6 go
// from no decimals to six '#' places, and 7 to 12 from one to six '0' places: index 2 is "0.##",
// index 8 is "0.00". In the usual notation these show 1.5 as 1.5 and 1.50. Add new patterns at the
// end, or the defaults shift.
const QStringList kDecimalPatterns = {"0",   "0.#",  "0.##",  "0.###",  "0.####",  "0.#####", "0.######",
                                      "0.0", "0.00", "0.000", "0.0000", "0.00000", "0.000000"};

// A section "<caption>": the chart picture and "Measurement information" with the five figures.
TReportSummarySection SummarySection(QWidget *page, const QString &suffix, const QString &caption)
{
    // The widgets are owned through their Qt parents with Group at the top, so deleting Group also
    // deletes the chart and labels and leaves the pointers in the returned struct dangling.
    TReportSummarySection s;
    // The suffix is built into the object names and must differ per section: "RH" gives
    // dxLayoutGroupReportRH, imgReportRHChart and, for the first figure,
    // lblReportSensorsRHTotalMes.
    s.Group = Named(new QGroupBox(caption, page), QStringLiteral("dxLayoutGroupReport") + suffix);
    auto *l = new QVBoxLayout(s.Group);
    s.Chart = Named(new TImage(s.Group), QStringLiteral("imgReport") + suffix + QStringLiteral("Chart"));
    // A fixed size keeps the layout from stretching or shrinking the picture when the page is
    // resized.
    s.Chart->setFixedSize(670, 324);
    l->addWidget(s.Chart);
    auto *info = new QGroupBox(QStringLiteral("Measurement information"), s.Group);
    auto *f = new QFormLayout(info);
    const QString prefix = QStringLiteral("lblReportSensors") + suffix;
    // Each row holds the address of a label pointer inside s, so the loop below fills the struct
    // directly. The addresses are only good until s is returned.
    const struct
    {
        QLabel **Label;
        const char *Ending;
        const char *Caption;
    } rows[] = {{&s.TotalMes, "TotalMes", "Total number of measurements:"},
                {&s.AlarmCrossedTimes, "AlarmCrossedTimes", "Measurements outside the alarm limits:"},
                {&s.AlarmTimeSpent, "AlarmTimeSpent", "Time spent outside the alarm limits:"},
                {&s.HiVal, "HiVal", "Highest measured value:"},
                {&s.LowVal, "LowVal", "Lowest measured value:"}};
    for (const auto &r : rows) {
        *r.Label = Named(new QLabel(info), prefix + QLatin1String(r.Ending));
        (*r.Label)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        f->addRow(QLatin1String(r.Caption), *r.Label);
    }
    l->addWidget(info);
    return s;
}
} // namespace

void TMainReportOutUi::SetupReportOut(QMainWindow *Form, const Places &places)
{
    // This widget becomes the parent of the sections, so reportPage must already be installed on
    // its page.
    QWidget *page = places.reportPage->parentWidget();
    // Each row ties a channel's summary struct to its separate group and chart members. Another
    // channel needs a row here and those three members; row order is the order in which sections
    // are added to the page.
    const struct
    {
        TReportSummarySection *Section;
        QGroupBox **Group;
        TImage **Chart;
        const char *Suffix;
        const char *Caption;
    } sections[] = {
        {&ReportSummaryRH, &dxLayoutGroupReportRH, &imgReportRHChart, "RH", "Humidity Summary"},
        {&ReportSummaryT, &dxLayoutGroupReportT, &imgReportTChart, "T", "Temperature Summary"},
        {&ReportSummaryTP, &dxLayoutGroupReportTP, &imgReportTPChart, "TP", "Temperature Pressure Summary"},
        {&ReportSummaryTRH, &dxLayoutGroupReportTRH, &imgReportTRHChart, "TRH", "Temperature RH Summary"},
        {&ReportSummaryP, &dxLayoutGroupReportP, &imgReportPChart, "P", "Pressure Summary"},
        {&ReportSummaryL, &dxLayoutGroupReportL, &imgReportLChart, "L", "Light Summary"},
        {&ReportSummaryA1, &dxLayoutGroupReportA1, &imgReportA1Chart, "A1", "A1 Summary"},
        {&ReportSummaryA2, &dxLayoutGroupReportA2, &imgReportA2Chart, "A2", "A2 Summary"},
        {&ReportSummaryA3, &dxLayoutGroupReportA3, &imgReportA3Chart, "A3", "A3 Summary"},
        {&ReportSummaryA4, &dxLayoutGroupReportA4, &imgReportA4Chart, "A4", "A4 Summary"},
    };
    // Group and chart end up reachable both through the struct and through their own members.
    // Replacing a widget later means updating both, or one pointer goes stale.
    for (const auto &s : sections) {
        *s.Section = SummarySection(page, QLatin1String(s.Suffix), QLatin1String(s.Caption));
        *s.Group = s.Section->Group;
        *s.Chart = s.Section->Chart;
        // An explicit hide made before addWidget holds when the section joins the layout and when
        // the page itself is shown.
        s.Section->Group->setVisible(false); // until a mission with that channel is shown
        places.reportPage->addWidget(s.Section->Group);
    }

    brnLrgShowReportFilteringForm = places.reportGroup->AddLargeButton(
        QStringLiteral("brnLrgShowReportFilteringForm"), new QAction(QStringLiteral("Time Filtering"), Form));

    auto spin = [&](const char *name, const QString &caption, double value) {
        TRibbonSpinEdit *s = places.alarmGroup->AddSpinEdit(QLatin1String(name), caption);
        // The range has to be widened before the value is set. Qt's double spin box defaults to 0
        // to 99.99, which would clamp a limit of 1000.0 to 99.99 and -4.0 to 0.
        s->Spin()->setRange(-1e9, 1e9);
        s->SetValue(value);
        return s;
    };
    // The "Max:" captions do not name their quantity and make sense only beside the minimum
    // created just before, so keep each pair together.
    dxBarSpinAlarmTempMin = spin("dxBarSpinAlarmTempMin", QStringLiteral("Temp. Min:"), -4.0);
    dxBarSpinAlarmTempMax = spin("dxBarSpinAlarmTempMax", QStringLiteral("Max:"), 40.0);
    dxBarSpinAlarmRHMin = spin("dxBarSpinAlarmRHMin", QStringLiteral("RH Min:"), 30.0);
    dxBarSpinAlarmRHMax = spin("dxBarSpinAlarmRHMax", QStringLiteral("Max:"), 60.0);
    dxBarSpinAlarmPresMin = spin("dxBarSpinAlarmPresMin", QStringLiteral("Pressure Min:"), 0.0);
    dxBarSpinAlarmPresMax = spin("dxBarSpinAlarmPresMax", QStringLiteral("Max:"), 1000.0);
    dxBarSpinAlarmLiMin = spin("dxBarSpinAlarmLiMin", QStringLiteral("Light Min:"), 0.0);
    dxBarSpinAlarmLiMax = spin("dxBarSpinAlarmLiMax", QStringLiteral("Max:"), 1000.0);
    dxBarSpinAlarmBatMin = spin("dxBarSpinAlarmBatMin", QStringLiteral("Battery Min:"), 2.5);
    dxBarSpinAlarmBatMax = spin("dxBarSpinAlarmBatMax", QStringLiteral("Max:"), 4.5);
    dxBarSpinAlarmA1Min = spin("dxBarSpinAlarmA1Min", QStringLiteral("A1 Min:"), 0.0);
    dxBarSpinAlarmA1Max = spin("dxBarSpinAlarmA1Max", QStringLiteral("Max:"), 1000.0);
    dxBarSpinAlarmA2Min = spin("dxBarSpinAlarmA2Min", QStringLiteral("A2 Min:"), 0.0);
    dxBarSpinAlarmA2Max = spin("dxBarSpinAlarmA2Max", QStringLiteral("Max:"), 1000.0);
    dxBarSpinAlarmA3Min = spin("dxBarSpinAlarmA3Min", QStringLiteral("A3 Min:"), 0.0);
    dxBarSpinAlarmA3Max = spin("dxBarSpinAlarmA3Max", QStringLiteral("Max:"), 1000.0);
    dxBarSpinAlarmA4Min = spin("dxBarSpinAlarmA4Min", QStringLiteral("A4 Min:"), 0.0);
    dxBarSpinAlarmA4Max = spin("dxBarSpinAlarmA4Max", QStringLiteral("Max:"), 1000.0);

    auto *formats = Named(new QGroupBox(QStringLiteral("Sensor value decimal formats"), places.optionsPage),
                          QStringLiteral("grpSettingsSensorDecimals"));
    auto *fl = new QFormLayout(formats);
    auto decimals = [&](const char *name, const QString &caption, int index) {
        auto *c = Named(new QComboBox(formats), QLatin1String(name));
        c->addItems(kDecimalPatterns);
        // The index is a position in kDecimalPatterns, from 0 to 12; anything outside leaves the
        // box with no selection.
        c->setCurrentIndex(index);
        fl->addRow(caption, c);
        return c;
    };
    cmbSettingsTempDec = decimals("cmbSettingsTempDec", QStringLiteral("Temperature:"), 2);
    cmbSettingsRHDec = decimals("cmbSettingsRHDec", QStringLiteral("Humidity:"), 2);
    cmbSettingsPresDec = decimals("cmbSettingsPresDec", QStringLiteral("Pressure:"), 2);
    // Index 0 is the pattern "0", without decimals, whereas the 2 used above is "0.##" and the 6
    // used below is "0.######".
    cmbSettingsLiDec = decimals("cmbSettingsLiDec", QStringLiteral("Light:"), 0);
    cmbSettingsBatDec = decimals("cmbSettingsBatDec", QStringLiteral("Battery:"), 2);
    cmbSettingsA1Dec = decimals("cmbSettingsA1Dec", QStringLiteral("A1:"), 6);
    cmbSettingsA2Dec = decimals("cmbSettingsA2Dec", QStringLiteral("A2:"), 6);
    cmbSettingsA3Dec = decimals("cmbSettingsA3Dec", QStringLiteral("A3:"), 6);
    cmbSettingsA4Dec = decimals("cmbSettingsA4Dec", QStringLiteral("A4:"), 6);
    auto *options = qobject_cast<QVBoxLayout *>(places.optionsPage->layout());
    // Inserts the group just before the last item: with three items it goes in at index 2. For an
    // empty layout qMax turns -1 into 0. If the page has no vertical layout, the group stays its
    // child but is not positioned.
    if (options)
        options->insertWidget(qMax(0, options->count() - 1), formats);
}

void TMainReportOutUi::SetupGridButtons(TDockPanel *SensorsPanel, QTableView *SensorsGrid,
                                        TDockPanel *BatteryPanel, QTableView *BatteryGrid)
{
    // Puts a grid and its two buttons into one container that becomes the panel's content. prev
    // and next are references to pointers, so the lambda assigns the members passed in.
    auto wrap = [](TDockPanel *panel, QTableView *grid, QPushButton *&prev, const QString &prevName,
                   const QString &prevCaption, QPushButton *&next, const QString &nextName,
                   const QString &nextCaption) {
        auto *box = new QWidget(panel);
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(0, 0, 0, 0);
        // The grid moves into the container before the container is handed to the panel, so from
        // here on it is destroyed together with box.
        grid->setParent(box);
        // Stretch 1 gives the grid the spare height, while the button row below keeps its natural
        // size.
        l->addWidget(grid, 1);
        // Created without a parent; addLayout below hands it over to the outer layout.
        auto *row = new QHBoxLayout;
        prev = Named(new QPushButton(prevCaption, box), prevName);
        next = Named(new QPushButton(nextCaption, box), nextName);
        row->addWidget(prev);
        row->addWidget(next);
        l->addLayout(row);
        panel->setWidget(box);
    };
    wrap(SensorsPanel, SensorsGrid, btnSensorTablePrev, QStringLiteral("btnSensorTablePrev"),
         QStringLiteral("Prev. Readings"), btnSensorTableNext, QStringLiteral("btnSensorTableNext"),
         QStringLiteral("Next Readings"));
    wrap(BatteryPanel, BatteryGrid, btnBatteryTablePrev, QStringLiteral("btnBatteryTablePrev"),
         QStringLiteral("Prev. Reading"), btnBatteryTableNext, QStringLiteral("btnBatteryTableNext"),
         QStringLiteral("Next Reading"));
}
