// The targets of the exports: the mission file that is open is refused, and a write that fails (a full
// disk, simulated by a file size limit) leaves a previous file of that name whole and names the reason.
#include "app/MainFormFixture.h"
#include "platform/FileSizeLimit.h"

#include "datafile/uEvents.h"
#include "platform/chart/TChart.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// An unreadable file gives an empty array, the same result as an empty file, so a comparison with
// known content fails when the file has gone.
QByteArray ReadAll(const QString &FileName)
{
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TstSafeTargets : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void theOpenMissionFileIsRefused_data();
    void theOpenMissionFileIsRefused();
    void failedWriteKeepsThePreviousFile_data();
    void failedWriteKeepsThePreviousFile();

  private:
    // Loading must raise no message at all, so that the message lists checked after an export hold
    // only what the export itself said.
    bool Load(TQelMainForm &Form, const QString &File)
    {
        return OpenByButton(Form, File) && Dlg->Messages.isEmpty();
    }
};

// Each row gives the object name of an action, which the test looks up in the form's children. Qt
// Test runs the test function once for each row.
void TstSafeTargets::theOpenMissionFileIsRefused_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("CSV") << "barbtnTablesExportCSV";
    QTest::newRow("XLSX") << "barbtnTablesExportXLSX";
    QTest::newRow("JPEG") << "barbtnEventsSaveChartasJPG";
    QTest::newRow("event CSV") << "actExportShockToCSV";
}

void TstSafeTargets::theOpenMissionFileIsRefused()
{
    QFETCH(QString, entry);
    const QString mission = WriteMission("open.kvibex", 3, 20);
    // Read before the form opens the mission, so the later comparison covers both the loading and
    // the refused export.
    const QByteArray before = ReadAll(mission);
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form, mission));
    QAction *action = form.findChild<QAction *>(entry);
    QVERIFY(action);
    // The same file under another spelling of its folder is the same file.
    Dlg->AnswerSaveWith(Files->path() + QStringLiteral("/./open.kvibex"));
    action->trigger();
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Error);
    QVERIFY(Dlg->Messages[0].Text.contains("mission file that is open"));
    QCOMPARE(ReadAll(mission), before);
    // Another name is written.
    Dlg->Messages.clear();
    // The refusal is still the first entry of the list until it is cleared, and the check below
    // looks at the first entry.
    Dlg->AnswerSaveWith(FilePath("other.out"));
    action->trigger();
    // A message that is not an error is accepted here; the size of the file shows that something
    // was written.
    QVERIFY(Dlg->Messages.isEmpty() || Dlg->Messages[0].Icon != TMsgIcon::Error);
    QVERIFY(QFileInfo(FilePath("other.out")).size() > 0);
}

void TstSafeTargets::failedWriteKeepsThePreviousFile_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("CSV") << "barbtnTablesExportCSV";
    QTest::newRow("JPEG") << "barbtnEventsSaveChartasJPG";
}

void TstSafeTargets::failedWriteKeepsThePreviousFile()
{
    QFETCH(QString, entry);
    TQelMainForm form;
    form.show();
    form.ChartAllSensors->resize(400, 300);
    QVERIFY(Load(form, WriteMission("m.kvibex", 30, 20)));
    const QString target = FilePath("previous.out");
    // 100 bytes of old content, below the limit of 200 set further down.
    const QByteArray previous(100, 'p');
    MissionFileBuilder::WriteFile(target, previous);
    {
        // The limit object lives only in this block. It is destroyed before the checks, which read
        // files and list the folder.
        const FileSizeLimit full(200);
        Dlg->AnswerSaveWith(target);
        form.findChild<QAction *>(entry)->trigger();
    }
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Error);
    // The message has to carry a real reason as well as the name of the target.
    QVERIFY2(!Dlg->Messages[0].Text.contains("Unknown error"), qPrintable(Dlg->Messages[0].Text));
    QVERIFY2(Dlg->Messages[0].Text.contains("previous.out"), qPrintable(Dlg->Messages[0].Text));
    // A target that was opened for writing directly would already be truncated or partly
    // overwritten here.
    QCOMPARE(ReadAll(target), previous);
    // Nothing else is left beside it.
    QCOMPARE(QDir(Files->path()).entryList(QDir::Files).size(), 2);
}

QTEST_MAIN(TstSafeTargets)
#include "tst_output_safe_targets.moc"
