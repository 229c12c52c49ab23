// The loading box while a mission loads: the bar agrees with the "(i of n)" count of the message, moves
// with the blocks the reading thread begins, and the box sits below the start screen's picture.
#include "app/MainFormFixture.h"

#include "app/form/WelcomePicture.h"
#include "datafile/uWindowMessage.h"
#include "platform/ribbon/TRibbon.h"

#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>

namespace {

// The filled share of the bar as drawn: the columns of its middle row in the highlight's hue.
double FilledShare(QProgressBar *bar)
{
    const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor highlight = bar->palette().color(QPalette::Highlight);
    const int y = image.height() / 2;
    int filled = 0;
    for (int x = 2; x < image.width() - 2; ++x) {
        const QColor c = image.pixelColor(x, y);
        filled += std::abs(c.hue() - highlight.hue()) < 20 && c.saturation() > 60;
    }
    return double(filled) / double(image.width() - 4);
}

// Where the bar's highlighted block starts, or -1 when nothing is highlighted.
int HighlightStart(QProgressBar *bar)
{
    const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor highlight = bar->palette().color(QPalette::Highlight);
    const int y = image.height() / 2;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.hue() - highlight.hue()) < 20 && c.saturation() > 60)
            return x;
    }
    return -1;
}

} // namespace

class TestFormLoading : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void barAgreesWithTheCountOfTheMessage();
    void barMovesWithTheBlocksBeingRead();
};

void TestFormLoading::barAgreesWithTheCountOfTheMessage()
{
    const QString file = WriteMission(QStringLiteral("counted.kvibex"), 1500, 3);
    TQelMainForm form;
    form.setWindowState(Qt::WindowNoState);
    form.resize(1366, 740);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    struct TSample
    {
        QString Text;
        double Expected, Shown;
    };
    QList<TSample> samples;
    static const QRegularExpression count(QStringLiteral("\\((\\d+) of (\\d+)\\)"));
    QTimer watch;
    watch.setInterval(0);
    connect(&watch, &QTimer::timeout, this, [&] {
        const QRegularExpressionMatch m = count.match(form.PnlLoadingMsg->text());
        if (!form.pnlLoading->isVisible() || !m.hasMatch())
            return;
        QProgressBar *bar = form.cxProgressBar1;
        const double step = m.captured(1).toDouble() / m.captured(2).toDouble();
        samples.append({form.PnlLoadingMsg->text(),
                        (bar->value() - bar->minimum() + step) / double(bar->maximum() - bar->minimum()),
                        FilledShare(bar)});
    });
    watch.start();
    Dlg->AnswerOpenWith(file);
    QTest::mouseClick(form.dxBarOpenNewFile, Qt::LeftButton);
    QVERIFY(WaitForLoad(form));
    watch.stop();

    QVERIFY2(samples.size() >= 5, qPrintable(QString::number(samples.size())));
    for (const TSample &s : samples)
        QVERIFY2(std::abs(s.Expected - s.Shown) < 0.03,
                 qPrintable(
                     QStringLiteral("%1: bar at %2, text says %3").arg(s.Text).arg(s.Shown).arg(s.Expected)));
}

void TestFormLoading::barMovesWithTheBlocksBeingRead()
{
    TQelMainForm form;
    form.setWindowState(Qt::WindowNoState);
    form.resize(1366, 740);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.PrepareLoadingScreen(false);
    QTest::qWait(20);
    QProgressBar *bar = form.cxProgressBar1;
    QCOMPARE(bar->value(), 0);
    QCOMPARE(HighlightStart(bar), -1); // nothing read yet: an empty bar

    // The reading thread's messages as it begins sample blocks 1, 2 and 5.
    QList<int> starts;
    for (int block : {1, 2, 5}) {
        QCoreApplication::postEvent(&form, new TWindowMessage(WM_FILE_LOADED, 11, block));
        QTest::qWait(20);
        starts << HighlightStart(bar);
    }
    QVERIFY2(starts[0] >= 0 && starts[0] < starts[1] && starts[1] < starts[2],
             qPrintable(QStringLiteral("%1 %2 %3").arg(starts[0]).arg(starts[1]).arg(starts[2])));
    QCOMPARE(form.PnlLoadingMsg->text(), QStringLiteral("Reading file data..."));

    // The box lies below the start screen's picture, not over it.
    const QRect box(form.pnlLoading->mapTo(&form, QPoint(0, 0)), form.pnlLoading->size());
    TWelcomePicture *picture = form.Image1;
    const QRect drawn = picture->PictureRect().translated(picture->mapTo(&form, QPoint(0, 0)));
    QVERIFY(!drawn.isEmpty());
    QVERIFY2(
        !box.intersects(drawn),
        qPrintable(
            QStringLiteral("box %1,%2 picture bottom %3").arg(box.x()).arg(box.y()).arg(drawn.bottom())));
    QVERIFY(form.rect().contains(box));
}

QTEST_MAIN(TestFormLoading)
#include "tst_form_loading.moc"
