/*
 * Builds the backstage with its five tab sheets and fills the Options sheet with a column of
 * groups for general settings, analog input names and logos. SetupBackstage makes everything in
 * one pass and stores the pointers in members, while the Qt parents own the widgets. The column
 * ends in a stretch, and SetupCharts later puts its number-format group just above it, so this has
 * to run first.
 */
#include "app/form/FormUi.h"
#include "app/form/ComponentNames.h"

#include "platform/backstage/TBackstageView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QVBoxLayout>

namespace {
// The fixed size keeps the row in place whatever picture is put in the label.
QLabel *LogoControl(QWidget *parent, const char *name)
{
    QLabel *l = Named(new QLabel(parent), name);
    l->setFixedSize(200, 80);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
} // namespace

void TMainBackstageUi::SetupBackstage(QMainWindow *form)
{
    dxRibbonBackstageView1 = new TBackstageView(QStringLiteral("dxRibbonBackstageView1"), form);
    dxRibbonBackstageViewTabSheet1 = dxRibbonBackstageView1->AddTab(
        QStringLiteral("dxRibbonBackstageViewTabSheet1"), QStringLiteral("Files"));
    dxRibbonBackstageViewTabSheet2 = dxRibbonBackstageView1->AddTab(
        QStringLiteral("dxRibbonBackstageViewTabSheet2"), QStringLiteral("Options"));
    // Sheets are added in the order 1, 2, 4, 3, 5, so the number in a sheet's name does not tell
    // its place.
    dxRibbonBackstageViewTabSheet4 = dxRibbonBackstageView1->AddTab(
        QStringLiteral("dxRibbonBackstageViewTabSheet4"), QStringLiteral("About Quiverdeck"));
    dxRibbonBackstageViewTabSheet3 = dxRibbonBackstageView1->AddTab(
        QStringLiteral("dxRibbonBackstageViewTabSheet3"), QStringLiteral("Help"));
    dxRibbonBackstageViewTabSheet5 = dxRibbonBackstageView1->AddTab(
        QStringLiteral("dxRibbonBackstageViewTabSheet5"), QStringLiteral("User manuals"));

    // Options: the controls that the loading of a file reads.
    QWidget *options = dxRibbonBackstageViewTabSheet2->Body();
    // Installs itself as the layout of the page, which is how ColumnOf finds it again.
    auto *v = new QVBoxLayout(options);
    auto *general = new QGroupBox(QStringLiteral("General"), options);
    auto *gl = new QFormLayout(general);
    cmbSettingsDefFileFilter = Named(new QComboBox(general), "cmbSettingsDefFileFilter");
    // Index 0 is *.kvibex alone and index 1 adds *.qel; code that keeps the index depends on this
    // order.
    cmbSettingsDefFileFilter->addItems({QStringLiteral("*.kvibex"), QStringLiteral("*.kvibex & *.qel")});
    gl->addRow(QStringLiteral("Default file filter:"), cmbSettingsDefFileFilter);
    chboxShockChartPointAbsorption =
        Named(new QCheckBox(QStringLiteral("Absorb overlapping points on chart"), general),
              "chboxShockChartPointAbsorption");
    chboxShockChartPointAbsorption->setChecked(true);
    gl->addRow(chboxShockChartPointAbsorption);
    chboxLoadAccAlarmFromFile =
        Named(new QCheckBox(QStringLiteral("Load Acc. Alarm Values from File"), general),
              "chboxLoadAccAlarmFromFile");
    chboxLoadAccAlarmFromFile->setChecked(true);
    gl->addRow(chboxLoadAccAlarmFromFile);
    v->addWidget(general);

    auto *analog = new QGroupBox(QStringLiteral("Analog inputs"), options);
    auto *al = new QFormLayout(analog);
    // Addresses of the members, so that the loop can fill them: i = 0 makes the edit "tedA1Name",
    // with the text "A1" and the label "A1 name:".
    QLineEdit **edits[] = {&tedA1Name, &tedA2Name, &tedA3Name, &tedA4Name};
    for (int i = 0; i < 4; ++i) {
        const QString channel = QStringLiteral("A%1").arg(i + 1);
        *edits[i] = new QLineEdit(channel, analog);
        (*edits[i])->setObjectName(QStringLiteral("ted%1Name").arg(channel));
        al->addRow(channel + QStringLiteral(" name:"), *edits[i]);
    }
    v->addWidget(analog);

    auto *logos = new QGroupBox(QStringLiteral("Logos"), options);
    auto *ll = new QHBoxLayout(logos);
    cxImageCompanyLogo = LogoControl(logos, "cxImageCompanyLogo");
    cxImage2 = LogoControl(logos, "cxImage2");
    ll->addWidget(cxImageCompanyLogo);
    ll->addWidget(cxImage2);
    ll->addStretch(1);
    v->addWidget(logos);
    v->addStretch(1);

    cxImageCollection1 = Named(new TImageCollection(form), "cxImageCollection1");
    // Two empty pictures, so that indexes 0 and 1 exist before a logo is loaded.
    cxImageCollection1->Items = {TPicture{}, TPicture{}};
}
