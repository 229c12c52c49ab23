#include "platform/chart/TDrawMemo.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>

bool TDrawMemo::Usable(const QPainter *p)
{
    if (!p || !p->isActive() || !p->device() || !p->paintEngine())
        return false;
    const QPaintDevice *d = p->device();
    const int type = d->devType();
    if (type != QInternal::Image && type != QInternal::Pixmap)
        return false;
    if (p->paintEngine()->type() != QPaintEngine::Raster)
        return false;
    // One device pixel per pixel, at most moved (smoothed drawing is moved by half a pixel), drawn as it
    // is: copying the pixels back then gives the very same picture.
    return d->devicePixelRatioF() == 1.0 && p->transform().type() <= QTransform::TxTranslate &&
           p->opacity() == 1.0 && p->compositionMode() == QPainter::CompositionMode_SourceOver;
}

QImage TDrawMemo::Grab(QPainter *p, const QRect &r)
{
    QPaintDevice *d = p->device();
    if (d->devType() == QInternal::Image)
        return static_cast<QImage *>(d)->copy(r);
    // A pixmap being painted on hands out copies of its pixels; only the rectangle is copied.
    return static_cast<QPixmap *>(d)->copy(r).toImage();
}

void TDrawMemo::PutBack(QPainter *p, const QPoint &at, const QImage &pixels)
{
    p->save();
    p->resetTransform();
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->drawImage(at, pixels);
    p->restore();
}

bool TDrawMemo::Replay(QPainter *p, QByteArray key, const QRect &area)
{
    mRecording = false;
    if (!Usable(p)) {
        Clear();
        return false;
    }
    // The area and the clip in device pixels, a pixel wider for the rounding of a moved painter.
    const QTransform &t = p->transform();
    QRect r = t.mapRect(QRectF(area)).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (p->hasClipping())
        r &= t.mapRect(p->clipBoundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    r &= QRect(0, 0, p->device()->width(), p->device()->height());
    if (r.isEmpty()) {
        Clear();
        return false;
    }
    // Where the painter is moved to is part of what is drawn.
    const double shift[2] = {t.dx(), t.dy()};
    key.append(reinterpret_cast<const char *>(shift), sizeof shift);
    // Pixels are remembered only once a step repeats: a chart redrawn at a new range on every step (a
    // drag) copies nothing.
    if (key != mKey) {
        Clear();
        mKey = std::move(key);
        return false;
    }
    QImage before = Grab(p, r);
    if (!mAfter.isNull() && r == mArea && before == mBefore) {
        PutBack(p, r.topLeft(), mAfter);
        return true;
    }
    mArea = r;
    mBefore = std::move(before);
    mAfter = QImage();
    mRecording = true;
    return false;
}

void TDrawMemo::Record(QPainter *p)
{
    if (!mRecording)
        return;
    mRecording = false;
    if (!Usable(p)) {
        Clear();
        return;
    }
    mAfter = Grab(p, mArea);
}

void TDrawMemo::Clear()
{
    mKey.clear();
    mArea = QRect();
    mBefore = QImage();
    mAfter = QImage();
    mRecording = false;
}
