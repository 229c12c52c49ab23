/*
 * Shows a report link's pages in a preview window and writes them as a PDF file. Preview sets up a
 * printer from the link, builds the window around both, lets the BeforePreview handler change it,
 * then hands it to the presenter to run. Whenever the preview needs its pages, paintRequested
 * reaches Paint, which has the link draw the whole document on the printer. File choice, opening
 * and page setup pass through the same process-wide presenter, so replacing it changes every later
 * call.
 */
#include "platform/print/TComponentPrinter.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>

namespace {
class TQtPrintPresenter : public TPrintPresenter
{
  public:
    void ExecPreview(TPrintPreviewWindow &Window) override { Window.exec(); }
    QString PdfFileName(QWidget *Parent, const QString &DefaultName) override
    {
        // The link's name has no extension, so "Report" is offered as "Report.pdf". Cancelling
        // gives an empty string, which the callers test for.
        return QFileDialog::getSaveFileName(Parent, QStringLiteral("Export to PDF"),
                                            DefaultName + QStringLiteral(".pdf"),
                                            QStringLiteral("PDF Document (*.pdf)"));
    }
    void OpenDocument(const QString &FileName) override
    {
        // fromLocalFile builds a file URL; parsed as a plain URL, a Windows path's drive letter
        // would pass for a scheme.
        QDesktopServices::openUrl(QUrl::fromLocalFile(FileName));
    }
    bool ExecPageSetup(QWidget *Parent, QPrinter &Printer) override
    {
        QPageSetupDialog dlg(&Printer, Parent);
        return dlg.exec() == QDialog::Accepted;
    }
};

// Hands out the owning pointer itself so that SetPrintPresenter can replace it. It is built on
// first use and never holds null, so PrintPresenter may dereference it unchecked.
std::unique_ptr<TPrintPresenter> &Current()
{
    static std::unique_ptr<TPrintPresenter> presenter = std::make_unique<TQtPrintPresenter>();
    return presenter;
}

QToolBar *NewBar(QWidget *parent, const char *name)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

QAction *NamedAction(QToolBar *bar, const char *name, const QString &caption)
{
    QAction *a = bar->addAction(caption);
    a->setObjectName(QLatin1String(name));
    return a;
}
} // namespace

TPrintPresenter &PrintPresenter()
{
    return *Current();
}

// Null restores the Qt presenter. The previous presenter is destroyed here, so a reference
// obtained from PrintPresenter must not be kept across this call.
void SetPrintPresenter(std::unique_ptr<TPrintPresenter> Presenter)
{
    Current() = Presenter ? std::move(Presenter) : std::make_unique<TQtPrintPresenter>();
}

// Link and Printer are used for as long as the window lives and are not owned by it; Link must not
// be null.
TPrintPreviewWindow::TPrintPreviewWindow(TReportLink *Link, QPrinter *Printer, QWidget *parent)
    : QPrintPreviewDialog(Printer, parent), FLink(Link)
{
    setWindowTitle(Link->ReportDocumentCaption);
    auto *preview = findChild<QPrintPreviewWidget *>();
    // Looked up before NewBar adds more toolbars under this dialog, so the one found is the
    // dialog's own.
    QToolBar *main = findChild<QToolBar *>();
    main->setObjectName(QStringLiteral("dxBarPreview"));
    FToolbars << main;

    QToolBar *view = NewBar(this, "dxBarView");
    connect(NamedAction(view, "bbViewSinglePage", QStringLiteral("One Page")), &QAction::triggered, preview,
            &QPrintPreviewWidget::setSinglePageViewMode);
    connect(NamedAction(view, "bbViewFacingPages", QStringLiteral("Two Pages")), &QAction::triggered, preview,
            &QPrintPreviewWidget::setFacingPagesViewMode);
    connect(NamedAction(view, "bbViewAllPages", QStringLiteral("All Pages")), &QAction::triggered, preview,
            &QPrintPreviewWidget::setAllPagesViewMode);

    QToolBar *format = NewBar(this, "dxBarFormat");
    connect(NamedAction(format, "bbPortrait", QStringLiteral("Portrait")), &QAction::triggered, preview,
            &QPrintPreviewWidget::setPortraitOrientation);
    connect(NamedAction(format, "bbLandscape", QStringLiteral("Landscape")), &QAction::triggered, preview,
            &QPrintPreviewWidget::setLandscapeOrientation);
    // The titles carry no date or time macros, so there is no format to choose.
    NamedAction(format, "bbFormatDateTime", QStringLiteral("Date and Time Format"))->setEnabled(false);

    QToolBar *explorer = NewBar(this, "dxBarExplorer");
    connect(NamedAction(explorer, "bbGoToFirstPage", QStringLiteral("First Page")), &QAction::triggered,
            preview, [preview] { preview->setCurrentPage(1); });
    // Pages count from 1, and the widget ignores a number outside the document, so this does
    // nothing on the first page.
    connect(NamedAction(explorer, "bbGoToPrevPage", QStringLiteral("Previous Page")), &QAction::triggered,
            preview, [preview] { preview->setCurrentPage(preview->currentPage() - 1); });
    connect(NamedAction(explorer, "bbGoToNextPage", QStringLiteral("Next Page")), &QAction::triggered,
            preview, [preview] { preview->setCurrentPage(preview->currentPage() + 1); });
    connect(NamedAction(explorer, "bbGoToLastPage", QStringLiteral("Last Page")), &QAction::triggered,
            preview, [preview] { preview->setCurrentPage(preview->pageCount()); });

    QToolBar *quick = NewBar(this, "dxBarQuickAccess");
    // The lambda drops the checked flag of triggered, which would otherwise be passed as zoomIn's
    // factor.
    connect(NamedAction(quick, "bbZoomIn", QStringLiteral("Zoom In")), &QAction::triggered, preview,
            [preview] { preview->zoomIn(); });
    connect(NamedAction(quick, "bbZoomOut", QStringLiteral("Zoom Out")), &QAction::triggered, preview,
            [preview] { preview->zoomOut(); });

    QToolBar *report = NewBar(this, "dxBarReport");
    connect(NamedAction(report, "bbExportToPdf", QStringLiteral("Export to PDF")), &QAction::triggered, this,
            [this] {
                // An empty name means cancelled and skips the export. A failed write leaves the
                // slot as an exception carrying the link's error text.
                const QString file = PrintPresenter().PdfFileName(this, FLink->PdfFileName);
                QString error;
                if (!file.isEmpty() && !FLink->ExportToPdf(file, &error))
                    throw std::runtime_error(error.toStdString());
            });

    auto *bars = new QWidget(this);
    auto *bl = new QHBoxLayout(bars);
    bl->setContentsMargins(0, 0, 0, 0);
    for (QToolBar *b : {view, format, explorer, quick, report}) {
        bl->addWidget(b);
        FToolbars << b;
    }
    bl->addStretch(1);
    // Index 1 places the row straight after the first item of the dialog's own layout.
    if (auto *vl = qobject_cast<QBoxLayout *>(layout()))
        vl->insertWidget(1, bars);

    connect(this, &QPrintPreviewDialog::paintRequested, this, &TPrintPreviewWindow::Paint);
}

QToolBar *TPrintPreviewWindow::Toolbar(const QString &Name) const
{
    for (QToolBar *b : FToolbars)
        if (b->objectName() == Name)
            return b;
    return nullptr;
}

// Reads each bar's current actions, so buttons added after construction are found once they have
// an object name. The first match in toolbar order wins; null when there is none.
QAction *TPrintPreviewWindow::Action(const QString &Name) const
{
    for (QToolBar *b : FToolbars)
        for (QAction *a : b->actions())
            if (a->objectName() == Name)
                return a;
    return nullptr;
}

QAction *TPrintPreviewWindow::AddTextButton(QToolBar *Bar, const QString &Caption)
{
    QAction *a = Bar->addAction(Caption);
    // The style is set on this one button, so the other buttons of Bar keep their icons.
    if (QWidget *w = Bar->widgetForAction(a))
        if (auto *tb = qobject_cast<QToolButton *>(w))
            tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return a;
}

// updatePreview emits paintRequested before it returns, so Paint has already run and stored its
// count by then.
void TPrintPreviewWindow::RenderPages()
{
    if (auto *preview = findChild<QPrintPreviewWidget *>())
        preview->updatePreview();
}

int TPrintPreviewWindow::PageCount() const
{
    if (auto *preview = findChild<QPrintPreviewWidget *>())
        return preview->pageCount();
    return FPageCount;
}

// PaintDocument measures in device units, so it needs the printer's own resolution: at 1200 per
// inch a 12.7 mm margin is 12.7 * 1200 / 25.4 = 600 units.
void TPrintPreviewWindow::Paint(QPrinter *Printer)
{
    FPageCount = FLink->PaintDocument(*Printer, Printer->resolution());
}

bool TPageSetupDialog::Execute(QWidget *Parent)
{
    if (!Style)
        return false;
    // A temporary printer carries the style's layout into the dialog and the choice back; the
    // style stays untouched unless the user confirms.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(Style->Layout());
    if (!PrintPresenter().ExecPageSetup(Parent, printer))
        return false;
    const QPageLayout l = printer.pageLayout();
    Style->PaperSize = l.pageSize();
    Style->Orientation = l.orientation();
    // Read in millimetres whatever unit the dialog used, because Layout passes them on as such:
    // half an inch is stored as 12.7.
    Style->MarginsMM = l.margins(QPageLayout::Millimeter);
    return true;
}

void TComponentPrinter::Preview(TReportLink *Link, QWidget *Parent)
{
    // Declared before the window so that it is destroyed after it; the window paints on this
    // printer.
    QPrinter printer(QPrinter::HighResolution);
    // Puts the origin at the sheet's corner, from which PaintDocument measures its rectangles.
    printer.setFullPage(true);
    printer.setPageLayout(Link->PageLayout());
    printer.setDocName(Link->ReportDocumentCaption);
    printer.setCreator(Link->Creator);
    TPrintPreviewWindow window(Link, &printer, Parent);
    if (PreviewMaximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    if (PageSetup) {
        QAction *setup = NamedAction(window.Toolbar(QStringLiteral("dxBarFormat")), "bbPageSetup",
                                     QStringLiteral("Page Setup..."));
        // The captured locals stay valid because the connection ends with the window, which goes
        // first.
        connect(setup, &QAction::triggered, &window, [this, &window, &printer, Link] {
            if (PageSetup->Execute(&window)) {
                // Derived again through the link, so its own left and right margins, where set,
                // still override those just chosen.
                printer.setPageLayout(Link->PageLayout());
                if (auto *preview = window.findChild<QPrintPreviewWidget *>())
                    preview->updatePreview();
            }
        });
    }
    // Runs once all the toolbars and the page-setup button exist, so the handler can look them up
    // by name.
    if (BeforePreview)
        BeforePreview(window);
    PrintPresenter().ExecPreview(window);
}

QString TComponentPrinter::ExportToPdf(TReportLink *Link, QWidget *Parent)
{
    const QString file = PrintPresenter().PdfFileName(Parent, Link->PdfFileName);
    if (file.isEmpty())
        return QString();
    QString error;
    // The two-argument arg fills both places in one pass, so a "%2" inside the file name is left
    // as it is.
    if (!Link->ExportToPdf(file, &error))
        throw std::runtime_error(
            QStringLiteral("Cannot create file \"%1\". %2").arg(file, error).toStdString());
    if (Link->OpenPdfAfterExport)
        PrintPresenter().OpenDocument(file);
    return file;
}
