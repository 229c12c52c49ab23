// Printing and PDF export of the main window: the mission report with its sections and time filter,
// the report page alone, the sensors chart report and the event cards, read back from the PDF files.
#include "app/MainFormFixture.h"
#include "app/report/ReportDialogs.h"
#include "app/navigator/NavigatorMission.h"
#include "app/output/OutputReaders.h"

#include "datafile/uMissionData.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dialogs/TDateTimeWheelPicker.h"
#include "platform/dock/TDockPanel.h"
#include "platform/format/FormatDateTime.h"
#include "platform/print/TComponentPrinter.h"
#include "platform/ribbon/TRibbon.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>

namespace {
// Peaks of 8 g (above the card filter's 6 g) a tenth of a day apart, with a temperature channel.
QString WritePeaks(const QString &file, int count)
{
    // Peak i lies at 0.1 * (i + 1) days, so 4 peaks are at 0.1, 0.2, 0.3 and 0.4. None falls on
    // day 0, which matters because a point exactly on the band's start gets no card.
    NavigatorMission m;
    // The two samples stretch the mission over five days. The largest count used here, 21, puts
    // its last peak at 2.1 days, still inside that span.
    m.SampleDays = {0.0, 5.0};
    for (int i = 0; i < count; ++i)
        m.Peaks.push_back({0.1 * (i + 1), 8.0f});
    return m.Save(file);
}
} // namespace

// The tests share one pattern: queue the answers for dialogs, messages and file names, trigger the
// action, then read what Print and Dlg recorded. The answers must be queued first because the
// dialogs open while the triggering call is still running. Each test builds its own form between
// init and cleanup, so the recorded lists start empty and count that test's printouts alone.
class TstPrinting : public QObject, public MainFormFixture
{
    Q_OBJECT
    ScriptedPrint *Print = nullptr;

    // Opens the file through the form's own open action and waits for the load, so that a test
    // starts with a complete mission and no message recorded. Tests that count messages rely on
    // this.
    void Load(TQelMainForm &form, const QString &file)
    {
        form.show();
        Dlg->AnswerOpenWith(file);
        form.actFileOpen->trigger();
        QVERIFY(WaitForLoad(form));
        QVERIFY(Dlg->Messages.isEmpty());
    }
    // The band over the whole mission, with the shock table following it.
    static void WholeBand(TQelMainForm &form)
    {
        form.actSetViewShock->trigger();
        MoveBand(form, form.NavigatorBandLeft->StartValue(), form.NavigatorBandRight->EndValue());
        // Moving the band alone is not enough for the checks that follow. The flag marks the
        // recalculation as due, and the direct call to the draw handler runs it now instead of
        // leaving it to a later paint.
        gNavigatorRecalcPending = true;
        form.ChartNavigatorBeforeDrawChart();
    }

  private slots:
    void init()
    {
        SetUp();
        ResetNavigatorState();
        auto p = std::make_unique<ScriptedPrint>();
        // The raw pointer is taken before the move, since p is null afterwards. The presenter
        // belongs to SetPrintPresenter's side from then on; Print only borrows it to set answers
        // and read results.
        Print = p.get();
        SetPrintPresenter(std::move(p));
    }
    void cleanup()
    {
        // Removes the scripted presenter before the fixture is torn down. Print is not to be used
        // again until the next init sets it.
        SetPrintPresenter(nullptr);
        TearDown();
    }

    void missionReportPdfHoldsCoverPageAndTitles();
    void reportSectionsFollowTheDialogAndComeBack();
    void cancelledDialogPrintsNothing();
    void bandAsTimeFilterChangesTheReportNotTheBand();
    void reportPageQuickPrintOnlyInTheReportView();
    void sensorsChartReportIsLandscapeWithItsSpan();
    void previewAdvancedOptionsToggle();
    void cardIdRangeLeavesOutThePointOnTheStart();
    void cardsWithoutRowsWarn();
    void moreThanTwentyCardsAskFirst_data();
    void moreThanTwentyCardsAskFirst();
    void cardsPdfStoresPicturesAndRestoresTheSelection();
    void logoDoubleClickLoadsTheHeaderPicture();
};

void TstPrinting::missionReportPdfHoldsCoverPageAndTitles()
{
    TQelMainForm form;
    Load(form, WriteMission("m1.kvibex", 3, 4));
    form.cxTextEditCompanyName->setText(QStringLiteral("Acme Freight"));
    // The scripted presenter gives this path when the export asks where to save, so the test knows
    // which file to read back.
    Print->PdfAnswer = FilePath("report.pdf");
    Dlg->DialogActions.enqueue(
        [](QDialog *d) { QVERIFY(Click(qobject_cast<TfrmReportConf *>(d)->btnReportConfigOK)); });
    QVERIFY(Click(form.barbtnlrgExportOnly));
    QVERIFY(Dlg->Messages.isEmpty());
    // The name offered for the PDF is the mission file's name without its extension: m1.kvibex
    // gives m1.
    QCOMPARE(Print->Offered, QStringList{QStringLiteral("m1")});

    const QString pdf = FilePath("report.pdf");
    const int pages = pdftext::PageCount(pdf);
    // Page 1 is the cover and the report starts on page 2, so the text range read further down
    // needs at least two pages.
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    QCOMPARE(pdftext::InfoValue(pdf, QStringLiteral("Title")), QStringLiteral("Mission Report: m1"));
    QCOMPARE(pdftext::InfoValue(pdf, QStringLiteral("Creator")), QStringLiteral("Qel Quiverdeck"));
    const QString cover = pdftext::Text(pdf, 1);
    QVERIFY(cover.contains(QStringLiteral("Mission Info")));
    QVERIFY(cover.contains(form.lblReportCoverMissionID->text()));
    QVERIFY(cover.contains(form.lblReportCoverMissionBegin->text()));
    QVERIFY(cover.contains(QStringLiteral("Acme Freight")));
    QVERIFY(cover.contains(QStringLiteral("Created from file: ") + gCurrentFileName));
    QVERIFY(cover.contains(QStringLiteral("Created On: ")));
    // The cover counts in the total. In a three-page file it carries "Page 1 of 3" and the last
    // page "Page 3 of 3", so the numbering runs through both parts.
    QVERIFY(cover.contains(QStringLiteral("Page 1 of %1").arg(pages)));
    // The page itself leaves out what the cover carries.
    const QString page = pdftext::Text(pdf, 2, pages);
    QVERIFY(page.contains(QStringLiteral("Shock Events Summary")));
    QVERIFY(!page.contains(QStringLiteral("Mission Info")));
    // One arg call replaces both %1 markers, which yields the footer of the last page.
    QVERIFY(page.contains(QStringLiteral("Page %1 of %1").arg(pages)));
    // Afterwards the Report view shows its groups again with the page's padding.
    for (QWidget *g : {form.dxMissionInfoGroup, form.dxMissionDetailsGroup, form.dxSensorDetailsGroup,
                       form.dxLayoutGroup2})
        QVERIFY(g && !g->isHidden());
    // The margin is 0 while the report is being printed, so 30 here shows that the screen layout
    // was put back and not just the groups.
    QCOMPARE(form.dxLayoutReportPage->layout()->contentsMargins().top(), 30);
    QCOMPARE(form.FrontClientPanel(), form.MainPanel);
}

void TstPrinting::reportSectionsFollowTheDialogAndComeBack()
{
    TQelMainForm form;
    Load(form, WriteMission("m2.kvibex", 2, 4));
    // The user unticks the cover logo and the shock summary, then clicks OK.
    Dlg->DialogActions.enqueue([](QDialog *d) {
        auto *conf = qobject_cast<TfrmReportConf *>(d);
        QVERIFY(conf);
        // A click toggles the box, so it unticks only what starts ticked. Checking the presets
        // first keeps the two clicks below from silently turning the sections on.
        QVERIFY(conf->chkReportConfShowLogo->isChecked() && conf->chkReportConfShowShockSummary->isChecked());
        QVERIFY(Click(conf->chkReportConfShowLogo));
        QVERIFY(Click(conf->chkReportConfShowShockSummary));
        QVERIFY(Click(conf->btnReportConfigOK));
    });
    bool hiddenDuring = false, frontDuring = false;
    // The state is recorded in flags and checked after the click, because a failing QVERIFY inside
    // the lambda would return from the lambda alone and not from the test.
    Print->DuringPreview = [&](TPrintPreviewWindow &) {
        hiddenDuring = form.dxLayoutGroup15->isHidden() && form.dxLayoutItem46->isHidden() &&
                       form.dxMissionInfoGroup->isHidden() && form.dxLayoutGroup2->isHidden() &&
                       form.dxLayoutReportPage->layout()->contentsMargins().top() == 0;
        // Another panel covers the report while its groups are hidden and its margin is gone, so
        // the rearranged page is not what the user sees behind the preview.
        frontDuring = form.FrontClientPanel() == form.WellcomePanel;
    };
    // The load ends in the Report view, whose "Print" button prints the mission report.
    QVERIFY(Click(form.barbtnlrgPrintOnly));
    QCOMPARE(Dlg->ShownDialogs, QStringList{QStringLiteral("frmReportConf")});
    QCOMPARE(Print->Captions, QStringList{QStringLiteral("Mission Report: m2")});
    QVERIFY(hiddenDuring);
    QVERIFY(frontDuring);
    // The shock section and the logo keep the dialog's choice; the cover's groups come back.
    QVERIFY(form.dxLayoutGroup15->isHidden());
    QVERIFY(form.dxLayoutItem46->isHidden());
    QVERIFY(!form.dxMissionInfoGroup->isHidden());

    // The next printout starts from the presets again: the shock summary is ticked once more.
    Dlg->DialogActions.enqueue([](QDialog *d) {
        auto *conf = qobject_cast<TfrmReportConf *>(d);
        QVERIFY(conf->chkReportConfShowShockSummary->isChecked());
        QVERIFY(Click(conf->btnReportConfigOK));
    });
    // Leaving the Report view first shows that the mission report can also be printed from the
    // print button's menu in another view.
    form.actSetViewShock->trigger();
    QVERIFY(Choose(form.barbtnlrgPrint, form.dxBarButtonPrintReport));
    // Captions collects over the whole test, so 2 means one new printout after the first.
    QCOMPARE(Print->Captions.size(), 2);
    QVERIFY(!form.dxLayoutGroup15->isHidden());
}

void TstPrinting::cancelledDialogPrintsNothing()
{
    TQelMainForm form;
    Load(form, WriteMission("m3.kvibex", 2, 4));
    // One cancel is queued for each of the two clicks below, print and export.
    for (int i = 0; i < 2; ++i)
        Dlg->DialogActions.enqueue([](QDialog *d) {
            QVERIFY(Click(qobject_cast<TfrmReportConf *>(d)->cxReportConfigCancel));
        });
    QVERIFY(Click(form.barbtnlrgPrintOnly));
    QVERIFY(Click(form.barbtnlrgExportOnly));
    QCOMPARE(Dlg->ShownDialogs, (QStringList{QStringLiteral("frmReportConf"), QStringLiteral("frmReportConf")}));
    QVERIFY(Print->Captions.isEmpty());
    // An empty Offered list shows that the export stopped before it suggested a file name.
    QVERIFY(Print->Offered.isEmpty());
    // A cancelled dialog must leave the report's sections as they were.
    QVERIFY(!form.dxLayoutGroup15->isHidden());
}

void TstPrinting::bandAsTimeFilterChangesTheReportNotTheBand()
{
    TQelMainForm form;
    Load(form, WritePeaks(FilePath("m4.kvibex"), 4));
    // The band from 0.15 to 0.35 days takes in the peaks at 0.2 and 0.3 and leaves out those at
    // 0.1 and 0.4.
    MoveBand(form, Day(0.15), Day(0.35));
    // The values are read back from the band instead of reusing the Day arguments, so the later
    // comparisons hold against what the band really contains.
    const double start = form.NavigatorBand->StartValue(), end = form.NavigatorBand->EndValue();
    const QString allEvents = form.LblEventsNo->text();
    QVERIFY(form.dxLayoutItemReportIsFiltered->isHidden());

    // Without the option the report keeps the whole mission.
    Dlg->DialogActions.enqueue(
        [](QDialog *d) { QVERIFY(Click(qobject_cast<TfrmReportConf *>(d)->btnReportConfigOK)); });
    QVERIFY(Click(form.barbtnlrgPrintOnly));
    QCOMPARE(form.LblEventsNo->text(), allEvents);
    QVERIFY(form.dxLayoutItemReportIsFiltered->isHidden());

    // With it, the band's span becomes the report's, on the page and in the filtering dialog.
    Dlg->DialogActions.enqueue([](QDialog *d) {
        auto *conf = qobject_cast<TfrmReportConf *>(d);
        // The option starts unticked, so the single click below switches it on.
        QVERIFY(!conf->chkReportConfApplyFiltering->isChecked());
        QVERIFY(Click(conf->chkReportConfApplyFiltering));
        QVERIFY(Click(conf->btnReportConfigOK));
    });
    QVERIFY(Click(form.barbtnlrgPrintOnly));
    QCOMPARE(Print->Captions.size(), 2);
    // The busy flag must be down again once the filtered printout returns.
    QVERIFY(!gBusy);
    QCOMPARE(frmReportFiltering->dtwpReportBeginDateTime->Value(), start);
    QCOMPARE(frmReportFiltering->dtwpReportEndDateTime->Value(), end);
    // The expected text is built from the current date format, so the check does not depend on the
    // machine's settings.
    QCOMPARE(form.LblBeginTime->text(), FormatDateTime(gDateFormat + QStringLiteral(" hh:nn:ss"), start));
    QCOMPARE(form.LblEndTime->text(), FormatDateTime(gDateFormat + QStringLiteral(" hh:nn:ss"), end));
    QCOMPARE(form.LblEventsNo->text(), QStringLiteral("2")); // the peaks at 0.2 and 0.3 days
    QVERIFY(!form.dxLayoutItemReportIsFiltered->isHidden());
    // The band does not move.
    QCOMPARE(form.NavigatorBand->StartValue(), start);
    QCOMPARE(form.NavigatorBand->EndValue(), end);
}

void TstPrinting::reportPageQuickPrintOnlyInTheReportView()
{
    TQelMainForm form;
    Load(form, WriteMission("m5.kvibex", 2, 4));
    form.actSetViewShock->trigger();
    // The handler is called directly, and outside the Report view it must do nothing.
    form.barbtnlrgPrintClick();
    QVERIFY(Print->Captions.isEmpty());
    form.actSetViewReport->trigger();
    bool hidden = false;
    Print->DuringPreview = [&](TPrintPreviewWindow &w) {
        hidden = form.dxMissionDetailsGroup->isHidden() && form.dxSensorDetailsGroup->isHidden();
        // The pages are rendered inside the callback, while the groups are still hidden, so the
        // layout under test is the one that gets drawn.
        w.RenderPages();
    };
    form.barbtnlrgPrintClick();
    QCOMPARE(Print->Captions, QStringList{QStringLiteral("Mission Report: m5")});
    QVERIFY(hidden);
    for (QWidget *g : {form.dxMissionInfoGroup, form.dxMissionDetailsGroup, form.dxSensorDetailsGroup,
                       form.dxLayoutGroup2})
        QVERIFY(!g->isHidden());
}

void TstPrinting::sensorsChartReportIsLandscapeWithItsSpan()
{
    TQelMainForm form;
    Load(form, WritePeaks(FilePath("m6.kvibex"), 3));
    form.actSetViewOverview->trigger();
    Print->PdfAnswer = FilePath("sensors.pdf");
    form.dxBarButtonExportSensorsChart->trigger();
    QVERIFY(Dlg->Messages.isEmpty());
    const QString pdf = FilePath("sensors.pdf");
    QCOMPARE(pdftext::PageCount(pdf), 1);
    QCOMPARE(pdftext::InfoValue(pdf, QStringLiteral("Title")), QStringLiteral("Sensor Report: m6"));
    // 842 x 595 points is A4 turned to landscape. Only the start is compared, which leaves room
    // for further text after the size.
    QVERIFY(pdftext::InfoValue(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")));
    const QString fmt = gDateFormat + QStringLiteral(" hh:nn:ss");
    // The expected span comes from the chart's own axis, so the caption in the PDF is held against
    // what the chart displays.
    TChartAxis *axis = form.ChartAllSensors->BottomAxis();
    const QString text = pdftext::Text(pdf, 1);
    QVERIFY2(text.contains(QStringLiteral("Chart timespan: ") + FormatDateTime(fmt, axis->Minimum()) +
                           QStringLiteral(" - ") + FormatDateTime(fmt, axis->Maximum())),
             qPrintable(text));
    // The picture placed in the report has a fixed pixel size, whatever size the chart has in the
    // window.
    QCOMPARE(form.imgSensorsChart->Picture().Image.size(), QSize(1020, 680));
}

void TstPrinting::previewAdvancedOptionsToggle()
{
    TQelMainForm form;
    Load(form, WriteMission("m7.kvibex", 2, 4));
    QStringList seen;
    Print->DuringPreview = [&](TPrintPreviewWindow &w) {
        QAction *button = nullptr;
        // The button is looked up once by its first caption. The pointer is kept because the
        // caption changes with each trigger and a second search for this text would fail.
        for (QAction *a : w.Toolbars().first()->actions())
            if (a->text() == QStringLiteral("Show Advanced Options"))
                button = a;
        QVERIFY(button);
        // Turns the five toolbars' state into one letter each, h for hidden and s for shown, in
        // the order of the list. "hsshs" therefore means that dxBarFormat, dxBarExplorer and
        // dxBarReport are shown while dxBarView and dxBarQuickAccess stay hidden.
        const auto hidden = [&] {
            QString s;
            for (const char *b :
                 {"dxBarView", "dxBarFormat", "dxBarExplorer", "dxBarQuickAccess", "dxBarReport"})
                s += w.Toolbar(QLatin1String(b))->isHidden() ? QLatin1Char('h') : QLatin1Char('s');
            return s;
        };
        seen << hidden();
        QVERIFY(!w.Action(QStringLiteral("bbFormatDateTime"))->isVisible());
        button->trigger();
        seen << hidden() + button->text();
        button->trigger();
        seen << hidden() + button->text();
    };
    form.actSetViewReport->trigger();
    form.barbtnlrgPrintClick();
    // The three entries are the state on opening, after one trigger and after two. If the preview
    // never opened, the list would be empty and the comparison would fail.
    QCOMPARE(seen, (QStringList{"hhhhh", "hsshsHide Advanced Options", "hhhhhShow Advanced Options"}));
}

void TstPrinting::cardIdRangeLeavesOutThePointOnTheStart()
{
    // The results are zero-based positions in this list. The first is the earliest time strictly
    // after the start, the second the latest time not after the end: for 1 to 4 these are
    // positions 1 and 3, the times 2 and 4. 999999 stands in where no such limit is found.
    const QVector<double> t{1, 2, 3, 4, 5};
    QCOMPARE(TQelMainForm::CardIdRange(t, 1, 4), std::make_pair(1, 3)); // 1 lies on the start
    QCOMPARE(TQelMainForm::CardIdRange(t, 0.5, 3.5), std::make_pair(0, 2));
    QCOMPARE(TQelMainForm::CardIdRange(t, 2.5, 9), std::make_pair(2, 999999)); // nothing after the end
    QCOMPARE(TQelMainForm::CardIdRange(t, 5, 9), std::make_pair(999999, 999999));
}

void TstPrinting::cardsWithoutRowsWarn()
{
    TQelMainForm form;
    // Events of 2 g: none passes the card filter of 6 g.
    Load(form, WriteMission("m8.kvibex", 2, 4));
    // With the band over everything, the acceleration filter is the one reason left for the cards
    // to be empty.
    WholeBand(form);
    form.dxBarButtonPrintCards->trigger();
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Text,
             QStringLiteral("Sorry but no events have been selected for this action!"));
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Warning);
    QVERIFY(Print->Captions.isEmpty());
}

void TstPrinting::moreThanTwentyCardsAskFirst_data()
{
    QTest::addColumn<int>("events");
    QTest::addColumn<bool>("asked");
    // The two rows sit on either side of the limit: 20 cards print at once, 21 bring up the
    // question.
    QTest::newRow("20") << 20 << false;
    QTest::newRow("21") << 21 << true;
}

void TstPrinting::moreThanTwentyCardsAskFirst()
{
    QFETCH(int, events);
    QFETCH(bool, asked);
    TQelMainForm form;
    Load(form, WritePeaks(FilePath("m9.kvibex"), events));
    WholeBand(form);
    // Makes sure the band takes in every peak. With fewer rows the test would no longer stand
    // exactly at the limit.
    QCOMPARE(form.CLDS->RecordCount(), events);
    // The cancel is queued for both rows. With 20 events no question comes up and it stays unused.
    Dlg->MessageAnswers.enqueue(mbCancel);
    form.dxBarButtonPrintCards->trigger();
    if (asked) {
        QCOMPARE(Dlg->Messages.size(), 1);
        QCOMPARE(Dlg->Messages[0].Text,
                 QStringLiteral("You are about to print/export more then 10 pages. Are "
                                "you sure you want to continue?"));
        QCOMPARE(Dlg->Messages[0].Buttons, int(mbOK | mbCancel));
        QVERIFY(Print->Captions.isEmpty());
    } else {
        QVERIFY(Dlg->Messages.isEmpty());
        QCOMPARE(Print->Captions, QStringList{QStringLiteral("Shock Cards: m9")});
    }
    // The form must accept input again on both paths, after a cancel as well as after a printout.
    QVERIFY(form.isEnabled());
}

void TstPrinting::cardsPdfStoresPicturesAndRestoresTheSelection()
{
    TQelMainForm form;
    Load(form, WritePeaks(FilePath("m10.kvibex"), 5));
    // The band from the second event's time exactly: that event is left off the cards.
    const QVector<double> &times = form.SeriesNavShocks->XValues();
    form.actSetViewShock->trigger();
    MoveBand(form, times[1], form.NavigatorBandRight->EndValue());
    gNavigatorRecalcPending = true;
    form.ChartNavigatorBeforeDrawChart();
    form.actSetViewShock->trigger();
    // Selects the last of the five events, counted from 0, so that a selection moved by the export
    // would show up in the check of gSelectedEventIndex below.
    form.ShowShockEvent(4);
    Print->PdfAnswer = FilePath("cards.pdf");
    form.dxBarButtonExportCards->trigger();
    QVERIFY(Dlg->Messages.isEmpty());

    // Event 0 lies before the band and event 1 on its start, which leaves three.
    QCOMPARE(form.ClientDataSet2->RecordCount(), 3); // IDs 2, 3, 4
    for (form.ClientDataSet2->First(); !form.ClientDataSet2->Eof(); form.ClientDataSet2->Next()) {
        QImage picture;
        // The format is named, so the stored bytes must be a BMP and not just some readable
        // picture.
        QVERIFY(picture.loadFromData(form.ClientDataSet2->FieldByName("Chart").Value().toByteArray(), "BMP"));
        QCOMPARE(picture.size(), QSize(674, 200));
    }
    QCOMPARE(gSelectedEventIndex, 4);
    QVERIFY(form.isEnabled());
    QVERIFY(form.pnlLoading->isHidden());
    QVERIFY(form.dxDockPanelNavigator->Shown()); // the Shock view's panels again

    const QString pdf = FilePath("cards.pdf");
    QCOMPARE(pdftext::InfoValue(pdf, QStringLiteral("Title")), QStringLiteral("Shock Cards: m10"));
    const QString text = pdftext::Text(pdf);
    const QString fmt = gDateFormat + QStringLiteral(" hh:nn:ss");
    const QString footer = QStringLiteral("Filter:Acceleration max >= 6 Timespan:") +
                           FormatDateTime(fmt, form.NavigatorBand->StartValue()) + QStringLiteral(" - ") +
                           FormatDateTime(fmt, form.NavigatorBand->EndValue());
    QVERIFY2(text.contains(footer), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Page: Page 1 of ")));
    // The word boundary keeps the pattern from matching a longer number that merely begins with 1.
    QVERIFY(!text.contains(QRegularExpression(QStringLiteral("ID: 1\\b"))));
    for (int id : {2, 3, 4})
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("ID: %1\\b").arg(id))));
}

void TstPrinting::logoDoubleClickLoadsTheHeaderPicture()
{
    TQelMainForm form;
    form.show();
    // QImage shares its data until one side changes, so this copy keeps the old picture even after
    // the collection gets a new one.
    const QImage before = form.cxImageCollection1->Items[0].Image;
    QImage red(30, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(FilePath("logo.png"), "PNG"));
    QFile bad(FilePath("bad.png"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // The name ends in .png but the content is plain text, so the file opens and then fails to
    // decode.
    bad.write("not a picture");
    bad.close();

    Dlg->AnswerOpenCancel();
    QTest::mouseDClick(form.cxImageCompanyLogo, Qt::LeftButton);
    QCOMPARE(Dlg->OpenRequests.size(), 1);
    QCOMPARE(Dlg->OpenRequests[0].Title, QStringLiteral("Load Company Logo"));
    QCOMPARE(Dlg->OpenRequests[0].Filters.size(), 4);
    QCOMPARE(form.cxImageCollection1->Items[0].Image, before);

    Dlg->AnswerOpenWith(FilePath("bad.png"));
    QTest::mouseDClick(form.cxImageCompanyLogo, Qt::LeftButton);
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Error);
    // A file that cannot be read must leave the current logo in place.
    QCOMPARE(form.cxImageCollection1->Items[0].Image, before);

    Dlg->AnswerOpenWith(FilePath("logo.png"));
    QTest::mouseDClick(form.cxImageCompanyLogo, Qt::LeftButton);
    // QImage's comparison also looks at the pixel format, and a loaded PNG may come back in
    // another one, hence the conversion. PNG is lossless, so the pixels must match exactly.
    QCOMPARE(form.cxImageCollection1->Items[0].Image.convertToFormat(QImage::Format_RGB32), red);
    QCOMPARE(form.dxPrintStyleQEL->ImageSource(0).size(), QSize(30, 10)); // the headers' "[Image=0]"

    Dlg->AnswerOpenWith(FilePath("logo.png"));
    // The second picture control has its own dialog title and fills slot 1 of the collection,
    // while the first fills slot 0.
    QTest::mouseDClick(form.cxImage2, Qt::LeftButton);
    QCOMPARE(Dlg->OpenRequests.last().Title, QStringLiteral("Load Report Cover Logo"));
    QCOMPARE(form.cxImageCollection1->Items[1].Image.size(), QSize(30, 10));
}

// The moc file is included after the class because Q_OBJECT is used in a source file and not in a
// header; without it the generated code would be missing at link time.
QTEST_MAIN(TstPrinting)
#include "tst_output_printing.moc"
