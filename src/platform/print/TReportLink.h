#pragma once
// Documents that the print system paginates, previews, prints and writes as PDF. A link turns one
// source (a widget, a picture, a list of cards, or other links in a row) into pages; the page frame
// (paper, margins, header and footer titles) comes from its print style.
#include "platform/print/TPrintStyle.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QWidget;

class TReportLink : public QObject
{
    Q_OBJECT
  public:
    explicit TReportLink(QObject *parent = nullptr) : QObject(parent) {}

    TPrintStyle *Style = nullptr;
    // Margins of this link alone (mm); the style's where not set.
    std::optional<double> LeftMarginMM, RightMarginMM;

    // Document captions: the preview window's caption, the PDF's title and default file name (without
    // extension), and the PDF's creator and subject.
    QString ReportDocumentCaption;
    QString PdfTitle;
    QString PdfFileName;
    QString Creator;
    QString Description;
    bool OpenPdfAfterExport = false;

    QPageLayout PageLayout() const;

    // Paints the whole document on Device (a printer or a PDF writer) at Dpi device units per inch,
    // with the link's page layout. Returns the number of pages painted.
    int PaintDocument(QPagedPaintDevice &Device, int Dpi);
    // Writes the document as a PDF file at Dpi. False with Error set when the file cannot be written.
    bool ExportToPdf(const QString &FileName, QString *Error = nullptr, int Dpi = 300);

    // For compositions: the pages of this link for a body of Body size (device units) at Dpi.
    virtual void BeginDocument() {}
    virtual int Paginate(const QSizeF &Body, double Dpi) = 0;
    virtual void PaintBody(QPainter &Painter, int Page, const QRectF &Body, double Dpi) = 0;
    virtual void EndDocument() {}
};

// A widget and its visible children, scaled down to the page width when wider; pages break above a
// direct child of the widget where one fits, else inside it.
class TWidgetReportLink : public TReportLink
{
    Q_OBJECT
  public:
    using TReportLink::TReportLink;
    QPointer<QWidget> Source;
    bool ShrinkToPageWidth = true;

    void BeginDocument() override;
    int Paginate(const QSizeF &Body, double Dpi) override;
    void PaintBody(QPainter &Painter, int Page, const QRectF &Body, double Dpi) override;
    void EndDocument() override;

  private:
    QRect FOldGeometry;
    QSize FOldMinimum, FOldMaximum;
    bool FPrepared = false;
    double FScale = 1;
    int FWidth = 0; // the width painted: the widget's, or its children's when they reach further
    QList<int> FBreaks; // widget y of each page's top, then the widget's height
};

// One picture on one page, scaled to fit the page body, centred across.
class TImageReportLink : public TReportLink
{
    Q_OBJECT
  public:
    using TReportLink::TReportLink;
    std::function<QImage()> ImageSource;

    void BeginDocument() override;
    int Paginate(const QSizeF &, double) override { return 1; }
    void PaintBody(QPainter &Painter, int Page, const QRectF &Body, double Dpi) override;

  private:
    QImage FImage;
};

// Cards one below the other, each the body's width: caption and value rows, then a picture. A card is
// never split; the gap between cards is VerticalGap pixels (at 96 per inch).
struct TReportCard
{
    QList<std::pair<QString, QString>> Fields;
    QImage Picture;
};

class TCardsReportLink : public TReportLink
{
    Q_OBJECT
  public:
    using TReportLink::TReportLink;
    std::function<QList<TReportCard>()> CardSource;
    int VerticalGap = 10;
    bool CardBorders = false;

    void BeginDocument() override;
    int Paginate(const QSizeF &Body, double Dpi) override;
    void PaintBody(QPainter &Painter, int Page, const QRectF &Body, double Dpi) override;
    void EndDocument() override { FCards.clear(); }

  private:
    double CardHeight(const TReportCard &Card, double Width, double Dpi) const;
    QList<TReportCard> FCards;
    QList<int> FFirstCard; // first card of each page, then the card count
};

// Other links one after the other, each starting on a new page, under the composition's page frame.
class TCompositionReportLink : public TReportLink
{
    Q_OBJECT
  public:
    using TReportLink::TReportLink;
    QList<TReportLink *> Items;

    void BeginDocument() override;
    int Paginate(const QSizeF &Body, double Dpi) override;
    void PaintBody(QPainter &Painter, int Page, const QRectF &Body, double Dpi) override;
    void EndDocument() override;

  private:
    QList<std::pair<TReportLink *, int>> FPages; // item and its own page of each page
};
