/*
 * Builds the exceptions, storing each message as UTF-8 too, so that what() can return stored
 * bytes.
 */
#include "datafile/uExceptions1V0.h"

QString gLastReadError;

Exception::Exception(const QString &Msg) : FMessage(Msg), FWhat(Msg.toUtf8()) {}

EQel::EQel(int AException) : iException(AException) {}

EQel::EQel(int AException, const QString &sMsg) : Exception(sMsg), iException(AException) {}

// An iInfo of 7 gives the message "7".
EQel::EQel(int AException, int iInfo) : Exception(QString::number(iInfo)), iException(AException) {}
