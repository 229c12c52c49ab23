// Conversion between 8-bit text in the Windows-1252 code page (what mission files and CSV exports
// hold) and QString.
#pragma once

#include <QByteArray>
#include <QString>

// Every byte maps to one character; the five bytes Windows-1252 leaves undefined map to the control
// characters of the same number.
QString AnsiToString(const QByteArray &Bytes);
QString AnsiToString(const char *Data, qsizetype Size);

// Characters outside Windows-1252 become '?'.
QByteArray StringToAnsi(const QString &Text);
