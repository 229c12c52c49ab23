// The window on a laptop screen: every view of a loaded mission, the start screen and the backstage pages
// rendered at 1366x768 keep the window at that size, keep every shown control inside the window and show
// every caption and value whole.
#include "app/ChartsMission.h"

#include "app/form/Icons.h"
#include "platform/backstage/TBackstageView.h"
#include "platform/ribbon/TRibbon.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QToolButton>

namespace {

// The path of object names from the form down to w, for messages.
QString PathOf(const QWidget *w, const QWidget *top)
{
    QStringList parts;
    for (const QWidget *p = w; p && p != top; p = p->parentWidget())
        parts.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                : p->objectName());
    return parts.join('/');
}

bool InsideScrolledView(const QWidget *w, const QWidget *top)
{
    for (const QWidget *p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p->parentWidget()) &&
            static_cast<const QAbstractScrollArea *>(p->parentWidget())->viewport() == p)
            return true;
    return false;
}

// The text a control shows and the width that text needs in the control's font, or an empty text.
struct TShownText
{
    QString Text;
    int Needed = 0;
    int Available = 0;
};

TShownText ShownText(const QWidget *w)
{
    TShownText t;
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        auto *tool = qobject_cast<const QToolButton *>(b);
        if (b->text().isEmpty() || qobject_cast<const QTabBar *>(b->parentWidget()) ||
            (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()))
            return t;
        t.Text = b->text();
        t.Needed = b->sizeHint().width();
        t.Available = b->width();
    } else if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->text().isEmpty() || l->wordWrap() || l->textFormat() == Qt::RichText ||
            Qt::mightBeRichText(l->text()))
            return t;
        t.Text = l->text();
        const int widest = [&] {
            int m = 0;
            for (const QString &line : l->text().split('\n'))
                m = std::max(m, l->fontMetrics().horizontalAdvance(line));
            return m;
        }();
        t.Needed = widest + 2 * l->margin();
        t.Available = l->contentsRect().width();
    } else if (auto *s = qobject_cast<const QAbstractSpinBox *>(w)) {
        const QLineEdit *e = s->findChild<QLineEdit *>();
        if (!e)
            return t;
        t.Text = e->text();
        // The line edit's own frame and text margins take about 4 pixels.
        t.Needed = e->fontMetrics().horizontalAdvance(t.Text) + 4;
        t.Available = e->width();
    } else if (auto *c = qobject_cast<const QComboBox *>(w)) {
        if (c->isEditable() || c->currentText().isEmpty())
            return t;
        t.Text = c->currentText();
        t.Needed = c->fontMetrics().horizontalAdvance(t.Text);
        QStyleOptionComboBox o;
        o.initFrom(c);
        t.Available =
            c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c).width();
    }
    return t;
}

// Every problem a user would see in the window as it is now: a shown control outside the window, a
// caption or value cut short.
QStringList Problems(QWidget &form, const QString &where)
{
    QStringList problems;
    const QRect window = form.rect();
    for (QWidget *w : form.findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != &form)
            continue;
        const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
        // The main window parks what a dock area does not show (unused tab bars, panels behind another
        // panel's tab) above and left of the window.
        if (r.right() < 0 || r.bottom() < 0)
            continue;
        const bool scrolled = InsideScrolledView(w, &form);
        if (!scrolled && !window.contains(r) && !r.isEmpty())
            problems << QStringLiteral("%1: %2 lies outside the window (%3,%4 %5x%6)")
                            .arg(where, PathOf(w, &form))
                            .arg(r.x())
                            .arg(r.y())
                            .arg(r.width())
                            .arg(r.height());
        // A button drawn only in part: its panel cuts it.
        if (qobject_cast<QAbstractButton *>(w) && !scrolled && w->parentWidget() &&
            !w->parentWidget()->rect().contains(w->geometry()))
            problems << QStringLiteral("%1: %2 is cut by its panel (%3,%4 %5x%6 in %7x%8)")
                            .arg(where, PathOf(w, &form))
                            .arg(w->x())
                            .arg(w->y())
                            .arg(w->width())
                            .arg(w->height())
                            .arg(w->parentWidget()->width())
                            .arg(w->parentWidget()->height());
        const TShownText t = ShownText(w);
        if (!t.Text.isEmpty() && t.Available < t.Needed)
            problems << QStringLiteral("%1: \"%2\" of %3 needs %4 px, has %5")
                            .arg(where, t.Text, PathOf(w, &form))
                            .arg(t.Needed)
                            .arg(t.Available);
    }
    return problems;
}

} // namespace

class TestFormFit : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void everyViewFitsALaptopScreen();
    void viewSwitchesOnTheSmallestScreenShowEveryCaption();
    void everyNamedActionAndButtonShowsItsIcon();
    void emptyUserManualsPageSaysWhereManualsComeFrom();

  private:
    // A mission with shocks and all environmental channels, so every view and every alarm spin shows. It
    // is also installed as the demo mission beside the program, as the program is shipped, so the ribbon
    // offers "Open Demo File" as a user sees it.
    QString WriteFitMission();
    // What the user sees once the window has settled at `size`: the ribbon's groups take their compact or
    // full form in the layout passes after a view change, which a busy machine may take a while to run.
    QStringList SettledProblems(TQelMainForm &form, QSize size, const QString &where);
};

QString TestFormFit::WriteFitMission()
{
    ChartsMission m({"T", "T(p)", "T(RH)", "RH", "p", "L", "BAT", "A1"});
    for (int i = 0; i < 40; ++i)
        m.Peak(0.1 + i * 0.05, 1.0f + float(i % 9) * 3.5f);
    for (int i = 0; i < 200; ++i) {
        const double d = i * 0.01;
        m.Sample("T", d, 20.0f + float(i % 10))
            .Sample("T(p)", d, 21.0f)
            .Sample("T(RH)", d, 22.0f)
            .Sample("RH", d, 45.0f)
            .Sample("p", d, 1013.25f)
            .Sample("L", d, 120.0f)
            .Sample("BAT", d, 3.6f)
            .Sample("A1", d, 1.5f);
    }
    const QString file = m.Save(FilePath(QStringLiteral("fit.kvibex")), true);
    const QString demo = ProgramDir->path() + QStringLiteral("/data/demo.kvibex");
    const bool installed =
        QFileInfo::exists(demo) ||
        (QDir(ProgramDir->path()).mkpath(QStringLiteral("data")) && QFile::copy(file, demo));
    if (!installed)
        return QString();
    return file;
}

QStringList TestFormFit::SettledProblems(TQelMainForm &form, QSize size, const QString &where)
{
    QStringList found;
    for (int pass = 0; pass < 40; ++pass) {
        QTest::qWait(50);
        found.clear();
        const QSize least = form.minimumSizeHint();
        if (least.width() > size.width() || least.height() > size.height())
            found << QStringLiteral("%1: the window needs at least %2x%3")
                         .arg(where)
                         .arg(least.width())
                         .arg(least.height());
        if (form.size() != size)
            found
                << QStringLiteral("%1: the window is %2x%3").arg(where).arg(form.width()).arg(form.height());
        found << Problems(form, where);
        if (found.isEmpty())
            break;
    }
    return found;
}

void TestFormFit::emptyUserManualsPageSaysWhereManualsComeFrom()
{
    TQelMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.dxRibbon1->ApplicationButton(), Qt::LeftButton);
    auto *tab = form.findChild<QAbstractButton *>(QStringLiteral("dxRibbonBackstageViewTabSheet5Button"));
    QVERIFY(tab && tab->isVisible());
    QTest::mouseClick(tab, Qt::LeftButton);
    auto *none = form.findChild<QLabel *>(QStringLiteral("lblNoUserManuals"));
    QVERIFY(none);
    QTRY_VERIFY(none->isVisible());
    QVERIFY(none->text().contains(QStringLiteral("doc_shock")));
}

void TestFormFit::everyNamedActionAndButtonShowsItsIcon()
{
    TQelMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QStringList names = ComponentsWithIcons();
    QVERIFY(names.size() > 50);
    for (const QString &name : names) {
        QObject *o = form.findChild<QObject *>(name);
        QVERIFY2(o, qPrintable(name + QStringLiteral(" is not a component of the window")));
        QIcon icon;
        if (auto *a = qobject_cast<QAction *>(o))
            icon = a->icon();
        else if (auto *b = qobject_cast<QAbstractButton *>(o))
            icon = b->icon();
        QVERIFY2(!icon.isNull(), qPrintable(name));
        // Drawn, not an empty square: the picture has opaque pixels at the ribbon's large size.
        const QImage picture = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                opaque += qAlpha(picture.pixel(x, y)) > 128;
        QVERIFY2(opaque > 20, qPrintable(name + QStringLiteral(": ") + IconNameOf(name)));
    }
    // The ribbon's view buttons show their action's icon.
    for (TRibbonButton *b :
         {form.dxBarOverview, form.dxBarLargeShockView, form.dxBarReport, form.dxBarOpenNewFile})
        QVERIFY2(!b->icon().isNull(), qPrintable(b->objectName()));
}

void TestFormFit::everyViewFitsALaptopScreen()
{
    QVERIFY(!QFontInfo(QFont()).family().isEmpty());
    const QString file = WriteFitMission();
    QVERIFY(!file.isEmpty());

    TQelMainForm form;
    form.setWindowState(Qt::WindowNoState);
    form.resize(1366, 768);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSize laptop(1366, 768);

    QStringList problems;
    auto look = [&](const QString &where) { problems << SettledProblems(form, laptop, where); };

    look(QStringLiteral("start screen"));
    TBackstageView *backstage = form.dxRibbonBackstageView1;
    for (TBackstageTab *tab : backstage->Tabs()) {
        form.dxRibbon1->ApplicationButton()->click();
        backstage->SetActiveTab(tab);
        look(QStringLiteral("backstage ") + tab->objectName());
        QTest::keyClick(backstage, Qt::Key_Escape);
    }

    QVERIFY(LoadThroughDialog(form, Dlg, file));
    const struct
    {
        const char *name;
        TRibbonButton *button;
    } views[] = {{"Shock view", form.dxBarLargeShockView},
                 {"Sensors view", form.dxBarOverview},
                 {"Report view", form.dxBarReport},
                 {"Shock view again", form.dxBarLargeShockView}};
    for (const auto &v : views) {
        QVERIFY2(v.button->isVisible() && v.button->isEnabled(), v.name);
        QTest::mouseClick(v.button, Qt::LeftButton);
        look(QLatin1String(v.name));
    }
    // Alarm mode shows a pair of limit spins per channel of the mission in the ribbon: each caption and
    // each value whole, also a four-digit limit and a negative one with decimals.
    QVERIFY(form.barbtnlrgAlarm->isVisible() && form.barbtnlrgAlarm->isEnabled());
    QTest::mouseClick(form.barbtnlrgAlarm, Qt::LeftButton);
    QVERIFY(form.actAlarmSet->isChecked());
    form.dxBarSpinAlarmAccMin->SetValue(-2.5);
    form.dxBarSpinAlarmPresMax->SetValue(1000);
    form.dxBarSpinAlarmRHMin->SetValue(-12.25);
    for (const auto &v : views) {
        QTest::mouseClick(v.button, Qt::LeftButton);
        look(QLatin1String(v.name) + QStringLiteral(" in alarm mode"));
    }
    // A ribbon short of room folds the group into a button whose drop-down shows the spins whole.
    if (form.btngrpAlarm->Collapsed()) {
        TRibbonButton *fold = form.btngrpAlarm->CollapsedButton();
        QVERIFY(fold->isVisible() && fold->isEnabled());
        QCOMPARE(fold->text(), QStringLiteral("Alarm"));
        QTest::mouseClick(fold, Qt::LeftButton);
        QWidget *dropDown = form.btngrpAlarm->DropDownPanel();
        QTRY_VERIFY(dropDown->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(dropDown));
        problems << Problems(*dropDown, QStringLiteral("alarm drop-down"));
        QVERIFY(form.dxBarSpinAlarmPresMax->isVisible());
        dropDown->hide();
        QTRY_VERIFY(!form.dxBarSpinAlarmPresMax->isVisible());
    }
    QVERIFY(form.dxBarSpinAlarmPresMax->isVisible() || form.btngrpAlarm->Collapsed());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

    // Smaller than the laptop screen down to the window's declared minimum, nothing overlaps: the
    // layouts keep every control at its minimum size.
    form.resize(form.minimumSize());
    QTest::qWait(50);
    QCOMPARE_LE(form.width(), 1229);
    QCOMPARE_LE(form.height(), 726);

    // At the smallest size the window declares, every caption and value is still whole in every view.
    laptop = form.size();
    // Alarm mode off again, through the group's drop-down when the group is folded.
    if (form.btngrpAlarm->Collapsed()) {
        QTest::mouseClick(form.btngrpAlarm->CollapsedButton(), Qt::LeftButton);
        QTRY_VERIFY(form.barbtnlrgAlarm->isVisible());
    }
    QTest::mouseClick(form.barbtnlrgAlarm, Qt::LeftButton);
    form.btngrpAlarm->DropDownPanel()->hide();
    QVERIFY(!form.actAlarmSet->isChecked());
    for (const auto &v : views) {
        QTest::mouseClick(v.button, Qt::LeftButton);
        look(QLatin1String(v.name) + QStringLiteral(" at the smallest size"));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// On the smallest screen the window is made for, the ribbon has room for some groups in their full form
// only. Each view switch weighs the groups anew: going from the Shock view, where Navigation is compact,
// to the Overview view, where Navigation shows three more buttons, does not leave Navigation in a width
// its full form does not fit.
void TestFormFit::viewSwitchesOnTheSmallestScreenShowEveryCaption()
{
    const QSize smallest(1229, 726);
    const QString file = WriteFitMission();
    QVERIFY(!file.isEmpty());
    TQelMainForm form;
    form.setWindowState(Qt::WindowNoState);
    form.resize(smallest);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(LoadThroughDialog(form, Dlg, file));
    QStringList problems = SettledProblems(form, smallest, QStringLiteral("Report view after the load"));
    const struct
    {
        const char *name;
        TRibbonButton *button;
    } views[] = {{"Shock view", form.dxBarLargeShockView},
                 {"Overview view after the Shock view", form.dxBarOverview},
                 {"Shock view after the Overview view", form.dxBarLargeShockView},
                 {"Report view", form.dxBarReport},
                 {"Overview view after the Report view", form.dxBarOverview}};
    for (const auto &v : views) {
        QVERIFY2(v.button->isVisible() && v.button->isEnabled(), v.name);
        QTest::mouseClick(v.button, Qt::LeftButton);
        problems << SettledProblems(form, smallest, QLatin1String(v.name));
    }
    // The ribbon is the one a user sees: with the demo button, and with the buttons the Overview view adds
    // to Navigation shown, not folded away.
    QVERIFY(form.barbtnlrgOpenDemoFile->isVisible());
    QVERIFY(form.dxBarSensorsShowHide->isVisible());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(TestFormFit)
#include "tst_form_fit.moc"
