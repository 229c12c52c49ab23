// The report box in the Report view as the window's size changes: centred across, the panel's height
// up to 1200 pixels, centred vertically in a taller window, and never cut off at the left.
#include "app/ChartsMission.h"

#include <QScrollArea>
#include <QScrollBar>

class TstReportPanel : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void reportBoxFollowsTheWindowSize();
};

void TstReportPanel::reportBoxFollowsTheWindowSize()
{
    ChartsMission m({"T"});
    m.Sample("T", 0.0, 20).Sample("T", 2.0, 22).Peak(0.5, 3).Peak(1.5, 6);
    const QString file = m.Save(FilePath("box.kvibex"));
    TQelMainForm form;
    form.setWindowState(Qt::WindowNoState);
    form.resize(1366, 768);
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, file));
    // Every load ends in the Report view.
    QVERIFY(form.actSetViewReport->isChecked());
    QWidget *panel = form.ReportPanel;
    QWidget *box = form.cxScrollBox1;
    QVERIFY(box->isVisible() && form.dxLayoutControl1->isVisible());
    QCOMPARE(box->parentWidget(), panel);
    QCOMPARE(form.dxLayoutControl1->parentWidget(), box);

    const struct
    {
        QSize window;
        bool tall;   // the panel is taller than 1200 pixels
        bool narrow; // the panel is narrower than the box
    } cases[] = {{{1366, 768}, false, false},
                 {{1600, 1500}, true, false},
                 {{1700, 1100}, false, false},
                 {{700, 1400}, true, true}};
    for (const auto &c : cases) {
        const QString at = QStringLiteral("%1x%2").arg(c.window.width()).arg(c.window.height());
        form.resize(c.window);
        QVERIFY2(QTest::qWaitFor([&] { return form.size() == c.window; }, 5000), qPrintable(at));
        QApplication::processEvents();
        const QRect r = box->geometry();
        const int w = panel->width(), h = panel->height();
        QCOMPARE(h > 1200, c.tall);
        QVERIFY2(r.left() >= 0 && r.right() < w, qPrintable(at));
        if (c.tall) {
            // A box 1200 high with as much room above as below.
            QCOMPARE(r.height(), 1200);
            QVERIFY2(std::abs(r.top() - (h - r.bottom() - 1)) <= 1, qPrintable(at));
        } else {
            QCOMPARE(r.top(), 0);
            QCOMPARE(r.height(), h);
        }
        if (c.narrow) {
            // The page starts at the panel's left edge and scrolls across.
            QCOMPARE(r.left(), 0);
            QCOMPARE(r.width(), w);
            QVERIFY2(form.dxLayoutControl1->horizontalScrollBar()->maximum() > 0, qPrintable(at));
        } else {
            // Centred, 8 pixels to the left of the middle; the whole page width is in view.
            const int leftGap = r.left(), rightGap = w - r.right() - 1;
            QVERIFY2(std::abs((rightGap - leftGap) - 16) <= 1, qPrintable(at));
            QCOMPARE(form.dxLayoutControl1->horizontalScrollBar()->maximum(), 0);
            const QWidget *page = form.dxLayoutReportPage;
            const QRect shown(page->mapTo(box, QPoint(0, 0)), page->size());
            QVERIFY2(shown.left() >= 0 && shown.right() < r.width(), qPrintable(at));
        }
    }
}

QTEST_MAIN(TstReportPanel)
#include "tst_report_panel.moc"
