// The backstage's Options page as a user meets it (every group shows its controls, the card display
// mode follows its combo) and the maker's web address at the right of the ribbon.
#include "app/MainFormFixture.h"

#include "app/settings/SettingsUi.h"
#include "platform/backstage/TBackstageView.h"
#include "platform/cardview/TCardLayoutView.h"
#include "platform/editors/THyperLinkEdit.h"
#include "platform/ribbon/TRibbon.h"
#include "platform/system/TShell.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QSignalSpy>

class TstSettingsOptions : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init()
    {
        SetUp();
        Opened.clear();
        SetShellOpenHandler([this](const QString &t) { Opened << t; });
    }
    void cleanup()
    {
        SetShellOpenHandler({});
        TearDown();
    }

    void everyOptionsGroupShowsItsControls();
    void cardsDisplayModeFollowsTheCombo();
    void makerAddressOpensOnOneClick();

  private:
    QStringList Opened;

    // Opens the backstage through the application button and its "Options" tab, as a user does.
    static QWidget *OpenOptionsPage(TQelMainForm &form)
    {
        if (!Click(form.dxRibbon1->ApplicationButton()))
            return nullptr;
        auto *tab = form.dxRibbonBackstageView1->findChild<QWidget *>(
            QStringLiteral("dxRibbonBackstageViewTabSheet2Button"));
        if (!Click(tab))
            return nullptr;
        return form.dxRibbonBackstageViewTabSheet2->Body();
    }

    // Picks the entry of a shown combo box from its drop-down list, as a user does: a click opens the
    // list, the keys choose the entry and close the list.
    static bool PickFromList(QComboBox *combo, int index)
    {
        if (!Click(combo)) {
            qWarning("the combo cannot be clicked");
            return false;
        }
        QAbstractItemView *list = combo->view();
        if (!QTest::qWaitFor([list] { return list->isVisible(); }, 5000)) {
            qWarning("the list did not open");
            return false;
        }
        // The list takes no click right after it opened (a double click's time); the arrow keys and
        // Enter choose at once.
        for (int i = combo->currentIndex(); i < index; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        for (int i = combo->currentIndex(); i > index; --i)
            QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        if (!QTest::qWaitFor([list] { return !list->isVisible(); }, 5000)) {
            qWarning("the list did not close");
            return false;
        }
        return true;
    }
};

void TstSettingsOptions::everyOptionsGroupShowsItsControls()
{
    TQelMainForm form;
    form.resize(1366, 768);
    form.show();
    QWidget *page = OpenOptionsPage(form);
    QVERIFY(page && page->isVisible());
    const QList<QGroupBox *> groups = page->findChildren<QGroupBox *>();
    QVERIFY(groups.size() >= 3);
    auto *scroll = qobject_cast<QScrollArea *>(page->parentWidget()->parentWidget());
    QVERIFY(scroll);
    bool sensorsSeen = false;
    for (QGroupBox *group : groups) {
        if (!group->isVisible())
            continue;
        // Scrolled into view, every group shows controls: none is an empty frame.
        scroll->ensureWidgetVisible(group);
        QApplication::processEvents();
        int shown = 0;
        for (QWidget *w : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible() || w->width() < 4 || w->height() < 4)
                continue;
            ++shown;
            QVERIFY2(group->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
        QVERIFY2(shown > 0, qPrintable(group->title()));
        if (group->title() == QStringLiteral("Sensors")) {
            sensorsSeen = true;
            // Each sensor's colour and its caption are there to be chosen.
            for (const char *name : {"ccmbSensorsTemp", "ccmbSensorsRH", "ccmbSensorsA4", "cmbSettingsTempDec",
                                     "chboxDialogConfirmationsSync"}) {
                auto *control = group->findChild<QWidget *>(QLatin1String(name));
                QVERIFY2(control && control->isVisible() && control->height() > 8, name);
                if (auto *form = qobject_cast<QFormLayout *>(group->layout()))
                    if (QWidget *label = form->labelForField(control))
                        QVERIFY2(label->isVisible() && !qobject_cast<QLabel *>(label)->text().isEmpty(), name);
            }
        }
    }
    QVERIFY(sensorsSeen);
}

void TstSettingsOptions::cardsDisplayModeFollowsTheCombo()
{
    TQelMainForm form;
    form.resize(1366, 768);
    form.show();
    QVERIFY(OpenOptionsPage(form));
    QComboBox *combo = form.cxComboSettingsCardsDisplayMode;
    QVERIFY(combo->isVisible() && combo->isEnabled());
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QString("Carousel (Best Look)"));
    QCOMPARE(combo->itemText(1), QString("Simple (Best Performace)"));
    if (auto *layout = qobject_cast<QFormLayout *>(combo->parentWidget()->layout()))
        QCOMPARE(qobject_cast<QLabel *>(layout->labelForField(combo))->text(),
                 QString("Report Cards Display Mode"));
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(form.cxGrid2DBLayoutView1->ViewMode(), TCardLayoutView::TViewMode::Carousel);

    QSignalSpy changed(form.cxGrid2DBLayoutView1, &TCardLayoutView::ViewModeChanged);
    QVERIFY(PickFromList(combo, 1));
    QCOMPARE(combo->currentText(), QString("Simple (Best Performace)"));
    QCOMPARE(form.cxGrid2DBLayoutView1->ViewMode(), TCardLayoutView::TViewMode::SingleRow);
    QVERIFY(PickFromList(combo, 0));
    QCOMPARE(form.cxGrid2DBLayoutView1->ViewMode(), TCardLayoutView::TViewMode::Carousel);
    QCOMPARE(changed.count(), 2);
}

void TstSettingsOptions::makerAddressOpensOnOneClick()
{
    TQelMainForm form;
    form.resize(1366, 768);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    THyperLinkEdit *link = form.cxHyperLinkEdit1;
    QVERIFY(link->isVisible() && link->isReadOnly());
    QCOMPARE(link->text(), kMakerWebAddress);
    QVERIFY(link->text().startsWith("https://"));
    // At the right end of the ribbon's tab row, above the groups, the whole address readable.
    const QRect at(link->mapTo(&form, QPoint(0, 0)), link->size());
    QVERIFY2(at.right() > form.width() * 3 / 4 && at.right() <= form.width(), qPrintable(QString::number(at.right())));
    QVERIFY(at.bottom() < form.dxRibbon1TabHome->mapTo(&form, QPoint(0, 0)).y() + 4);
    QVERIFY(link->width() >= link->fontMetrics().horizontalAdvance(link->text()));

    QVERIFY(Click(link));
    QCOMPARE(Opened, QStringList{kMakerWebAddress});
    // Neither a right click nor typing opens or changes anything.
    QVERIFY(Click(link, Qt::RightButton));
    QTest::keyClicks(link, "x");
    QCOMPARE(link->text(), kMakerWebAddress);
    QCOMPARE(Opened.size(), 1);
    // A user who clicks again opens it again.
    QVERIFY(Click(link));
    QCOMPARE(Opened.size(), 2);
}

QTEST_MAIN(TstSettingsOptions)
#include "tst_settings_options.moc"
