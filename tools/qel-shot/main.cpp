// Developer tool: qel-shot [--size WxH] FILE OUTDIR [VIEW...] [--widgets]
// Shows the real main window, then saves OUTDIR/<view>.png for each VIEW:
//   "start"     the start screen before anything is loaded,
//   "loading"   the loading screen shortly after the load of FILE starts,
//   "report", "shock", "overview"   the three views after the load,
//   "backstage"     the backstage on its current page, "backstage-N" on page N (0..4),
//   "alarm"     the Shock view with alarm mode on (the alarm spins shown in the ribbon),
//   "assigned"  the Overview view with a sensor on each of the four axes.
// With --widgets it also writes OUTDIR/<view>.widgets.json beside each picture: the named widgets and
// actions of the window and of any open dialog with their rects and size hints (WidgetDump.h).
// Without --size the window keeps the geometry the program gives itself (maximised). Under a real X
// server the picture is the whole screen, so a window larger than the screen shows as such; on the
// offscreen platform it is the window.
#include "WidgetDump.h"

#include "app/form/uMain.h"
#include "platform/backstage/TBackstageView.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QScreen>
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

static QPixmap Picture(TQelMainForm &form)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (QScreen *s = QGuiApplication::primaryScreen())
            return s->grabWindow(0);
    return form.grab();
}

static bool gWidgets = false;

static bool Save(TQelMainForm &form, const QString &dir, const QString &view)
{
    const QString out = QDir(dir).filePath(view + ".png");
    if (!Picture(form).save(out)) {
        std::fprintf(stderr, "qel-shot: cannot write %s\n", qPrintable(out));
        return false;
    }
    std::printf("%s\n", qPrintable(out));
    if (!gWidgets)
        return true;
    const QString json = QDir(dir).filePath(view + ".widgets.json");
    QFile f(json);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(WidgetDumpJson(&form)) < 0) {
        std::fprintf(stderr, "qel-shot: cannot write %s\n", qPrintable(json));
        return false;
    }
    std::printf("%s\n", qPrintable(json));
    return true;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    gWidgets = args.removeAll(QStringLiteral("--widgets")) > 0;
    QSize size;
    if (args.size() >= 2 && args[0] == QLatin1String("--size")) {
        const QStringList wh = args[1].split('x');
        if (wh.size() == 2)
            size = QSize(wh[0].toInt(), wh[1].toInt());
        args = args.mid(2);
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: qel-shot [--size WxH] FILE OUTDIR "
                             "[start|loading|report|shock|overview|alarm|assigned|backstage|backstage-N ...] [--widgets]\n");
        return 2;
    }
    QStringList views = args.mid(2);
    if (views.isEmpty())
        views = {"start", "loading", "report", "shock", "overview"};
    const QString dir = args[1];
    QDir().mkpath(dir);

    TQelMainForm form;
    QelMainForm = &form;
    if (size.isValid()) {
        form.setWindowState(Qt::WindowNoState);
        form.resize(size);
    }
    form.show();
    Settle(400);
    bool loaded = false;
    auto load = [&](bool shootLoading) {
        if (loaded)
            return true;
        loaded = true;
        form.PrepareAndStartLoad(QFileInfo(args[0]).absoluteFilePath(), true);
        if (shootLoading) {
            Settle(250);
            if (!Save(form, dir, "loading"))
                return false;
        }
        QElapsedTimer t;
        t.start();
        while (form.IsLoading() && t.elapsed() < 120000)
            Settle(50);
        if (form.IsLoading()) {
            std::fprintf(stderr, "qel-shot: the load did not finish\n");
            return false;
        }
        Settle(300);
        return true;
    };
    for (const QString &view : views) {
        if (view == "start") {
            if (!Save(form, dir, view))
                return 1;
            continue;
        }
        if (view == "loading") {
            if (!load(true))
                return 1;
            continue;
        }
        if (view == "backstage" || view.startsWith("backstage-")) {
            TBackstageView *b = form.dxRibbonBackstageView1;
            if (view != "backstage") {
                const int page = view.mid(10).toInt();
                if (page < 0 || page >= b->Tabs().size())
                    continue;
                b->SetActiveTab(b->Tabs()[page]);
            }
            b->ShowView();
            Settle(300);
            const bool ok = Save(form, dir, view);
            b->HideView();
            if (!ok)
                return 1;
            continue;
        }
        if (!load(false))
            return 1;
        if (view == "alarm" && !form.actAlarmSet->isChecked())
            form.barbtnlrgAlarm->click();
        if (view == "assigned") {
            const struct
            {
                TSensorsAxis axis;
                const char *sensor;
            } picks[] = {{TSensorsAxis::Left, "Temp"},
                         {TSensorsAxis::LeftOuter, "Pressure"},
                         {TSensorsAxis::Right, "RH"},
                         {TSensorsAxis::RightOuter, "Light"}};
            for (const auto &p : picks)
                if (QAction *a = form.AxisButton(p.axis, QLatin1String(p.sensor)); a && a->isEnabled())
                    a->trigger();
        }
        QAction *action = view == "shock" || view == "alarm"        ? form.actSetViewShock
                          : view == "overview" || view == "assigned" ? form.actSetViewOverview
                                                                     : form.actSetViewReport;
        if (action->isEnabled())
            action->trigger();
        Settle(500);
        if (!Save(form, dir, view))
            return 1;
    }
    return 0;
}
