/*
 * Builds a grid of small coloured buttons and holds the chosen colour in one field. The
 * constructor wires each button to Pick, which stores the colour and then emits Change.
 * SetColorValue stores a colour silently, so a Change handler may call it without setting off
 * another Change.
 */
#include "platform/gallery/TColorGallery.h"

#include <QGridLayout>
#include <QToolButton>

namespace {
// Swatch i goes to row i / 8 and column i % 8, so swatch 10 lands in row 1, column 2, and the 24
// colours fill three rows.
constexpr int kColumns = 8;
}

const QList<QColor> &TColorGallery::Swatches()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<QColor> colors = {Qt::black,
                                         Qt::darkGray,
                                         Qt::gray,
                                         Qt::lightGray,
                                         Qt::white,
                                         Qt::red,
                                         Qt::darkRed,
                                         QColor(255, 128, 0),
                                         Qt::yellow,
                                         Qt::darkYellow,
                                         Qt::green,
                                         Qt::darkGreen,
                                         QColor(0, 128, 0),
                                         Qt::cyan,
                                         Qt::darkCyan,
                                         Qt::blue,
                                         Qt::darkBlue,
                                         QColor(0, 120, 215),
                                         Qt::magenta,
                                         Qt::darkMagenta,
                                         QColor(128, 0, 128),
                                         QColor(255, 192, 203),
                                         QColor(165, 42, 42),
                                         QColor(128, 128, 0)};
    return colors;
}

TColorGallery::TColorGallery(const QString &name, const QColor &start, QWidget *parent)
    : QWidget(parent), FColor(start)
{
    setObjectName(name);
    // A plain child widget paints no background of its own; without this the parent would show
    // through between the swatches.
    setAutoFillBackground(true);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    const QList<QColor> &colors = Swatches();
    for (int i = 0; i < colors.size(); ++i) {
        auto *b = new QToolButton(this);
        b->setFixedSize(18, 18);
        b->setStyleSheet(QStringLiteral("background-color: %1").arg(colors[i].name()));
        b->setToolTip(colors[i].name());
        // The colour is captured by value because the click comes long after the loop has ended.
        connect(b, &QToolButton::clicked, this, [this, c = colors[i]] { Pick(c); });
        grid->addWidget(b, i / kColumns, i % kColumns);
    }
}

void TColorGallery::SetColorValue(const QColor &c)
{
    FColor = c;
}

void TColorGallery::Pick(const QColor &c)
{
    // Stored before the signal, so a handler that reads ColorValue gets the new colour. Picking
    // the current colour again still emits.
    FColor = c;
    emit Change();
}
