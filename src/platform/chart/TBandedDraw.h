// Drawing shared out to the thread pool for charts of many points: work a draw waits for, and many small
// pictures (the marks of points) copied onto a bitmap by several threads at once.
#pragma once

#include <QImage>
#include <QMutex>
#include <QRunnable>
#include <QVector>
#include <QWaitCondition>

#include <functional>
#include <vector>

class QPainter;

// A piece of work handed to the thread pool. Waited for before it started, it runs on the waiting
// thread: a pool busy with other work never holds a draw up. Destroyed, it waits.
class TDrawWork : public QRunnable
{
  public:
    explicit TDrawWork(std::function<void()> work);
    ~TDrawWork() override;
    void Start(int priority = 0);
    void run() override;
    void Wait();

  private:
    std::function<void()> mWork;
    QMutex mMutex;
    QWaitCondition mFinished;
    bool mDone = false;
};

// A picture drawn with its top left corner at a whole-pixel place of the painter.
struct TPlacedPicture
{
    int x, y, picture;
};

// Draws the pictures at their places, in their order, as the painter would draw them one after the
// other (drawImage at the place), on several threads: on a copy of the pixels they cover, cut into bands
// of rows, each thread drawing all pictures in their order onto its band's rows; then the copy is put
// back. Every pixel sees the same blends in the same order as on one thread. False, and nothing drawn,
// where that cannot be done (vector output, scaled or rotated painters, a clip other than a rectangle,
// a smoothed picture transform) or is not worth it (few pictures).
bool DrawPicturesInBands(QPainter *painter, const std::vector<TPlacedPicture> &placed,
                         const QVector<QImage> &pictures);
