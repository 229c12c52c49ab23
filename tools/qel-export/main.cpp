// Developer tool: qel-export FILE OUTDIR
// Opens FILE in the real main window (offscreen works), waits for the load, then writes through the
// program's own export and print commands, answering their file dialogs itself:
//   shocks.csv, sensors.csv, battery.csv        the grid table exports
//   shocks.xlsx, sensors.xlsx, battery.xlsx     the same as workbooks
//   events-all/, events-visible/, events-peaks/, events-calibration-visible/
//                                               the per-event CSV folders of the events chart's menu
//   report.pdf, cards.pdf, sensors-chart.pdf    the mission report, the event cards, the sensors chart
//   selected-event.csv, selected-event-spectrum.csv
//                                               the largest-IoT event's curves and spectrum
//   tables.json                                 every field of every row of the six in-memory tables
// Exits 1 naming every output that failed (a message box of the program, a missing file), 2 on bad use.
#include "app/form/uMain.h"

#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/print/TComponentPrinter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <cstdio>
#include <functional>

namespace {
void Settle(int ms)
{
    QElapsedTimer t;
    t.start();
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    } while (t.elapsed() < ms);
}

// What the tool answers while one output is written: the file or folder to choose, and the messages
// the program showed meanwhile.
struct TAnswers
{
    QString Target;
    QStringList Problems; // error and warning boxes, unexpected dialogs
    QStringList Notes;    // information boxes
};
TAnswers gAnswers;

class TExportDialogs : public TDialogService
{
  public:
    int MessageBox(QWidget *, const QString &text, const QString &caption, TMsgIcon icon, int buttons) override
    {
        const QString shown = caption + QStringLiteral(": ") + text;
        if (icon == TMsgIcon::Error || icon == TMsgIcon::Warning)
            gAnswers.Problems << shown;
        else
            gAnswers.Notes << shown;
        // Questions ("Are you sure...?") are confirmed.
        for (int b : {mbOK, mbYes})
            if (buttons & b)
                return b;
        return buttons & mbCancel ? mbCancel : mbOK;
    }
    TOpenFileAnswer OpenFile(QWidget *, const TOpenFileRequest &request) override
    {
        gAnswers.Problems << QStringLiteral("unexpected open dialog \"%1\"").arg(request.Title);
        return {};
    }
    TOpenFileAnswer SaveFile(QWidget *, const TSaveFileRequest &) override { return Take(); }
    TOpenFileAnswer SelectFolder(QWidget *, const QString &, const QString &) override { return Take(); }
    // The program's own dialogs (the report configuration) are confirmed with their presets.
    int ExecDialog(QDialog *dialog) override
    {
        dialog->accept();
        return QDialog::Accepted;
    }

  private:
    static TOpenFileAnswer Take()
    {
        if (gAnswers.Target.isEmpty()) {
            gAnswers.Problems << QStringLiteral("a second file dialog");
            return {};
        }
        TOpenFileAnswer a{true, gAnswers.Target, 1};
        gAnswers.Target.clear();
        return a;
    }
};

// PDF files are named like the save dialogs' files; nothing is opened or previewed.
class TExportPrint : public TPrintPresenter
{
  public:
    void ExecPreview(TPrintPreviewWindow &) override
    {
        gAnswers.Problems << QStringLiteral("a print preview instead of a PDF file");
    }
    QString PdfFileName(QWidget *, const QString &) override
    {
        const QString file = gAnswers.Target;
        gAnswers.Target.clear();
        return file;
    }
    void OpenDocument(const QString &) override {}
    bool ExecPageSetup(QWidget *, QPrinter &) override { return false; }
};

QJsonValue JsonValue(const TField &field, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QJsonValue::Null;
    switch (field.DataType()) {
    case TFieldType::ftInteger:
        return value.toLongLong();
    case TFieldType::ftSingle:
        return double(value.toFloat());
    case TFieldType::ftDateTime:
        return value.toDouble();
    case TFieldType::ftString:
        return value.toString();
    case TFieldType::ftBlob:
        return QString::fromLatin1(value.toByteArray().toBase64());
    }
    return QJsonValue::Null;
}

// The table's rows in its current order and filter, each field by its name.
QJsonObject TableJson(TClientDataSet *table)
{
    QJsonObject out;
    out[QStringLiteral("active")] = table->Active();
    out[QStringLiteral("index")] = table->IndexName();
    out[QStringLiteral("filtered")] = table->Filtered();
    QJsonArray fields, rows;
    if (table->Active()) {
        for (int f = 0; f < table->FieldCount(); ++f)
            fields.append(table->Fields(f).FieldName());
        const int count = table->RecordCount();
        for (int r = 0; r < count; ++r) {
            QJsonObject row;
            for (int f = 0; f < table->FieldCount(); ++f)
                row[table->Fields(f).FieldName()] = JsonValue(table->Fields(f), table->ValueAt(r, f));
            rows.append(row);
        }
    }
    out[QStringLiteral("fields")] = fields;
    out[QStringLiteral("rows")] = rows;
    return out;
}

bool NonEmptyFile(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

// The per-event exports make their own folder (named by the mission) inside the chosen one.
bool HoldsExportFolder(const QString &path)
{
    return !QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: qel-export FILE OUTDIR\n");
        return 2;
    }
    const QString file = QFileInfo(args[1]).absoluteFilePath();
    const QDir out(QFileInfo(args[2]).absoluteFilePath());
    if (!QFileInfo(file).isFile()) {
        std::fprintf(stderr, "qel-export: no file %s\n", qPrintable(file));
        return 2;
    }
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "qel-export: cannot make %s\n", qPrintable(out.path()));
        return 2;
    }
    SetDialogService(std::make_unique<TExportDialogs>());
    SetPrintPresenter(std::make_unique<TExportPrint>());

    TQelMainForm form;
    QelMainForm = &form;
    form.CommandLineParams = {file};
    form.resize(1600, 1000);
    form.show();
    QElapsedTimer t;
    t.start();
    Settle(200);
    while (form.IsLoading() && t.elapsed() < 120000)
        Settle(50);
    if (form.IsLoading() || !gAnswers.Problems.isEmpty() || gCurrentFileName != QFileInfo(file).fileName()) {
        std::fprintf(stderr, "qel-export: the load of %s did not finish (%s): %s\n", qPrintable(file),
                     qPrintable(gCurrentFileName), qPrintable(gAnswers.Problems.join(QStringLiteral("; "))));
        return 1;
    }
    Settle(200);
    if (qEnvironmentVariableIsSet("QX_DEBUG")) {
        std::function<void(QWidget *, int)> dump = [&](QWidget *w, int depth) {
            std::fprintf(stderr, "%*s%s %s geo=%d,%d %dx%d min=%dx%d minHint=%dx%d max=%d vis=%d\n", depth * 2, "",
                         w->metaObject()->className(), qPrintable(w->objectName()), w->x(), w->y(), w->width(),
                         w->height(), w->minimumWidth(), w->minimumHeight(), w->minimumSizeHint().width(),
                         w->minimumSizeHint().height(), w->maximumWidth(), w->isVisible());
            if (depth < 3)
                for (QObject *o : w->children())
                    if (auto *c = qobject_cast<QWidget *>(o))
                        dump(c, depth + 1);
        };
        dump(form.dxLayoutReportPage, 0);
    }

    QStringList failures;
    // Writes one output: answers the next dialog with `target`, runs the command, then checks `done`.
    auto write = [&](const QString &name, const QString &target, const std::function<void()> &command,
                     const std::function<bool()> &done, TClientDataSet *table = nullptr) {
        gAnswers = TAnswers{};
        gAnswers.Target = target;
        command();
        Settle(50);
        QString why;
        // A band without cards is no failure: the program says so and writes nothing.
        const QString noCards = QStringLiteral("Warning: Sorry but no events have been selected for this action!");
        if (gAnswers.Problems == QStringList{noCards}) {
            std::printf("%s: none written, the program says: %s\n", qPrintable(name), qPrintable(noCards));
            return;
        }
        // A table the mission does not have (no events, no battery) is held closed: its export ends with
        // the platform's error, as the program does it.
        if (table && !table->Active() && gAnswers.Problems.size() == 1 &&
            gAnswers.Problems.first().endsWith(QStringLiteral("Missing data provider or data packet"))) {
            std::printf("%s: the mission has no such table, the program says: %s\n", qPrintable(name),
                        qPrintable(gAnswers.Problems.first()));
            return;
        }
        if (!gAnswers.Problems.isEmpty())
            why = gAnswers.Problems.join(QStringLiteral("; "));
        else if (!gAnswers.Target.isEmpty())
            why = QStringLiteral("the command asked for no file");
        else if (!done())
            why = QStringLiteral("nothing was written");
        if (why.isEmpty()) {
            std::printf("%s\n", qPrintable(out.filePath(name)));
        } else {
            failures << name;
            std::fprintf(stderr, "qel-export: %s: %s\n", qPrintable(name), qPrintable(why));
        }
    };
    auto fileOutput = [&](const QString &name, QAction *action, TClientDataSet *table = nullptr) {
        const QString path = out.filePath(name);
        QFile::remove(path);
        write(name, path, [action] { action->trigger(); }, [path] { return NonEmptyFile(path); }, table);
    };
    auto folderOutput = [&](const QString &name, QAction *action) {
        const QString path = out.filePath(name);
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        write(name, path, [action] { action->trigger(); }, [path] { return HoldsExportFolder(path); });
    };

    TClientDataSet *shocks = form.actFilterActive->isChecked() ? form.CLDS : form.ClientDataSet4;
    fileOutput(QStringLiteral("shocks.csv"), form.barbtnTablesExportCSV, shocks);
    fileOutput(QStringLiteral("sensors.csv"), form.barbtnTablesExportCSVSensors, form.cldsSensorsGridTemp);
    fileOutput(QStringLiteral("battery.csv"), form.barbtnTablesExportCSVBattery, form.cldsSensorsGridBattery);
    fileOutput(QStringLiteral("shocks.xlsx"), form.barbtnTablesExportXLSX, shocks);
    fileOutput(QStringLiteral("sensors.xlsx"), form.barbtnTablesExportXLSXSensors, form.cldsSensorsGridTemp);
    fileOutput(QStringLiteral("battery.xlsx"), form.barbtnTablesExportXLSXBattery, form.cldsSensorsGridBattery);
    folderOutput(QStringLiteral("events-all"), form.barbtnEventsCSVAllShocks);
    folderOutput(QStringLiteral("events-visible"), form.barbtnEventsCSVVisibleShocks);
    folderOutput(QStringLiteral("events-peaks"), form.barbtnEventsCSVCalibration);
    folderOutput(QStringLiteral("events-calibration-visible"), form.barbtnEventsCSVCalibrationVisible);
    fileOutput(QStringLiteral("report.pdf"), form.dxBarButtonExportReport);
    fileOutput(QStringLiteral("sensors-chart.pdf"), form.dxBarButtonExportSensorsChart);
    fileOutput(QStringLiteral("cards.pdf"), form.dxBarButtonExportCards);

    // The largest-IoT event, selected as the Shock view selects it on its first showing.
    if (gMaxIoTEventIndex >= 0 && gMaxIoTEventIndex < gEventList.Count())
        form.ShowShockEvent(gMaxIoTEventIndex);
    form.swtSpecAnalysis->setChecked(false);
    Settle(50);
    fileOutput(QStringLiteral("selected-event.csv"), form.actExportShockToCSV);
    // With the spectrum switched on, the same command writes the spectrum's lines.
    form.swtSpecAnalysis->click();
    Settle(50);
    fileOutput(QStringLiteral("selected-event-spectrum.csv"), form.actExportShockToCSV);
    {
        QFile spectrum(out.filePath(QStringLiteral("selected-event-spectrum.csv")));
        const QByteArray header = "\"HZ\",\"X\",\"Y\",\"Z\",\"Total\",\r\n";
        if (spectrum.open(QIODevice::ReadOnly) && !spectrum.read(header.size()).startsWith(header) &&
            !failures.contains(QStringLiteral("selected-event-spectrum.csv"))) {
            failures << QStringLiteral("selected-event-spectrum.csv");
            std::fprintf(stderr, "qel-export: selected-event-spectrum.csv: the export wrote no spectrum\n");
        }
    }
    form.swtSpecAnalysis->click();

    {
        QJsonObject tables;
        for (TClientDataSet *table : {form.CLDS, form.ClientDataSet1, form.ClientDataSet2, form.ClientDataSet4,
                                      form.cldsSensorsGridTemp, form.cldsSensorsGridBattery})
            tables[table->objectName()] = TableJson(table);
        const QString path = out.filePath(QStringLiteral("tables.json"));
        QFile json(path);
        if (json.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            json.write(QJsonDocument(tables).toJson(QJsonDocument::Indented)) > 0 && json.flush()) {
            std::printf("%s\n", qPrintable(path));
        } else {
            failures << QStringLiteral("tables.json");
            std::fprintf(stderr, "qel-export: tables.json: %s\n", qPrintable(json.errorString()));
        }
    }

    if (!failures.isEmpty()) {
        std::fprintf(stderr, "qel-export: failed: %s\n", qPrintable(failures.join(QStringLiteral(", "))));
        return 1;
    }
    return 0;
}
