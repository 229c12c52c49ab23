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
    // Each picture's rectangle in device pixels.
    std::vector<QRect> rects(placed.size());
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (size_t i = 0; i < placed.size(); ++i) {
        const TPlacedPicture &p = placed[i];
        if (p.picture < 0 || p.picture >= pictures.size())
            return false;
        const QRect r(QPoint(qRound(p.x + dx), qRound(p.y + dy)), pictures.at(p.picture).size());
        rects[i] = r;
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.right());
        bottom = std::max(bottom, r.bottom());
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
    // The band starts along the bands' side, and the pictures each band meets, in their order.
    std::vector<int> starts(size_t(bands) + 1);
    for (int band = 0; band <= bands; ++band)
        starts[size_t(band)] = int(qint64(length) * band / bands);
    const auto bandOf = [&](int offset) {
        return int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    };
    std::vector<std::vector<int>> met{size_t(bands)};
    const QPoint origin = area.topLeft();
    for (size_t i = 0; i < rects.size(); ++i) {
        const QRect r = rects[i].translated(-origin);
        const int first = rows ? r.top() : r.left(), last = rows ? r.bottom() : r.right();
        if (last < 0 || first >= length)
            continue;
        for (int band = bandOf(std::max(first, 0)); band <= bandOf(std::min(last, length - 1)); ++band)
            met[size_t(band)].push_back(int(i));
    }
    const auto drawBand = [&](int band) {
        const int from = starts[size_t(band)], to = starts[size_t(band) + 1];
        QImage part = rows ? QImage(bits + from * stride, area.width(), to - from, stride, format)
                           : QImage(bits + from * pixelBytes, to - from, area.height(), stride, format);
        QPainter p(&part);
        const QPoint bandOrigin = origin + (rows ? QPoint(0, from) : QPoint(from, 0));
        for (const int i : met[size_t(band)])
            p.drawImage(rects[size_t(i)].topLeft() - bandOrigin, pictures.at(placed[size_t(i)].picture));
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
