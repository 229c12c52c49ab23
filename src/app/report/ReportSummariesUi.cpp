/*
 * Builds the ten channel summaries on the report page and a button in the ribbon's report group.
 * SetupReportOut() goes through a table of member addresses, and for each row SummarySection()
 * creates the widgets and returns them as a struct of pointers. The group and chart pointers are
 * then copied into separate members, so the same widget can be reached by two names. The page's
 * layout must already be installed on a widget, since that widget becomes the parent of the
 * sections.
 */
#include "app/report/ReportSummariesUi.h"
#include "app/form/ComponentNames.h"

#include "app/report/ReportUi.h"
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
// A section "<caption>": the chart picture and "Measurement information" with the five figures.
TReportSummarySection SummarySection(QWidget *page, const QString &suffix, const QString &caption)
{
    TReportSummarySection s;
    s.Group = Named(new QGroupBox(caption, page), QStringLiteral("dxLayoutGroupReport") + suffix);
    auto *l = new QVBoxLayout(s.Group);
    s.Chart = Named(new TImage(s.Group), QStringLiteral("imgReport") + suffix + QStringLiteral("Chart"));
    // The picture area is fixed, so a larger chart is scaled down to it by TImage instead of
    // widening the page.
    s.Chart->setFixedSize(670, 324);
    l->addWidget(s.Chart);
    auto *info = new QGroupBox(QStringLiteral("Measurement information"), s.Group);
    auto *f = new QFormLayout(info);
    // The object name is prefix, suffix and ending joined: suffix "RH" with ending "HiVal" gives
    // lblReportSensorsRHHiVal.
    const QString prefix = QStringLiteral("lblReportSensors") + suffix;
    // Each row points at a member of the local s, so the labels must be filled in before s is
    // returned; the caller then receives the label pointers themselves.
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

void TMainReportSummariesUi::SetupReportOut(QMainWindow *Form, const Places &places)
{
    QWidget *page = places.reportPage->parentWidget();
    // One row ties a section to its two alias members. The row order is also the order on the
    // page, because each group is appended in turn.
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
    // The section has to be filled before its group and chart are copied, otherwise the aliases
    // would stay null.
    for (const auto &s : sections) {
        *s.Section = SummarySection(page, QLatin1String(s.Suffix), QLatin1String(s.Caption));
        *s.Group = s.Section->Group;
        *s.Chart = s.Section->Chart;
        s.Section->Group->setVisible(false); // until a mission with that channel is shown
        places.reportPage->addWidget(s.Section->Group);
    }

    brnLrgShowReportFilteringForm = places.reportGroup->AddLargeButton(
        QStringLiteral("brnLrgShowReportFilteringForm"), new QAction(QStringLiteral("Time Filtering"), Form));
}
