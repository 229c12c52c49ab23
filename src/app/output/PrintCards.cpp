// The event-card printout: one card per shock event of the navigator band that passes the card filter,
// each with a picture of its curves stored in the card table.
#include "app/form/uMain.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "platform/cardview/TCardLayoutView.h"
#include "platform/chart/TChartAxis.h"
#include "platform/chart/TChartSeries.h"
#include "platform/chart/TChartTools.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/dock/TDockPanel.h"
#include "platform/format/FormatDateTime.h"
#include "platform/print/TComponentPrinter.h"
#include "platform/system/TTaskbarProgress.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScopeGuard>
#include <QStackedWidget>

// Without an active filter both strings come back empty, and PrintShockCards then adds neither a
// filter condition nor a filter caption to the page footer.
TQelMainForm::TCardFilterForPrint TQelMainForm::CardFilterForPrint() const
{
    if (!cxGrid2DBLayoutView1->FilterActive())
        return {};
    return {cxGrid2DBLayoutView1->FilterText(), cxGrid2DBLayoutView1->FilterCaption()};
}

// Finds the positions of the events later than Start and not later than End; Times must be in
// ascending order, since each scan stops at its first hit. With Times {1, 2, 3, 4}, Start 1 and
// End 3, the first value above 1 is at position 1 and the first above 3 at position 3, so the
// result is {1, 2}: an event exactly at Start is left out, one exactly at End is kept.
std::pair<int, int> TQelMainForm::CardIdRange(const QVector<double> &Times, double Start, double End)
{
    // Marks a bound that was not found. As the upper bound it leaves the range open to the last
    // event; as the lower bound it lies above every ID smaller than 999999, so the filter built
    // from it matches none of those.
    const int none = 999999;
    int first = none;
    for (int i = 0; i < Times.size(); ++i)
        if (Times[i] > Start) {
            first = i;
            break;
        }
    int last = none;
    // When the first event after Start already lies after End, last becomes first - 1 and the
    // range is empty: Times {1, 5} with Start 2 and End 3 gives {1, 0}, which no ID can satisfy.
    if (first != none)
        for (int i = first; i < Times.size(); ++i)
            if (Times[i] > End) {
                last = i - 1;
                break;
            }
    return {first, last};
}

void TQelMainForm::dxBarButtonPrintCardsClick()
{
    PrintShockCards(QStringLiteral("Print"));
}

void TQelMainForm::dxBarButtonExportCardsClick()
{
    PrintShockCards(QStringLiteral("Export"));
}

// Works in two passes over ClientDataSet2: this method filters the table and stores a chart
// picture in each remaining row, then the printer gets comprintCards, whose card source
// ShockCardsForPrint reads the same filtered rows. A Mode other than "Print" or "Export" prepares
// the pictures but puts nothing out.
void TQelMainForm::PrintShockCards(const QString &Mode)
{
    const int rows = CLDS->Active() ? CLDS->RecordCount() : 0;
    if (rows == 0) {
        Dialogs().MessageBox(this, QStringLiteral("Sorry but no events have been selected for this action!"),
                             QStringLiteral("Warning"), TMsgIcon::Warning, mbOK);
        return;
    }
    // Twenty rows go ahead without a question, 21 ask first. Any answer but OK leaves before the
    // window, the table or the panels have been touched.
    if (rows > 20 &&
        Dialogs().MessageBox(this,
                             QStringLiteral("You are about to print/export more then 10 pages. Are you sure "
                                            "you want to continue?"),
                             QStringLiteral("Confirm"), TMsgIcon::Question, mbOK | mbCancel) != mbOK)
        return;

    // The loop below lets pending events run through processEvents, so the window is disabled to
    // keep a click from starting another action in the middle of the walk.
    setEnabled(false);
    // Must be declared before the guard, which holds a reference to it and reads it only on
    // leaving the method.
    bool prepared = false;
    // A failure on the way leaves neither the window disabled nor the loading panel in front.
    const auto restore = qScopeGuard([this, &prepared] {
        if (!prepared) {
            pnlLoading->setVisible(false);
            dxTaskbarProgress1->SetActive(false);
            BringToFront(MainPanel);
        }
        setEnabled(true);
    });
    for (TDockPanel *p : {dxDockPanelNavigator, dxDockPanelMissionDetails, dxDockPanelSensorGridBattery,
                          dxDockPanelSensorGridTemp})
        p->Close();
    BringToFront(WellcomePanel);
    PnlLoadingMsg->setText(QStringLiteral("Creating report cards..."));
    cxProgressBar1->setMaximum(4);
    cxProgressBar1->setValue(0);
    dxTaskbarProgress1->SetActive(true);
    BringToFront(pnlLoading);
    pnlLoading->setVisible(true);
    QCoreApplication::processEvents();

    const TCardFilterForPrint filter = CardFilterForPrint();
    const double start = NavigatorBand->StartValue(), end = NavigatorBand->EndValue();
    // The positions found in the series are used as IDs in the filter below, so the series and the
    // card table must number the events alike, counting from 0.
    const auto [first, last] = CardIdRange(SeriesNavShocks->XValues(), start, end);

    QString span = QStringLiteral("Timespan:") +
                   FormatDateTime(gDateFormat + QStringLiteral(" hh:nn:ss"), start) + QStringLiteral(" - ") +
                   FormatDateTime(gDateFormat + QStringLiteral(" hh:nn:ss"), end);
    if (!filter.Caption.isEmpty())
        span = QStringLiteral("Filter:") + filter.Caption + QStringLiteral(" ") + span;
    dxPrintStyleQEL->PageHeader = {ChartHeaderTitle(), QString(), QStringLiteral("[Image=0]")};
    dxPrintStyleQEL->PageFooter = {span, QString(), QStringLiteral("Page: [Page # of Pages #]")};
    dxPrintStyleQEL->Orientation = QPageLayout::Portrait;

    // A band covering events 3 to 7 gives "(ID >= 3 AND ID <= 7)". The card filter is added in its
    // own parentheses, so that an OR inside it cannot let in cards from outside the band.
    QString text = QStringLiteral("(ID >= %1 AND ID <= %2)").arg(first).arg(last);
    if (!filter.Text.isEmpty())
        text += QStringLiteral(" AND (") + filter.Text + QStringLiteral(")");
    ClientDataSet2->SetFiltered(false);
    ClientDataSet2->SetFilter(text);
    ClientDataSet2->SetFiltered(true);

    // The loop calls ShowShockEvent for each card, so the user's selection is noted here and shown
    // again afterwards.
    const int selected = gSelectedEventIndex;
    const std::optional<TBookmark> row =
        ClientDataSet2->IsEmpty() ? std::nullopt : std::optional<TBookmark>(ClientDataSet2->GetBookmark());
    ClientDataSet2->First();
    // The counter starts at 0, so five cards run from 0 to 4; an empty table would give -1 without
    // the lower limit.
    cxProgressBar1->setMaximum(std::max(0, ClientDataSet2->RecordCount() - 1));
    for (int n = 0; !ClientDataSet2->Eof(); ++n) {
        cxProgressBar1->setValue(n);
        dxTaskbarProgress1->SetPosition(n);
        QCoreApplication::processEvents();
        ClientDataSet2->Edit();
        // The chart has to show this row's event before its picture is taken in the next step.
        ShowShockEvent(ClientDataSet2->FieldByName(QStringLiteral("ID")).Value().toInt());
        Image11->SetImage(GetShockChartBitmap(Chart2));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // ShockCardsForPrint loads these bytes as "BMP", so the format has to be changed in both
        // places or in neither.
        Image11->Picture().Image.save(&buffer, "BMP");
        ClientDataSet2->FieldByName(QStringLiteral("Chart")).SetAsBytes(bytes);
        ClientDataSet2->Post();
        ClientDataSet2->Next();
    }
    if (row && ClientDataSet2->BookmarkValid(*row))
        ClientDataSet2->GotoBookmark(*row);
    ShowShockEvent(selected);
    pnlLoading->setVisible(false);
    dxTaskbarProgress1->SetActive(false);
    BringToFront(MainPanel);
    prepared = true;

    const QString name = QFileInfo(gCurrentFileName).completeBaseName();
    comprintCards->PdfFileName = name;
    comprintCards->PdfTitle = QStringLiteral("Shock Cards: ") + name;
    comprintCards->ReportDocumentCaption = QStringLiteral("Shock Cards: ") + name;
    // Declared after the first guard and therefore run before it: the checked view is set up again
    // while the window is still disabled, also when printing throws.
    const auto views = qScopeGuard([this] {
        if (actSetViewReport->isChecked())
            actSetViewReportExecute();
        else if (actSetViewShock->isChecked())
            actSetViewShockExecute();
        else if (actSetViewOverview->isChecked())
            actSetViewOverviewExecute();
    });
    if (Mode == QStringLiteral("Print"))
        dxComponentPrinter1->Preview(comprintCards, nullptr); // this window is disabled until the end
    else if (Mode == QStringLiteral("Export"))
        dxComponentPrinter1->ExportToPdf(comprintCards, nullptr);
}

QList<TReportCard> TQelMainForm::ShockCardsForPrint()
{
    QList<TReportCard> cards;
    if (!ClientDataSet2->Active())
        return cards;
    // Keeps the controls bound to the table from following the walk through the rows; the guard
    // switches them on again on every way out.
    ClientDataSet2->DisableControls();
    const auto enable = qScopeGuard([this] { ClientDataSet2->EnableControls(); });
    const std::optional<TBookmark> row =
        ClientDataSet2->IsEmpty() ? std::nullopt : std::optional<TBookmark>(ClientDataSet2->GetBookmark());
    for (ClientDataSet2->First(); !ClientDataSet2->Eof(); ClientDataSet2->Next()) {
        // Every field of the card table in the table's order, written as the grids write it (their number
        // formats and units); the chart as picture.
        TReportCard card;
        const TFieldDefs &defs = ClientDataSet2->FieldDefs();
        for (int f = 0; f < defs.Count(); ++f) {
            if (defs[f].Name == QStringLiteral("Chart"))
                continue;
            TField &field = ClientDataSet2->FieldByName(defs[f].Name);
            const QVariant value = field.Value();
            // The card table names the two sensor temperatures in full; the grids call them short.
            QString gridName = defs[f].Name;
            if (gridName == QStringLiteral("Temperature (Pressure)"))
                gridName = QStringLiteral("Temp. P");
            else if (gridName == QStringLiteral("Temperature (Humidity)"))
                gridName = QStringLiteral("Temp. RH");
            // A field without a value gets a default look and so normally falls through to its own
            // display text; the grid's text is used only where the look is marked as custom.
            const TGridCellLook look = value.isValid() ? dbgCellLook(gridName, value) : TGridCellLook{};
            card.Fields.append({defs[f].Name, look.Custom ? look.Text : field.DisplayText()});
        }
        const QVariant chart = ClientDataSet2->FieldByName(QStringLiteral("Chart")).Value();
        if (chart.isValid())
            card.Picture.loadFromData(chart.toByteArray(), "BMP");
        cards << card;
    }
    if (row && ClientDataSet2->BookmarkValid(*row))
        ClientDataSet2->GotoBookmark(*row);
    return cards;
}
