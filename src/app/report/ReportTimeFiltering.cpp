// The report limited to a time span: the span chosen in the report-filtering dialog rewrites the report
// page (mission details, shock status, events picture, top ten, the summaries) and moves the band.
#include "app/load/InMemoryTables.h"
#include "app/form/uMain.h"
#include "app/report/ReportDialogs.h"

#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uShockMetrics.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartAxis.h"
#include "platform/chart/TChartSeries.h"
#include "platform/chart/TChartTools.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>

namespace {
constexpr int kIconPresent = 0;
constexpr int kIconAlarm = 11;

// A table's filter and filtered state, to be put back after a temporary filter.
struct TSavedFilter
{
    QString Text;
    bool On = false;
};

TSavedFilter FilterByTime(TClientDataSet &Table, double Begin, double End)
{
    const TSavedFilter saved{Table.Filter(), Table.Filtered()};
    Table.SetFilter(QStringLiteral("(Timestamp >= ") + FloatToStr(Begin) +
                    QStringLiteral(") and (Timestamp <= ") + FloatToStr(End) + QStringLiteral(")"));
    Table.SetFiltered(true);
    return saved;
}

void RestoreFilter(TClientDataSet &Table, const TSavedFilter &Saved)
{
    Table.SetFilter(Saved.Text);
    Table.SetFiltered(Saved.On);
}
} // namespace

void TQelMainForm::brnLrgShowReportFilteringFormClick()
{
    if (!frmReportFiltering || Dialogs().ExecDialog(frmReportFiltering) != QDialog::Accepted)
        return;
    ReportApplyTimeFiltering();
    NavigatorBand->SetStartValue(ReportBegin());
    NavigatorBand->SetEndValue(ReportEnd());
    NavigatorBandLeft->SetEndValue(NavigatorBand->StartValue());
    NavigatorBandRight->SetStartValue(NavigatorBand->EndValue());
    NavigatorBandDragging(this);
}

void TQelMainForm::ReportApplyTimeFiltering()
{
    const double b = ReportBegin();
    const double e = ReportEnd();

    // 1. The notes on page and cover.
    const bool filtered = b != FFileBeginTime || e != FFileEndTime;
    dxLayoutItemReportIsFiltered->setVisible(filtered);
    dxLayoutItemReportIsFilteredCover->setVisible(filtered);

    // 2. Begin and end.
    const QString timePattern = gDateFormat + QStringLiteral(" hh:nn:ss");
    LblBeginTime->setText(FormatDateTime(timePattern, b));
    LblEndTime->setText(FormatDateTime(timePattern, e));
    lblReportCoverMissionBegin->setText(LblBeginTime->text());
    lblReportCoverMissionEnd->setText(LblEndTime->text());

    // 3. The shock and sensor tables limited to the span, both ends included.
    const TSavedFilter shocksFilter = FilterByTime(*CLDS, b, e);
    const TSavedFilter sensorsFilter = FilterByTime(*cldsSensorsGridTemp, b, e);

    // 4. and 5. Events in the span.
    LblEventsNo->setText(QString::number(CLDS->RecordCount()));
    lblReportCoverMissionShocks->setText(LblEventsNo->text());
    const bool shockRows = !CLDS->IsEmpty() && gAccXPresent && gAccYPresent && gAccZPresent;
    if (!shockRows) {
        for (QLabel *l :
             {LblEventsNo, lblReportCoverMissionShocks, lblTotalIntensity, lblReportCoverTotalIntensity})
            l->setText(QStringLiteral("0"));
        Image2->SetImageIndex(ImageList1, kIconPresent);
        imgReportCoverStatusAcc->SetImageIndex(ImageList1, kIconPresent);
    } else {
        Image2->SetImageIndex(ImageList1, kIconAlarm);
        imgReportCoverStatusAcc->SetImageIndex(ImageList1, kIconAlarm);

        // 6. Total intensity of the events that start in the span.
        float total = 0;
        for (int i = 0; i < gEventList.Count(); ++i) {
            const double t = gEventList.Items(i)->GetStartTime() / 86400000.0 + gEventList.StartTime;
            if (t >= b && t <= e) {
                double maxRun = 0;
                total += float(CalcEventIoT(i, maxRun));
            }
        }
        lblTotalIntensity->setText(FormatFloat(cmbSettingsIntDec->currentText(), total));
        lblReportCoverTotalIntensity->setText(lblTotalIntensity->text());
    }

    // 7. The shock section.
    dxLayoutGroup15->setVisible(shockRows);

    // 8. The events picture over the span, without the point absorption's marks and hooks.
    Series1->SetMarksVisible(false);
    Chart1->SetOnBeforeDrawSeries(nullptr);
    Series1->SetOnGetPointerStyle(nullptr);
    Series1->SetOnGetMarkText(nullptr);
    auto reattach = [this] {
        Series1->SetMarksVisible(true);
        Chart1->SetOnBeforeDrawSeries([this](TChart *) { Chart1BeforeDrawSeries(); });
        Series1->SetOnGetPointerStyle(
            [this](TChartSeries *s, int i) { return Series1GetPointerStyle(s, i); });
        Series1->SetOnGetMarkText(
            [this](TChartSeries *s, int i, const QString &text) { return Series1GetMarkText(s, i, text); });
    };
    try {
        Image10->SetImage(GetEventsChartFilteredBitmap(Chart1));
    } catch (...) {
        reattach();
        throw;
    }
    reattach();

    const int order = cmbOrderMostImporantBy->currentIndex();
    if (shockRows) {
        // 9. The ten most important events of the span.
        ClientDataSet1->DisableControls();
        RecreateWithFieldsOf(*ClientDataSet1, *CLDS);
        CLDS->SetIndexName(MostImportantIndexName(order));
        CopyFirstRows(*CLDS, *ClientDataSet1, 10);
        CLDS->SetIndexName(QStringLiteral("TimestampASC"));
        CLDS->First();
        ClientDataSet1->FieldByName(QStringLiteral("Timestamp")).SetDisplayFormat(timePattern);
        ClientDataSet1->EnableControls();
    }

    // 10. The sort mark on the ranking column only.
    static const char *const rankingColumns[] = {"IoT max", "IoT total", "ToT max", "ToT total",
                                                 "Acceleration max"};
    QHeaderView *header = cxGrid1DBTableView1->horizontalHeader();
    header->setSortIndicatorShown(false);
    if (order >= 0 && order < 5) {
        QAbstractItemModel *columns = cxGrid1DBTableView1->model();
        for (int c = 0; columns && c < columns->columnCount(); ++c)
            if (columns->headerData(c, Qt::Horizontal).toString() == QLatin1String(rankingColumns[order])) {
                header->setSortIndicator(c, Qt::DescendingOrder);
                header->setSortIndicatorShown(true);
            }
    }

    // 11. The sensors chart with no sensor on its axes and its first extra axis hidden.
    for (TSensorsAxis axis :
         {TSensorsAxis::Left, TSensorsAxis::LeftOuter, TSensorsAxis::Right, TSensorsAxis::RightOuter})
        AxisButton(axis, QStringLiteral("None"))->trigger();
    TChartAxis *firstCustom = ChartAllSensors->CustomAxes().value(0);
    if (firstCustom)
        firstCustom->SetVisible(false);
    QCoreApplication::processEvents();

    // 12. The summaries over the span.
    FillFilteredReportSummaryRH();
    FillFilteredReportSummaryTemp();
    FillFilteredReportSummaryTempP();
    FillFilteredReportSummaryTempRH();
    FillFilteredReportSummaryPressure();
    FillFilteredReportSummaryLight();
    FillFilteredReportSummaryA1();
    FillFilteredReportSummaryA2();
    FillFilteredReportSummaryA3();
    FillFilteredReportSummaryA4();

    // 13. and 14.
    if (firstCustom)
        firstCustom->SetVisible(true);
    RestoreFilter(*cldsSensorsGridTemp, sensorsFilter);
    RestoreFilter(*CLDS, shocksFilter);
}
