#include "platform/chart/TBandedDraw.h"

#include "platform/chart/TDrawMemo.h"

#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <memory>

TDrawWork::TDrawWork(std::function<void()> work) : mWork(std::move(work))
{
    setAutoDelete(false);
}

TDrawWork::~TDrawWork()
{
    Wait();
}

void TDrawWork::Start(int priority)
{
    QThreadPool::globalInstance()->start(this, priority);
}

void TDrawWork::run()
{
    mWork();
    QMutexLocker lock(&mMutex);
    mDone = true;
    mFinished.wakeAll();
}

void TDrawWork::Wait()
{
    if (QThreadPool::globalInstance()->tryTake(this)) {
        run();
        return;
    }
    QMutexLocker lock(&mMutex);
    while (!mDone)
        mFinished.wait(&mMutex);
}

bool DrawPicturesInBands(QPainter *painter, const std::vector<TPlacedPicture> &placed,
                         const QVector<QImage> &pictures)
{
    constexpr size_t kBandedPictures = 1000;
    constexpr int kMostThreads = 8, kBandsPerThread = 2, kLeastBandSize = 24;
    // A painter moved by whole or half pixels (smoothed drawing is moved by half a pixel) puts a picture
    // on the device pixel its moved corner rounds to; a smoothed picture transform would sample it.
    const QTransform &transform = painter->transform();
    if (placed.size() < kBandedPictures || !TDrawMemo::Usable(painter) ||
        transform.type() > QTransform::TxTranslate || painter->renderHints().testFlag(QPainter::SmoothPixmapTransform))
        return false;
    const double dx = transform.dx(), dy = transform.dy();
    if (dx != std::round(2 * dx) / 2 || dy != std::round(2 * dy) / 2)
        return false;
    for (const QImage &picture : pictures)
        if (picture.isNull() || picture.devicePixelRatio() != 1.0)
            return false;
    QPaintDevice *device = painter->device();
    QRect limit(0, 0, device->width(), device->height());
    if (painter->hasClipping()) {
        const QRegion clipRegion = painter->clipRegion();
        if (clipRegion.isEmpty())
            return true; // nothing is drawn through an empty clip
        if (clipRegion.rectCount() != 1)
            return false;
        const QRectF clip = transform.mapRect(painter->clipBoundingRect());
        const QRect whole = clip.toRect();
        if (QRectF(whole) != clip)
            return false;
        limit &= whole;
    }
    const auto onDevice = [dx, dy](const TPlacedPicture &p) { return QPoint(qRound(p.x + dx), qRound(p.y + dy)); };
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const TPlacedPicture &p : placed) {
        if (p.picture < 0 || p.picture >= pictures.size())
            return false;
        const QPoint at = onDevice(p);
        const QSize size = pictures.at(p.picture).size();
        left = std::min(left, at.x());
        top = std::min(top, at.y());
        right = std::max(right, at.x() + size.width() - 1);
        bottom = std::max(bottom, at.y() + size.height() - 1);
    }
    const QRect area = QRect(QPoint(left, top), QPoint(right, bottom)) & limit;
    if (area.isEmpty())
        return true; // every picture falls outside the clip
    // More bands than threads, each taken by whichever thread is free next: a thread that starts late
    // (the pool busy, the processor shared) holds the draw up by one band at most. Bands of rows, or of
    // columns where the pictures lie along a strip lower than it is wide.
    const int threads = std::min(kMostThreads, QThreadPool::globalInstance()->maxThreadCount() + 1);
    const bool rows = area.height() / kLeastBandSize >= std::min(kBandsPerThread * threads, area.width() / kLeastBandSize);
    const int length = rows ? area.height() : area.width();
    const int bands = std::min(kBandsPerThread * threads, length / kLeastBandSize);
    if (threads < 2 || bands < 2)
        return false;
    QImage pixels = TDrawMemo::Grab(painter, area);
    if (pixels.size() != area.size())
        return false;
    uchar *bits = pixels.bits();
    const qsizetype stride = pixels.bytesPerLine();
    const QImage::Format format = pixels.format();
    const int pixelBytes = pixels.depth() / 8;
    const auto drawBand = [&](int band) {
        const int from = int(qint64(length) * band / bands);
        const int to = int(qint64(length) * (band + 1) / bands);
        QImage part = rows ? QImage(bits + from * stride, area.width(), to - from, stride, format)
                           : QImage(bits + from * pixelBytes, to - from, area.height(), stride, format);
        QPainter p(&part);
        const QPoint origin = area.topLeft() + (rows ? QPoint(0, from) : QPoint(from, 0));
        for (const TPlacedPicture &placedPicture : placed) {
            const QImage &picture = pictures.at(placedPicture.picture);
            const QPoint at = onDevice(placedPicture) - origin;
            const int start = rows ? at.y() : at.x();
            if (start + (rows ? picture.height() : picture.width()) > 0 && start < to - from)
                p.drawImage(at, picture);
        }
    };
    std::atomic<int> nextBand{0};
    const auto drawBands = [&] {
        for (int band = nextBand++; band < bands; band = nextBand++)
            drawBand(band);
    };
    // Ahead of other drawing work: the draw waits for these first.
    std::vector<std::unique_ptr<TDrawWork>> works;
    for (int helper = 1; helper < std::min(threads, bands); ++helper) {
        works.push_back(std::make_unique<TDrawWork>(drawBands));
        works.back()->Start(1);
    }
    drawBands();
    for (auto &work : works)
        work->Wait();
    TDrawMemo::PutBack(painter, area.topLeft(), pixels);
    return true;
}
