/*
 * Builds the print side of the main window once and wires it up: one shared style, one printer,
 * and the report links that describe what can be printed. Widget links point straight at the
 * report's cover and page, while the chart link and the style's images are fetched through
 * callbacks at the time of printing. The menu entries are only created here;
 * ConnectPrintingHandlers attaches their handlers and the source of the cards. The ribbon,
 * backstage and report parts of the form have to be built first, since their widgets are used
 * here.
 */
#include "app/output/PrintingUi.h"
#include "app/form/ComponentNames.h"

#include "app/report/ReportUi.h"
#include "platform/backstage/TBackstageView.h"
#include "platform/print/TComponentPrinter.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>

namespace {
// The form owns the action and the menu merely lists it, so the button must already have a menu.
QAction *MenuEntry(QMainWindow *form, TRibbonButton *button, const char *name, const QString &caption)
{
    auto *a = Named(new QAction(caption, form), name);
    button->menu()->addAction(a);
    return a;
}
} // namespace

void TMainPrintingUi::SetupPrinting(QMainWindow *form)
{
    // The form is a QMainWindow and also derives from these interface structs; dynamic_cast
    // crosses from one base to the other, which static_cast cannot do between unrelated types.
    auto *ribbon = dynamic_cast<TMainRibbonUi *>(form);
    auto *backstage = dynamic_cast<TMainBackstageUi *>(form);
    auto *report = dynamic_cast<TMainReportUi *>(form);

    dxPrintStyleManager = Named(new QObject(form), "dxPrintStyleManager");
    dxPrintStyleQEL = Named(new TPrintStyle(dxPrintStyleManager), "dxPrintStyleQEL");
    dxPrintStyleQEL->StyleCaption = QStringLiteral("QEL Print Style");
    // Looks the image up at each request, so a picture exchanged in the collection later is the
    // one printed. An index outside the collection gives a null image.
    dxPrintStyleQEL->ImageSource = [backstage](int index) {
        const auto &items = backstage->cxImageCollection1->Items;
        return index >= 0 && index < items.size() ? items[index].Image : QImage();
    };
    dxPageSetupDialogNoHF = Named(new TPageSetupDialog(form), "dxPageSetupDialogNoHF");
    dxPageSetupDialogNoHF->Style = dxPrintStyleQEL;

    dxComponentPrinter1 = Named(new TComponentPrinter(form), "dxComponentPrinter1");
    dxComponentPrinter1->PreviewMaximized = true;
    dxComponentPrinter1->PageSetup = dxPageSetupDialogNoHF;

    const QString creator = QStringLiteral("Qel Quiverdeck");
    dxComponentPrinterMainReportCoverPage =
        Named(new TWidgetReportLink(dxComponentPrinter1), "dxComponentPrinterMainReportCoverPage");
    dxComponentPrinterMainReportCoverPage->Source = report->dxLayoutReportCover;
    dxComponentPrinter1Link1 = Named(new TWidgetReportLink(dxComponentPrinter1), "dxComponentPrinter1Link1");
    dxComponentPrinter1Link1->Source = report->dxLayoutReportPage;
    dxComponentPrinter1Link1->OpenPdfAfterExport = true;
    dxComponentPrinterMainReportComposition =
        Named(new TCompositionReportLink(dxComponentPrinter1), "dxComponentPrinterMainReportComposition");
    // The cover comes first, then the page. The page link is also previewed on its own by
    // barbtnlrgPrintClick, so a change to it affects both documents.
    dxComponentPrinterMainReportComposition->Items = {dxComponentPrinterMainReportCoverPage,
                                                      dxComponentPrinter1Link1};
    comprintCards = Named(new TCardsReportLink(dxComponentPrinter1), "comprintCards");
    comprintCards->LeftMarginMM = 12;
    comprintCards->RightMarginMM = 9;
    comprintCards->VerticalGap = 10;
    comprintCards->CardBorders = false;
    comprintSensorsChart = Named(new TImageReportLink(dxComponentPrinter1), "comprintSensorsChart");
    // The element type is spelled out because the links have different pointer types, from which a
    // plain braced list could not deduce a common one.
    for (TReportLink *l : std::initializer_list<TReportLink *>{
             dxComponentPrinterMainReportCoverPage, dxComponentPrinter1Link1,
             dxComponentPrinterMainReportComposition, comprintCards, comprintSensorsChart}) {
        l->Style = dxPrintStyleQEL;
        l->Creator = creator;
    }
    dxComponentPrinter1Link1->Description = QStringLiteral("Qel Data File Report");
    dxComponentPrinterMainReportComposition->Description = QStringLiteral("Qel Data File Report");
    comprintSensorsChart->Description = QStringLiteral("QEL Data File Sensors Report");
    comprintCards->Description = QStringLiteral("QEL Data File Shock Events");

    imgSensorsChart = Named(new TImage(form), "imgSensorsChart");
    imgSensorsChart->setVisible(false);
    Image11 = Named(new TImage(form), "Image11");
    Image11->setVisible(false);
    // Reads the picture when the link asks for it, so one of the chart preparation methods must
    // have filled imgSensorsChart before printing starts.
    comprintSensorsChart->ImageSource = [this] { return imgSensorsChart->Picture().Image; };

    // The document entries of the two drop-down buttons; a click on "Print" itself prints the page.
    ribbon->barbtnlrgPrint->setPopupMode(QToolButton::MenuButtonPopup);
    dxBarButtonPrintReport =
        MenuEntry(form, ribbon->barbtnlrgPrint, "dxBarButtonPrintReport", QStringLiteral("Report"));
    dxBarButtonPrintSensorsChart = MenuEntry(form, ribbon->barbtnlrgPrint, "dxBarButtonPrintSensorsChart",
                                             QStringLiteral("Sensors Chart"));
    dxBarButtonPrintCards =
        MenuEntry(form, ribbon->barbtnlrgPrint, "dxBarButtonPrintCards", QStringLiteral("Cards"));
    dxBarButtonExportReport =
        MenuEntry(form, ribbon->barbtnlrgExport, "dxBarButtonExportReport", QStringLiteral("Report"));
    dxBarButtonExportSensorsChart = MenuEntry(form, ribbon->barbtnlrgExport, "dxBarButtonExportSensorsChart",
                                              QStringLiteral("Sensors Chart"));
    dxBarButtonExportCards =
        MenuEntry(form, ribbon->barbtnlrgExport, "dxBarButtonExportCards", QStringLiteral("Cards"));
    // These two are put into no menu here; they only have to exist before their handlers are
    // connected.
    actReportDesigner = Named(new QAction(QStringLiteral("Designer"), form), "actReportDesigner");
    actReportExportPdf = Named(new QAction(QStringLiteral("Export to Pdf"), form), "actReportExportPdf");

    // The report page's groups by their captions, and the cover's logo.
    const auto group = [report](const QString &title) -> QWidget * {
        // Searches the page's direct children only, so a box nested inside another group is not
        // taken by mistake. The title must match exactly, and the first match wins.
        for (QGroupBox *g : report->dxLayoutReportPage->findChildren<QGroupBox *>(Qt::FindDirectChildrenOnly))
            if (g->title() == title)
                return g;
        return nullptr;
    };
    // The titles have to agree with those on the report page: a renamed or translated one gives a
    // null pointer, and the printing code would then pass over that group and leave it visible in
    // the mission report.
    dxMissionInfoGroup = group(QStringLiteral("Mission Info"));
    dxMissionDetailsGroup = group(QStringLiteral("Mission Details"));
    dxSensorDetailsGroup = group(QStringLiteral("Recorded Data"));
    dxLayoutGroup2 = group(QStringLiteral("Data Logger Configuration"));
    for (auto [w, name] : {std::pair{dxMissionInfoGroup, "dxMissionInfoGroup"},
                           std::pair{dxMissionDetailsGroup, "dxMissionDetailsGroup"},
                           std::pair{dxSensorDetailsGroup, "dxSensorDetailsGroup"},
                           std::pair{dxLayoutGroup2, "dxLayoutGroup2"}})
        if (w)
            w->setObjectName(QLatin1String(name));
    // PrintMissionReport shows or hides the cover's logo through this pointer, following the
    // choice made in the dialog.
    dxLayoutItem46 = report->imgReportCoverLogo;
}
