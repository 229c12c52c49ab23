/*
 * Wraps a message number and its two parameters in a Qt event and queues it; postEvent takes
 * ownership of it.
 */
#include "datafile/uWindowMessage.h"

#include <QCoreApplication>

TWindowMessage::TWindowMessage(unsigned AMsg, quintptr AWParam, qintptr ALParam)
    : QEvent(EventType()), Msg(AMsg), WParam(AWParam), LParam(ALParam)
{
}

QEvent::Type TWindowMessage::EventType()
{
    // Registered at the first call, then reused.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void PostWindowMessage(QObject *receiver, unsigned msg, quintptr wParam, qintptr lParam)
{
    if (receiver)
        QCoreApplication::postEvent(receiver, new TWindowMessage(msg, wParam, lParam));
}
