// The files of the settings folder when something is wrong with them: a bad value, a logo that is no
// picture or not a PNG, a file in the way of a save; alarm limits with more than two decimals; analog
// input names that cannot name a column; user manuals without an extension.
#include "app/ChartsMission.h"
#include "app/MainFormFixture.h"

#include "app/settings/SettingsFolder.h"
#include "app/settings/uFrmUserManualIcon.h"
#include "datafile/uEvents.h"
#include "platform/backstage/TBackstageGallery.h"
#include "platform/chart/TChartAxis.h"
#include "platform/chart/TChartSeries.h"
#include "platform/chart/TChartTools.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/ribbon/TRibbon.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>

namespace {
// Puts damaged or unusual files into the settings folder, starts a main form on them and checks
// three things: the values in use, the messages given and what the close writes back. The files
// must be in place before the form is built, because it reads them while starting. Dlg collects
// the messages, and their count matters as much as their text, since several problems of one start
// or one close share a single message. Some tests then start a second form to show that the stored
// result can be read without a complaint.
const QColor kRed(255, 0, 0), kGreen(0, 128, 0);

// A file that cannot be opened gives an empty array, so the content checks of the callers fail on
// it instead of passing.
QByteArray ReadAll(const QString &FileName)
{
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file. It is closed when f goes out of scope, so the bytes are on disk before
// a form reads them. A failed open ends this helper but not the calling test.
void WriteAll(const QString &FileName, const QByteArray &Bytes)
{
    QFile f(FileName);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
}

// One plain colour comes through JPEG compression nearly unchanged, and the size tells a test's
// picture from a built-in one.
QImage Filled(QColor Color, QSize Size = QSize(40, 20))
{
    QImage image(Size, QImage::Format_RGB32);
    image.fill(Color);
    return image;
}
} // namespace

class TstSettingsRobustness : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init()
    {
        SetUp();
        // The fixture alone is not relied on for this folder: the tests write into it before any
        // form exists.
        QVERIFY(ForceFolder(SettingsFolder()));
    }
    void cleanup() { TearDown(); }

    void badFilesAndValuesFallBackOnTheirOwn();
    void chosenJpegLogoIsStoredAsPng();
    void failedSaveIsReported();
    void alarmLimitsKeepTheirExactValue();
    void analogNamesAreCheckedWhereEntered_data();
    void analogNamesAreCheckedWhereEntered();
    void storedAnalogNamesFallBackToTheirDefaults();
    void manualsWithoutExtensionGetATile();
};

// Good and bad entries are mixed within the same files, so a fallback that threw away a whole
// section or file would show up. The first form meets the bad values and repairs them at close;
// the second must start silently.
void TstSettingsRobustness::badFilesAndValuesFallBackOnTheirOwn()
{
    // A company logo kept as JPEG under its .png name (as earlier versions stored a chosen JPEG), a
    // report logo that is no picture, bad values in settings.ini, and a recent list worth keeping.
    QVERIFY(Filled(Qt::red).save(SettingsFolder() + "Company-Logo.png", "jpg"));
    WriteAll(SettingsFolder() + "Report-Logo.png", "not a picture");
    // "nan" and "inf" can pass as numbers in a plain conversion but are no usable limits. Temp.
    // Max and the yellow series are valid neighbours that have to survive.
    WriteAll(SettingsFolder() + "settings.ini",
             "[Alarm]\r\nAcc. Min=nan\r\nAcc. Max=inf\r\nTemp. Max=12.5\r\n"
             "[Colors]\r\nAcc. X Series=clNoSuchColour\r\nAcc. Y Series=clYellow\r\n");
    // The paths need not exist: the entries are kept at start without a look at the files.
    WriteAll(SettingsFolder() + "recentdocuments.ini",
             "[FullPath]\r\n0=/data/one.kvibex\r\n1=/data/two.kvibex\r\n[Pinned]\r\n0=1\r\n1=0\r\n"
             "[FolderFullPath]\r\n0=/data\r\n[PinnedFolder]\r\n0=0\r\n");
    {
        TQelMainForm form;
        form.show();
        // One note names what could not be used; everything else was read.
        QCOMPARE(Dlg->Messages.size(), 1);
        const QString note = Dlg->Messages[0].Text;
        QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Information);
        for (const char *part : {"Report-Logo.png", "clNoSuchColour", "Acc. Min", "Acc. Max"})
            QVERIFY2(note.contains(QLatin1String(part)), part);
        // The JPEG is recognised in spite of its .png name, so it is used and not noted.
        QVERIFY(!note.contains("Company-Logo.png"));
        QCOMPARE(form.cxImageCollection1->Items[0].Image.size(), QSize(40, 20));
        // JPEG is lossy, so the colour is compared with a margin and not for equality.
        const QColor logo = form.cxImageCollection1->Items[0].Image.pixelColor(20, 10);
        QVERIFY(logo.red() > 240 && logo.green() < 15 && logo.blue() < 15);
        QVERIFY(!form.cxImageCollection1->Items[1].Image.isNull()); // the built-in report logo
        // The limits fall back to -6 and 6 one by one, while 12.5 from the same section is kept.
        QCOMPARE(form.dxBarSpinAlarmAccMin->Value(), -6.0);
        QCOMPARE(form.dxBarSpinAlarmAccMax->Value(), 6.0);
        QCOMPARE(form.dxBarSpinAlarmTempMax->Value(), 12.5);
        QCOMPARE(form.Series2->Color(), QColor(Qt::blue)); // the default "clBlue"
        QCOMPARE(form.Series3->Color(), QColor(Qt::yellow));
        // Both stored entries are there although other files of the folder were unusable.
        QCOMPARE(form.bvgcRecentDocuments->ItemCount(), 2);
        form.close();
    }
    // The close keeps the recent list whole, stores both logos as real PNG and the defaults as read.
    const QByteArray recent = ReadAll(SettingsFolder() + "recentdocuments.ini");
    QVERIFY(recent.contains("0=/data/one.kvibex") && recent.contains("1=/data/two.kvibex"));
    for (const char *logo : {"Company-Logo.png", "Report-Logo.png"}) {
        QImageReader reader(SettingsFolder() + logo);
        // Without this the reader may go by the .png suffix, and the check is about the bytes.
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), QByteArray("png"));
    }
    const QByteArray settings = ReadAll(SettingsFolder() + "settings.ini");
    // The fallback values replace "nan" and "inf" in the file, which is what makes the next start
    // silent.
    QVERIFY(settings.contains("\r\nAcc. Min=-6\r\n") && settings.contains("\r\nAcc. Max=6\r\n"));
    QVERIFY(settings.contains("\r\nAcc. X Series=clBlue\r\n"));

    // The next start has nothing left to note.
    Dlg->Messages.clear();
    TQelMainForm again;
    again.show();
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(again.cxImageCollection1->Items[0].Image.size(), QSize(40, 20));
}

void TstSettingsRobustness::chosenJpegLogoIsStoredAsPng()
{
    QVERIFY(Filled(Qt::blue, QSize(30, 10)).save(FilePath("logo.jpg"), "jpg"));
    {
        TQelMainForm form;
        form.show();
        // The double click opens the dialog and takes its answer before it returns, so the answer
        // has to be waiting.
        Dlg->AnswerOpenWith(FilePath("logo.jpg"));
        QTest::mouseDClick(form.cxImageCompanyLogo, Qt::LeftButton);
        // The chosen picture is in use at once, before anything is stored.
        QCOMPARE(form.cxImageCollection1->Items[0].Image.size(), QSize(30, 10));
        form.close();
    }
    // These eight bytes open every PNG file. A mere copy of the JPEG under the new name would fail
    // here.
    QCOMPARE(ReadAll(SettingsFolder() + "Company-Logo.png").left(8), QByteArray("\x89PNG\r\n\x1a\n"));
    TQelMainForm again;
    again.show();
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(again.cxImageCollection1->Items[0].Image.size(), QSize(30, 10));
}

void TstSettingsRobustness::failedSaveIsReported()
{
    // Gives the recent list an older entry, which must not be lost when other files cannot be
    // written.
    WriteAll(SettingsFolder() + "recentdocuments.ini", "[FullPath]\r\n0=/data/kept.kvibex\r\n");
    TQelMainForm form;
    form.show();
    const QString mission = WriteMission("m.kvibex", 1, 5);
    // The opened mission adds a new entry, so the close has a change to store in the recent list.
    QVERIFY(OpenByButton(form, mission));
    // Something in the way of the files: a folder where settings.ini and the report logo go.
    QFile::remove(SettingsFolder() + "Report-Logo.png");
    // A folder under the file's name blocks the write whatever rights the user has, which a
    // read-only flag would not do for an administrator. It is made after the start, so reading the
    // settings is not disturbed.
    QVERIFY(QDir().mkpath(SettingsFolder() + "settings.ini"));
    QVERIFY(QDir().mkpath(SettingsFolder() + "Report-Logo.png"));
    Dlg->Messages.clear();
    form.close();
    // Two files failed, yet the user gets one message that names both.
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Error);
    QVERIFY(Dlg->Messages[0].Text.contains("settings.ini"));
    QVERIFY(Dlg->Messages[0].Text.contains("Report-Logo.png"));
    QVERIFY(!Dlg->Messages[0].Text.contains("recentdocuments.ini"));
    // What could be written was: the recent list holds the new file and the kept one.
    const QByteArray recent = ReadAll(SettingsFolder() + "recentdocuments.ini");
    QVERIFY(recent.contains("m.kvibex") && recent.contains("kept.kvibex"));
}

void TstSettingsRobustness::alarmLimitsKeepTheirExactValue()
{
    // Values with three to thirteen decimals, one of them negative, would change if a control
    // rounded them to two. The key set to 0 goes with the limits still being 0.125 and 6.125 after
    // the mission is opened.
    WriteAll(SettingsFolder() + "settings.ini",
             "[Alarm]\r\nLoad Acc. from File=0\r\nAcc. Min=0.125\r\nAcc. Max=6.125\r\nTemp. Max=1234.5678\r\n"
             "RH Min=-0.005\r\nA1 Max=0.1234567890123\r\nActive=1\r\n");
    // The peaks become points 0 to 3 of Series1 in this order. 6.125 and 0.125 are exact in
    // binary, so the float in the file equals the double of the limit and the comparison at the
    // limit has no rounding in it.
    const QString file = ChartsMission()
                             .Peak(0.2, 6.125f)
                             .Peak(0.4, 6.1249f)
                             .Peak(0.6, 0.1251f)
                             .Peak(0.8, 0.125f)
                             .Save(FilePath("limits.kvibex"));
    {
        TQelMainForm form;
        form.show();
        QCOMPARE(form.dxBarSpinAlarmAccMin->Value(), 0.125);
        QCOMPARE(form.dxBarSpinAlarmAccMax->Value(), 6.125);
        QCOMPARE(form.dxBarSpinAlarmTempMax->Value(), 1234.5678);
        QCOMPARE(form.dxBarSpinAlarmRHMin->Value(), -0.005);
        QCOMPARE(form.dxBarSpinAlarmA1Max->Value(), 0.1234567890123);
        // The spins show the limits as stored.
        QCOMPARE(form.dxBarSpinAlarmTempMax->Spin()->text(), QStringLiteral("1234.5678"));
        // QCOMPARE allows doubles a tiny relative difference; the text shows that the digits
        // themselves are kept.
        QCOMPARE(form.dxBarSpinAlarmAccMax->Spin()->text(), QStringLiteral("6.125"));
        QCOMPARE(form.dxBarSpinAlarmA1Max->Spin()->text(), QStringLiteral("0.1234567890123"));

        QVERIFY(OpenByButton(form, file));
        QVERIFY(Dlg->Messages.isEmpty());
        // The stored "Active=1" has switched the alarm on, without which the colours below would
        // prove nothing.
        QVERIFY(form.actAlarmSet->isChecked());
        // At the exact limits: 6.125 reaches the maximum, 6.1249 does not; 0.1251 lies above the
        // minimum, 0.125 does not.
        QCOMPARE(form.Series1->ValueColor(0), kRed);
        // Green marks a value within the limits. With a maximum cut to 6.12 this point, 6.1249,
        // would turn red as well.
        QCOMPARE(form.Series1->ValueColor(1), kGreen);
        QCOMPARE(form.Series1->ValueColor(2), kGreen);
        QCOMPARE(form.Series1->ValueColor(3), kRed);
        // The line in the chart is drawn at the unrounded limit too.
        QCOMPARE(form.ChartToolLineEventsAlarmMax->Value(), 6.125);

        // A limit typed by the user is kept as typed.
        QLineEdit *edit = form.dxBarSpinAlarmPresMax->Spin()->findChild<QLineEdit *>();
        QVERIFY(edit);
        // The selection makes the typed digits replace the old value, and Enter commits them.
        form.dxBarSpinAlarmPresMax->Spin()->selectAll();
        QTest::keyClicks(form.dxBarSpinAlarmPresMax->Spin(), "12.3456");
        QTest::keyClick(form.dxBarSpinAlarmPresMax->Spin(), Qt::Key_Enter);
        QCOMPARE(form.dxBarSpinAlarmPresMax->Value(), 12.3456);
        form.close();
    }
    const QByteArray text = ReadAll(SettingsFolder() + "settings.ini");
    // The line ends on both sides pin down the whole entry, so "6.1250001" or a longer key would
    // not match.
    for (const char *line :
         {"\r\nAcc. Min=0.125\r\n", "\r\nAcc. Max=6.125\r\n", "\r\nTemp. Max=1234.5678\r\n",
          "\r\nRH Min=-0.005\r\n", "\r\nA1 Max=0.1234567890123\r\n", "\r\nPressure Max=12.3456\r\n"})
        QVERIFY2(text.contains(line), line);
}

void TstSettingsRobustness::analogNamesAreCheckedWhereEntered_data()
{
    // "problem" is the part of the message that tells the cases apart: the word "empty" or the
    // clashing name in quotes.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << ""
                           << "empty";
    // A name made of blanks counts as empty.
    QTest::newRow("blanks") << "   "
                            << "empty";
    QTest::newRow("a table field") << "Temp."
                                   << "\"Temp.\"";
    // Case is ignored in the comparison, and the message quotes the field as the table spells it:
    // "id" is answered with "ID".
    QTest::newRow("a field in other case") << "id"
                                           << "\"ID\"";
    // Clashes because the test first gives A2 the name "Door".
    QTest::newRow("another input") << "Door"
                                   << "\"Door\"";
}

void TstSettingsRobustness::analogNamesAreCheckedWhereEntered()
{
    QFETCH(QString, name);
    QFETCH(QString, problem);
    TQelMainForm form;
    form.show();
    // A2 is named first, without a message, so that the row "Door" has something to collide with.
    form.tedA2Name->setFocus();
    form.tedA2Name->selectAll();
    QTest::keyClicks(form.tedA2Name, "Door");
    QTest::keyClick(form.tedA2Name, Qt::Key_Return);
    QVERIFY(Dlg->Messages.isEmpty());

    form.tedA1Name->setFocus();
    form.tedA1Name->selectAll();
    // The row "empty" types nothing, so the old name has to be deleted by a key of its own.
    QTest::keyClick(form.tedA1Name, Qt::Key_Backspace);
    QTest::keyClicks(form.tedA1Name, name);
    QTest::keyClick(form.tedA1Name, Qt::Key_Return);
    // One entry gives one message, although Return may be followed by further events of the field.
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Error);
    QVERIFY2(Dlg->Messages[0].Text.contains(problem), qPrintable(Dlg->Messages[0].Text));
    QCOMPARE(form.tedA1Name->text(), QStringLiteral("A1")); // back to the last usable name

    // A usable name is taken, and a mission with A1 and A2 gets columns of both names.
    QTest::keyClicks(form.tedA1Name, "x");
    QTest::keyClick(form.tedA1Name, Qt::Key_Return);
    // The "x" was added to the restored "A1", giving "A1x", and the message count did not grow.
    QCOMPARE(Dlg->Messages.size(), 1);
    // The file knows its inputs as A1 and A2; the names entered in the form decide what the
    // columns are called.
    const QString file = ChartsMission({"A1", "A2"})
                             .Peak(0.2, 3.0f)
                             .Sample("A1", 0.1, 1.0f)
                             .Sample("A2", 0.1, 2.0f)
                             .Save(FilePath("analog.kvibex"));
    QVERIFY(OpenByButton(form, file));
    QCOMPARE(Dlg->Messages.size(), 1);
    // Both columns can be found by the entered names, so the two names did not collide in the
    // table.
    QVERIFY(form.CLDS->FindField("A1x") && form.CLDS->FindField("Door"));
}

void TstSettingsRobustness::storedAnalogNamesFallBackToTheirDefaults()
{
    // Stored by an earlier version that did not check the names.
    WriteAll(SettingsFolder() + "settings.ini",
             "[Analog Settings]\r\nA1 Name=\r\nA2 Name=Temp.\r\nA3 Name=Door\r\nA4 Name=door\r\n");
    // All four inputs carry a sample, so each name has to serve as a real column once the mission
    // is opened.
    const QString file = ChartsMission({"A1", "A2", "A3", "A4"})
                             .Peak(0.2, 3.0f)
                             .Sample("A1", 0.1, 1.0f)
                             .Sample("A2", 0.1, 2.0f)
                             .Sample("A3", 0.1, 3.0f)
                             .Sample("A4", 0.1, 4.0f)
                             .Save(FilePath("analog.kvibex"));
    TQelMainForm form;
    form.show();
    // Several names were unusable, yet there is one note.
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Information);
    QVERIFY(Dlg->Messages[0].Text.contains("\"Temp.\""));
    // The names are settled in order. The empty one and "Temp." fall back to A1 and A2, "Door" is
    // kept, and "door" falls back to A4 because it equals the third name when case is ignored.
    QCOMPARE(QStringList({form.tedA1Name->text(), form.tedA2Name->text(), form.tedA3Name->text(),
                          form.tedA4Name->text()}),
             QStringList({"A1", "A2", "Door", "A4"}));
    QVERIFY(OpenByButton(form, file));
    QCOMPARE(Dlg->Messages.size(), 1);
    // The single peak makes one event, so the mission was read whole and not broken off at a
    // column.
    QCOMPARE(gEventList.Count(), 1);
    for (const char *field : {"A1", "A2", "Door", "A4"})
        QVERIFY2(form.cldsSensorsGridTemp->FindField(QLatin1String(field)), field);
    QVERIFY(!form.btngrpView->isHidden());
}

void TstSettingsRobustness::manualsWithoutExtensionGetATile()
{
    // mkpath also creates "doc_shock" itself; the subfolder is there to show that it gets no tile.
    QVERIFY(QDir(ProgramDir->path()).mkpath("doc_shock/sub"));
    WriteAll(ProgramDir->filePath("doc_shock/User-Manual-EN.pdf"), "pdf");
    // Has no extension and still counts as a manual, whereas the dotted name below does not.
    WriteAll(ProgramDir->filePath("doc_shock/README"), "text");
    WriteAll(ProgramDir->filePath("doc_shock/.hidden"), "x");
    TQelMainForm form;
    QStringList captions;
    for (const auto *tile : form.UserManualIcons)
        captions << tile->lblFileName->text();
    // Sorting keeps the check free of the order in which the folder was listed.
    captions.sort();
    // "README" is shown whole, so a missing extension does not cut the caption.
    QCOMPARE(captions, QStringList({"README", "User Manual EN.pdf"}));
}

QTEST_MAIN(TstSettingsRobustness)
#include "tst_settings_robustness.moc"
