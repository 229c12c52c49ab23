/*
 * Holds the page frame's settings and draws the header and footer titles. DrawPageTitles draws one
 * band for each, and each band draws its left, centre and right title in the band's font. A title
 * is first expanded into plain text and picture numbers, then measured as a whole, then placed by
 * its alignment.
 */
#include "platform/print/TPrintStyle.h"

#include <QPainter>
#include <QRegularExpression>

TPrintStyle::TPrintStyle(QObject *parent) : QObject(parent)
{
    HeaderFont = QFont(QStringLiteral("Tahoma"), 9, QFont::Bold);
    FooterFont = QFont(QStringLiteral("Tahoma"), 8);
}

QPageLayout TPrintStyle::Layout() const
{
    return QPageLayout(PaperSize, Orientation, MarginsMM, QPageLayout::Millimeter);
}

TExpandedTitle ExpandTitle(const QString &Title, int PageNumber, int PageCount)
{
    static const QRegularExpression image(QStringLiteral("\\[Image=(\\d+)\\]"));
    TExpandedTitle out;
    QString text = Title;
    // Numbers are collected before the macros are removed: "[Image=2]Sales" gives Images {2} and
    // Text "Sales". A repeated number is listed again.
    for (auto it = image.globalMatch(text); it.hasNext();)
        out.Images << it.next().captured(1).toInt();
    text.remove(image);
    text.replace(QStringLiteral("[Page # of Pages #]"),
                 QStringLiteral("Page %1 of %2").arg(PageNumber).arg(PageCount));
    out.Text = text;
    return out;
}

namespace {
// One title in its third of the band: pictures first (scaled to the band's height), then the text.
void DrawTitle(QPainter &p, const TPrintStyle &style, const QRectF &band, Qt::Alignment align,
               const QString &title, int page, int pages)
{
    if (title.isEmpty())
        return;
    const TExpandedTitle t = ExpandTitle(title, page, pages);
    QList<QImage> images;
    if (style.ImageSource)
        for (int i : t.Images) {
            QImage img = style.ImageSource(i);
            if (!img.isNull())
                images << img;
        }
    // Measured for the painter's device, with the font DrawBand has set, so that widths match what
    // is drawn.
    const QFontMetricsF fm(p.font(), p.device());
    double width = fm.horizontalAdvance(t.Text);
    QList<QSizeF> sizes;
    for (const QImage &img : images) {
        const double h = band.height();
        // Keeps the proportions: a 200 x 100 picture in a band 50 units high becomes 100 x 50.
        sizes << QSizeF(h * img.width() / std::max(1, img.height()), h);
        width += sizes.last().width();
    }
    // The pictures and text move as one block, whose total width decides where it starts.
    double x = band.left();
    if (align & Qt::AlignHCenter)
        x = band.center().x() - width / 2;
    else if (align & Qt::AlignRight)
        x = band.right() - width;
    for (int i = 0; i < images.size(); ++i) {
        p.drawImage(QRectF(QPointF(x, band.top()), sizes[i]), images[i]);
        x += sizes[i].width();
    }
    if (!t.Text.isEmpty())
        p.drawText(QRectF(x, band.top(), fm.horizontalAdvance(t.Text) + 1, band.height()),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, t.Text);
}

void DrawBand(QPainter &p, const TPrintStyle &style, const QRectF &band, const TPageTitles &titles,
              const QFont &font, int page, int pages)
{
    p.save();
    // Ties the point size to the device's resolution; at 1200 per inch, 9 points are 150 units.
    // Must precede DrawTitle, which measures with this font.
    p.setFont(QFont(font, p.device()));
    p.setPen(Qt::black);
    // All three titles get the whole band and differ only in alignment.
    DrawTitle(p, style, band, Qt::AlignLeft, titles.LeftTitle, page, pages);
    DrawTitle(p, style, band, Qt::AlignHCenter, titles.CenterTitle, page, pages);
    DrawTitle(p, style, band, Qt::AlignRight, titles.RightTitle, page, pages);
    p.restore();
}
} // namespace

void DrawPageTitles(QPainter &Painter, const TPrintStyle &Style, const QRectF &HeaderRect,
                    const QRectF &FooterRect, int PageNumber, int PageCount)
{
    DrawBand(Painter, Style, HeaderRect, Style.PageHeader, Style.HeaderFont, PageNumber, PageCount);
    DrawBand(Painter, Style, FooterRect, Style.PageFooter, Style.FooterFont, PageNumber, PageCount);
}
