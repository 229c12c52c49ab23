/*
 * Paints the start picture from a compiled-in SVG, fitting it afresh at each paint.
 */
#include "app/form/WelcomePicture.h"

#include <QPainter>

// Kept outside any namespace, where Q_INIT_RESOURCE would not link.
static void InitFormResources()
{
    Q_INIT_RESOURCE(form);
}

namespace {
const QSize kAspect(960, 540); // the drawing's own proportions
}

TWelcomePicture::TWelcomePicture(QWidget *Parent) : QWidget(Parent)
{
    InitFormResources();
    FPicture = QIcon(QStringLiteral(":/form/welcome.svg"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

QRect TWelcomePicture::PictureRect() const
{
    const QSize fitted = kAspect.scaled(size(), Qt::KeepAspectRatio);
    // A 960 by 1000 widget gets a 960 by 540 picture at y 230.
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void TWelcomePicture::paintEvent(QPaintEvent *)
{
    const QRect r = PictureRect();
    if (r.isEmpty())
        return;
    QPainter p(this);
    FPicture.paint(&p, r);
}
