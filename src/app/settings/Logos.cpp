/*
 * Paints the two built-in logos at run time through one shared routine that takes a word, an
 * accent colour and a size. Every measure is a fraction of the height, and the width only limits
 * the room for the word. Drawing text needs a QGuiApplication, so one must exist before either
 * function is called.
 */
#include "app/settings/Logos.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
// A quiver mark (three arrows) beside a word, on a transparent ground.
QImage DrawLogo(const QString &word, const QColor &accent, const QSize &size)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = size.height();
    const QRectF mark(h * 0.1, h * 0.1, h * 0.8, h * 0.8);
    QLinearGradient g(mark.topLeft(), mark.bottomRight());
    g.setColorAt(0, accent.lighter(130));
    g.setColorAt(1, accent.darker(130));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(mark, h * 0.15, h * 0.15);
    QPen arrow(Qt::white, h * 0.06, Qt::SolidLine, Qt::RoundCap);
    p.setPen(arrow);
    for (int i = 0; i < 3; ++i) {
        // At height 80 the mark spans 8 to 72, which puts the three shafts at x = 27.2, 40 and
        // 52.8.
        const qreal x = mark.left() + mark.width() * (0.3 + 0.2 * i);
        p.drawLine(QPointF(x, mark.bottom() - h * 0.15), QPointF(x, mark.top() + h * 0.2));
        p.drawLine(QPointF(x, mark.top() + h * 0.2), QPointF(x - h * 0.07, mark.top() + h * 0.3));
        p.drawLine(QPointF(x, mark.top() + h * 0.2), QPointF(x + h * 0.07, mark.top() + h * 0.3));
    }
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(static_cast<int>(h * 0.42));
    p.setFont(f);
    p.setPen(accent.darker(150));
    // At 240 x 80 the word gets x from 84 to 236, clear of the mark's right edge at 72.
    p.drawText(QRectF(h * 1.05, 0, size.width() - h * 1.1, h), Qt::AlignVCenter | Qt::AlignLeft, word);
    return img;
}
} // namespace

QImage BuiltInCompanyLogo()
{
    return DrawLogo(QStringLiteral("Qel"), QColor(43, 87, 154), QSize(240, 80));
}

QImage BuiltInReportLogo()
{
    return DrawLogo(QStringLiteral("Quiverdeck"), QColor(33, 115, 70), QSize(360, 80));
}
