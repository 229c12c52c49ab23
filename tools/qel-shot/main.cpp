// Developer tool: qel-shot FILE OUTDIR [VIEW...]
// Opens FILE in the real main window (offscreen works), waits for the load, then for each VIEW
// ("report", "shock", "overview") switches to it and saves OUTDIR/<view>.png of the whole window.
#include "app/form/uMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QThread>
#include <cstdio>

static void Settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: qel-shot FILE OUTDIR [report|shock|overview ...]\n");
        return 2;
    }
    QStringList views = args.mid(3);
    if (views.isEmpty())
        views = {"report", "shock", "overview"};
    QDir().mkpath(args[2]);

    TQelMainForm form;
    QelMainForm = &form;
    form.CommandLineParams = {args[1]};
    form.resize(1600, 1000);
    form.show();
    QElapsedTimer t;
    t.start();
    Settle(200);
    while (form.IsLoading() && t.elapsed() < 60000)
        Settle(50);
    if (form.IsLoading()) {
        std::fprintf(stderr, "qel-shot: the load did not finish\n");
        return 1;
    }
    for (const QString &view : views) {
        QAction *action = view == "shock"      ? form.actSetViewShock
                          : view == "overview" ? form.actSetViewOverview
                                               : form.actSetViewReport;
        if (action->isEnabled())
            action->trigger();
        Settle(300);
        const QString out = QDir(args[2]).filePath(view + ".png");
        if (!form.grab().save(out)) {
            std::fprintf(stderr, "qel-shot: cannot write %s\n", qPrintable(out));
            return 1;
        }
        std::printf("%s\n", qPrintable(out));
    }
    return 0;
}
