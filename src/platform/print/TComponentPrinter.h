#pragma once
// The print system's front: a printer of report links with a print preview (a QPrintPreviewDialog with
// named toolbars that a before-preview handler may change), PDF export through a save dialog, and a
// page-setup dialog that edits a print style. How the preview is run and which file the PDF export
// writes go through one replaceable presenter, so tests never block on a window.
#include "platform/print/TReportLink.h"

#include <QPrintPreviewDialog>
#include <functional>
#include <memory>

class QPrinter;
class QToolBar;

// The preview window of one link. Its toolbars, first the main one, are named: the main toolbar
// "dxBarPreview" (zoom, page navigation, print), then "dxBarView", "dxBarFormat", "dxBarExplorer",
// "dxBarQuickAccess" and "dxBarReport".
class TPrintPreviewWindow : public QPrintPreviewDialog
{
    Q_OBJECT
  public:
    TPrintPreviewWindow(TReportLink *Link, QPrinter *Printer, QWidget *parent = nullptr);

    TReportLink *Link() const { return FLink; }
    QList<QToolBar *> Toolbars() const { return FToolbars; }
    QToolBar *Toolbar(const QString &Name) const;
    QAction *Action(const QString &Name) const;
    // Adds a button showing its caption only to Bar.
    QAction *AddTextButton(QToolBar *Bar, const QString &Caption);
    // Lays the pages out again (the preview paints them); PageCount is valid afterwards.
    void RenderPages();
    int PageCount() const;

  private:
    void Paint(QPrinter *Printer);
    TReportLink *FLink;
    QList<QToolBar *> FToolbars;
    int FPageCount = 0;
};

class TPrintPresenter
{
  public:
    virtual ~TPrintPresenter() = default;
    // Runs the preview window modally.
    virtual void ExecPreview(TPrintPreviewWindow &Window) = 0;
    // The PDF file to write, offered DefaultName; empty when the user cancels.
    virtual QString PdfFileName(QWidget *Parent, const QString &DefaultName) = 0;
    // Opens a written PDF file with the desktop's viewer.
    virtual void OpenDocument(const QString &FileName) = 0;
    // Runs a page-setup dialog on Printer; true when the user confirms.
    virtual bool ExecPageSetup(QWidget *Parent, QPrinter &Printer) = 0;
};

// The presenter in use (real windows unless a test installed another).
TPrintPresenter &PrintPresenter();
void SetPrintPresenter(std::unique_ptr<TPrintPresenter> Presenter);

class TPageSetupDialog : public QObject
{
    Q_OBJECT
  public:
    using QObject::QObject;
    TPrintStyle *Style = nullptr;
    // Shows the dialog for the style's paper, orientation and margins; true when they were taken.
    bool Execute(QWidget *Parent);
};

class TComponentPrinter : public QObject
{
    Q_OBJECT
  public:
    using QObject::QObject;
    bool PreviewMaximized = true;
    TPageSetupDialog *PageSetup = nullptr;
    // Runs before every preview, with the window about to be shown.
    std::function<void(TPrintPreviewWindow &)> BeforePreview;

    void Preview(TReportLink *Link, QWidget *Parent);
    // Asks for the file, offering the link's PDF file name, and writes it; opens it afterwards when
    // the link says so. The file written, or empty when cancelled. Throws std::runtime_error when the
    // file cannot be written.
    QString ExportToPdf(TReportLink *Link, QWidget *Parent);
};
