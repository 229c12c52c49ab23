// Every component of the main window is found by its name: no two objects of the window may share one.
#include "app/MainFormFixture.h"

#include <QDialog>
#include <QHash>

class TstObjectNames : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void noTwoComponentsShareAName();
};

namespace {
// The window whose names an object shares: the main window or the dialog (a form of its own) it is in.
const QObject *FormOf(const QObject *o, const QObject *mainForm)
{
    for (const QObject *p = o->parent(); p && p != mainForm; p = p->parent())
        if (qobject_cast<const QDialog *>(p))
            return p;
    return mainForm;
}
} // namespace

void TstObjectNames::noTwoComponentsShareAName()
{
    TQelMainForm form;
    QHash<const QObject *, QHash<QString, int>> counts;
    const QList<QObject *> all = form.findChildren<QObject *>();
    for (const QObject *o : all) {
        const QString name = o->objectName();
        // Qt names some of its own inner parts (a tab bar's scroll buttons among them); they are not
        // components of the window.
        const bool qtPart = name.startsWith(QLatin1String("qt_")) ||
                            name == QLatin1String("ScrollLeftButton") ||
                            name == QLatin1String("ScrollRightButton");
        if (!name.isEmpty() && !qtPart)
            ++counts[FormOf(o, &form)][name];
    }
    QStringList shared;
    for (auto f = counts.cbegin(); f != counts.cend(); ++f)
        for (auto it = f.value().cbegin(); it != f.value().cend(); ++it)
            if (it.value() > 1)
                shared << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value());
    shared.sort();
    QVERIFY(counts.value(&form).size() > 100); // the window was really built
    // The report dialogs belong to the window from its creation.
    QVERIFY(counts.contains(form.findChild<QDialog *>(QStringLiteral("frmReportConf"))));
    QVERIFY(counts.contains(form.findChild<QDialog *>(QStringLiteral("frmReportFiltering"))));
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral(", "))));
}

QTEST_MAIN(TstObjectNames)
#include "tst_form_object_names.moc"
