// The selected event's spectrum as the spectrum chart shows it: its column titles and its workbook
// sheet. The exports read the chart's series, so they hold the spectrum type and window the user chose.
#include "app/form/uMain.h"
#include "app/output/ExportFiles.h"

#include "platform/chart/TChartSeries.h"
#include "platform/spreadsheet/TSpreadSheet.h"

QStringList qel::SpectrumTitles()
{
    return {QStringLiteral("HZ"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"),
            QStringLiteral("Total")};
}

void TQelMainForm::WriteEventSpectrumSheet(TSpreadSheet &Book, int EventIndex)
{
    WriteEventSheetHeader(Book, EventIndex, qel::SpectrumTitles());
    const int n = barSerSpecAnX->Count();
    for (int i = 0; i < n; ++i) {
        const int row = 5 + i;
        Book.WriteNumber(row, 0, lnSerSpecAnHZ->YValue(i));
        Book.WriteNumber(row, 1, barSerSpecAnX->YValue(i));
        Book.WriteNumber(row, 2, barSerSpecAnY->YValue(i));
        Book.WriteNumber(row, 3, barSerSpecAnZ->YValue(i));
        Book.WriteNumber(row, 4, barSerSpecAnTotal->YValue(i));
        Book.SetRowHeight(row, 28);
    }
}
