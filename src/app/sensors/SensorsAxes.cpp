// The sensors chart's assignable axes: putting a sensor on an axis or clearing it, fitting the axis to
// the sensor's data and alarm lines, and the colours of a sensor applied while it is on an axis.
#include "app/form/uMain.h"

#include "datafile/uGlobalSharedVariables.h"
#include "platform/chart/TChart.h"
#include "platform/clienttable/ClientDataSet.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QMenu>

#include <cmath>

namespace {
// The order in which the sensors are tested when an axis gives up what it shows: Pressure, Light,
// Humidity, Temp, TempP, TempRH, Battery, A1 to A4.
constexpr int kParkOrder[] = {4, 6, 5, 1, 2, 3, 7, 8, 9, 10, 11};

void SetPenColor(TColorLineTool *line, const QColor &c)
{
    QPen pen = line->Pen();
    pen.setColor(c);
    line->SetPen(pen);
}

void SetNearestColor(TNearestTool *tool, const QColor &c)
{
    QPen pen = tool->Pen();
    pen.setColor(c);
    tool->SetPen(pen);
    QPen line = tool->LinePen();
    line.setColor(c);
    tool->SetLinePen(line);
}
} // namespace

TChartAxis *TQelMainForm::SensorsAxisOfCombo(const QObject *Combo) const
{
    if (!Combo)
        return nullptr;
    const QString name = Combo->objectName();
    if (name == QLatin1String("imgcmbSensorsLeftAxis"))
        return ChartAllSensors->LeftAxis();
    if (name == QLatin1String("imgcmbSensorsLeftAxisOuter"))
        return ChartAllSensors->CustomAxes().at(0);
    if (name == QLatin1String("imgcmbSensorsRightAxis"))
        return ChartAllSensors->CustomAxes().at(1);
    if (name == QLatin1String("imgcmbSensorsRightAxisOuter"))
        return ChartAllSensors->CustomAxes().at(2);
    return nullptr;
}

void TQelMainForm::imgcmbSensorsAxisPropertiesChange(QObject *Sender)
{
    ApplySensorAxisSelection(Sender);
}

void TQelMainForm::barbtnSensorsSetAxisToSensorClick(TSensorsAxis Axis, int Code)
{
    QComboBox *combo = AxisCombos().at(int(Axis));
    // The edit value is the code; a code without an item leaves no item chosen. Choosing what the axis
    // already shows repeats the assignment, which refreshes its colours, title and range.
    const int index = combo->findData(Code);
    if (index == combo->currentIndex())
        imgcmbSensorsAxisPropertiesChange(combo);
    else
        combo->setCurrentIndex(index);
}

void TQelMainForm::ApplySensorAxisSelection(QObject *Sender)
{
    auto *combo = qobject_cast<QComboBox *>(Sender);
    if (!combo)
        return;
    TChartAxis *X = SensorsAxisOfCombo(combo);
    if (!X)
        return;
    const QString T = combo->currentText();

    auto park = [this](const TSensorParts &s) {
        s.Series->SetVertAxis(ParkingAxis());
        s.AlarmMin->SetAxis(ParkingAxis());
        s.AlarmMax->SetAxis(ParkingAxis());
    };
    const TSensorParts *S = nullptr;
    for (const TSensorParts &s : Sensors)
        if (T == QLatin1String(s.ItemText))
            S = &s;

    if (S) {
        for (int code : kParkOrder) {
            const TSensorParts *other = SensorByCode(code);
            if (other != S && other->Series->VertAxis() == X)
                park(*other);
        }
        const QColor C = S->Color->ColorValue();
        S->Series->SetColor(C);
        static const QString *const analogNames[] = {&gA1Name, &gA2Name, &gA3Name, &gA4Name};
        X->SetTitle(S->Code >= 8 ? *analogNames[S->Code - 8] : QString::fromUtf8(S->AxisTitle));
        X->SetTitleColor(C);
        SetNearestColor(S->Nearest, C);
        for (TColorLineTool *l : {S->AlarmMin, S->AlarmMax}) {
            SetPenColor(l, C);
            l->SetLabelColor(C);
        }
        S->AlarmMin->SetAxis(X);
        S->AlarmMax->SetAxis(X);
        S->Series->SetVertAxis(X);
        FitSensorAxis(S->Series, S->AlarmMin, S->AlarmMax);
        X->SetAxisColor(C);
        X->SetLabelsVisible(true);
    } else if (T == QLatin1String("None")) {
        for (int code : kParkOrder) {
            const TSensorParts *s = SensorByCode(code);
            if (s->Series->VertAxis() == X)
                park(*s);
        }
        X->SetTitle(QStringLiteral(" "));
        X->SetTitleColor(Qt::black);
        X->SetAxisColor(Qt::black);
        X->SetAutomatic(true);
        // An axis without a sensor has no scale to show: numbers there would mean nothing.
        X->SetLabelsVisible(false);
    }

    // No other axis keeps showing the same text: it goes back to "None", whose change event runs
    // this operation again for that axis.
    for (QComboBox *other : AxisCombos())
        if (other->objectName() != combo->objectName() && other->currentText() == T)
            other->setCurrentIndex(0);

    SyncSensorsCursorToGrid();
    if (gSensorPresentBattery && !gBusy && !cldsSensorsGridBattery->IsEmpty())
        ChartAllSensorsToolValueCursor->SetXValue(
            cldsSensorsGridBattery->FieldByName(QStringLiteral("Timestamp")).AsDateTime());
    if (actSetViewOverview->isChecked() && !gBusy)
        ChartAllSensors->Repaint();
}

void TQelMainForm::FitSensorAxis(TLineSeries *Series, TColorLineTool *MinLine, TColorLineTool *MaxLine)
{
    TChartAxis *A = Series->VertAxis();
    A->SetAutomatic(false);
    const double min = Series->MinYValue(), max = Series->MaxYValue();
    // Never the minimum above the maximum on the way (the axis refuses such a range).
    if (A->Maximum() >= min) {
        A->SetMinimum(min);
        A->SetMaximum(max);
    } else {
        A->SetMaximum(max);
        A->SetMinimum(min);
    }
    const double span = max - min;
    if (span < 10) {
        const double h = std::fabs(span / 2);
        A->SetMaximum(max + 5 - h);
        A->SetMinimum(min - 5 - h);
    }
    for (TColorLineTool *line : {MinLine, MaxLine}) {
        if (!line->Active())
            continue;
        if (A->Maximum() < line->Value())
            A->SetMaximum(line->Value());
        if (A->Minimum() > line->Value())
            A->SetMinimum(line->Value());
    }
    // Margins of 2 percent of the values themselves, always outwards: below zero a plain 98 percent of
    // the minimum would lie above the lowest samples and cut them off.
    A->SetMaximum(A->Maximum() + std::fabs(A->Maximum()) * 2 / 100);
    A->SetMinimum(A->Minimum() - std::fabs(A->Minimum()) * 2 / 100);
}

void TQelMainForm::SyncSensorsCursorToGrid()
{
    if (gBusy || !actSetViewOverview->isChecked() || cldsSensorsGridTemp->IsEmpty())
        return;
    ChartAllSensorsToolValueCursor->SetXValue(
        cldsSensorsGridTemp->FieldByName(QStringLiteral("Timestamp")).AsDateTime());
    ChartAllSensors->Repaint();
}

// ---- colours ----------------------------------------------------------------------------------

void TQelMainForm::SensorColorPropertiesChange(int Code)
{
    const TSensorParts *s = SensorByCode(Code);
    if (!s || s->Series->VertAxis() == ParkingAxis())
        return;
    const QColor C = s->Color->ColorValue();
    TChartAxis *A = s->Series->VertAxis();
    s->Series->SetColor(C);
    A->SetTitleColor(C);
    // The analog inputs keep the tool and line colours of their last assignment.
    if (Code < 8) {
        SetNearestColor(s->Nearest, C);
        SetPenColor(s->AlarmMin, C);
        SetPenColor(s->AlarmMax, C);
        s->AlarmMin->SetLabelColor(C);
        s->AlarmMax->SetLabelColor(C);
    }
    A->SetAxisColor(C);
    s->NavSeries->SetColor(C);
}

void TQelMainForm::clrgalSensorsAxisChange(TColorGallery *Gallery)
{
    const QList<TColorGallery *> galleries = {clrgalSensorsLeftAxisI, clrgalSensorsLeftAxisII,
                                              clrgalSensorsRightAxisI, clrgalSensorsRightAxisII};
    const int i = int(galleries.indexOf(Gallery));
    if (i < 0)
        return;
    QComboBox *combo = AxisCombos().at(i);
    imgcmbSensorsAxisPropertiesChange(combo);
    Gallery->hide();
}

void TQelMainForm::barbtnSensorsAxisColorClick(TColorGallery *Gallery)
{
    // At the chart's top right corner.
    Gallery->move(ChartAllSensors->width() - Gallery->width(), 0);
    Gallery->raise();
    Gallery->show();
}

void TQelMainForm::btnToolsSensorsChartColorsClick()
{
    for (TColorGallery *g :
         {clrgalSensorsLeftAxisI, clrgalSensorsLeftAxisII, clrgalSensorsRightAxisI, clrgalSensorsRightAxisII})
        g->hide();
    radmnuSensorsColors->popup(QCursor::pos());
}
