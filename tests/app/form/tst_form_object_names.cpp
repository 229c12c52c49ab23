// Every component of the main window is found by its name: no two objects of the window may share one.
#include "app/MainFormFixture.h"

#include <QHash>

class TstObjectNames : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void noTwoComponentsShareAName();
};

void TstObjectNames::noTwoComponentsShareAName()
{
    TQelMainForm form;
    QHash<QString, int> counts;
    const QList<QObject *> all = form.findChildren<QObject *>();
    for (const QObject *o : all) {
        const QString name = o->objectName();
        // Qt names some of its own inner parts (a tab bar's scroll buttons among them); they are not
        // components of the window.
        const bool qtPart = name.startsWith(QLatin1String("qt_")) ||
                            name == QLatin1String("ScrollLeftButton") ||
                            name == QLatin1String("ScrollRightButton");
        if (!name.isEmpty() && !qtPart)
            ++counts[name];
    }
    QStringList shared;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > 1)
            shared << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value());
    shared.sort();
    QVERIFY(counts.size() > 100); // the window was really built
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join(QStringLiteral(", "))));
}

QTEST_MAIN(TstObjectNames)
#include "tst_form_object_names.moc"
