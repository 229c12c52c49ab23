// What the user reads of the mission report on paper: the cover's title, the top-ten table with all its
// rows, page breaks that repeat or cut no line, content inside the printable width, and summary
// pictures without the sensors chart's value cursor while its indicator is off.
#include "app/ChartsMission.h"
#include "app/report/ReportDialogs.h"

#include "platform/chart/TChart.h"
#include "platform/chart/TChartTools.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/print/TComponentPrinter.h"
#include "platform/format/FormatNumber.h"
#include "support/PdfText.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTableView>

namespace {
class PdfOnly : public TPrintPresenter
{
  public:
    QString PdfAnswer;
    void ExecPreview(TPrintPreviewWindow &) override {}
    QString PdfFileName(QWidget *, const QString &) override { return PdfAnswer; }
    void OpenDocument(const QString &) override {}
    bool ExecPageSetup(QWidget *, QPrinter &) override { return false; }
};

// Fourteen events and all ten summary channels (several report pages), a reading every 20 minutes for
// two days.
QString WriteReportMission(const QString &file)
{
    const QStringList channels = {"T", "T(p)", "T(RH)", "RH", "p", "L", "A1", "A2", "A3", "A4"};
    ChartsMission m(channels);
    for (int i = 0; i < 14; ++i)
        m.Event(0.1 + 0.13 * i, {{0.0, 1.5f}, {1.0, 7.0f + 1.1f * float(i)}, {3.0, 2.0f}});
    for (int k = 0; k < 144; ++k)
        for (int c = 0; c < channels.size(); ++c)
            m.Sample(channels[c], k / 72.0, 10.0f + float(c) + 0.5f * float(k % 17));
    return m.Save(file, true);
}
} // namespace

class TstReportReadout : public QObject, public MainFormFixture
{
    Q_OBJECT
    PdfOnly *Print = nullptr;

    void Load(TQelMainForm &form, const QString &file)
    {
        form.resize(1400, 900);
        form.show();
        QVERIFY(LoadThroughDialog(form, Dlg, file));
    }

  private slots:
    void init()
    {
        SetUp();
        auto p = std::make_unique<PdfOnly>();
        Print = p.get();
        SetPrintPresenter(std::move(p));
    }
    void cleanup()
    {
        SetPrintPresenter(nullptr);
        TearDown();
    }

    void printedReportIsWholeAndUnrepeated();
    void summaryPicturesShowNoCursorWhileTheIndicatorIsOff();
    void cardsWriteTheGridsFormats();
};

void TstReportReadout::printedReportIsWholeAndUnrepeated()
{
    TQelMainForm form;
    Load(form, WriteReportMission(FilePath("report.kvibex")));
    Print->PdfAnswer = FilePath("report.pdf");
    // The report's configuration dialog, confirmed with its presets.
    Dlg->DialogActions.enqueue(
        [](QDialog *d) { QVERIFY(Click(qobject_cast<TfrmReportConf *>(d)->btnReportConfigOK)); });
    form.dxBarButtonExportReport->trigger();
    QVERIFY(Dlg->Messages.isEmpty());
    const QString pdf = FilePath("report.pdf");
    const int pages = pdftext::PageCount(pdf);
    QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));

    // The cover is titled.
    QVERIFY(pdftext::Text(pdf, 1).contains(QStringLiteral("Mission Report")));
    QVERIFY(form.lblReportCoverTitle->isVisibleTo(form.dxLayoutReportCover));

    // All ten rows of the top-ten table, each once.
    const QString body = pdftext::Text(pdf, 2, pages);
    QCOMPARE(form.ClientDataSet1->RecordCount(), 10);
    const QTableView *top = form.cxGrid1DBTableView1;
    for (int r = 0; r < 10; ++r) {
        const QString timestamp = top->model()->index(r, 1).data().toString();
        QCOMPARE(body.count(timestamp), 1);
    }

    // No line printed twice: each summary's captions once per summary, each summary title once.
    const QStringList captions = {QStringLiteral("Total number of measurements:"),
                                  QStringLiteral("Highest measured value:"),
                                  QStringLiteral("Lowest measured value:")};
    for (const QString &c : captions)
        QCOMPARE(body.count(c), 10);
    for (const char *title : {"Humidity Summary", "Temperature Pressure Summary", "Light Summary", "A4 Summary"})
        QCOMPARE(body.count(QLatin1String(title)), 1);
    // Every value line of the last summary is printed whole, once.
    QCOMPARE(body.count(form.findChild<QLabel *>(QStringLiteral("lblReportSensorsA4LowVal"))->text()), 1);

    // Nothing is drawn in the right margin of any page (A4 at 50 dpi: 413 pixels, margin 12.7 mm).
    for (int p = 1; p <= pages; ++p) {
        const QImage page = pdftext::Page(pdf, p, 50).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!page.isNull());
        const int bodyRight = page.width() - int(12.7 / 25.4 * 50);
        int inked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = bodyRight + 2; x < page.width(); ++x)
                inked += qGray(page.pixel(x, y)) < 200;
        QVERIFY2(inked == 0, qPrintable(QStringLiteral("page %1: %2 pixels").arg(p).arg(inked)));
    }
    // The page is back as the Report view shows it.
    QCOMPARE(form.dxLayoutReportPage->maximumWidth(), 820);
    QVERIFY(form.dxLayoutReportPage->minimumWidth() < 820);
}

void TstReportReadout::summaryPicturesShowNoCursorWhileTheIndicatorIsOff()
{
    TQelMainForm form;
    Load(form, WriteReportMission(FilePath("cursor.kvibex")));
    TCursorTool *cursor = form.ChartAllSensorsToolValueCursor;
    const double from = form.NavigatorBandLeft->StartValue(), to = form.NavigatorBandRight->EndValue();
    // The picture as the summaries take it, with the cursor standing at a given time.
    auto picture = [&](double at) {
        cursor->SetActive(true);
        cursor->SetXValue(from + at * (to - from));
        return form.GetSensorChartBitmap(form.ChartAllSensors);
    };
    form.actSensorsToolsIndicator->setChecked(false);
    const QImage a = picture(0.3), b = picture(0.7);
    QCOMPARE(a.size(), QSize(670, 324));
    QVERIFY(a == b);
    QVERIFY(cursor->Active()); // put back as it was
    // With the indicator on, the cursor is in the picture.
    form.actSensorsToolsIndicator->setChecked(true);
    QVERIFY(picture(0.3) != picture(0.7));
}

void TstReportReadout::cardsWriteTheGridsFormats()
{
    TQelMainForm form;
    Load(form, WriteReportMission(FilePath("cards.kvibex")));
    form.actSetViewShock->trigger();
    Print->PdfAnswer = FilePath("cards.pdf");
    form.dxBarButtonExportCards->trigger();
    QVERIFY2(Dlg->Messages.isEmpty(), Dlg->Messages.isEmpty() ? "" : qPrintable(Dlg->Messages[0].Text));
    const QString text = pdftext::Text(FilePath("cards.pdf"));
    TClientDataSet *cards = form.ClientDataSet2;
    QVERIFY(cards->RecordCount() > 0);
    const QString temp = form.cmbSettingsTempDec->currentText(), acc = form.cmbSettingsAccDec->currentText();
    int checked = 0;
    for (cards->First(); !cards->Eof(); cards->Next()) {
        auto value = [&](const char *field) { return double(cards->FieldByName(QLatin1String(field)).Value().toFloat()); };
        const QList<std::pair<QString, QString>> shown = {
            {QStringLiteral("Acceleration max: "), FormatFloat(acc, value("Acceleration max"))},
            {QStringLiteral("Temperature (Pressure): "), FormatFloat(temp, value("Temperature (Pressure)"))},
            {QStringLiteral("Humidity: "), FormatFloat(form.cmbSettingsRHDec->currentText(), value("Humidity")) +
                                               QStringLiteral(" %RH")},
            {QStringLiteral("Pressure: "), FormatFloat(form.cmbSettingsPresDec->currentText(), value("Pressure")) +
                                               QStringLiteral(" mbar")}};
        for (const auto &[caption, number] : shown) {
            QVERIFY2(text.contains(caption + number), qPrintable(caption + number));
            ++checked;
        }
    }
    QVERIFY(checked >= 8);
}

QTEST_MAIN(TstReportReadout)
#include "tst_report_readout.moc"
