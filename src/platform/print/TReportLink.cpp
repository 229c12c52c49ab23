#include "platform/print/TReportLink.h"

#include "platform/system/SafeFileWrite.h"

#include <QBuffer>
#include <QFile>
#include <QLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QWidget>
#include <cmath>

namespace {
double MmToDevice(double mm, double dpi)
{
    return mm * dpi / 25.4;
}

// Links without a style print on the default page frame.
const TPrintStyle &StyleOf(const TReportLink &link)
{
    static const TPrintStyle fallback;
    return link.Style ? *link.Style : fallback;
}
} // namespace

QPageLayout TReportLink::PageLayout() const
{
    QPageLayout layout = StyleOf(*this).Layout();
    QMarginsF m = layout.margins();
    if (LeftMarginMM)
        m.setLeft(*LeftMarginMM);
    if (RightMarginMM)
        m.setRight(*RightMarginMM);
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(m);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

int TReportLink::PaintDocument(QPagedPaintDevice &Device, int Dpi)
{
    const TPrintStyle &style = StyleOf(*this);
    const QPageLayout layout = PageLayout();
    Device.setPageLayout(layout);
    const QRectF full(QPointF(0, 0), layout.fullRectPoints().size() * (Dpi / 72.0));
    const QMarginsF mm = layout.margins(QPageLayout::Millimeter);
    const QRectF body = full.adjusted(MmToDevice(mm.left(), Dpi), MmToDevice(mm.top(), Dpi),
                                      -MmToDevice(mm.right(), Dpi), -MmToDevice(mm.bottom(), Dpi));
    const double headerTop = MmToDevice(style.HeaderMM, Dpi);
    const QRectF header(body.left(), headerTop, body.width(), std::max(1.0, body.top() - headerTop));
    const double footerBottom = full.bottom() - MmToDevice(style.FooterMM, Dpi);
    const QRectF footer(body.left(), body.bottom(), body.width(),
                        std::max(1.0, footerBottom - body.bottom()));

    BeginDocument();
    int pages = 0;
    try {
        pages = std::max(1, Paginate(body.size(), Dpi));
        QPainter p(&Device);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                Device.newPage();
            p.save();
            PaintBody(p, i, body, Dpi);
            p.restore();
            DrawPageTitles(p, style, header, footer, i + 1, pages);
        }
    } catch (...) {
        EndDocument();
        throw;
    }
    EndDocument();
    return pages;
}

bool TReportLink::ExportToPdf(const QString &FileName, QString *Error, int Dpi)
{
    // Made in memory and written whole: a file that cannot be written (a full disk, no rights)
    // keeps what it held, and the error is the system's reason.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        // The resolution first: widgets and plots painted afterwards are laid out for it.
        pdf.setResolution(Dpi);
        pdf.setTitle(PdfTitle);
        pdf.setCreator(Creator);
        PaintDocument(pdf, Dpi);
    }
    return WriteFileSafely(FileName, buffer.data(), Error);
}

// ---- widget ----

namespace {
// Lays the widget and all its descendants out for their current sizes now. A hidden widget gets no
// resize events, so its layouts would keep the geometry of its last showing.
void LayOutNow(QWidget *w)
{
    if (QLayout *l = w->layout()) {
        l->invalidate();
        l->activate();
    }
    for (QObject *o : w->children())
        if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow())
            LayOutNow(c);
}

// The vertical extents (in Source's coordinates) of what must not be cut by a page break: every shown
// widget without shown children of its own (a label, a picture, a table), and item views and pictures
// whole.
void CollectLines(const QWidget *Source, const QWidget *w, QList<std::pair<int, int>> &lines)
{
    bool leaf = true;
    for (QObject *o : w->children())
        if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow() && c->isVisibleTo(Source)) {
            leaf = false;
            break;
        }
    if (w != Source && (leaf || w->inherits("QAbstractScrollArea") || w->inherits("QLabel"))) {
        const int top = w->mapTo(Source, QPoint(0, 0)).y();
        lines.append({top, top + w->height()});
        return;
    }
    for (QObject *o : w->children())
        if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow() && c->isVisibleTo(Source))
            CollectLines(Source, c, lines);
}
} // namespace

void TWidgetReportLink::BeginDocument()
{
    FPrepared = false;
    if (!Source)
        return;
    QWidget *w = Source;
    FOldGeometry = w->geometry();
    w->ensurePolished();
    // The groups shown for this document count in the sizes below.
    LayOutNow(w);
    // A page that was never shown, or shows less than it holds, is laid out at the width it needs
    // (never narrower than its content allows) and at the height it needs there. A window narrower
    // than the page squeezes it on screen; paper is not the window.
    const int wanted =
        std::max(std::min(w->maximumWidth(), w->sizeHint().width()), w->minimumSizeHint().width());
    int width = w->width();
    if (!w->isVisible() || width < wanted)
        width = wanted;
    const int height = w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
    // The size is held fixed while the document is made: the layout of the widget's parent would
    // otherwise give it back its place on screen when the pages are painted.
    FOldMinimum = w->minimumSize();
    FOldMaximum = w->maximumSize();
    w->setFixedSize(width, std::max(height, 1));
    LayOutNow(w);
    FPrepared = true;
}

void TWidgetReportLink::EndDocument()
{
    if (FPrepared && Source) {
        Source->setMinimumSize(FOldMinimum);
        Source->setMaximumSize(FOldMaximum);
        Source->setGeometry(FOldGeometry);
        LayOutNow(Source);
    }
    FPrepared = false;
}

int TWidgetReportLink::Paginate(const QSizeF &Body, double Dpi)
{
    FBreaks.clear();
    if (!Source)
        return 1;
    // What the widget paints reaches as far as its children do.
    const int width = std::max(Source->width(), Source->childrenRect().right() + 1);
    const QSize size(width, std::max(Source->height(), Source->childrenRect().bottom() + 1));
    FWidth = width;
    FScale = Dpi / 96.0;
    if (ShrinkToPageWidth && size.width() * FScale > Body.width())
        FScale = Body.width() / size.width();
    const int capacity = std::max(1, int(std::floor(Body.height() / FScale)));
    QList<int> tops;
    for (QObject *o : Source->children())
        if (auto *c = qobject_cast<QWidget *>(o); c && c->isVisibleTo(Source))
            tops << c->geometry().top();
    std::sort(tops.begin(), tops.end());
    QList<std::pair<int, int>> lines;
    CollectLines(Source, Source, lines);
    // A break may fall where it cuts no line.
    auto cutsNothing = [&lines](int y) {
        for (const auto &[top, bottom] : lines)
            if (top < y && y < bottom)
                return false;
        return true;
    };
    QList<int> between; // the free places: just above each line
    for (const auto &line : lines)
        if (cutsNothing(line.first))
            between << line.first;
    std::sort(between.begin(), between.end());

    int y = 0;
    FBreaks << 0;
    while (size.height() - y > capacity) {
        const int limit = y + capacity;
        int next = -1;
        // Above a whole section when one starts in the lower part of the page, else between two lines,
        // else (a single line taller than a page) at the page's end.
        for (int t : tops)
            if (t > y + capacity / 3 && t <= limit && cutsNothing(t))
                next = t;
        if (next < 0)
            for (int t : between)
                if (t > y && t <= limit)
                    next = t;
        if (next < 0)
            next = limit;
        y = next;
        FBreaks << y;
    }
    FBreaks << size.height();
    return int(FBreaks.size()) - 1;
}

void TWidgetReportLink::PaintBody(QPainter &Painter, int Page, const QRectF &Body, double)
{
    if (!Source || Page + 1 >= FBreaks.size())
        return;
    const int y0 = FBreaks[Page], y1 = FBreaks[Page + 1];
    Painter.translate(Body.topLeft());
    Painter.scale(FScale, FScale);
    // The slice of the page is the render's source region: a clip on the painter as well makes the
    // PDF engine drop parts of the widgets' painting.
    Source->render(&Painter, QPoint(0, 0), QRegion(0, y0, FWidth, y1 - y0), QWidget::DrawChildren);
}

// ---- picture ----

void TImageReportLink::BeginDocument()
{
    FImage = ImageSource ? ImageSource() : QImage();
}

void TImageReportLink::PaintBody(QPainter &Painter, int, const QRectF &Body, double)
{
    if (FImage.isNull())
        return;
    QSizeF s = FImage.size();
    s.scale(Body.size(), Qt::KeepAspectRatio);
    Painter.drawImage(QRectF(QPointF(Body.center().x() - s.width() / 2, Body.top()), s), FImage);
}

// ---- cards ----

namespace {
QFont CardFont(double dpi, bool bold)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(std::max(1, int(std::lround(8.0 * dpi / 72.0))));
    f.setBold(bold);
    return f;
}
double LineHeight(double dpi)
{
    return 8.0 * dpi / 72.0 * 1.5;
}
const int kFieldColumns = 2;
} // namespace

void TCardsReportLink::BeginDocument()
{
    FCards = CardSource ? CardSource() : QList<TReportCard>();
}

double TCardsReportLink::CardHeight(const TReportCard &Card, double Width, double Dpi) const
{
    const int rows = int((Card.Fields.size() + kFieldColumns - 1) / kFieldColumns);
    double h = rows * LineHeight(Dpi);
    if (!Card.Picture.isNull()) {
        QSizeF s = QSizeF(Card.Picture.size()) * (Dpi / 96.0);
        if (s.width() > Width)
            s.scale(Width, s.height(), Qt::KeepAspectRatio);
        h += s.height() + LineHeight(Dpi) / 3;
    }
    return h;
}

int TCardsReportLink::Paginate(const QSizeF &Body, double Dpi)
{
    FFirstCard.clear();
    FFirstCard << 0;
    const double gap = VerticalGap * Dpi / 96.0;
    double y = 0;
    for (int i = 0; i < FCards.size(); ++i) {
        const double h = CardHeight(FCards[i], Body.width(), Dpi);
        if (y > 0 && y + h > Body.height()) {
            FFirstCard << i;
            y = 0;
        }
        y += h + gap;
    }
    FFirstCard << int(FCards.size());
    return std::max(1, int(FFirstCard.size()) - 1);
}

void TCardsReportLink::PaintBody(QPainter &Painter, int Page, const QRectF &Body, double Dpi)
{
    if (Page + 1 >= FFirstCard.size())
        return;
    const double gap = VerticalGap * Dpi / 96.0, line = LineHeight(Dpi);
    const double colWidth = Body.width() / kFieldColumns;
    const QFont caption = CardFont(Dpi, true), value = CardFont(Dpi, false);
    double y = Body.top();
    for (int i = FFirstCard[Page]; i < FFirstCard[Page + 1]; ++i) {
        const TReportCard &card = FCards[i];
        const double h = CardHeight(card, Body.width(), Dpi);
        if (CardBorders)
            Painter.drawRect(QRectF(Body.left(), y, Body.width(), h));
        for (int f = 0; f < card.Fields.size(); ++f) {
            const double x = Body.left() + (f % kFieldColumns) * colWidth;
            const double top = y + (f / kFieldColumns) * line;
            Painter.setFont(caption);
            const QString cap = card.Fields[f].first + QStringLiteral(": ");
            const double capWidth = QFontMetricsF(caption, Painter.device()).horizontalAdvance(cap);
            Painter.drawText(QRectF(x, top, colWidth, line), Qt::AlignVCenter | Qt::AlignLeft, cap);
            Painter.setFont(value);
            Painter.drawText(QRectF(x + capWidth, top, colWidth - capWidth, line),
                             Qt::AlignVCenter | Qt::AlignLeft, card.Fields[f].second);
        }
        if (!card.Picture.isNull()) {
            QSizeF s = QSizeF(card.Picture.size()) * (Dpi / 96.0);
            if (s.width() > Body.width())
                s.scale(Body.width(), s.height(), Qt::KeepAspectRatio);
            const double rows = double((card.Fields.size() + kFieldColumns - 1) / kFieldColumns);
            Painter.drawImage(QRectF(QPointF(Body.left(), y + rows * line + line / 3), s), card.Picture);
        }
        y += h + gap;
    }
}

// ---- composition ----

void TCompositionReportLink::BeginDocument()
{
    for (TReportLink *l : Items)
        l->BeginDocument();
}

void TCompositionReportLink::EndDocument()
{
    for (TReportLink *l : Items)
        l->EndDocument();
    FPages.clear();
}

int TCompositionReportLink::Paginate(const QSizeF &Body, double Dpi)
{
    FPages.clear();
    for (TReportLink *l : Items) {
        const int n = std::max(1, l->Paginate(Body, Dpi));
        for (int i = 0; i < n; ++i)
            FPages.append({l, i});
    }
    return int(FPages.size());
}

void TCompositionReportLink::PaintBody(QPainter &Painter, int Page, const QRectF &Body, double Dpi)
{
    if (Page < FPages.size())
        FPages[Page].first->PaintBody(Painter, FPages[Page].second, Body, Dpi);
}
