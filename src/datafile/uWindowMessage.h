// Window messages posted from a worker thread to a window object: message number, word parameter and
// long parameter, delivered in posting order through the receiver's event queue.
#pragma once

#include <QEvent>
#include <QObject>
#include <QtGlobal>

constexpr unsigned WM_USER = 0x0400;
constexpr unsigned WM_FILE_LOADED = WM_USER + 1;

class TWindowMessage : public QEvent
{
  public:
    TWindowMessage(unsigned AMsg, quintptr AWParam, qintptr ALParam);

    unsigned Msg;
    quintptr WParam;
    qintptr LParam;

    // The event type of every window message, registered once.
    static QEvent::Type EventType();
};

// Posts (never sends) the message to receiver; safe from any thread.
void PostWindowMessage(QObject *receiver, unsigned msg, quintptr wParam, qintptr lParam);
