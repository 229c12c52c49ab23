// A drawing step on a bitmap remembered by what it drew from: a description of the step (its key:
// everything it draws, as bytes) and the pixels it found in the area it may draw on. Asked to draw
// the same key onto the same pixels again, it would leave the same pixels, so they are copied back
// instead of drawn. The pixels are kept once the same key comes twice in a row. A band dragged over a navigator of 100000 points moves nothing under it: the
// points are copied, not drawn again, and the picture is the one a full draw gives, pixel for pixel.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

class QPainter;

class TDrawMemo
{
  public:
    // Before the step, with the step's key and the rectangle it may draw on (device pixels; the
    // painter's clip narrows it). True when the step's result was put back from memory: the step
    // must then not draw. False: the step draws, then calls Record.
    bool Replay(QPainter *p, QByteArray key, const QRect &area);
    // After a step that Replay did not put back: remembers the pixels it left.
    void Record(QPainter *p);
    void Clear();
    bool Holds() const { return !mAfter.isNull(); }

    // Whether a painter draws on a bitmap in a way a memo can stand for (device pixels, opaque
    // copies): false for vector output, scaled or transformed painters and non-bitmap devices.
    static bool Usable(const QPainter *p);

    // A copy of the pixels of a rectangle of the painter's device (device pixels), and the copy put
    // back as it is. For painters a memo can stand for (Usable).
    static QImage Grab(QPainter *p, const QRect &r);
    static void PutBack(QPainter *p, const QPoint &at, const QImage &pixels);

  private:

    QByteArray mKey;
    QRect mArea;
    QImage mBefore, mAfter;
    bool mRecording = false;
};
