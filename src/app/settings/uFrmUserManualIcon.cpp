/*
 * Shows one user manual as a clickable tile with a drawn sheet above a name. The constructor
 * builds both labels and installs the tile as their event filter, so a left click on either ends
 * in the same handler. The path to open is read from the picture's hint at the moment of the
 * click; the creator of the tile must therefore fill in the hint and the name.
 */
#include "app/settings/uFrmUserManualIcon.h"

#include "platform/system/TShell.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// A sheet of paper with a folded corner and a few lines of text.
QPixmap DocumentPicture()
{
    QPixmap pm(64, 72);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPolygonF sheet({{8, 2}, {44, 2}, {58, 16}, {58, 70}, {8, 70}});
    p.setPen(QPen(QColor(90, 90, 90), 1.5));
    p.setBrush(Qt::white);
    p.drawPolygon(sheet);
    p.drawPolyline(QPolygonF({{44, 2}, {44, 16}, {58, 16}}));
    p.setPen(QPen(QColor(164, 38, 44), 3));
    // Five lines, at y = 28 to 60 in steps of 8; the last stops at x = 36 instead of 50, like the
    // end of a paragraph.
    for (int y = 28; y <= 60; y += 8)
        p.drawLine(16, y, y == 60 ? 36 : 50, y);
    return pm;
}
} // namespace

TfrmUserManualIcon::TfrmUserManualIcon(QWidget *parent) : QFrame(parent)
{
    // The 72-pixel picture and the spacing of 2 leave 42 pixels of height for the wrapped name.
    setFixedSize(99, 116);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 0, 4, 0);
    v->setSpacing(2);
    imgUserManual = new QLabel(this);
    imgUserManual->setObjectName(QStringLiteral("imgUserManual"));
    imgUserManual->setPixmap(DocumentPicture());
    imgUserManual->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblFileName = new QLabel(this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    lblFileName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblFileName->setWordWrap(true);
    for (QLabel *l : {imgUserManual, lblFileName}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    v->addWidget(imgUserManual);
    v->addWidget(lblFileName, 1);
}

void TfrmUserManualIcon::imgUserManualClick()
{
    ShellOpen(imgUserManual->toolTip());
}

bool TfrmUserManualIcon::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release, not the press. Returning true keeps the release from the label; other
    // events and buttons go on to the base class.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        imgUserManualClick();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
