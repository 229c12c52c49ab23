// "settings.ini": the design state without the file, the defaults of missing keys, a round trip of every
// key, the file's exact form, and the change handlers of the date format and the ToT/IoT formats.
#include "app/MainFormFixture.h"

#include "app/settings/SettingsColors.h"
#include "datafile/uEvents.h"
#include "datafile/uExceptions1V0.h"
#include "datafile/uShockMetrics.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartAxis.h"
#include "platform/chart/TChartSeries.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

// Drives the main form through its start and close and checks what passes between its controls and
// the settings file. The form reads the file while it is built and writes it on close, so a
// typical test prepares or omits the file, builds a form in its own scope, closes it, then
// inspects the text or builds a second form. The remaining tests check the colour text functions,
// or change a combo on a live form and look at axes, tables and point labels. The scopes matter: a
// second form must be built after the first has closed, or it would read the older state.
class TstSettingsFile : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    // Qt Test runs init before and cleanup after each test slot, so the fixture is set up anew for
    // every test and no test may count on a form or file left by another.
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void designStateIsWrittenAndComesBack();
    void missingKeysReadTheirDefaults();
    void everyKeyMakesTheRoundTrip();
    void keysMatchWithoutRegardToCase();
    void fileHasTheExactForm();
    void badValuesReadTheDefaults();
    void badColourFallsBackOnItsOwn();
    void colourTexts();
    void dateFormatRelabelsAxesAndTables();
    void iotFormatRelabelsEventPoints();

  private:
    // Must be called before the form is built, since the form reads the file in its constructor.
    // The QFile closes when this function returns, so the bytes are on disk by then. Opening
    // without the Text flag keeps "\r\n" as given. A failed QVERIFY here returns from this helper
    // only; the calling test runs on, though it is already marked as failed.
    void WriteSettings(const QByteArray &text)
    {
        QVERIFY(ForceFolder(SettingsFolder()));
        QFile f(SettingsFolder() + "settings.ini");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A file that cannot be opened gives an empty array, so the caller's checks on the content
    // fail instead of the read itself. The bytes come back untranslated, which lets tests look for
    // "\r\n".
    QByteArray ReadSettings() const
    {
        QFile f(SettingsFolder() + "settings.ini");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The round trip test calls this once per form and pairs the results by position, so the order
    // must be the same for every form. The actions belong to the form passed in; the list must not
    // be used after that form is gone.
    static QList<QAction *> CheckActions(TQelMainForm &f)
    {
        return {f.actShockEventsToolsIndicator,
                f.actShockEventsGAxisLock,
                f.actShockShowTable,
                f.actShockShowTotal,
                f.actShockShowX,
                f.actShockShowY,
                f.actShockShowZ,
                f.actShockShowPoints,
                f.actShockShowNearest,
                f.actShockToolsIndicator,
                f.actShockIndicatorMouseLock,
                f.actShockGAxisLock,
                f.actSensorsToolsPoints,
                f.actSensorsToolsNearest,
                f.actSensorsToolsIndicator,
                f.actSensorIndicatorMouseLock,
                f.actSensorsAZoomRightII,
                f.actSensorsAZoomRightI,
                f.actSensorsAZoomLeftII,
                f.actSensorsAZoomLeftI};
    }
};

void TstSettingsFile::designStateIsWrittenAndComesBack()
{
    {
        TQelMainForm form;
        QCOMPARE(form.dxBarSpinAlarmTempMin->Value(), 0.0);
        QCOMPARE(form.dxBarSpinAlarmTempMax->Value(), 36.0);
        QCOMPARE(form.dxBarSpinAlarmRHMin->Value(), 20.0);
        QCOMPARE(form.dxBarSpinAlarmBatMin->Value(), 3.0);
        QCOMPARE(form.dxBarSpinAlarmBatMax->Value(), 5.0);
        QCOMPARE(form.cxTextEditCompanyName->text(), QString("Braxolite"));
        // Building the form does not create the file. It appears with the close below, which is
        // why the values above can only be the design state.
        QVERIFY(!QFile::exists(SettingsFolder() + "settings.ini"));
        form.close();
    }
    const QByteArray text = ReadSettings();
    // The line ends on both sides pin the whole line: "Temp. Min=0" must not be met by "Temp.
    // Min=0.5" or by a longer key that ends in the same words. They also pin whole numbers to be
    // written without decimals.
    for (const char *line :
         {"\r\nTemp. Min=0\r\n", "\r\nTemp. Max=36\r\n", "\r\nRH Min=20\r\n", "\r\nRH Max=60\r\n",
          "\r\nBattery Min=3\r\n", "\r\nBattery Max=5\r\n", "\r\nName=Braxolite\r\n"})
        QVERIFY2(text.contains(line), line);
    TQelMainForm again;
    QCOMPARE(again.dxBarSpinAlarmTempMin->Value(), 0.0);
    QCOMPARE(again.dxBarSpinAlarmTempMax->Value(), 36.0);
    QCOMPARE(again.dxBarSpinAlarmRHMin->Value(), 20.0);
    QCOMPARE(again.dxBarSpinAlarmBatMax->Value(), 5.0);
}

void TstSettingsFile::missingKeysReadTheirDefaults()
{
    // The file exists but holds no known key, which is a different case from no file at all. Each
    // key then takes its own default: the lowest temperature becomes -4 here, against 0 in the
    // design state, and the company name "Qel" against "Braxolite".
    WriteSettings("[Unrelated]\r\nKey=1\r\n");
    TQelMainForm form;
    QCOMPARE(form.dxBarSpinAlarmTempMin->Value(), -4.0);
    QCOMPARE(form.dxBarSpinAlarmTempMax->Value(), 40.0);
    QCOMPARE(form.dxBarSpinAlarmRHMin->Value(), 30.0);
    QCOMPARE(form.dxBarSpinAlarmRHMax->Value(), 60.0);
    QCOMPARE(form.dxBarSpinAlarmBatMin->Value(), 2.5);
    QCOMPARE(form.dxBarSpinAlarmBatMax->Value(), 4.5);
    QCOMPARE(form.cxTextEditCompanyName->text(), QString("Qel"));
    QCOMPARE(form.cmbSettingsDateTimeFormat->currentIndex(), 0);
    QCOMPARE(form.cmbSettingsIntDec->currentText(), QString("0.##"));
    QCOMPARE(form.cmbSettingsA1Dec->currentText(), QString("0.######"));
    QCOMPARE(form.tedA3Name->text(), QString("A3"));
    QCOMPARE(form.ccmbSensorsA4->ColorValue(), StringToColor("clSkyBlue"));
    QCOMPARE(form.Series2->Color(), QColor(Qt::blue));
    QVERIFY(form.actShockEventsToolsIndicator->isChecked());
    QVERIFY(!form.actShockShowTable->isChecked());
    QVERIFY(!form.actAlarmSet->isChecked());
    // The navigator's sensor series take the combos' colours.
    QCOMPARE(form.SeriesNavTempP->Color(), StringToColor("clMaroon"));
}

void TstSettingsFile::everyKeyMakesTheRoundTrip()
{
    // Lives outside the first form's scope because it carries the expected action states over to
    // the second form.
    QList<bool> checks;
    {
        TQelMainForm form;
        form.cmbSettingsDateTimeFormat->setCurrentIndex(11);
        form.cxTextEditCompanyName->setText("Acme Freight");
        form.chboxDialogConfirmationsSync->setChecked(false);
        form.chboxShockChartPointAbsorption->setChecked(false);
        form.cmbSettingsDefFileFilter->setCurrentIndex(1);
        form.chboxLoadAccAlarmFromFile->setChecked(false);
        int n = 0;
        // Gives each limit its own value, -50.25, -43.25, -36.25 and so on, so two swapped keys
        // would show. The values cover negative numbers and decimals, and a quarter is exact in
        // binary, so the comparison after reading needs no tolerance.
        for (const auto &s : form.AlarmSettings())
            s.Spin->SetValue(-50.25 + 7 * n++);
        n = 0;
        // The remainder keeps the index within 0 to 12, the range of the format list. A first
        // entry with default 2 gets (2 + 5 + 0) % 13 = 7.
        for (const auto &s : form.DecimalsSettings())
            s.Combo->setCurrentIndex((s.Default + 5 + n++) % 13);
        const QLineEdit *names[] = {form.tedA1Name, form.tedA2Name, form.tedA3Name, form.tedA4Name};
        // The array holds pointers to const, so the cast is needed to call setText; the line edits
        // themselves are not const.
        for (int i = 0; i < 4; ++i)
            const_cast<QLineEdit *>(names[i])->setText(QString("Probe %1").arg(i));
        n = 0;
        // Colours without a name have to travel as numbers. ColorToString turns the first one, red
        // 10, green 20, blue 200, into "$00C8140A". Red and green also change with n, so every
        // setting has its own colour.
        for (const auto &s : form.ColorSettings()) {
            s.Set(QColor(10 + n, 20 + 2 * n, 200)); // none of them a named colour
            ++n;
        }
        // The state is recorded after the trigger rather than assumed, so the test does not depend
        // on how an action starts. It is taken at once, so if a later trigger changed an earlier
        // action, the comparison at the end would fail.
        for (QAction *a : CheckActions(form)) {
            a->trigger();
            checks << a->isChecked();
        }
        form.cmbOrderMostImporantBy->setCurrentIndex(4);
        form.close();
    }
    TQelMainForm form;
    QCOMPARE(form.cmbSettingsDateTimeFormat->currentIndex(), 11);
    QCOMPARE(gDateFormat, QString("dd.mm.yyyy"));
    QCOMPARE(form.cxTextEditCompanyName->text(), QString("Acme Freight"));
    QVERIFY(!form.chboxDialogConfirmationsSync->isChecked());
    QVERIFY(!form.chboxShockChartPointAbsorption->isChecked());
    QCOMPARE(form.cmbSettingsDefFileFilter->currentIndex(), 1);
    QVERIFY(!form.chboxLoadAccAlarmFromFile->isChecked());
    // The counters restart at 0 and the lists are walked in the same order as when they were set,
    // so each expected value is worked out again from its position.
    int n = 0;
    for (const auto &s : form.AlarmSettings())
        QCOMPARE(s.Spin->Value(), -50.25 + 7 * n++);
    n = 0;
    for (const auto &s : form.DecimalsSettings())
        QCOMPARE(s.Combo->currentIndex(), (s.Default + 5 + n++) % 13);
    QCOMPARE(form.tedA4Name->text(), QString("Probe 3"));
    QCOMPARE(form.tedA1Name->text(), QString("Probe 0"));
    n = 0;
    for (const auto &s : form.ColorSettings()) {
        QCOMPARE(s.Get(), QColor(10 + n, 20 + 2 * n, 200));
        ++n;
    }
    const QList<QAction *> actions = CheckActions(form);
    // The object name goes into the message because a bare index would not tell which action
    // failed.
    for (int i = 0; i < actions.size(); ++i)
        QVERIFY2(actions[i]->isChecked() == checks[i], qPrintable(actions[i]->objectName()));
    QCOMPARE(form.cmbOrderMostImporantBy->currentIndex(), 4);
}

void TstSettingsFile::keysMatchWithoutRegardToCase()
{
    // Section names, keys and the colour name all differ in case from what the form writes. The
    // two adjacent literals join into one text, so the key reads "TEMP. MIN".
    WriteSettings("[DATE]\r\ndate format=3\r\n[alarm]\r\nTEMP. "
                  "MIN=-12.5\r\nactive=1\r\n[colors]\r\nHUMIDITY=clred\r\n");
    TQelMainForm form;
    QCOMPARE(form.cmbSettingsDateTimeFormat->currentText(), QString("mm-dd-yyyy"));
    QCOMPARE(form.dxBarSpinAlarmTempMin->Value(), -12.5);
    QVERIFY(form.actAlarmSet->isChecked());
    QCOMPARE(form.ccmbSensorsRH->ColorValue(), QColor(Qt::red));
}

void TstSettingsFile::fileHasTheExactForm()
{
    // An unknown section and an unknown key inside a known section must both survive the rewrite.
    // Alarm stands second here, which also fixes where it must stand afterwards.
    WriteSettings("[Extra]\r\nKeep=me\r\n[Alarm]\r\nOld Key=5\r\n");
    {
        TQelMainForm form;
        // Switched on so that the file holds a 1, which the last part of this test needs.
        form.swtHPFilter->setChecked(true);
        form.close();
    }
    // Splitting at '\n' leaves a '\r' on each line and an empty piece after the last one; the
    // trimming and the empty check below take care of both.
    const QList<QByteArray> lines = ReadSettings().split('\n');
    QVERIFY(ReadSettings().endsWith("\r\n"));
    QStringList sections;
    QMap<QString, QStringList> keys;
    QMap<QString, QString> values;
    QString section;
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith('[')) {
            // Drops the two brackets: "[Date]" has six characters, so four are taken from position
            // 1. A section written twice would be listed twice and fail the comparison of the
            // sections.
            section = QString::fromUtf8(line.mid(1, line.size() - 2));
            sections << section;
            continue;
        }
        // The first '=' divides key and value, so a value may contain more of them. A line without
        // one gives -1 and fails before the neighbouring characters are looked at. No blank may
        // stand beside the sign, but an empty value is allowed.
        const int eq = line.indexOf('=');
        QVERIFY2(eq > 0 && line.at(eq - 1) != ' ' && (eq + 1 == line.size() || line.at(eq + 1) != ' '),
                 line.constData());
        keys[section] << QString::fromUtf8(line.left(eq));
        values[section + "/" + QString::fromUtf8(line.left(eq))] = QString::fromUtf8(line.mid(eq + 1));
    }
    // Sections of the earlier file stay first; new ones follow in the order of writing.
    QCOMPARE(sections,
             QStringList({"Extra", "Alarm", "General Settings", "Date", "Company", "File&Folder",
                          "Value Decimal Formats", "Colors", "Analog Settings", "Shock Events Chart",
                          "Selected Shock Event Chart", "Sensors Chart", "Most Important Events"}));
    // Reading a missing entry with [] yields an empty text, so an absent key fails these
    // comparisons just as a wrong value does.
    QCOMPARE(values["Extra/Keep"], QString("me"));
    // The key that was already there keeps its place at the top, and the form's own keys follow
    // it.
    QCOMPARE(keys["Alarm"], QStringList({"Old Key",   "Active",       "Load Acc. from File",
                                         "Acc. Min",  "Acc. Max",     "Temp. Min",
                                         "Temp. Max", "Pressure Min", "Pressure Max",
                                         "RH Min",    "RH Max",       "Light Min",
                                         "Light Max", "Battery Min",  "Battery Max",
                                         "A1 Min",    "A1 Max",       "A2 Min",
                                         "A2 Max",    "A3 Min",       "A3 Max",
                                         "A4 Min",    "A4 Max"}));
    // The key texts are part of the file format, "Intesity" included. A different spelling would
    // no longer find the value in files already written.
    QCOMPARE(keys["Value Decimal Formats"],
             QStringList({"Time", "Acceleration", "DBC", "Intesity", "Temperature", "Humidity", "Pressure",
                          "Light", "Battery", "A1", "A2", "A3", "A4"}));
    QCOMPARE(keys["Selected Shock Event Chart"].first(), QString("HP Filtering"));
    QCOMPARE(keys["Sensors Chart"],
             QStringList({"Nearest Visibility", "Points Visibility", "Indicator Visibility", "Indicator Lock",
                          "Right Outer Axis Zoom Lock", "Right Inner Axis Zoom Lock",
                          "Left Outer Axis Zoom Lock", "Left Inner Axis Zoom Lock"}));
    // The earlier file had an Alarm section without this key, so the form took the key's default
    // at start and wrote it back on close.
    QCOMPARE(values["Alarm/Acc. Min"], QString("-6"));
    QCOMPARE(values["Alarm/Active"], QString("0"));
    QCOMPARE(values["Date/Date Format"], QString("0"));
    QCOMPARE(values["Company/Name"], QString("Qel")); // the file lacked the key
    QCOMPARE(values["Colors/Acc. X Series"], QString("clBlue"));
    QCOMPARE(values["Colors/A4"], QString("clSkyBlue"));
    QCOMPARE(values["Selected Shock Event Chart/HP Filtering"], QString("1"));
    QCOMPARE(values["Most Important Events/Order By"], QString("0"));

    // The stored switch does not survive the next start; the next close writes it off.
    {
        TQelMainForm form;
        QVERIFY(!form.swtHPFilter->isChecked());
        form.close();
    }
    QVERIFY(ReadSettings().contains("\r\nHP Filtering=0\r\n"));
}

void TstSettingsFile::badValuesReadTheDefaults()
{
    // "yes" is given to a switch that is off by default and "no" to one that is on, so reading
    // these words as true and false would turn both results round. The valid RH Max and Shock
    // Chart Point Absorption show that a bad neighbour does not spoil good keys.
    WriteSettings("[Date]\r\nDate Format=x\r\n[Alarm]\r\nTemp. Min=abc\r\nActive=yes\r\nRH Max=75.5\r\n"
                  "[General Settings]\r\nSync Confirmations=no\r\nShock Chart Point Absorption=0\r\n"
                  "[Value Decimal Formats]\r\nIntensity=5\r\nDBC=20\r\n");
    TQelMainForm form;
    QCOMPARE(form.cmbSettingsDateTimeFormat->currentIndex(), 0);
    QCOMPARE(form.dxBarSpinAlarmTempMin->Value(), -4.0);
    QCOMPARE(form.dxBarSpinAlarmRHMax->Value(), 75.5);
    QVERIFY(!form.actAlarmSet->isChecked());
    QVERIFY(form.chboxDialogConfirmationsSync->isChecked());
    QVERIFY(!form.chboxShockChartPointAbsorption->isChecked());
    // "Intensity" is not the key: the IoT format stays at its default.
    QCOMPARE(form.cmbSettingsIntDec->currentIndex(), 2);
    // An index outside the list leaves the combo on its item.
    QCOMPARE(form.cmbSettingsDBCDec->currentIndex(), 0);
}

void TstSettingsFile::badColourFallsBackOnItsOwn()
{
    // Acc. X Series is set to red although its default is blue, so a red series proves that the
    // key was read. Acc. Z Series and Order By stand after the unreadable colour in the file and
    // must still arrive.
    WriteSettings(
        "[Analog Settings]\r\nA1 Name=Door\r\n[Colors]\r\nAcc. X Series=clRed\r\nAcc. Y Series=purple-ish\r\n"
        "Acc. Z Series=clYellow\r\n[Most Important Events]\r\nOrder By=3\r\n");
    TQelMainForm form;
    form.show();
    // The key that cannot be read takes its default with a note; every other key is read.
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Information);
    QVERIFY(Dlg->Messages[0].Text.contains("purple-ish"));
    QVERIFY(Dlg->Messages[0].Text.contains("Acc. Y Series"));
    QCOMPARE(form.tedA1Name->text(), QString("Door"));
    QCOMPARE(form.Series2->Color(), QColor(Qt::red));
    QCOMPARE(form.Series3->Color(), QColor(Qt::red)); // the default "clRed"
    QCOMPARE(form.Series4->Color(), QColor(Qt::yellow));
    QCOMPARE(form.cmbOrderMostImporantBy->currentIndex(), 3);
}

void TstSettingsFile::colourTexts()
{
    // Numbers hold red in the lowest byte and blue in the third. "$00FF8001" is therefore red 1,
    // green 128 and blue 255; decimal 255 is pure red, and 65280, which is 255 * 256, is pure
    // green. Names match in any case.
    const struct
    {
        const char *text;
        QColor color;
    } cases[] = {{"clRed", QColor(255, 0, 0)},
                 {"CLNAVY", QColor(0, 0, 128)},
                 {"$000000FF", QColor(255, 0, 0)},
                 {"$00FF8001", QColor(1, 128, 255)},
                 {"255", QColor(255, 0, 0)},
                 {"65280", QColor(0, 255, 0)},
                 {"clMoneyGreen", QColor(0xC0, 0xDC, 0xC0)}};
    for (const auto &c : cases)
        QCOMPARE(StringToColor(c.text), c.color);
    // The way back prefers a name where one exists and otherwise writes "$" with eight hex digits.
    QCOMPARE(ColorToString(QColor(1, 128, 255)), QString("$00FF8001"));
    QCOMPARE(ColorToString(QColor(0xA6, 0xCA, 0xF0)), QString("clSkyBlue"));
    // An unreadable text throws and yields no substitute colour, so falling back on a key's
    // default is up to the caller.
    QVERIFY_THROWS_EXCEPTION(Exception, StringToColor("reddish"));
    QVERIFY_THROWS_EXCEPTION(Exception, StringToColor("$XYZ"));
}

void TstSettingsFile::dateFormatRelabelsAxesAndTables()
{
    TQelMainForm form;
    // Month 3 and day 7 differ, so swapped fields would show, and the one-digit parts show that
    // zeros are filled in.
    const double day = EncodeDateTime(QDate(2024, 3, 7), 14, 5, 9);
    form.cmbSettingsDateTimeFormat->setCurrentIndex(3);
    QCOMPARE(gDateFormat, QString("mm-dd-yyyy"));
    // No mission is loaded and the form is not yet shown; the axes must follow the combo even so.
    for (TChart *c : {form.Chart1, form.ChartNavigator, form.ChartAllSensors})
        QCOMPARE(c->BottomAxis()->FormatValue(day), QString("03-07-2024 14:05:09"));

    form.show();
    const QString file = WriteMission("dates.kvibex", 3, 20);
    QVERIFY(form.StartFileLoad(file));
    QVERIFY(WaitForLoad(form));
    QVERIFY(!form.btngrpView->isHidden());
    // The format was chosen before the load, so the load must apply the current choice to the
    // tables. The next step changes it with the tables already filled.
    QCOMPARE(form.CLDS->FieldByName("Timestamp").DisplayFormat(), QString("mm-dd-yyyy hh:nn:ss.z"));
    form.cmbSettingsDateTimeFormat->setCurrentIndex(10);
    QCOMPARE(form.CLDS->FieldByName("Timestamp").DisplayFormat(), QString("dd.mm.yy hh:nn:ss.z"));
    QCOMPARE(form.ClientDataSet1->FieldByName("Timestamp").DisplayFormat(), QString("dd.mm.yy hh:nn:ss"));
    QCOMPARE(form.ClientDataSet2->FieldByName("Date and Time").DisplayFormat(), QString("dd.mm.yy hh:nn:ss"));
    // CLDS and ClientDataSet4 show fractions of a second with ".z"; the other two tables stop at
    // whole seconds. A change of the date part must keep that difference.
    QCOMPARE(form.ClientDataSet4->FieldByName("Timestamp").DisplayFormat(), QString("dd.mm.yy hh:nn:ss.z"));
    // The default file filter re-applies the date format although it did not change.
    form.CLDS->FieldByName("Timestamp").SetDisplayFormat("x");
    // QComboBox signals only when the index really changes, so this index must differ from the
    // current one or the handler would not run and "x" would stay.
    form.cmbSettingsDefFileFilter->setCurrentIndex(1);
    QCOMPARE(form.CLDS->FieldByName("Timestamp").DisplayFormat(), QString("dd.mm.yy hh:nn:ss.z"));
}

void TstSettingsFile::iotFormatRelabelsEventPoints()
{
    TQelMainForm form;
    form.cmbSettingsIntDec->setCurrentIndex(7); // no mission: nothing to relabel
    QCOMPARE(form.Series1->Count(), 0);
    // Goes back to the default so that choosing index 7 after the load is a real change. If the
    // combo stayed at 7, that later call would send no signal and the labels of the load would
    // remain.
    form.cmbSettingsIntDec->setCurrentIndex(2);

    form.show();
    const QString file = WriteMission("labels.kvibex", 4, 30, true, "qel407_reader.exe", 0.2f);
    QVERIFY(form.StartFileLoad(file));
    QVERIFY(WaitForLoad(form));
    QCOMPARE(form.Series1->Count(), gEventList.Count());
    QVERIFY(form.Series1->XLabel(0).contains('(')); // the load's labels carry the maxima
    form.cmbSettingsIntDec->setCurrentIndex(7);     // "0.0"
    // The expected label is worked out for each event, with run starting at 0 every time. ToT is
    // rounded to a whole number and IoT to one decimal: 12.4 and 3.27 would read "12 - 3.3". The
    // labels from the load contain a bracket, so one left unchanged would fail.
    for (int i = 0; i < gEventList.Count(); ++i) {
        double run = 0;
        const double tot = CalcEventToT(i, run);
        const double iot = CalcEventIoT(i, run);
        QCOMPARE(form.Series1->XLabel(i), FormatFloat("0", tot) + " - " + FormatFloat("0.0", iot));
    }
}

// Supplies the main function that runs the private slots in the order of their declaration. The
// moc file is included below because the Q_OBJECT class is declared in this source file and not in
// a header.
QTEST_MAIN(TstSettingsFile)
#include "tst_settings_file.moc"
