// What the user reads in the grids: every shown cell text and title whole in its column (the style's
// real margins, bold sort titles), the report's top-ten table with all its rows and no scroll bars,
// and the selected event's value table in the charts' decimals.
#include "app/ChartsMission.h"
#include "app/GridText.h"
#include "app/grids/GridColumnsModel.h"

#include "platform/chart/TChart.h"
#include "platform/chart/TChartGrid.h"
#include "platform/chart/TChartSeries.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/clienttable/ClientDataSetModel.h"
#include "platform/format/FormatNumber.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// 105 events of growing acceleration over a day and a half, temperature, humidity, pressure and battery
// readings every 15 minutes (more than a hundred rows, values with many digits).
QString WriteReadoutMission(const QString &file)
{
    ChartsMission m({"T", "RH", "p", "BAT"});
    for (int i = 0; i < 105; ++i)
        m.Event(0.01 + 0.0095 * i, {{0.0, 2.0f}, {1.0, 6.5f + 0.173f * float(i)}, {2.5, 3.1f}, {4.0, 1.2f}});
    for (int k = 0; k < 150; ++k) {
        const double d = 0.01 * k + 0.001;
        m.Sample("T", d, -12.345678f + 0.37f * float(k));
        m.Sample("RH", d, 33.3333f + 0.21f * float(k % 40));
        m.Sample("p", d, 1013.98765f - 0.013f * float(k));
        m.Sample("BAT", d, 3.512345f - 0.0011f * float(k));
    }
    return m.Save(file, true);
}

// A grid's cells drawn by the window itself: their text and the picture in front of it.
std::function<std::optional<gridtext::TOwnDrawn>(const QModelIndex &)> OwnCells(TQelMainForm &form,
                                                                                  QTableView *grid)
{
    return [&form, grid](const QModelIndex &index) -> std::optional<gridtext::TOwnDrawn> {
        auto *model = qobject_cast<TClientDataSetModel *>(grid->model());
        TClientDataSet *t = model->DataSet();
        const QVariant value = t->ValueAt(index.row(), index.column());
        if (!value.isValid())
            return std::nullopt;
        const TGridCellLook look = form.dbgCellLook(t->Fields(index.column()).FieldName(), value);
        if (!look.Custom)
            return std::nullopt;
        return gridtext::TOwnDrawn{look.Text, look.Icon >= 0 ? 16 : 0};
    };
}

// Paints the grid as the screen does, twice: columns widen while their cells are drawn.
void Paint(QTableView *grid)
{
    for (int i = 0; i < 2; ++i) {
        grid->viewport()->repaint();
        grid->horizontalHeader()->viewport()->repaint();
        QTest::qWait(20);
    }
}
} // namespace

class TstGridsReadout : public QObject, public MainFormFixture
{
    Q_OBJECT

    void Load(TQelMainForm &form)
    {
        form.resize(1600, 1000);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.cmbOrderMostImporantBy->setCurrentIndex(4); // the top ten by acceleration: the last IDs
        QVERIFY(LoadThroughDialog(form, Dlg, WriteReadoutMission(FilePath("readout.kvibex"))));
    }

  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void dataGridsShowEveryTextWhole();
    void sortTitleInBoldStaysWhole();
    void topTenTableShowsAllRowsWhole();
    void valueTableWritesTheChartsDecimals();
};

void TstGridsReadout::dataGridsShowEveryTextWhole()
{
    TQelMainForm form;
    Load(form);
    form.actSetViewOverview->trigger();
    for (QTableView *grid : {form.DBGrid2, form.DBGrid8}) {
        // The grid's panel in front of the panels it shares its place with.
        for (QWidget *w = grid; w; w = w->parentWidget())
            if (auto *dock = qobject_cast<QDockWidget *>(w))
                dock->raise();
        QTest::qWait(50);
        QVERIFY(grid->isVisible());
        QVERIFY(grid->model()->rowCount() > 10);
        // The first rows, then the last ones.
        Paint(grid);
        QVERIFY2(gridtext::ElidedCells(grid, OwnCells(form, grid)).isEmpty(), qPrintable(gridtext::ElidedCells(grid, OwnCells(form, grid)).join(QLatin1Char('|'))));
        grid->scrollToBottom();
        Paint(grid);
        QCOMPARE(gridtext::ShownRows(grid).second, grid->model()->rowCount() - 1);
        QVERIFY2(gridtext::ElidedCells(grid, OwnCells(form, grid)).isEmpty(), qPrintable(gridtext::ElidedCells(grid, OwnCells(form, grid)).join(QLatin1Char('|'))));
        QVERIFY2(gridtext::ElidedTitles(grid).isEmpty(), qPrintable(gridtext::ElidedTitles(grid).join(QLatin1Char('|'))));
    }
}

void TstGridsReadout::sortTitleInBoldStaysWhole()
{
    TQelMainForm form;
    Load(form);
    form.actSetViewOverview->trigger();
    QHeaderView *header = form.DBGrid2->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        const QPoint middle(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
        Paint(form.DBGrid2);
        QVERIFY2(gridtext::ElidedTitles(form.DBGrid2, {c}).isEmpty(), qPrintable(gridtext::ElidedTitles(form.DBGrid2, {c}).join(QLatin1Char('|'))));
    }
}

void TstGridsReadout::topTenTableShowsAllRowsWhole()
{
    TQelMainForm form;
    Load(form);
    QVERIFY(form.actSetViewReport->isChecked());
    QTableView *top = form.cxGrid1DBTableView1;
    form.dxLayoutControl1->ensureWidgetVisible(top);
    QVERIFY(top->isVisible());
    Paint(top);
    QCOMPARE(top->model()->rowCount(), 10);
    // Every row and every column inside the table's box, and no scroll bar.
    for (int r = 0; r < 10; ++r)
        QVERIFY2(top->rowViewportPosition(r) >= 0 &&
                     top->rowViewportPosition(r) + top->rowHeight(r) <= top->viewport()->height(),
                 qPrintable(QString::number(r)));
    const int lastColumn = top->model()->columnCount() - 1;
    QVERIFY(top->columnViewportPosition(lastColumn) + top->columnWidth(lastColumn) <= top->viewport()->width());
    QVERIFY(!top->verticalScrollBar()->isVisible());
    QVERIFY(!top->horizontalScrollBar()->isVisible());
    QVERIFY2(gridtext::ElidedCells(top).isEmpty(), qPrintable(gridtext::ElidedCells(top).join(QLatin1Char('|'))));
    QVERIFY2(gridtext::ElidedTitles(top).isEmpty(), qPrintable(gridtext::ElidedTitles(top).join(QLatin1Char('|'))));
    // The ten largest accelerations: IDs of three digits, shown whole.
    QCOMPARE(top->model()->index(0, 0).data().toString(), QStringLiteral("104"));
}

void TstGridsReadout::valueTableWritesTheChartsDecimals()
{
    TQelMainForm form;
    Load(form);
    form.actSetViewShock->trigger();
    form.dxBarShockShowTable->click();
    form.ShowShockEvent(11);
    QCoreApplication::processEvents();
    TChartGrid *grid = form.ChartGrid2;
    QVERIFY(grid->isVisible());
    auto check = [&] {
        const QString acc = form.cmbSettingsAccDec->currentText(), time = form.cmbSettingsTimeDec->currentText();
        QVERIFY(form.Series2->Count() >= 4);
        for (int i = 0; i < form.Series2->Count(); ++i) {
            QCOMPARE(grid->Cell(1, i + 2), FormatFloat(time, form.Series18->YValue(i)));
            QCOMPARE(grid->Cell(2, i + 2), FormatFloat(acc, form.Series2->YValue(i)));
            QCOMPARE(grid->Cell(5, i + 2), FormatFloat(acc, form.Series17->YValue(i)));
        }
        form.Chart2->Repaint();
        QCoreApplication::processEvents();
        Paint(grid);
        QVERIFY2(gridtext::ElidedCells(grid).isEmpty(), qPrintable(gridtext::ElidedCells(grid).join(QLatin1Char('|'))));
    };
    check();
    // More decimals: the texts follow, and the columns widen to them.
    const int accIndex = form.cmbSettingsAccDec->count() - 1;
    form.cmbSettingsAccDec->setCurrentIndex(accIndex);
    QCoreApplication::processEvents();
    QVERIFY(form.cmbSettingsAccDec->currentText().size() > 4);
    check();
}

QTEST_MAIN(TstGridsReadout)
#include "tst_grids_readout.moc"
